/*
 * Moves a box widget with arrow buttons and shows the depth and azimuth under the box centre.
 * Pressing a button hands the box's place to model_, starts MMTimer and writes the new place back
 * to the widget; each timeout asks the model for another step until the button is let go. The
 * widget itself holds the place, which is read anew for every step, while model_ holds the area
 * and the state of the press. Box, Overlay and the area fields have to be set before the dialog is
 * shown.
 */
#include "images/ui/MoveFrame.h"

#include "images/DrawLines.h"
#include "model/ValueText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

TMoveFrame::TMoveFrame(int language, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , HorzLeft(ArrowButton("HorzLeft", MoveLeft, 1))
    , HorzRight(ArrowButton("HorzRight", MoveRight, 1))
    , VertTop(ArrowButton("VertTop", MoveUp, 1))
    , VertBottom(ArrowButton("VertBottom", MoveDown, 1))
    , HorzHighLeft(ArrowButton("HorzHighLeft", MoveLeft, 10))
    , HorzHighRight(ArrowButton("HorzHighRight", MoveRight, 10))
    , VertHighTop(ArrowButton("VertHighTop", MoveUp, 10))
    , VertHighBottom(ArrowButton("VertHighBottom", MoveDown, 10))
    , DepthLabel(new QLabel(this))
    , RotLabel(new QLabel(this))
    , BitBtn1(new QPushButton(QStringLiteral("&OK"), this))
    , BitBtn2(new QPushButton(QString::fromUtf8(language == 17 ? "ｷｬﾝｾﾙ(&C)" : "&Cancel"), this))
    , MMTimer(new QTimer(this))
{
    DepthLabel->setObjectName(QStringLiteral("DepthLabel"));
    RotLabel->setObjectName(QStringLiteral("RotLabel"));
    MMTimer->setObjectName(QStringLiteral("MMTimer"));
    // Only the interval is set here; the timer starts in Press.
    MMTimer->setInterval(kMoveRepeatIntervalMs);
    connect(MMTimer, &QTimer::timeout, this, &TMoveFrame::TimerTick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    HorzLeft->setArrowType(Qt::LeftArrow);
    HorzRight->setArrowType(Qt::RightArrow);
    VertTop->setArrowType(Qt::UpArrow);
    VertBottom->setArrowType(Qt::DownArrow);
    HorzHighLeft->setText(QStringLiteral("<<"));
    HorzHighRight->setText(QStringLiteral(">>"));
    VertHighTop->setText(QStringLiteral("^^"));
    VertHighBottom->setText(QStringLiteral("vv"));

    // Rows 0 to 4 form a cross around the empty cell (2, 2), with the step 1 buttons next to it
    // and the step 10 buttons at the ends. The rows below span all five columns.
    auto* grid = new QGridLayout(this);
    grid->addWidget(VertHighTop, 0, 2);
    grid->addWidget(VertTop, 1, 2);
    grid->addWidget(HorzHighLeft, 2, 0);
    grid->addWidget(HorzLeft, 2, 1);
    grid->addWidget(HorzRight, 2, 3);
    grid->addWidget(HorzHighRight, 2, 4);
    grid->addWidget(VertBottom, 3, 2);
    grid->addWidget(VertHighBottom, 4, 2);
    grid->addWidget(DepthLabel, 5, 0, 1, 5);
    grid->addWidget(RotLabel, 6, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 7, 0, 1, 5);
}

TMoveFrame::~TMoveFrame() = default;

// Runs from the constructor's initialiser list, before MMTimer is set, so it may connect the
// button but must not call Press. It uses pressed and released instead of clicked because the
// repeat lasts from one to the other.
QToolButton* TMoveFrame::ArrowButton(const char* name, int direction, int step)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    connect(button, &QToolButton::pressed, this, [this, direction, step] { Press(direction, step); });
    connect(button, &QToolButton::released, this, &TMoveFrame::Release);
    return button;
}

tagMoveBox TMoveFrame::BoxPlace() const
{
    if (Box == nullptr)
        return {};
    return { Box->x(), Box->y(), Box->width(), Box->height() };
}

void TMoveFrame::PlaceBox(const tagMoveBox& box)
{
    if (Box == nullptr)
        return;
    Box->move(box.left, box.top);
    double azimuth = 0;
    double depth = 0;
    if (CentreAzDepth(azimuth, depth)) {
        DepthLabel->setText(QString::fromStdString(MoveDepthLabel(depth)));
        RotLabel->setText(QString::fromStdString(MoveAzimuthLabel(azimuth)));
    }
}

bool TMoveFrame::CentreAzDepth(double& azimuth, double& depth) const
{
    if (Box == nullptr || Overlay == nullptr)
        return false;
    // Uses the model's area, so showEvent and Press call SetArea before they get here.
    const tagMovePoint centre = BoxCentre(BoxPlace(), model_.Area());
    const auto [a, d] = Overlay->PixelToAzDepth(centre.x, centre.y);
    azimuth = a;
    depth = d;
    return true;
}

void TMoveFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    model_.SetArea({ AreaTop, AreaLeft, AreaHeight, AreaWidth });
    double azimuth = 0;
    double depth = 0;
    if (CentreAzDepth(azimuth, depth)) {
        DepthLabel->setText(QString::fromStdString(DepthToString(depth, true)));
        RotLabel->setText(QString::fromStdString(MoveAzimuthLabel(azimuth)));
    }
}

void TMoveFrame::Press(int direction, int step)
{
    // The area fields are public and may have changed since the last press, so the model gets them
    // again.
    model_.SetArea({ AreaTop, AreaLeft, AreaHeight, AreaWidth });
    tagMoveBox box = BoxPlace();
    model_.Press(direction, step, box);
    MMTimer->start();
    PlaceBox(box);
}

void TMoveFrame::TimerTick()
{
    tagMoveBox box = BoxPlace();
    // A false Tick leaves both the widget and the labels untouched.
    if (model_.Tick(box))
        PlaceBox(box);
}

void TMoveFrame::Release()
{
    model_.Release();
    MMTimer->stop();
}
