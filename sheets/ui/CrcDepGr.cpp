/*
 * Shows the depth adjustment as a graph in a fixed-size dialog. The paint box passes its paint
 * event to GrAreaPaint, which asks CurrentLayout for lines and texts and draws them. CurrentLayout
 * stores nothing: on each call it gathers range, ends and points from the current manager and the
 * state of the check box, and leaves the geometry to LayoutDepthGraph. Toggling the box therefore
 * needs no more than a repaint.
 */
#include "sheets/ui/CrcDepGr.h"

#include "core/OrinManager.h"
#include "model/DataRecords.h"
#include "model/MainCommandCodes.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAreaWidth = 512;
constexpr int kAreaHeight = 350;
constexpr int kPanelHeight = 44;

const char* Pick(int language, const char* english, const char* japanese)
{
    return IsJapanese(language) ? japanese : english;
}

QPen PenOf(TGraphPen pen)
{
    switch (pen) {
    case TGraphPen::Adjustment:
        return QPen(Qt::blue);
    case TGraphPen::Additional:
        // Width 0 is Qt's cosmetic pen, one pixel wide at any scale.
        return QPen(Qt::black, 0, Qt::DotLine);
    case TGraphPen::Mark:
        return QPen(Qt::red);
    case TGraphPen::Axis:
    case TGraphPen::Tick:
        break;
    }
    return QPen(Qt::black);
}

// Axis-parallel lines stop a pixel short of their end, as the layout means.
void DrawLine(QPainter& canvas, const tagGraphLine& l)
{
    // QPainter also paints the end point, so it is moved back by one: a line from (10,50) to
    // (110,50) ends at 109, and one from 110 to 10 ends at 11. Slanted lines and single points
    // keep their ends.
    int x2 = l.x2;
    int y2 = l.y2;
    if (l.x1 == l.x2 && l.y1 != l.y2)
        y2 += l.y2 > l.y1 ? -1 : 1;
    else if (l.y1 == l.y2 && l.x1 != l.x2)
        x2 += l.x2 > l.x1 ? -1 : 1;
    canvas.drawLine(l.x1, l.y1, x2, y2);
}

} // namespace

// As a nested class it may call the owner's private GrAreaPaint. The owner is also the parent
// widget, which deletes it.
class TCrcDepthGraphDlg::PaintBox final : public QWidget {
public:
    PaintBox(TCrcDepthGraphDlg& owner, QWidget* parent)
        : QWidget(parent)
        , owner_(owner)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        owner_.GrAreaPaint(canvas);
    }

private:
    TCrcDepthGraphDlg& owner_;
};

TCrcDepthGraphDlg::TCrcDepthGraphDlg(int language, QWidget* parent)
    : QDialog(parent)
    , language_(language)
{
    setWindowTitle(QString::fromUtf8(Pick(language, "Adjusted Depth Graph", "補正深度グラフ")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (TOrinManager* manager = TOrinManager::Current()) {
        QFont form = font();
        manager->AssignFormFont(form);
        setFont(form);
    }
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // The widgets and layouts made here get parents that delete them, so the destructor has
    // nothing to free.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    grArea_ = new PaintBox(*this, this);
    grArea_->setObjectName(QStringLiteral("GrArea"));
    grArea_->setFixedSize(kAreaWidth, kAreaHeight);
    column->addWidget(grArea_);
    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameShape(QFrame::Box);
    panel1_->setFixedHeight(kPanelHeight);
    auto* row = new QHBoxLayout(panel1_);
    dispSupLine_
        = new QCheckBox(QString::fromUtf8(Pick(language, "Display Additional Line", "補助線表示")), panel1_);
    dispSupLine_->setObjectName(QStringLiteral("DispSupLine"));
    okBtn_ = new QPushButton(QStringLiteral("&OK"), panel1_);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    row->addWidget(dispSupLine_);
    row->addStretch(1);
    row->addWidget(okBtn_);
    column->addWidget(panel1_);
    // The height is the sum of both parts, 350 + 44 = 394, which the column fills exactly as it
    // has no margins or spacing.
    setFixedSize(kAreaWidth, kAreaHeight + kPanelHeight);

    TOrinManager* manager = TOrinManager::Current();
    dispSupLine_->setChecked(AdditionalLinesAtStart(manager ? manager->GetDepthAdjustCount() : 0));
    connect(dispSupLine_, &QCheckBox::toggled, grArea_, [this] { grArea_->update(); });
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

TCrcDepthGraphDlg::~TCrcDepthGraphDlg() = default;

QWidget& TCrcDepthGraphDlg::GrArea() const
{
    // Defined here because the header only declares PaintBox, and the conversion to QWidget needs
    // the full class.
    return *grArea_;
}

tagDepthGraph TCrcDepthGraphDlg::CurrentLayout() const
{
    tagDepthGraphInput in;
    in.width = grArea_->width();
    in.height = grArea_->height();
    in.logPixels = grArea_->logicalDpiX();
    in.additionalLines = dispSupLine_->isChecked();
    in.horizontalTitle = Pick(language_, "Recorded Depth (m)", "記録深度 (m)");
    in.verticalTitle = Pick(language_, "Adjusted Depth (m)", "補正深度 (m)");
    if (TOrinManager* manager = TOrinManager::Current()) {
        // Index 0 is the recorded depth, index 1 the adjusted one.
        double top[2] = { 0, 0 };
        double bottom[2] = { 0, 0 };
        manager->GetDepthRange(top, bottom);
        in.top = { top[0], top[1] };
        in.bottom = { bottom[0], bottom[1] };
        // The ends start as the range, which stands wherever GetDepthAdjustEnds writes nothing.
        double topEnd[2] = { top[0], top[1] };
        double bottomEnd[2] = { bottom[0], bottom[1] };
        manager->GetDepthAdjustEnds(topEnd, bottomEnd);
        in.topEnd = { topEnd[0], topEnd[1] };
        in.bottomEnd = { bottomEnd[0], bottomEnd[1] };
        const int n = manager->GetDepthAdjustCount();
        // Points are numbered from 1; one that cannot be read is left out of the graph.
        for (int i = 1; i <= n; ++i) {
            tagDepthAdjustPoint point {};
            if (manager->GetDepthAdjustPoint(i, point))
                in.points.push_back({ point.recordedDepth, point.adjustedDepth });
        }
    }
    // A painter on the paint box starts with the box's font, so sizes measured with it here match
    // the text drawn later.
    const QFontMetrics metrics(grArea_->font());
    return LayoutDepthGraph(in, [&metrics](const std::string& text, int& width, int& height) {
        width = metrics.horizontalAdvance(QString::fromUtf8(text));
        height = metrics.height();
    });
}

void TCrcDepthGraphDlg::GrAreaPaint(QPainter& canvas)
{
    canvas.fillRect(grArea_->rect(), Qt::white);
    const tagDepthGraph graph = CurrentLayout();
    for (const tagGraphLine& line : graph.lines) {
        canvas.setPen(PenOf(line.pen));
        DrawLine(canvas, line);
    }
    // Texts come after the lines and so lie over them. TextDontClip lets a label run past its
    // rectangle instead of being cut.
    canvas.setPen(Qt::black);
    for (const tagGraphText& text : graph.texts)
        canvas.drawText(QRect(text.left, text.top, text.width, text.height),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
            QString::fromUtf8(text.text));
}
