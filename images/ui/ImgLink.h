#pragma once

#include "files/ImageLinkInfo.h"
#include "images/ImageLinkBrowser.h"
#include "images/ImageLinkList.h"
#include "images/ImageLinkPreview.h"
#include "platform/Paths.h"

#include <QDialog>
#include <QImage>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TDrawGrid;

// The image link dialog. In link mode (1) it edits the document's image
// links: its user hands it the document's links, shows it modally and, on
// result 1, reads the links back with GetLinkCount and GetLink. In pick mode
// (0) it returns one file to open in SelectedFileName. Results: 1 OK (the
// close checks passed), 2 Cancel.
//
// Made once at start-up and kept until the program ends, so its browser
// keeps the folder last shown; owns its link list, its preview (pixels in
// the preview's own heap) and its browser. The volume source must outlive it.
class TImageLinkDlg : public QDialog {
    Q_OBJECT
public:
    TImageLinkDlg(
        IVolumeSource& volumes, const NativePath& programFolder, int language = 9, QWidget* parent = nullptr);
    ~TImageLinkDlg() override;

    // Captions and filter texts: 17 Japanese, any other English.
    void SetLanguage(int language);
    int Language() const { return language_; }
    // Called before every modal showing.
    void SetLinkDialogMode(int mode);
    int DialogMode() const { return mode_; }
    // The links a link-mode showing starts from.
    void SetDocumentLinks(std::vector<tagImageLinkInfo> links) { documentLinks_ = std::move(links); }
    int GetLinkCount() const { return list_.Count(); }
    bool GetLink(int n, tagImageLinkInfo& out) const { return list_.GetLink(n, out); }
    // The file chosen in pick mode; empty until a showing ends with OK.
    const NativePath& SelectedFileName() const { return selectedFileName_; }

    TImageLinkBrowser& Browser() { return browser_; }
    TImageLinkPreview& Preview() { return preview_; }
    const TImageLinkList& LinkList() const { return list_; }
    // The UTF-8 text of a cell of the link grid.
    QString CellText(int col, int row) const;

    TDrawGrid* ImgLinkSheet;
    QPushButton* AddOne;
    QPushButton* AddAll;
    QPushButton* DelOne;
    QPushButton* DelAll;
    QPushButton* PreviewBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QLabel* ImageArea;
    QLabel* TxtPlace;
    QLabel* TxtHole;
    QLabel* TxtDate;
    QLabel* TxtTime;
    QLabel* TxtUprDepth;
    QLabel* TxtLwrDepth;
    QLabel* LabPlace;
    QLabel* LabHole;
    QLabel* LabDate;
    QLabel* LabRange;
    QComboBox* DriveComboBox;
    QListWidget* DirListBox;
    QListWidget* FileListBox;
    QComboBox* FilterSelectBox;
    QLabel* NowPath;
    QLabel* LabDrv;
    QLabel* LabDir;
    QLabel* LabFType;

    void AddOneClick();
    void AddAllClick();
    void DelOneClick();
    void DelAllClick();
    void PreviewBtnClick();
    void FileListBoxClick();
    void FileListBoxDblClick();
    void DriveComboBoxChange(int index);
    void DirListBoxDblClick();
    void FilterSelectBoxChange();

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow();
    bool CloseChecks();
    void AddFiles(bool selectedOnly);
    void UpdateAddButtons();
    void UpdateDeleteButtons();
    void HidePreview();
    void ShowPreviewTexts();
    void FillBrowser();
    void RedrawGrid();
    void DrawCell(QPainter& canvas, int col, int row, const QRect& rect);
    std::vector<std::string> SelectedFiles() const;
    int FilterIndex() const;
    void Tell(const char* english, const char* japanese);

    TImageLinkList list_;
    TImageLinkBrowser browser_;
    TImageLinkPreview preview_;
    QImage previewImage_;
    std::vector<tagImageLinkInfo> documentLinks_;
    NativePath selectedFileName_;
    int mode_ = 0;
    int language_ = 9;
};
