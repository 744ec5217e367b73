#pragma once

#include "files/TemplateEditing.h"

#include <QDialog>

class ITemplateDialogHost;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
class QPushButton;
class QRect;
class TDrawGrid;
class TEditAtrItemDlg;
class TEditEx;

// The attribute template editor: lists the edited template's items, edits,
// adds, deletes and reorders them through the item dialog, and starts,
// opens, saves and applies templates through its File menu (the work and
// the questions are TTemplateEditing's). Shown with a document open it
// takes the document's template; without one it shows what it held.
// Closing it by the close box after changes asks as Exit does.
//
// One instance lives from start-up to the end of the program; the host and
// the item dialog outlive it.
class TEditTemplateDlg : public QDialog {
    Q_OBJECT
public:
    TEditTemplateDlg(ITemplateDialogHost& host, TEditAtrItemDlg& itemDialog, QWidget* parent = nullptr);
    ~TEditTemplateDlg() override;

    TTemplateEditing& Editing() { return editing_; }
    TDrawGrid& AtrSheet() const { return *atrSheet_; }
    TEditEx& EditExplain() const { return *editExplain_; }
    QMenuBar& EditTemplateMenu() const { return *menu_; }

    void fmNewAtrClick();
    void fmOpenAtrClick();
    void fmReadBasicClick();
    void fmSaveAtrClick();
    void fmSaveAsAtrClick();
    void fmAppliNowClick(int mode);
    void fmExitClick();
    void EditItemClick();
    void AddItemClick();
    void DelItemClick();
    void UpItemClick();
    void DownItemClick();
    void EtFileMenuClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenu(bool japanese);
    // The template's title and header values into the fields, the cursor to
    // row 1 at the top.
    void RefreshDisplay();
    void UpdateButtons(int row);
    // Puts the cursor on an item row and keeps it in view.
    void ShowRow(int row);
    void AtrSheetDrawCell(QPainter& canvas, int col, int row, const QRect& rect, int state);
    void AtrSheetSelectCell(int col, int row, bool& canSelect);

    ITemplateDialogHost& host_;
    TEditAtrItemDlg& itemDialog_;
    TTemplateEditing editing_;

    QMenuBar* menu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* fmSaveAtr_ = nullptr;
    QAction* fmSaveAsAtr_ = nullptr;
    QMenu* appliNow_ = nullptr;
    QLabel* labExp_ = nullptr;
    TEditEx* editExplain_ = nullptr;
    TDrawGrid* atrSheet_ = nullptr;
    QPushButton* editItem_ = nullptr;
    QPushButton* addItem_ = nullptr;
    QPushButton* delItem_ = nullptr;
    QPushButton* upItem_ = nullptr;
    QPushButton* downItem_ = nullptr;
    QGroupBox* grpDepthType_ = nullptr;
    QCheckBox* equalizeDepth_ = nullptr;
};
