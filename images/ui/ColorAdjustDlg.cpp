#include "images/ui/ColorAdjustDlg.h"

#include "controls/ui/NumEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {
QString Text(int language, const char* japanese, const char* english)
{
    return QString::fromUtf8(language == 17 ? japanese : english);
}
}

TColorAdjustDlg::TColorAdjustDlg(int language, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , CAdjSpanDecAll(new QPushButton(QStringLiteral("<<"), this))
    , CAdjDecAll(new QPushButton(QStringLiteral("<"), this))
    , CAdjIncAll(new QPushButton(QStringLiteral(">"), this))
    , CAdjSpanIncAll(new QPushButton(QStringLiteral(">>"), this))
    , CAdjRefresh(new QCheckBox(Text(language, "常に更新(&A)", "&Always Update"), this))
    , OKBtn(new QPushButton(QStringLiteral("&OK"), this))
    , CancelBtn(new QPushButton(Text(language, "ｷｬﾝｾﾙ(&C)", "&Cancel"), this))
    , CAdjUpdate(new QPushButton(Text(language, "更新(&U)", "&Update"), this))
    , CAdjSave(new QPushButton(Text(language, "保存(&S)", "&Save"), this))
    , model_(*this)
{
    setModal(false);
    setWindowTitle(Text(language, "色調補正ﾀﾞｲｱﾛｸﾞ", "Color Adjust Dialog"));
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("CAdjTabRGB"));
    tabs->addTab(page, QStringLiteral("RGB"));
    auto* grid = new QGridLayout(page);
    static const char* const kLabels[] = { "&R", "&G", "&B" };
    static const char* const kNames[] = { "R", "G", "B" };
    for (int c = 0; c < 3; ++c) {
        auto* label = new QLabel(QString::fromLatin1(kLabels[c]), page);
        CAdjVal[c] = new TNumEdit(page);
        CAdjVal[c]->setObjectName(QStringLiteral("CAdjVal") + QLatin1String(kNames[c]));
        CAdjVal[c]->SetMin(kColorOffsetMin);
        CAdjVal[c]->SetMax(kColorOffsetMax);
        CAdjVal[c]->SetNumDecimals(0);
        label->setBuddy(CAdjVal[c]);
        CAdjScrl[c] = new QScrollBar(Qt::Horizontal, page);
        CAdjScrl[c]->setObjectName(QStringLiteral("CAdjScrl") + QLatin1String(kNames[c]));
        CAdjScrl[c]->setRange(kColorOffsetMin, kColorOffsetMax);
        CAdjScrl[c]->setSingleStep(kColorSmallStep);
        CAdjScrl[c]->setPageStep(kColorLargeStep);
        CAdjScrl[c]->setMinimumWidth(160);
        grid->addWidget(label, c, 0);
        grid->addWidget(CAdjVal[c], c, 1);
        grid->addWidget(CAdjScrl[c], c, 2);
        connect(CAdjScrl[c], &QScrollBar::valueChanged, this, [this, c](int v) { model_.BarChanged(c, v); });
        CAdjVal[c]->OnChange = [this, c](TCustomEditEx*) { model_.EditChanged(c, CAdjVal[c]->Integer()); };
    }
    auto* group = new QHBoxLayout;
    for (QPushButton* b : { CAdjSpanDecAll, CAdjDecAll, CAdjIncAll, CAdjSpanIncAll }) {
        b->setAutoDefault(false);
        group->addWidget(b);
    }
    grid->addLayout(group, 3, 0, 1, 3);
    connect(CAdjSpanDecAll, &QPushButton::clicked, this, [this] { model_.StepAll(-kColorLargeStep); });
    connect(CAdjDecAll, &QPushButton::clicked, this, [this] { model_.StepAll(-kColorSmallStep); });
    connect(CAdjIncAll, &QPushButton::clicked, this, [this] { model_.StepAll(kColorSmallStep); });
    connect(CAdjSpanIncAll, &QPushButton::clicked, this, [this] { model_.StepAll(kColorLargeStep); });

    connect(CAdjRefresh, &QCheckBox::toggled, this, [this](bool on) { model_.SetAlwaysUpdate(on); });
    connect(CAdjUpdate, &QPushButton::clicked, this, [this] { model_.UpdateClicked(); });
    connect(CAdjSave, &QPushButton::clicked, this, [this] { model_.SaveClicked(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { model_.OkClicked(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { model_.CancelClicked(); });
    CAdjUpdate->setEnabled(false);
    CAdjSave->setEnabled(false);

    // Keypad minus would reach the program's zoom out; here it is a minus sign.
    auto* minus = new QAction(this);
    minus->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Minus));
    minus->setShortcutContext(Qt::WindowShortcut);
    connect(minus, &QAction::triggered, this, &TColorAdjustDlg::TypeMinus);
    addAction(minus);

    auto* layout = new QGridLayout(this);
    layout->addWidget(tabs, 0, 0, 1, 4);
    layout->addWidget(CAdjRefresh, 1, 0, 1, 4);
    layout->addWidget(OKBtn, 2, 0);
    layout->addWidget(CancelBtn, 2, 1);
    layout->addWidget(CAdjUpdate, 2, 2);
    layout->addWidget(CAdjSave, 2, 3);
}

TColorAdjustDlg::~TColorAdjustDlg() = default;

void TColorAdjustDlg::SetBarPosition(int channel, int position)
{
    CAdjScrl[channel]->setValue(position);
}

void TColorAdjustDlg::SetEditValue(int channel, int value)
{
    CAdjVal[channel]->SetInteger(value);
}

void TColorAdjustDlg::SetUpdateEnabled(bool enabled)
{
    CAdjUpdate->setEnabled(enabled);
}

void TColorAdjustDlg::SetSaveEnabled(bool enabled)
{
    CAdjSave->setEnabled(enabled);
}

void TColorAdjustDlg::ApplyColorOffsets(int red, int green, int blue)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (OnApply)
        OnApply(red, green, blue);
    QApplication::restoreOverrideCursor();
}

void TColorAdjustDlg::SaveColorOffsets()
{
    if (OnSave)
        OnSave();
}

void TColorAdjustDlg::CloseDialog()
{
    if (OnClosed)
        OnClosed();
    hide();
}

void TColorAdjustDlg::TypeMinus()
{
    auto* edit = qobject_cast<TCustomNumEdit*>(focusWidget());
    if (edit == nullptr)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    QCoreApplication::sendEvent(edit, &press);
}

void TColorAdjustDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    model_.Shown();
}

void TColorAdjustDlg::closeEvent(QCloseEvent* event)
{
    if (OnClosed)
        OnClosed();
    event->ignore();
    hide();
}
