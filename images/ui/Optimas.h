#pragma once

#include "images/LumImageFile.h"
#include "images/RevisionPage.h"
#include "platform/Heap.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <string>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;

// The image revision dialog: one 360-line page of a Lum image at a time,
// a revision (lamp unevenness correction 1 or 2, the median filter) by a
// brightness standard previewed on it, taken back, paged through, and the
// whole image saved revised as a new Lum file.
//
// Made by the Lum window for one Filtering command, opened with OpenImage
// (shown only when that gives 1) and deleted after it. Owns the reader, the
// page bitmaps in its own heap and the revision; asks the user only
// through Prompts.
class TOptimasDlg : public QDialog {
    Q_OBJECT
public:
    // language 17 shows the Japanese texts.
    explicit TOptimasDlg(int language, QWidget* parent = nullptr);
    ~TOptimasDlg() override;

    // 1 when the image could be opened and its page made; 0 otherwise (a
    // grey image says why).
    int OpenImage(const NativePath& path, int red, int green, int blue);

    bool Revised() const { return revised_; }
    bool Saved() const { return saved_; }
    int RevisionKind() const { return revisionKind_; }
    int Standard() const { return standard_; }
    std::int64_t PageTopDepth() const { return pageTopDepth_; }
    int LinesRead() const { return linesRead_; }
    // What the page area shows: the revised page, black below the image.
    const QImage& ShownPage() const { return shown_; }
    // The five depth labels as painted.
    QString DepthLabel(int quarter) const;

    void PreviewClick();
    void UndoClick();
    // True when the revised image was written.
    bool SaveAsClick();
    void ReadFromClick();
    // Moves by the paging commands: 0 previous, 1 next, 2 top, 3 bottom.
    void PageClick(int command);

    QScrollBar* DepthScroll;
    QGroupBox* GrpType;
    QRadioButton* RbAdjustA;
    QRadioButton* RbAdjustB;
    QRadioButton* RbMedian;
    QGroupBox* GrpBase;
    QRadioButton* RbRGB;
    QRadioButton* RbYIQ;
    QRadioButton* RbBrtHSL;
    QRadioButton* RbTintHSL;
    QPushButton* Preview;
    QPushButton* Undo;
    QPushButton* SaveAs;
    QPushButton* Exit;
    QPushButton* CancelBtn;
    QMenu* ImgPopupMenu;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString Text(const char* japanese, const char* english) const;
    void ResetState();
    void UpdateButtons();
    void ReadPage();
    void ReviseAndShow();
    void Scrolled(int position);
    void CloseImage();

    int language_;
    bool revised_ = false;
    bool saved_ = false;
    int revisionKind_ = rkLampCorrection1;
    int standard_ = 0;
    NativePath sourcePath_;
    int redOffset_ = 0;
    int greenOffset_ = 0;
    int blueOffset_ = 0;
    Heap pixelHeap_;
    RLumImageFile sourceFile_;
    TRevisionPage page_;
    QImage shown_;
    TRevisionScroll scroll_;
    std::int64_t pageTopDepth_ = 0;
    int linesRead_ = 0;
    int lastPosition_ = 0;
    int saveCancelled_ = 0;
};
