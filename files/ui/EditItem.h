#pragma once

#include "controls/GridInterfaces.h"
#include "files/TemplateItemEdit.h"

#include <QDialog>

#include <memory>

class ITemplateDialogHost;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QRadioButton;
class QRect;
class TDrawGrid;
class TEditEx;
class TGridController;
class TGridEditing;
class TNumEdit;

// The template item dialog: one item's display name, identifier and type,
// and for a SORT or ATTR item its choices, edited in the grid `DataSheet`
// with the program's grid family (the choice grid copy) and by double
// clicks on the example sheet, which shows the values of the grid column
// the cursor is in (properties, colour swatches, line styles).
//
// One instance lives from start-up to the end of the program; the template
// editor hands it an item (SetItem), shows it modally and takes the item
// back (GetItem) when it closed with OK, which it does only once the
// closing checks pass. Cancel and the close box drop the changes unchecked.
// The host outlives the dialog.
class TEditAtrItemDlg : public QDialog, public TGridSheet {
    Q_OBJECT
public:
    explicit TEditAtrItemDlg(ITemplateDialogHost& host, QWidget* parent = nullptr);
    ~TEditAtrItemDlg() override;

    // Each argument may be null (see TTemplateItemEdit::SetItem). A fixed
    // item's identifier and type cannot be changed.
    void SetItem(
        const char* displayName, const char* identifier, const tagItemChoiceList* choices, const int* type);
    void GetItem(char* displayName, char* identifier, tagItemChoiceList* choices, int* type) const;

    const TTemplateItemEdit& Item() const { return item_; }
    TGridController& Grid() const;
    TDrawGrid& DataSheet() const { return *dataSheet_; }
    TDrawGrid& ExampleSheet() const { return *exampleSheet_; }
    TEditEx& EditDispName() const { return *editDispName_; }
    TEditEx& EditIdentName() const { return *editIdentName_; }
    TNumEdit& NumEditBox() const { return *numEditBox_; }
    TEditEx& TextEditEx() const { return *textEditEx_; }
    QMenu& SheetMenu() const { return *sheetMenu_; }
    // The radio button of a type in the group of the language.
    QRadioButton* TypeButton(int type) const;
    // How many values the example sheet shows, and for which grid column.
    int ExampleCount() const { return exampleCount_; }
    int ExampleColumn() const { return exampleColumn_; }

    void DelItemClick();
    void UpItemClick();
    void DownItemClick();
    void SheetMenuPopup();
    void ExampleSheetDblClick(int col, int row);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The grid family's sheet: the choices.
    bool IsReadOnlyCell(int col, int row, bool fixedColumn) override;
    bool LoadEditRecord(int row, bool entryRow, int lastDataRow) override;
    bool EditNumber(int col, double& value) override;
    bool EditText(int col, std::string& sjis) override;
    void CommitEdit() override;
    void DeleteSelection() override;
    void EditClosed() override;
    void CellSelected(int col, int row) override;
    void SelectionChanged() override;

private:
    void BuildGrids();
    void BuildTypeGroups();
    // The showing step: fields, type, grid state and example sheet.
    void ShowItem();
    void IdentBtnClick(int type);
    void UpdateButtons(int row);
    // Moves the cursor row's choice one place and selects it there.
    void MoveChoice(int step);
    void SetExampleColumn(int col);
    void DrawChoiceCell(QPainter& canvas, int col, int row, const QRect& rect);
    void DrawExampleCell(QPainter& canvas, int col, int row, const QRect& rect);
    // Ends an open cell edit without storing it.
    void DropEdit();

    ITemplateDialogHost& host_;
    int language_;
    TTemplateItemEdit item_;
    int editRow_ = 0;
    int exampleColumn_ = 0;
    int exampleCount_ = 0;

    QLabel* labDispName_ = nullptr;
    TEditEx* editDispName_ = nullptr;
    QLabel* labIdentName_ = nullptr;
    TEditEx* editIdentName_ = nullptr;
    QGroupBox* grpIdentTypeJ_ = nullptr;
    QGroupBox* grpIdentTypeE_ = nullptr;
    QButtonGroup* typesJ_ = nullptr;
    QButtonGroup* typesE_ = nullptr;
    TDrawGrid* dataSheet_ = nullptr;
    TNumEdit* numEditBox_ = nullptr;
    TEditEx* textEditEx_ = nullptr;
    TDrawGrid* exampleSheet_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
    QPushButton* delItem_ = nullptr;
    QPushButton* upItem_ = nullptr;
    QPushButton* downItem_ = nullptr;
    QMenu* sheetMenu_ = nullptr;
    QAction* smDelete_ = nullptr;
    QAction* smMoveUp_ = nullptr;
    QAction* smMoveDown_ = nullptr;
    std::unique_ptr<TGridEditing> editing_;
};
