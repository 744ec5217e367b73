/*
 * Shows a modal, tabbed options dialog whose values live in the inherited tagDisplayOptionValues
 * record. The widgets are built once, on the first show, in the language set by then. Each show
 * event copies the record into the controls, and done copies the controls back, whatever the
 * result, so it is the caller who drops the values after a cancel. Colours have no control that
 * holds them, so colours_ keeps the picks between those two steps. For the program defaults the
 * order is LoadDefaults, exec, then StoreDefaults only on OK.
 */
#include "images/ui/LumWnDispOption.h"

#include "controls/ui/NumEdit.h"
#include "images/ui/ImageWindowCommon.h"
#include "model/OrinOptionsRecord.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
void Paint(QFrame* shape, std::int32_t value)
{
    shape->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(RgbColour(value).name()));
}
}

TLumWnDispOption::TLumWnDispOption(QWidget* parent)
    : QDialog(parent)
{
    // Held in a replaceable function, so the choice can run without opening a dialog. On a cancel
    // the colour passed in stays untouched.
    ChooseColor = [this](QColor& colour) {
        QColorDialog dialog(colour, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        colour = dialog.selectedColor();
        return true;
    };
}

TLumWnDispOption::~TLumWnDispOption() = default;

// Language must be set before this runs: 17 gives the Japanese side, any other value the English
// one. All widgets get Qt parents, which delete them.
void TLumWnDispOption::Build()
{
    const bool japanese = Language == 17;
    const QString end = japanese ? QStringLiteral("J") : QStringLiteral("E");
    const auto text
        = [japanese](const char* j, const char* e) { return QString::fromUtf8(japanese ? j : e); };
    // Controls on the tabs carry the language letter at the end of their object name, for example
    // TypeDepthE or TypeDepthJ. The OK and Cancel buttons have names without it.
    const auto name = [&end](QObject* o, const char* base) { o->setObjectName(QLatin1String(base) + end); };

    Side = new QTabWidget(this);
    Side->setObjectName(japanese ? QStringLiteral("JapaneseSide") : QStringLiteral("EnglishSide"));
    // Fills a box with radio buttons whose group ids are their positions in the list. Those ids
    // are the indices showEvent checks and done reads back, so reordering the items changes the
    // meaning of the stored choice. The position also gives the cell: with 2 columns item 1 goes
    // to row 0, column 1; with 1 column item 2 goes to row 2, column 0.
    const auto radios = [this, &name](QGroupBox* box, QButtonGroup*& group, const char* groupName,
                            std::initializer_list<QString> items, int columns) {
        auto* grid = new QGridLayout(box);
        group = new QButtonGroup(box);
        name(group, groupName);
        int i = 0;
        for (const QString& item : items) {
            auto* radio = new QRadioButton(item, box);
            group->addButton(radio, i);
            grid->addWidget(radio, i / columns, i % columns);
            ++i;
        }
    };

    auto* display = new QWidget(Side);
    name(display, "Display");
    auto* displayLayout = new QVBoxLayout(display);
    auto* depthBox = new QGroupBox(text("深度表示形式(&D)", "&Displaying Depth"), display);
    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    radios(depthBox, TypeDepth, "TypeDepth",
        { text("記録深度のみ", "Recorded."), text("記録＋補正", "Recorded.&&Adjusted."),
            text("補正深度のみ", "Adjusted.") },
        1);
    displayLayout->addWidget(depthBox);
    DispDrawLineCheck = new QCheckBox(text("引き出し線表示", "Display Draw Line"), display);
    name(DispDrawLineCheck, "DispDrawLineCheck");
    DispCuttingLineCheck = new QCheckBox(text("ｶｯﾃｨﾝｸﾞﾗｲﾝ表示", "Display Cutting Line"), display);
    name(DispCuttingLineCheck, "DispCuttingLineCheck");
    DispKivFrameCheck = new QCheckBox(text("KIVﾌﾚｰﾑ表示", "Display KIV frame"), display);
    name(DispKivFrameCheck, "DispKivFrameCheck");
    for (QCheckBox* box : { DispDrawLineCheck, DispCuttingLineCheck, DispKivFrameCheck })
        displayLayout->addWidget(box);
    DispTypeBox = new QGroupBox(
        text("表示ﾋﾟｸｾﾙ(&P) (ﾓﾆﾀｰ/ﾃﾞｰﾀ pixel)", "Display &Pixel(Monitor/Data pixel)"), display);
    radios(DispTypeBox, DispType, "DispType",
        { QStringLiteral("0.5mm/pixel"), QStringLiteral("pixel/pixel") }, 2);
    displayLayout->addWidget(DispTypeBox);
    Side->addTab(display, text("表示", "Displaying"));

    auto* threeDim = new QWidget(Side);
    name(threeDim, "ThreeDim");
    auto* threeDimLayout = new QVBoxLayout(threeDim);
    Type3DBox = new QGroupBox(text("表示形式", "View"), threeDim);
    radios(Type3DBox, Type3D, "Type3D", { text("斜上", "Low Down"), text("真横", "Level") }, 2);
    threeDimLayout->addWidget(Type3DBox);
    auto* angleBox = new QGroupBox(text("回転角度単位", "Rotation Step Angle"), threeDim);
    name(angleBox, "AngleStep");
    auto* angleLayout = new QHBoxLayout(angleBox);
    AngleEdit = new TNumEdit(angleBox);
    name(AngleEdit, "AngleEdit");
    AngleEdit->SetEnableNegative(false);
    AngleEdit->SetNumDecimals(0);
    AngleEdit->SetMin(kRotationStepMin);
    AngleEdit->SetMax(kRotationStepMax);
    AngleEdit->SetEnterKeyToExit(true);
    angleLayout->addWidget(AngleEdit);
    auto* angleLabel = new QLabel(text("( 1 ～ 90°)", "( 1 - 90 deg.)"), angleBox);
    name(angleLabel, "Lab3DAngle");
    angleLayout->addWidget(angleLabel);
    threeDimLayout->addWidget(angleBox);
    auto* speedBox = new QGroupBox(text("自動回転速度", "Auto Rotation Speed"), threeDim);
    name(speedBox, "RotateSpeed");
    auto* speedLayout = new QHBoxLayout(speedBox);
    RotSpeed = new QSlider(Qt::Horizontal, speedBox);
    name(RotSpeed, "RotSpeed");
    // The slider works in track positions, not speeds, and both ends go through the same
    // conversion. The conversion must keep the minimum below the maximum, or QSlider would
    // collapse the range to one value.
    RotSpeed->setRange(SpeedToTrackPosition(kRotationSpeedMin), SpeedToTrackPosition(kRotationSpeedMax));
    speedLayout->addWidget(new QLabel(text("遅い", "Slow"), speedBox));
    speedLayout->addWidget(RotSpeed);
    speedLayout->addWidget(new QLabel(text("速い", "Fast"), speedBox));
    threeDimLayout->addWidget(speedBox);
    Side->addTab(threeDim, text("3D設定", "3D Setting"));

    auto* colour = new QWidget(Side);
    name(colour, "Color");
    auto* colourLayout = new QGridLayout(colour);
    const auto colourRow
        = [&](int row, QPushButton*& button, QFrame*& shape, const char* buttonName, QString caption) {
              button = new QPushButton(caption, colour);
              name(button, buttonName);
              shape = new QFrame(colour);
              shape->setFixedSize(40, 20);
              colourLayout->addWidget(button, row, 0);
              colourLayout->addWidget(shape, row, 1);
              // The frame pointer is copied into the lambda because the reference parameter ends
              // with this call. PickColour later tells the rows apart by that pointer.
              connect(button, &QPushButton::clicked, this, [this, s = shape] { PickColour(s); });
          };
    colourRow(0, TextColButton, TextColShape, "TextColButton", text("ﾃｷｽﾄ(&T)", "&Text"));
    colourRow(1, BackColButton, BackColShape, "BackColButton", text("背景(&B)", "&Background"));
    colourRow(2, GridColButton, GridColShape, "GridColButton", text("軸線(&G)", "&Gauge"));
    Side->addTab(colour, text("色", "Color"));

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QString::fromUtf8(DisplayOptionCancelCaption(Language)), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Enter in the angle edit moves on to OK.
    setTabOrder(AngleEdit, OKButton);
    // Both buttons end in done, so the controls are read back on either path.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
}

// Side doubles as the mark that the widgets exist. A hide before the first show builds nothing,
// and later shows reuse the widgets, so a Language changed in between would reach only the window
// title.
void TLumWnDispOption::setVisible(bool visible)
{
    // The side is built before the first show so that the dialog sizes to it.
    if (visible && Side == nullptr)
        Build();
    QDialog::setVisible(visible);
}

void TLumWnDispOption::showEvent(QShowEvent* event)
{
    setWindowTitle(QString::fromUtf8(DisplayOptionCaption(Language)));
    const tagDisplayOptionControls c = LoadDisplayOptionControls(*this);
    // The three indices must match existing button ids, 0 to 2 for the depth and 0 to 1 for the
    // other two, since button() returns null for an unknown id.
    TypeDepth->button(c.depthTypeIndex)->setChecked(true);
    Type3D->button(c.threeDTypeIndex)->setChecked(true);
    DispType->button(c.displayTypeIndex)->setChecked(true);
    AngleEdit->SetInteger(c.rotationStep);
    RotSpeed->setValue(c.speedPosition);
    DispDrawLineCheck->setChecked(c.showDrawLine);
    DispCuttingLineCheck->setChecked(c.showCuttingLine);
    DispKivFrameCheck->setChecked(c.showKivFrame);
    DispDrawLineCheck->setEnabled(c.drawLinesEnabled);
    DispCuttingLineCheck->setEnabled(c.drawLinesEnabled);
    // Disabling a box greys its radio buttons but keeps the checked one, so done still reads the
    // loaded choice.
    DispTypeBox->setEnabled(c.pixelChoiceEnabled);
    Type3DBox->setEnabled(c.threeDChoiceEnabled);
    colours_[0] = c.textColor;
    colours_[1] = c.backGroundColor;
    colours_[2] = c.gridColor;
    Paint(TextColShape, colours_[0]);
    Paint(BackColShape, colours_[1]);
    Paint(GridColShape, colours_[2]);
    QDialog::showEvent(event);
}

// Changes only the working copy and its swatch; the record follows in done. A shape that is
// neither text nor background counts as the gauge.
void TLumWnDispOption::PickColour(QFrame* shape)
{
    const int index = shape == TextColShape ? 0 : shape == BackColShape ? 1 : 2;
    QColor colour = RgbColour(colours_[index]);
    if (!ChooseColor || !ChooseColor(colour))
        return;
    // Packed with red in the lowest byte: red 255, green 128, blue 0 becomes 0x000080FF.
    colours_[index] = RgbValue(colour);
    Paint(shape, colours_[index]);
}

void TLumWnDispOption::done(int result)
{
    // Without a first show there are no controls to read, and the record stays as it was.
    if (Side != nullptr) {
        // Starts from the loaded set so that fields without an input here, such as the enabled
        // flags, keep their values.
        tagDisplayOptionControls c = LoadDisplayOptionControls(*this);
        c.depthTypeIndex = TypeDepth->checkedId();
        c.threeDTypeIndex = Type3D->checkedId();
        c.displayTypeIndex = DispType->checkedId();
        c.rotationStep = RotationStepFromText(AngleEdit->text().toStdString(), RotationStep);
        c.speedPosition = RotSpeed->value();
        c.showDrawLine = DispDrawLineCheck->isChecked();
        c.showCuttingLine = DispCuttingLineCheck->isChecked();
        c.showKivFrame = DispKivFrameCheck->isChecked();
        c.textColor = colours_[0];
        c.backGroundColor = colours_[1];
        c.gridColor = colours_[2];
        // Comes before QDialog::done, which emits the finished signals, so their receivers already
        // find the new values in the record.
        ReadDisplayOptionControls(c, *this);
    }
    QDialog::done(result);
}

// Must run before the dialog is shown, because the language decides which side is built.
void TLumWnDispOption::LoadDefaults(const tagOrinOptions& options, int language)
{
    Language = language;
    // Has no counterpart in the options, so it is set here and StoreDefaults leaves it out.
    Linked = 1;
    DisplayType = options.DisplayType;
    DepthType = options.DepthType;
    ThreeDType = options.ThreeDType;
    RotationStep = options.ThreeDStep;
    RotationSpeed = options.RotationSpeed;
    ShowDrawLine = options.ShowDrawLine != 0;
    ShowCuttingLine = options.ShowCuttingLine != 0;
    ShowKivFrame = options.ShowKivFrame != 0;
    BackGroundColor = options.BackGroundColor;
    TextColor = options.TextColor;
    GridColor = options.GridColor;
}

// Writes just the fields LoadDefaults took. The three show flags were reduced to true or false on
// loading, so any nonzero option comes back as 1.
void TLumWnDispOption::StoreDefaults(tagOrinOptions& options) const
{
    options.DisplayType = DisplayType;
    options.DepthType = DepthType;
    options.ThreeDType = ThreeDType;
    options.ThreeDStep = RotationStep;
    options.RotationSpeed = RotationSpeed;
    options.ShowDrawLine = ShowDrawLine;
    options.ShowCuttingLine = ShowCuttingLine;
    options.ShowKivFrame = ShowKivFrame;
    options.BackGroundColor = BackGroundColor;
    options.TextColor = TextColor;
    options.GridColor = GridColor;
}

// A cancel leaves the options untouched: the values done has read go away with the local dialog.
bool EditDisplayOptionDefaults(tagOrinOptions& options, int language, QWidget* parent)
{
    TLumWnDispOption dialog(parent);
    dialog.LoadDefaults(options, language);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.StoreDefaults(options);
    return true;
}
