#pragma once

#include "images/DIBitmap.h"
#include "model/DataRecords.h"
#include "platform/Heap.h"
#include "sheets/LumDataWindowControl.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDrawGrid;
class TEditEx;
class TIntEdit;
class TNumEdit;
class TNumUpDown;
class TOrinManager;
struct tagImageLinkInfo;

// The analysis information window (window kind 1): the borehole, geometry
// and analysis blocks of the document, its width settings, its image links
// and the site photo, on the pages Borehole, Geometry and Images. It edits
// copies of the three blocks and hands a page's block back to the document
// whenever that page is left, the window is closed, the diameter was
// changed, or the document is about to be saved; every hand-back marks the
// document modified. A double click on a link row opens that image.
//
// Made by the window factory as an MDI child and released by the data-window
// control, or closed by the user. It owns the copies of the blocks and of the
// links, and the photo with its heap; it reaches the document through the
// current document manager and shows nothing without one.
class TDocInformation final : public QWidget, public TDataSheetSeam {
    Q_OBJECT
public:
    explicit TDocInformation(int language, QWidget* parent = nullptr);
    ~TDocInformation() override;

    // Pages by Tag: 0 Borehole, 1 Geometry, 2 Images.
    QTabWidget& InfoPageCtrl() const { return *pages_; }
    TDrawGrid& ImgLinkSheet() const { return *imgLinkSheet_; }
    int LinkCount() const { return static_cast<int>(links_.size()); }
    bool PhotoShown() const { return photoShown_; }
    QSize PhotoPaintSize() const { return { photoWidth_, photoHeight_ }; }
    // The frame the photo is painted in.
    QWidget& ScenePhoto() const { return *scenePhoto_; }

    void LoadFromDocument();
    void LoadWidthSettings();
    void CommitActivePage();
    void SelectTemplateClick();
    void SelectPhotoClick();

    void ImageLinksChanged() override;
    void RefreshOptions() override;
    void CommitPage() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A text field and the block's buffer it shows.
    struct TTextBinding {
        TEditEx* field;
        char* buffer;
        std::size_t size;
    };
    // The text fields of a page (by Tag).
    std::vector<TTextBinding> TextBindings(int tag);
    void FillTexts(int tag);
    void TakeTexts(int tag);
    void BuildBoreholePage();
    void BuildGeometryPage();
    void BuildImagesPage();
    void SetTexts();
    QString Text(const char* english, const char* japanese) const;
    void FillBoreholePage();
    void FillGeometryPage();
    void FillImagesPage();
    void CommitPageOfTag(int tag);
    void PageChanged(int index);
    void ComboMesTypeChange(int index);
    void LayoutCoordinates();
    void LoadPhoto();
    void PaintPhoto();
    void DrawLinkCell(QPainter& canvas, int col, int row, const QRect& rect);

    int language_;
    std::vector<std::unique_ptr<tagImageLinkInfo>> links_;
    tagBoringInfo boring_ {};
    tagGeometryInfo geometry_ {};
    tagAnalysisInfo analysis_ {};
    Heap photoHeap_;
    RDIBitmap photo_;
    QImage photoImage_;
    bool photoShown_ = false;
    int photoWidth_ = 0;
    int photoHeight_ = 0;
    // The page whose block the next commit hands back.
    int shownPage_ = 0;
    // Filling the controls is no edit.
    bool loading_ = false;
    bool loadedOnShow_ = false;

    QTabWidget* pages_ = nullptr;
    QWidget* tabBoring_ = nullptr;
    QWidget* tabGeography_ = nullptr;
    QWidget* tabLumo_ = nullptr;

    QLabel* labTitle_ = nullptr;
    QLabel* labSubTtl_ = nullptr;
    QLabel* labBoring_ = nullptr;
    QLabel* labBoringNo_ = nullptr;
    QLabel* labDate_ = nullptr;
    QLabel* labExcavate_ = nullptr;
    QLabel* labDia_ = nullptr;
    QLabel* labExcDir_ = nullptr;
    QLabel* labExcDip_ = nullptr;
    QLabel* labGroundInc_ = nullptr;
    QLabel* labBClient_ = nullptr;
    QLabel* labSceneResp_ = nullptr;
    QLabel* labBoringResp_ = nullptr;
    TEditEx* editTitle_ = nullptr;
    TEditEx* editSubTitle_ = nullptr;
    TEditEx* editBoring_ = nullptr;
    TEditEx* editBoringNo_ = nullptr;
    TEditEx* editStDate_ = nullptr;
    TEditEx* editEdDate_ = nullptr;
    TNumEdit* editExcavate_ = nullptr;
    TNumEdit* editDia_ = nullptr;
    TNumEdit* editExcDir_ = nullptr;
    TNumEdit* editExcDip_ = nullptr;
    TNumEdit* editGroundInc_ = nullptr;
    TEditEx* editBoringClient_ = nullptr;
    TEditEx* editSceneResp_ = nullptr;
    TEditEx* editBoringResp_ = nullptr;

    QLabel* labPlace_ = nullptr;
    TEditEx* editPlace_ = nullptr;
    QLabel* labElevation_ = nullptr;
    TNumEdit* editElevation_ = nullptr;
    QGroupBox* grpLatitude_ = nullptr;
    QRadioButton* rbNorth_ = nullptr;
    QRadioButton* rbSouth_ = nullptr;
    TNumEdit* edLtDeg_ = nullptr;
    TNumEdit* edLtMin_ = nullptr;
    TNumEdit* edLtSec_ = nullptr;
    QGroupBox* grpLongitude_ = nullptr;
    QRadioButton* rbEast_ = nullptr;
    QRadioButton* rbWest_ = nullptr;
    TNumEdit* edLgDeg_ = nullptr;
    TNumEdit* edLgMin_ = nullptr;
    TNumEdit* edLgSec_ = nullptr;
    QLabel* labMesType_ = nullptr;
    QComboBox* comboMesType_ = nullptr;
    QLabel* labMes_[3] = {};
    TNumEdit* editMesu_[3] = {};
    QLabel* labUnit_[3] = {};
    QPushButton* selectPhoto_ = nullptr;
    QLabel* txtPhotoBmp_ = nullptr;
    QWidget* scenePhoto_ = nullptr;

    QLabel* labIndex_ = nullptr;
    TEditEx* editIndex_ = nullptr;
    QLabel* labOperator_ = nullptr;
    TEditEx* editOperator_ = nullptr;
    QLabel* labLogDep_ = nullptr;
    QLabel* txtDepthRange_ = nullptr;
    QLabel* labTemplate_ = nullptr;
    QLabel* txtUseTemplate_ = nullptr;
    QPushButton* selectTemplate_ = nullptr;
    QLabel* widthDecimalsLabel_ = nullptr;
    TIntEdit* widthDecimalsBox_ = nullptr;
    TNumUpDown* widthDecimalsUpDown_ = nullptr;
    QLabel* widthStepLabel_ = nullptr;
    QComboBox* widthStepCombo_ = nullptr;
    QGroupBox* widthCalcGroup_ = nullptr;
    QRadioButton* widthCalc_[2] = {};
    QCheckBox* enableAzimuthCheck_ = nullptr;
    TDrawGrid* imgLinkSheet_ = nullptr;
};
