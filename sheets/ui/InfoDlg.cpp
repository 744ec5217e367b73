/*
 * Shows and edits the document's borehole, geometry and image information on three tab pages.
 * LoadFromDocument copies the records into boring_, geometry_ and analysis_ and fills the fields
 * from them; CommitPageOfTag takes one page's fields back into its record and hands that to the
 * manager. A page is committed when it is left, when the window closes, when the diameter was
 * changed and before a reload. While loading_ is set, the signal handlers neither commit nor
 * change a record, so filling the fields is not mistaken for typing.
 */
#include "sheets/ui/InfoDlg.h"

#include "controls/ui/DrawGrid.h"
#include "controls/ui/EditEx.h"
#include "controls/ui/GridCells.h"
#include "controls/ui/IntEdit.h"
#include "controls/ui/NumEdit.h"
#include "controls/ui/NumUpDwn.h"
#include "core/FileManager.h"
#include "core/OrinManager.h"
#include "files/ImageLinkInfo.h"
#include "images/ui/ImgWnBMP.h"
#include "model/GeoCoordinates.h"
#include "model/MainCommandCodes.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "platform/Sjis.h"
#include "platform/ui/SjisQt.h"
#include "sheets/InformationValues.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kPhotoFrameWidth = 245;
constexpr int kPhotoFrameHeight = 169;
constexpr int kPhotoDpi = 96;
// Value of geometry_.Loctype for tunnel coordinates, and also the position of "Tunnel" in the
// coordinate list, where Ground is 0 and X-Y-Z is 2.
constexpr int kTunnel = 1;
// Each number serves as tab index and as page tag, since CommitActivePage passes the current tab
// index on as a tag. The constructor must therefore build the pages in this order.
constexpr int kPageBorehole = 0;
constexpr int kPageGeometry = 1;
constexpr int kPageImages = 2;
// The fields' limits in Shift-JIS bytes: their buffers less the terminator.
constexpr int kLongText = 255;
constexpr int kNameText = 32;
constexpr int kDateText = 10;

// The limit counts Shift-JIS bytes, not characters: 32 bytes hold 32 Latin letters but only 16
// two-byte characters. Enter leaves the field and Escape restores it.
TEditEx* TextField(QWidget* parent, const char* name, int maxBytes)
{
    auto* field = new TEditEx(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetMaxBytes(maxBytes);
    field->SetEnterKeyToExit(true);
    field->SetEscToReset(true);
    return field;
}

// Made without a range; the Fill methods and LayoutCoordinates set decimals and limits before they
// put a value in.
TNumEdit* NumberField(QWidget* parent, const char* name)
{
    auto* field = new TNumEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetEnterKeyToExit(true);
    field->SetEscToReset(true);
    return field;
}

void SetNumberRange(TNumEdit& field, int decimals, double low, double high, bool negative)
{
    field.SetNumDecimals(decimals);
    field.SetMin(low);
    field.SetMax(high);
    field.SetEnableNegative(negative);
}

// Labels start empty and get their words from SetTexts. The buddy is the field that takes the
// focus when the label's "&" shortcut is pressed.
QLabel* Label(QWidget* parent, const char* name, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QGridLayout* PageGrid(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    return grid;
}

// Stops at the first zero byte or at size, so a buffer filled to its last byte without a
// terminator is not read past its end.
std::string BufferText(const char* text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

void SetField(TEditEx& field, const char* text, std::size_t size)
{
    field.setText(SjisToQString(BufferText(text, size)));
}

// The counterpart of SetField: the text goes back to Shift-JIS and into the fixed buffer, with the
// buffer's size as the limit. The temporary string lives until the copy is done.
void TakeField(char* buffer, std::size_t size, const TEditEx& field)
{
    Sjis::CopyToBuffer(buffer, size, QStringToSjis(field.text()).c_str());
}

// Takes what follows the last dot, in capitals: "site.1.tif" gives "TIF". A name ending in ".tiff"
// gives "TIFF", which the photo code does not match.
std::string UpperExtension(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).suffix().toUpper().toStdString();
}

// A field's value truncated toward zero.
int Whole(const TNumEdit& field)
{
    return static_cast<int>(std::trunc(field.Real()));
}

} // namespace

// The pages are built empty, then SetTexts names their widgets, and only after that is the size
// fixed. The document's data is not read here but at the first show.
TDocInformation::TDocInformation(int language, QWidget* parent)
    : QWidget(parent)
    , language_(language)
{
    setObjectName(QStringLiteral("DocInformation"));
    setProperty("Tag", wkAnalysisInfo);
    if (TOrinManager* manager = TOrinManager::Current()) {
        QFont form = font();
        manager->AssignFormFont(form);
        setFont(form);
    }
    photo_.UseHeap(&photoHeap_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("InfoPageCtrl"));
    column->addWidget(pages_);
    BuildBoreholePage();
    BuildGeometryPage();
    BuildImagesPage();
    SetTexts();
    // The check box is only hidden, not left out: it is still loaded and committed, so the
    // document's azimuth setting passes through unchanged.
    enableAzimuthCheck_->setVisible(
        OffersAzimuthSwitch(QCoreApplication::applicationFilePath().toStdString()));
    // Connected after the pages exist, because adding the first tab to an empty tab widget already
    // changes the current index and would call PageChanged.
    connect(pages_, &QTabWidget::currentChanged, this, &TDocInformation::PageChanged);
    // Fixed at 572 by 294, or larger where the size hint asks for more. It follows SetTexts
    // because the hint depends on the label texts and the font.
    setFixedSize(QSize(572, 294).expandedTo(sizeHint()));
}

// QWidget deletes the child widgets after this object's own members are gone. Clearing the
// callbacks keeps a late paint, selection or focus change from calling into a half-destroyed
// window.
TDocInformation::~TDocInformation()
{
    imgLinkSheet_->OnDrawCell = nullptr;
    imgLinkSheet_->OnSelectCell = nullptr;
    imgLinkSheet_->OnDblClick = nullptr;
    editDia_->OnExit = nullptr;
}

QString TDocInformation::Text(const char* english, const char* japanese) const
{
    return QString::fromUtf8(IsJapanese(language_) ? japanese : english);
}

// Lays out four full-width text rows, then two columns of label and field pairs. Ranges and values
// come later, from FillBoreholePage.
void TDocInformation::BuildBoreholePage()
{
    tabBoring_ = new QWidget;
    tabBoring_->setObjectName(QStringLiteral("TabBoring"));
    tabBoring_->setProperty("Tag", kPageBorehole);
    QGridLayout* grid = PageGrid(tabBoring_);
    editTitle_ = TextField(tabBoring_, "EditTitle", kLongText);
    editSubTitle_ = TextField(tabBoring_, "EditSubTitle", kLongText);
    editBoring_ = TextField(tabBoring_, "EditBoring", kLongText);
    editBoringNo_ = TextField(tabBoring_, "EditBoringNo", kLongText);
    editStDate_ = TextField(tabBoring_, "EditStDate", kDateText);
    editEdDate_ = TextField(tabBoring_, "EditEdDate", kDateText);
    editExcavate_ = NumberField(tabBoring_, "EditExcavate");
    editDia_ = NumberField(tabBoring_, "EditDia");
    editExcDir_ = NumberField(tabBoring_, "EditExcDir");
    editExcDip_ = NumberField(tabBoring_, "EditExcDip");
    editGroundInc_ = NumberField(tabBoring_, "EditGroundInc");
    editBoringClient_ = TextField(tabBoring_, "EditBoringClient", kNameText);
    editSceneResp_ = TextField(tabBoring_, "EditSceneResp", kNameText);
    editBoringResp_ = TextField(tabBoring_, "EditBoringResp", kNameText);
    editExcavate_->SetSuffix(QStringLiteral("m"));
    editDia_->SetSuffix(QStringLiteral("mm"));
    labTitle_ = Label(tabBoring_, "LabTitle", editTitle_);
    labSubTtl_ = Label(tabBoring_, "LabSubTtl", editSubTitle_);
    labBoring_ = Label(tabBoring_, "LabBoring", editBoring_);
    labBoringNo_ = Label(tabBoring_, "LabBoringNo", editBoringNo_);
    labDate_ = Label(tabBoring_, "LabDate", editStDate_);
    labExcavate_ = Label(tabBoring_, "LabExcavate", editExcavate_);
    labDia_ = Label(tabBoring_, "LabDia", editDia_);
    labExcDir_ = Label(tabBoring_, "LabExcDir", editExcDir_);
    labExcDip_ = Label(tabBoring_, "LabExcDip", editExcDip_);
    labGroundInc_ = Label(tabBoring_, "LabGroundInc", editGroundInc_);
    labBClient_ = Label(tabBoring_, "LabBClient", editBoringClient_);
    labSceneResp_ = Label(tabBoring_, "LabSceneResp", editSceneResp_);
    labBoringResp_ = Label(tabBoring_, "LabBoringResp", editBoringResp_);

    const std::pair<QLabel*, QWidget*> wide[] = { { labTitle_, editTitle_ }, { labSubTtl_, editSubTitle_ },
        { labBoring_, editBoring_ }, { labBoringNo_, editBoringNo_ } };
    int row = 0;
    for (const auto& [label, field] : wide) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, 3);
        ++row;
    }
    auto* dates = new QHBoxLayout;
    dates->setSpacing(2);
    dates->addWidget(editStDate_);
    dates->addWidget(new QLabel(QStringLiteral("-"), tabBoring_));
    dates->addWidget(editEdDate_);
    grid->addWidget(labDate_, row, 0);
    grid->addLayout(dates, row, 1);
    const std::pair<QLabel*, QWidget*> left[] = { { labExcavate_, editExcavate_ }, { labDia_, editDia_ },
        { labExcDir_, editExcDir_ }, { labExcDip_, editExcDip_ } };
    const std::pair<QLabel*, QWidget*> right[]
        = { { labBClient_, editBoringClient_ }, { labSceneResp_, editSceneResp_ },
              { labBoringResp_, editBoringResp_ }, { labGroundInc_, editGroundInc_ } };
    // After the four wide rows, row is 4. The dates fill the left half of row 4, so the right
    // column takes rows 4 to 7 and the left one rows 5 to 8; the spare height goes to row 9.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(right[i].first, row + i, 2);
        grid->addWidget(right[i].second, row + i, 3);
        grid->addWidget(left[i].first, row + 1 + i, 0);
        grid->addWidget(left[i].second, row + 1 + i, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row + 5, 1);
    // Added without a caption; SetTexts sets it by page index.
    pages_->addTab(tabBoring_, QString());

    // A changed diameter changes every attitude and width at once.
    editDia_->OnExit = [this](TCustomEditEx* field) {
        // Leaving the field untouched commits nothing. After a change the whole borehole page is
        // stored, not the diameter alone.
        if (field->Modified())
            CommitActivePage();
    };
}

// Puts the location fields on the left and the site photo with its button and path on the right.
// The coordinate fields get their captions, units and limits from LayoutCoordinates, since these
// depend on the coordinate type.
void TDocInformation::BuildGeometryPage()
{
    tabGeography_ = new QWidget;
    tabGeography_->setObjectName(QStringLiteral("TabGeoGraphy"));
    tabGeography_->setProperty("Tag", kPageGeometry);
    auto* row = new QHBoxLayout(tabGeography_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QWidget(tabGeography_);
    QGridLayout* grid = PageGrid(fields);
    row->addWidget(fields, 1);

    editPlace_ = TextField(fields, "EditPlace", kLongText);
    labPlace_ = Label(fields, "LabPlace", editPlace_);
    editElevation_ = NumberField(fields, "EditElevation");
    editElevation_->SetSuffix(QStringLiteral("m"));
    labElevation_ = Label(fields, "LabElevation", editElevation_);
    grid->addWidget(labPlace_, 0, 0);
    grid->addWidget(editPlace_, 0, 1, 1, 2);
    grid->addWidget(labElevation_, 1, 0);
    grid->addWidget(editElevation_, 1, 1);

    // Builds one angle group: two direction buttons and the degree, minute and second fields,
    // returned through the reference parameters. Each group has its own box because radio buttons
    // exclude each other within one parent; in a shared parent, choosing East would clear North.
    auto coordinate = [&](const char* name, QGroupBox*& box, QRadioButton*& positive,
                          const char* positiveName, QRadioButton*& negative, const char* negativeName,
                          TNumEdit*(&parts)[3], const char* const(&partNames)[3]) {
        box = new QGroupBox(fields);
        box->setObjectName(QString::fromLatin1(name));
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(4, 0, 4, 2);
        line->setSpacing(3);
        positive = new QRadioButton(box);
        positive->setObjectName(QString::fromLatin1(positiveName));
        negative = new QRadioButton(box);
        negative->setObjectName(QString::fromLatin1(negativeName));
        line->addWidget(positive);
        line->addWidget(negative);
        for (int i = 0; i < 3; ++i) {
            parts[i] = NumberField(box, partNames[i]);
            parts[i]->setMaximumWidth(44);
            line->addWidget(parts[i]);
        }
    };
    TNumEdit* latitude[3] = {};
    TNumEdit* longitude[3] = {};
    const char* const latitudeNames[3] = { "EdLtDeg", "EdLtMin", "EdLtSec" };
    const char* const longitudeNames[3] = { "EdLgDeg", "EdLgMin", "EdLgSec" };
    coordinate(
        "GrpLatitude", grpLatitude_, rbNorth_, "RbNorth", rbSouth_, "RbSouth", latitude, latitudeNames);
    coordinate(
        "GrpLongitude", grpLongitude_, rbEast_, "RbEast", rbWest_, "RbWest", longitude, longitudeNames);
    edLtDeg_ = latitude[0];
    edLtMin_ = latitude[1];
    edLtSec_ = latitude[2];
    edLgDeg_ = longitude[0];
    edLgMin_ = longitude[1];
    edLgSec_ = longitude[2];
    grid->addWidget(grpLatitude_, 2, 0, 1, 3);
    grid->addWidget(grpLongitude_, 3, 0, 1, 3);

    comboMesType_ = new QComboBox(fields);
    comboMesType_->setObjectName(QStringLiteral("ComboMesType"));
    labMesType_ = Label(fields, "LabMesType", comboMesType_);
    grid->addWidget(labMesType_, 4, 0);
    grid->addWidget(comboMesType_, 4, 1);
    const char* const fieldNames[3] = { "EditMesuX", "EditMesuY", "EditMesuZ" };
    const char* const labelNames[3] = { "LabMesX", "LabMesY", "LabMesZ" };
    const char* const unitNames[3] = { "LabUnitX", "LabUnitY", "LabUnitZ" };
    // The three coordinates use rows 5 to 7, below the coordinate type in row 4; row 8 takes the
    // spare height.
    for (int i = 0; i < 3; ++i) {
        editMesu_[i] = NumberField(fields, fieldNames[i]);
        labMes_[i] = Label(fields, labelNames[i], editMesu_[i]);
        labUnit_[i] = Label(fields, unitNames[i]);
        grid->addWidget(labMes_[i], 5 + i, 0);
        grid->addWidget(editMesu_[i], 5 + i, 1);
        grid->addWidget(labUnit_[i], 5 + i, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(8, 1);
    connect(comboMesType_, &QComboBox::currentIndexChanged, this, &TDocInformation::ComboMesTypeChange);

    auto* photoColumn = new QVBoxLayout;
    photoColumn->setContentsMargins(0, 4, 6, 4);
    photoColumn->setSpacing(2);
    selectPhoto_ = new QPushButton(tabGeography_);
    selectPhoto_->setObjectName(QStringLiteral("SelectPhoto"));
    scenePhoto_ = new QWidget(tabGeography_);
    scenePhoto_->setObjectName(QStringLiteral("ScenePhoto"));
    scenePhoto_->setFixedSize(kPhotoFrameWidth, kPhotoFrameHeight);
    // The frame is a plain widget, so its paint events are caught in eventFilter and drawn by
    // PaintPhoto.
    scenePhoto_->installEventFilter(this);
    txtPhotoBmp_ = Label(tabGeography_, "TxtPhotoBmp");
    // With a fixed width and word wrap, a long path takes more lines instead of widening the page.
    txtPhotoBmp_->setFixedWidth(kPhotoFrameWidth);
    txtPhotoBmp_->setWordWrap(true);
    photoColumn->addWidget(selectPhoto_, 0, Qt::AlignLeft);
    photoColumn->addWidget(scenePhoto_);
    photoColumn->addWidget(txtPhotoBmp_);
    photoColumn->addStretch(1);
    row->addLayout(photoColumn);
    connect(selectPhoto_, &QPushButton::clicked, this, &TDocInformation::SelectPhotoClick);
    pages_->addTab(tabGeography_, QString());
}

// Lays out the index and operator fields, the template line, the width settings and the list of
// linked images. The list takes the height that is left.
void TDocInformation::BuildImagesPage()
{
    tabLumo_ = new QWidget;
    tabLumo_->setObjectName(QStringLiteral("TabLumo"));
    tabLumo_->setProperty("Tag", kPageImages);
    QGridLayout* grid = PageGrid(tabLumo_);
    editIndex_ = TextField(tabLumo_, "EditIndex", kLongText);
    labIndex_ = Label(tabLumo_, "LabIndex", editIndex_);
    editOperator_ = TextField(tabLumo_, "EditOperator", kNameText);
    labOperator_ = Label(tabLumo_, "LabOperator", editOperator_);
    labLogDep_ = Label(tabLumo_, "LabLogDep");
    txtDepthRange_ = Label(tabLumo_, "TxtDepthRange");
    labTemplate_ = Label(tabLumo_, "LabTemplate");
    txtUseTemplate_ = Label(tabLumo_, "TxtUseTemplate");
    // Without this the label would claim the full width of a long template text; now the layout
    // may make it narrower.
    txtUseTemplate_->setMinimumWidth(1);
    selectTemplate_ = new QPushButton(tabLumo_);
    selectTemplate_->setObjectName(QStringLiteral("SelectTemplate"));
    connect(selectTemplate_, &QPushButton::clicked, this, &TDocInformation::SelectTemplateClick);
    grid->addWidget(labIndex_, 0, 0);
    grid->addWidget(editIndex_, 0, 1, 1, 3);
    grid->addWidget(labOperator_, 1, 0);
    grid->addWidget(editOperator_, 1, 1);
    grid->addWidget(labLogDep_, 1, 2);
    grid->addWidget(txtDepthRange_, 1, 3);
    grid->addWidget(labTemplate_, 2, 0);
    grid->addWidget(txtUseTemplate_, 2, 1, 1, 2);
    grid->addWidget(selectTemplate_, 2, 3, Qt::AlignRight);

    auto* widths = new QHBoxLayout;
    widths->setSpacing(4);
    widthDecimalsBox_ = new TIntEdit(tabLumo_);
    widthDecimalsBox_->setObjectName(QStringLiteral("WidthDecimalsBox"));
    widthDecimalsBox_->SetMin(0);
    widthDecimalsBox_->SetMax(2);
    widthDecimalsBox_->SetEnterKeyToExit(true);
    widthDecimalsBox_->SetEscToReset(true);
    widthDecimalsBox_->setMaximumWidth(32);
    widthDecimalsUpDown_ = new TNumUpDown(tabLumo_);
    widthDecimalsUpDown_->setObjectName(QStringLiteral("WidthDecimalsUpDown"));
    // The same limits as the box it is associated with. Both must be changed together, or the
    // arrows and the typed number would allow different decimals.
    widthDecimalsUpDown_->SetMin(0);
    widthDecimalsUpDown_->SetMax(2);
    widthDecimalsUpDown_->SetWrap(false);
    widthDecimalsUpDown_->SetAssociate(widthDecimalsBox_);
    widthDecimalsLabel_ = Label(tabLumo_, "WidthDecimalsLabel", widthDecimalsBox_);
    widthStepCombo_ = new QComboBox(tabLumo_);
    widthStepCombo_->setObjectName(QStringLiteral("WidthStepCombo"));
    // The order matters: the selected position is turned into the stored step by WidthStepOfEntry
    // and back by WidthStepEntry, so a new entry needs both of them changed.
    widthStepCombo_->addItems({ QStringLiteral("(none)"), QStringLiteral("0.10"), QStringLiteral("0.25"),
        QStringLiteral("0.50"), QStringLiteral("1.00") });
    widthStepLabel_ = Label(tabLumo_, "WidthStepLabel", widthStepCombo_);
    widthCalcGroup_ = new QGroupBox(tabLumo_);
    widthCalcGroup_->setObjectName(QStringLiteral("WidthCalcGroup"));
    auto* calc = new QHBoxLayout(widthCalcGroup_);
    calc->setContentsMargins(4, 0, 4, 2);
    // The index of each button is the CalcMethodOfWidth value it stands for, as LoadWidthSettings
    // and CommitPageOfTag rely on.
    for (int i = 0; i < 2; ++i) {
        widthCalc_[i] = new QRadioButton(widthCalcGroup_);
        widthCalc_[i]->setObjectName(QStringLiteral("WidthCalcGroupItem%1").arg(i));
        calc->addWidget(widthCalc_[i]);
    }
    enableAzimuthCheck_ = new QCheckBox(tabLumo_);
    enableAzimuthCheck_->setObjectName(QStringLiteral("EnableAzimuthCheck"));
    auto* decimals = new QVBoxLayout;
    decimals->setSpacing(1);
    auto* box = new QHBoxLayout;
    box->setSpacing(0);
    box->addWidget(widthDecimalsBox_);
    box->addWidget(widthDecimalsUpDown_);
    box->addStretch(1);
    decimals->addWidget(widthDecimalsLabel_);
    decimals->addLayout(box);
    auto* step = new QVBoxLayout;
    step->setSpacing(1);
    step->addWidget(widthStepLabel_);
    step->addWidget(widthStepCombo_);
    widths->addLayout(decimals);
    widths->addLayout(step);
    widths->addWidget(widthCalcGroup_);
    widths->addWidget(enableAzimuthCheck_);
    widths->addStretch(1);
    grid->addLayout(widths, 3, 0, 1, 4);

    imgLinkSheet_ = new TDrawGrid(tabLumo_);
    imgLinkSheet_->setObjectName(QStringLiteral("ImgLinkSheet"));
    imgLinkSheet_->SetColCount(3);
    imgLinkSheet_->SetColWidth(0, 36);
    imgLinkSheet_->SetColWidth(1, 216);
    imgLinkSheet_->SetColWidth(2, 262);
    imgLinkSheet_->SetDefaultRowHeight(20);
    // One heading row and 16 list rows until LoadFromDocument sets the count from the links.
    imgLinkSheet_->SetRowCount(17);
    // The list takes the room the page leaves; it scrolls.
    imgLinkSheet_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    imgLinkSheet_->setMinimumHeight(3 * 21);
    imgLinkSheet_->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, int) {
        DrawLinkCell(canvas, col, row, rect);
    };
    imgLinkSheet_->OnSelectCell = [this](int, int row, bool& canSelect) {
        // Empty rows below the links cannot be chosen: with 5 links, row 6 is refused.
        canSelect = row <= LinkCount();
        // The whole row shows as chosen.
        if (canSelect)
            imgLinkSheet_->InvalidateGrid();
    };
    // Opens the image of the current row. Row 1 is link 1, the same numbering from 1 that
    // LoadFromDocument uses when it asks the manager for links.
    imgLinkSheet_->OnDblClick = [this](int, int) {
        if (TOrinManager* manager = TOrinManager::Current())
            manager->OpenImageWindow(imgLinkSheet_->Row());
    };
    grid->addWidget(imgLinkSheet_, 4, 0, 1, 4);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    pages_->addTab(tabLumo_, QString());
}

void TDocInformation::SetTexts()
{
    setWindowTitle(Text("Analysis Information", "解析情報"));
    pages_->setTabText(kPageBorehole, Text("Borehole", "ﾎﾞｰﾘﾝｸﾞ情報"));
    pages_->setTabText(kPageGeometry, Text("Geometry", "地理情報"));
    pages_->setTabText(kPageImages, Text("Images", "記録画像情報"));
    labTitle_->setText(Text("  &Title:", "ﾀｲﾄﾙ(&T):"));
    labSubTtl_->setText(Text("  &Sub Title:", "ｻﾌﾞﾀｲﾄﾙ(&S):"));
    labBoring_->setText(Text("  &Boring:", "ﾎﾞｰﾘﾝｸﾞ(&B):"));
    labBoringNo_->setText(Text("  Bor-&No.:", "ﾎﾞｰﾘﾝｸﾞNo.(&N):"));
    labDate_->setText(Text("  &Date:", "日付(&D):"));
    labExcavate_->setText(Text("  &Length:", "掘削長(&L):"));
    labDia_->setText(Text("  Di&ameter:", "孔径(&A):"));
    labExcDir_->setText(Text("  A&zimuth:", "掘削方位(&R):"));
    labExcDip_->setText(Text("&Inclination:", "傾斜(&P):"));
    labGroundInc_->setText(Text("&Ground Inc.:", "地盤勾配(&I):"));
    labBClient_->setText(Text("  &Client:", "発注者(&C):"));
    labSceneResp_->setText(Text("  C&ompany Rep.:", "現場責任者(&E):"));
    labBoringResp_->setText(Text("  Rep. of drilling:", "ﾎﾞｰﾘﾝｸﾞ責任者(&G):"));

    labPlace_->setText(Text("&Locality:", "地名(&L):"));
    labElevation_->setText(Text("&Elevation:", "標高(&E):"));
    grpLatitude_->setTitle(Text("L&atitude:", "緯度(&A):"));
    rbNorth_->setText(Text("North", "北緯"));
    rbSouth_->setText(Text("South", "南緯"));
    grpLongitude_->setTitle(Text("L&ongitude:", "経度(&O):"));
    rbEast_->setText(Text("East", "東経"));
    rbWest_->setText(Text("West", "西経"));
    labMesType_->setText(Text("&Coordinates:", "座標系(&C):"));
    selectPhoto_->setText(Text("&Photo...", "現場写真の指定(&P)..."));

    labIndex_->setText(Text("&Index:", "ｲﾝﾃﾞｯｸｽ(&I):"));
    labOperator_->setText(Text("&Operator:", "解析者(&A):"));
    labLogDep_->setText(Text("Rec. depth", "記録深度:"));
    labTemplate_->setText(Text("Template:", "属性ﾃﾝﾌﾟﾚｰﾄ:"));
    selectTemplate_->setText(Text("&Select Template...", "属性ﾃﾝﾌﾟﾚｰﾄの指定(&S)..."));
    widthDecimalsLabel_->setText(Text("Decimals of Width", "幅の小数点以下桁数"));
    widthStepLabel_->setText(Text("Steps of Width", "幅のステップ"));
    widthCalcGroup_->setTitle(Text("Calc. method of width", "幅の計算方法"));
    widthCalc_[0]->setText(Text("short length.", "最短距離"));
    widthCalc_[1]->setText(Text("curved length", "孔壁沿い"));
    enableAzimuthCheck_->setText(Text("Azimuth info.", "方位情報"));
}

void TDocInformation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again after being minimized, it keeps what was typed.
    if (event->spontaneous() || loadedOnShow_)
        return;
    // Set at the first real show and not cleared here, so hiding and showing the window again does
    // not reload over typed text.
    loadedOnShow_ = true;
    LoadFromDocument();
    // LoadFromDocument has cleared the flag by now, so it is set again; otherwise a jump back to
    // the first page would commit the page being left.
    loading_ = true;
    pages_->setCurrentIndex(kPageBorehole);
    // Set by hand because no signal comes when the first page is already the current one.
    shownPage_ = kPageBorehole;
    loading_ = false;
}

void TDocInformation::closeEvent(QCloseEvent* event)
{
    // Comes before CloseWindow, while the fields and the document are both still there to store
    // the last typing.
    CommitActivePage();
    if (TOrinManager* manager = TOrinManager::Current())
        manager->CloseWindow(wkAnalysisInfo, 0);
    QWidget::closeEvent(event);
}

// Committing the shown page is enough, since PageChanged has already stored each other page as it
// was left.
void TDocInformation::ImageLinksChanged()
{
    // What was typed on the shown page goes into the document before the reload.
    CommitActivePage();
    LoadFromDocument();
}

// Reloads only the width settings and the azimuth switch, so text typed on the pages stays as it
// is.
void TDocInformation::RefreshOptions()
{
    LoadWidthSettings();
}

void TDocInformation::CommitPage()
{
    CommitActivePage();
}

// Empties the link list and the three records, then reads them again and fills the pages. Without
// a manager the records stay zeroed and the pages show blank values. loading_ covers the whole
// run, because filling the widgets sends change signals.
void TDocInformation::LoadFromDocument()
{
    TOrinManager* manager = TOrinManager::Current();
    loading_ = true;
    links_.clear();
    boring_ = {};
    geometry_ = {};
    analysis_ = {};
    if (manager) {
        // Links are numbered from 1, and no more than kMaxImageLinks of them are read.
        const int count = std::min(manager->GetImageLinkCount(), kMaxImageLinks);
        for (int i = 1; i <= count; ++i) {
            auto link = std::make_unique<tagImageLinkInfo>();
            *link = {};
            if (manager->GetImageLink(i, *link))
                links_.push_back(std::move(link));
        }
        manager->GetInformation(&boring_, &geometry_, &analysis_);
    }
    // The heading, the links and a tail of empty rows: 3 links give 19 rows, which are 1 heading,
    // 3 links and 15 empty ones.
    imgLinkSheet_->SetRowCount(LinkCount() + 16);
    imgLinkSheet_->SetTopRow(1);
    imgLinkSheet_->InvalidateGrid();
    FillBoreholePage();
    FillGeometryPage();
    FillImagesPage();
    LoadWidthSettings();
    loading_ = false;
}

// Pairs each text field of a page with its buffer in the working record. Loading and storing share
// this one table, so a field cannot be read from one buffer and written to another. The pointers
// lead into this object's own records, which are overwritten in place and never moved. A tag
// without texts gives an empty list.
std::vector<TDocInformation::TTextBinding> TDocInformation::TextBindings(int tag)
{
    switch (tag) {
    case kPageBorehole:
        return { { editTitle_, boring_.Title, sizeof boring_.Title },
            { editSubTitle_, boring_.Subtitle, sizeof boring_.Subtitle },
            { editBoring_, boring_.Boring, sizeof boring_.Boring },
            { editBoringNo_, boring_.Index, sizeof boring_.Index },
            { editStDate_, boring_.Datefrom, sizeof boring_.Datefrom },
            { editEdDate_, boring_.Dateto, sizeof boring_.Dateto },
            { editBoringClient_, boring_.Client, sizeof boring_.Client },
            { editSceneResp_, boring_.Agent, sizeof boring_.Agent },
            { editBoringResp_, boring_.Boreman, sizeof boring_.Boreman } };
    case kPageGeometry:
        return { { editPlace_, geometry_.Locality, sizeof geometry_.Locality } };
    case kPageImages:
        return { { editIndex_, analysis_.Vnindex, sizeof analysis_.Vnindex },
            { editOperator_, analysis_.Lumoman, sizeof analysis_.Lumoman } };
    default:
        return {};
    }
}

void TDocInformation::FillTexts(int tag)
{
    for (const TTextBinding& text : TextBindings(tag))
        SetField(*text.field, text.buffer, text.size);
}

// Changes only the working records; the document sees the texts when CommitPageOfTag passes the
// record on.
void TDocInformation::TakeTexts(int tag)
{
    for (const TTextBinding& text : TextBindings(tag))
        TakeField(text.buffer, text.size, *text.field);
}

// Each range is set before its value, so the number meets its own decimals and limits and not
// those the field had before. The two inclinations may be negative, the azimuth may not.
void TDocInformation::FillBoreholePage()
{
    FillTexts(kPageBorehole);
    SetNumberRange(*editExcavate_, 3, 0.0, 8192.0, false);
    SetNumberRange(*editDia_, 2, 0.0, 819200.0, false);
    SetNumberRange(*editExcDir_, 2, 0.0, 360.0, false);
    SetNumberRange(*editExcDip_, 2, -90.0, 90.0, true);
    SetNumberRange(*editGroundInc_, 2, -90.0, 90.0, true);
    editExcavate_->SetReal(boring_.Length);
    editDia_->SetReal(boring_.Diameter);
    editExcDir_->SetReal(boring_.St_dir);
    editExcDip_->SetReal(boring_.St_inc);
    editGroundInc_->SetReal(boring_.Slope);
}

void TDocInformation::FillGeometryPage()
{
    FillTexts(kPageGeometry);
    SetNumberRange(*editElevation_, 3, -8192.0, 8192.0, true);
    editElevation_->SetReal(geometry_.Height);
    // The record holds the path in the document's stored form, so it is turned into display text
    // before it is shown.
    txtPhotoBmp_->setText(QString::fromStdString(
        DisplayText(DocumentPath(BufferText(geometry_.Loc_img, sizeof geometry_.Loc_img)))));
    LoadPhoto();
    // Largest degrees, minutes and seconds of a latitude. A longitude shares the minutes and
    // seconds but goes up to 180 degrees, which the loop puts in for index 0.
    const int partMax[3] = { 90, 59, 59 };
    TNumEdit* latitude[3] = { edLtDeg_, edLtMin_, edLtSec_ };
    TNumEdit* longitude[3] = { edLgDeg_, edLgMin_, edLgSec_ };
    for (int i = 0; i < 3; ++i) {
        SetNumberRange(*latitude[i], 0, 0, partMax[i], false);
        SetNumberRange(*longitude[i], 0, 0, i == 0 ? 180 : partMax[i], false);
        // The fields accept no negative numbers, so they get the magnitude, while the side of the
        // equator or meridian goes to the radio buttons below.
        latitude[i]->SetReal(CoordinateMagnitude(geometry_.Latitude[i]));
        longitude[i]->SetReal(CoordinateMagnitude(geometry_.Longitude[i]));
    }
    const bool south = IsSouthOrWest(geometry_.Latitude);
    // Qt does not let setChecked(false) clear the checked button of an exclusive pair; it is
    // checking the partner that clears it. Both calls are needed to cover either direction.
    rbSouth_->setChecked(south);
    rbNorth_->setChecked(!south);
    const bool west = IsSouthOrWest(geometry_.Longitude);
    rbWest_->setChecked(west);
    rbEast_->setChecked(!west);
    // Clearing and refilling the list sends index changes, first -1 and then 0. Without loading_,
    // ComboMesTypeChange would overwrite the stored type with Ground.
    comboMesType_->clear();
    comboMesType_->addItems(
        { Text("Ground", "地上座標"), Text("Tunnel", "ﾄﾝﾈﾙ座標"), Text("X-Y-Z", "X-Y-Z") });
    // A stored type outside 0 to 2 selects nothing and stays in the record until the user picks an
    // entry; the layout then follows the ground form.
    comboMesType_->setCurrentIndex(geometry_.Loctype >= 0 && geometry_.Loctype <= 2 ? geometry_.Loctype : -1);
    // Called directly because the combo box handler does nothing while loading.
    LayoutCoordinates();
}

void TDocInformation::FillImagesPage()
{
    FillTexts(kPageImages);
    txtDepthRange_->setText(
        QString::fromStdString(RecordRangeText(analysis_.RecordTop, analysis_.RecordBottom)));
    txtUseTemplate_->setText(
        SjisToQString(BufferText(analysis_.TemplateText, sizeof analysis_.TemplateText)));
}

void TDocInformation::LoadWidthSettings()
{
    TOrinManager* manager = TOrinManager::Current();
    if (!manager)
        return;
    // Runs both inside LoadFromDocument and alone from RefreshOptions. Putting the old value back
    // keeps the flag set for the rest of a full load.
    const bool wasLoading = loading_;
    loading_ = true;
    tagOrinOptions options {};
    manager->GetDocumentOptions(options);
    widthDecimalsBox_->SetInteger(options.WidthDecimals);
    widthDecimalsUpDown_->SetPosition(options.WidthDecimals);
    widthStepCombo_->setCurrentIndex(WidthStepEntry(options.WidthStep));
    // A method other than 0 or 1 has no button, so the buttons then stay as they were.
    if (options.CalcMethodOfWidth == 0 || options.CalcMethodOfWidth == 1)
        widthCalc_[options.CalcMethodOfWidth]->setChecked(true);
    enableAzimuthCheck_->setChecked(manager->GetAzimuthEnabled() != 0);
    loading_ = wasLoading;
}

// Fits the three coordinate fields to geometry_.Loctype and then writes the record's values into
// them. Tunnel coordinates have a location and a whole angle; the other types have three lengths,
// named by compass direction and height or by X, Y and Z.
void TDocInformation::LayoutCoordinates()
{
    const bool tunnel = geometry_.Loctype == kTunnel;
    const bool xyz = geometry_.Loctype == 2;
    const QString metre = QStringLiteral("m");
    if (tunnel) {
        labMes_[0]->setText(Text("Location:", "位置:"));
        labMes_[1]->setText(Text("Angle:", "角度:"));
        labUnit_[1]->setText(Text("deg", "°"));
        SetNumberRange(*editMesu_[0], 2, -8192.0, 8192.0, true);
        // An angle either way round the tunnel.
        SetNumberRange(*editMesu_[1], 0, -180.0, 180.0, true);
    } else {
        labMes_[0]->setText(xyz ? QStringLiteral("X:") : QStringLiteral("N-S:"));
        labMes_[1]->setText(xyz ? QStringLiteral("Y:") : QStringLiteral("E-W:"));
        labMes_[2]->setText(xyz ? QStringLiteral("Z:") : Text("Height:", "高さ:"));
        labUnit_[1]->setText(metre);
        SetNumberRange(*editMesu_[0], 2, -8192000.0, 8192000.0, true);
        SetNumberRange(*editMesu_[1], 2, -8192000.0, 8192000.0, true);
        SetNumberRange(*editMesu_[2], 3, -8192.0, 8192.0, true);
    }
    labUnit_[0]->setText(metre);
    labUnit_[2]->setText(metre);
    // The third coordinate has no meaning for a tunnel, so its caption, field and unit disappear
    // together and come back with the other types.
    for (QWidget* z : { static_cast<QWidget*>(labMes_[2]), static_cast<QWidget*>(editMesu_[2]),
             static_cast<QWidget*>(labUnit_[2]) })
        z->setVisible(!tunnel);
    editMesu_[0]->SetReal(geometry_.Loc_x);
    // The tunnel angle has no decimals, so a stored 123.45 is shown as 123.
    editMesu_[1]->SetReal(tunnel ? std::trunc(geometry_.Loc_y) : geometry_.Loc_y);
    editMesu_[2]->SetReal(geometry_.Loc_z);
}

// Ignores changes made while loading and the index -1 of an empty selection. The new type goes
// only into the working record; the document gets it with the next commit of this page.
void TDocInformation::ComboMesTypeChange(int index)
{
    if (loading_ || index < 0)
        return;
    geometry_.Loctype = index;
    LayoutCoordinates();
}

void TDocInformation::PageChanged(int index)
{
    if (loading_) {
        // While loading, the page is only noted, not committed, since its fields may not match the
        // document yet.
        shownPage_ = index;
        return;
    }
    // The signal arrives after the switch, when the current index already names the new page.
    // shownPage_ still holds the one just left, which is the one to store.
    CommitPageOfTag(shownPage_);
    shownPage_ = index;
    if (index == kPageGeometry)
        scenePhoto_->update();
}

void TDocInformation::CommitActivePage()
{
    CommitPageOfTag(pages_->currentIndex());
}

// Stores one page: its fields go into the working record, then the record goes to the manager. The
// whole page is sent whether or not anything was changed. The first argument of SetInformation
// tells which record follows: 1 borehole, 2 geometry, 4 analysis.
void TDocInformation::CommitPageOfTag(int tag)
{
    TOrinManager* manager = TOrinManager::Current();
    if (!manager)
        return;
    switch (tag) {
    case kPageBorehole:
        TakeTexts(tag);
        boring_.Length = editExcavate_->Real();
        boring_.Diameter = editDia_->Real();
        boring_.St_dir = editExcDir_->Real();
        boring_.St_inc = editExcDip_->Real();
        boring_.Slope = editGroundInc_->Real();
        manager->SetInformation(1, &boring_);
        break;
    case kPageGeometry:
        TakeTexts(tag);
        geometry_.Height = editElevation_->Real();
        // The last argument is true for the south or west side, taken as "the north or east button
        // is not checked". The parts are cut to whole numbers.
        SetCoordinateParts(
            geometry_.Latitude, Whole(*edLtDeg_), Whole(*edLtMin_), Whole(*edLtSec_), !rbNorth_->isChecked());
        SetCoordinateParts(
            geometry_.Longitude, Whole(*edLgDeg_), Whole(*edLgMin_), Whole(*edLgSec_), !rbEast_->isChecked());
        geometry_.Loc_x = editMesu_[0]->Real();
        // The hidden third field is not read for a tunnel, so Loc_z keeps its value and is there
        // again if the type is changed back.
        if (geometry_.Loctype == kTunnel) {
            geometry_.Loc_y = Whole(*editMesu_[1]);
        } else {
            geometry_.Loc_y = editMesu_[1]->Real();
            geometry_.Loc_z = editMesu_[2]->Real();
        }
        manager->SetInformation(2, &geometry_);
        break;
    case kPageImages: {
        TakeTexts(tag);
        manager->SetInformation(4, &analysis_);
        // The current options are read first and only the width members replaced, so the
        // document's other options go back unchanged.
        tagOrinOptions options {};
        manager->GetDocumentOptions(options);
        options.WidthDecimals = widthDecimalsBox_->Integer();
        options.CalcMethodOfWidth = widthCalc_[1]->isChecked() ? 1 : 0;
        options.WidthStep = WidthStepOfEntry(widthStepCombo_->currentIndex());
        manager->SetAzimuthEnabled(enableAzimuthCheck_->isChecked() ? 1 : 0);
        manager->SetDocumentOptions(options);
        break;
    }
    default:
        break;
    }
}

void TDocInformation::SelectTemplateClick()
{
    std::string path;
    if (!Prompts::Current().OpenFile(Text("Open Attribute Template", "属性ﾃﾝﾌﾟﾚｰﾄの読み込み").toStdString(),
            Text("Attriute Template(*.TPL) (*.TPL *.tpl);;LUM Data File(*.LMI) (*.LMI *.lmi);;"
                 "Old Attriute(*.ATR) (*.ATR *.atr)",
                "属性ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙ(*.TPL) (*.TPL *.tpl);;計測ﾃﾞｰﾀﾌｧｲﾙ(*.LMI) (*.LMI *.lmi);;"
                "旧形式属性ﾌｧｲﾙ(*.ATR) (*.ATR *.atr)")
                .toStdString(),
            "", path))
        return;
    txtUseTemplate_->setText(QString::fromStdString(path));
}

// Tries the chosen file before taking it. Only if it proves usable does its path go into geometry_
// and the photo change; otherwise the old photo and path stay and a message is shown. The document
// itself gets the path with the next commit of the geometry page.
void TDocInformation::SelectPhotoClick()
{
    std::string path;
    if (!Prompts::Current().OpenFile(Text("Select Photo image", "現場写真の指定").toStdString(),
            Text("Bitmap file(*.BMP) (*.BMP *.bmp);;Tag Image file(*.TIF) (*.TIF *.tif)",
                "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP) (*.BMP *.bmp);;ﾀｸﾞｲﾒｰｼﾞﾌｧｲﾙ(*.TIF) (*.TIF *.tif)")
                .toStdString(),
            "", path))
        return;
    const std::string extension = UpperExtension(path);
    int status = 0;
    bool usable = false;
    // The document keeps the photo's stored form; a path it cannot hold
    // whole, or not at all, is not taken.
    const std::optional<DocumentPath> stored = ToDocumentPath(NativePath(path));
    // Strictly smaller, because the buffer also needs room for the terminating zero.
    if (stored && stored->Bytes().size() < sizeof geometry_.Loc_img) {
        // The check uses a bitmap of its own, so photo_ still holds the old picture if the file is
        // refused.
        RDIBitmap check;
        if (extension == "BMP")
            usable = check.CheckBmp(&photoHeap_, NativePath(path), status);
        else if (extension == "TIF")
            usable = check.CheckTiff(&photoHeap_, NativePath(path), status) != 0;
    }
    if (usable) {
        // Has to be done before LoadPhoto, which reads the path from this buffer and not from the
        // dialog's result.
        Sjis::CopyToBuffer(geometry_.Loc_img, sizeof geometry_.Loc_img, stored->Bytes().c_str());
        txtPhotoBmp_->setText(QString::fromStdString(path));
        LoadPhoto();
    } else {
        // Only status 3 reports a wrong image type. A file with another extension or a path that
        // cannot be stored leaves status at 0 and gets the general failure text.
        Prompts::Current().Message(windowTitle().toStdString(),
            status == 3 ? Text("Invalid image type.", "無効な画像形式です。").toStdString()
                        : Text("Image file open failure.", "画像の読込みに失敗しました。").toStdString(),
            PromptButtons::Ok, PromptIcon::Information);
    }
    update();
    scenePhoto_->update();
}

// Loads the photo named in geometry_.Loc_img and works out its size in the frame. It runs on each
// load of the document as well as after a choice, so a missing or unreadable photo just leaves the
// frame empty, without a message.
void TDocInformation::LoadPhoto()
{
    // Cleared first, so that each early return below leaves no old photo behind.
    photoShown_ = false;
    photoImage_ = QImage();
    const std::optional<NativePath> native
        = ToNativePath(DocumentPath(BufferText(geometry_.Loc_img, sizeof geometry_.Loc_img)));
    if (!native)
        return;
    const NativePath& path = *native;
    const std::string extension = UpperExtension(path.Text());
    const int bits = ScreenBitCount(*this);
    int status = 0;
    int loaded = 0;
    if (extension == "BMP")
        loaded = photo_.LoadBmp(&photoHeap_, path, bits, kPhotoDpi, status);
    else if (extension == "TIF")
        loaded = photo_.LoadTiff(&photoHeap_, path, bits, kPhotoDpi, status);
    // A nonzero result is not enough by itself: the status must be 4 and there must be pixels
    // before the bitmap is converted.
    if (loaded == 0 || status != 4 || !photo_.HasPixels())
        return;
    photoImage_ = BitmapToImage(photo_);
    if (photoImage_.isNull())
        return;
    FitPhotoSize(
        kPhotoFrameWidth, kPhotoFrameHeight, photo_.Width(), photo_.Height(), photoWidth_, photoHeight_);
    // Set last, when the image and its fitted size are both ready, since PaintPhoto relies on them
    // once this is true.
    photoShown_ = true;
    scenePhoto_->update();
}

// Draws the photo frame in place of its own painting; returning true stops the event there. The
// painter may be opened on the frame because its paint event is being delivered at this moment.
bool TDocInformation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scenePhoto_ && event->type() == QEvent::Paint) {
        PaintPhoto();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TDocInformation::PaintPhoto()
{
    QPainter canvas(scenePhoto_);
    // The background is painted first because the photo starts at the top left corner and need not
    // fill the frame.
    canvas.fillRect(scenePhoto_->rect(), palette().color(QPalette::Window));
    if (!photoShown_)
        return;
    // Colour on colour: the pixels are repeated or left out, not blended.
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.drawImage(QRect(0, 0, photoWidth_, photoHeight_), photoImage_);
}

// Draws one cell of the image list. Row 0 holds the headings, and the cells below show links_
// directly, so the list needs repainting whenever the links or the chosen row change.
void TDocInformation::DrawLinkCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    if (row == 0) {
        const char* const english[] = { "No.", "File Name", "Rec. Depth" };
        const char* const japanese[] = { "No.", "ファイル名", "記録深度" };
        if (col >= 0 && col < 3)
            DrawCellText(canvas, Text(english[col], japanese[col]), rect, 2);
        return;
    }
    // Handled before the test for empty rows, so the numbering runs on below the last link. Number
    // cells also return before the highlight is drawn.
    if (col == 0) {
        DrawCellNumber(canvas, row, rect);
        return;
    }
    if (row > LinkCount())
        return;
    // The colour follows the current row, not the current cell, so the file name and the depth are
    // highlighted together.
    if (row == imgLinkSheet_->Row()) {
        canvas.fillRect(rect, palette().highlight());
        canvas.setPen(palette().color(QPalette::HighlightedText));
    }
    // Row 0 has returned above and rows past the links as well, so the index is in range: row 3
    // reads links_[2].
    const tagImageLinkInfo& link = *links_[static_cast<std::size_t>(row - 1)];
    if (col == 1)
        DrawCellText(canvas, QString::fromStdString(LinkDisplayText(link)), rect, 0);
    else if (col == 2)
        DrawCellText(canvas, QString::fromStdString(LinkDepthText(link)), rect, 0);
}
