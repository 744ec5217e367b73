#pragma once

#include "sheets/ui/GridSheetForm.h"

// The width sheet (window kind 4): one row per width with the mean recorded
// and adjusted depth of its two wall points, the width and the comment
// attached to it. Widths are measured in the Lum windows; here the comment
// is written, changed or cleared and widths are deleted. A chosen row
// centres the linked Lum window on the width when the image-and-sheet
// linkage is on.
class TSheetMesWidth final : public TGridSheetForm {
    Q_OBJECT
public:
    explicit TSheetMesWidth(int language, QWidget* parent = nullptr);
    ~TSheetMesWidth() override;

    void InitSheet();

    void RecordAdded(int number) override;
    void RecordChanged(int numberBefore, int numberAfter) override;
    void RecordDeleted(int numberBefore) override;
    void ShowRow(int row) override;
    void DepthsRecomputed() override;
    QString CellText(int col, int row) const override;

protected:
    void showEvent(QShowEvent* event) override;
    bool LoadEditRecord(int row, bool entryRow, int lastDataRow) override;
    bool EditText(int col, std::string& sjis) override;
    void CommitEdit() override;
    void DeleteSelection() override;
    void CellSelected(int col, int row) override;

private:
    // The width's attached comment (Shift-JIS), empty when none.
    bool ReadComment(int row, std::string& text) const;
    void Recount();

    int widthDecimals_ = 2;
    int editRow_ = 0;
    std::string editComment_;
};
