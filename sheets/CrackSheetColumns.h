#pragma once

#include "model/DataRecords.h"
#include "model/LumTemplate.h"

#include <memory>
#include <string>

struct tagCOLUMNATR;
class TOrinManager;

// The columns of the discontinuity sheet, one per item of the document's
// template, and the texts of its cells. Column 0 is the row number; columns
// 1..Count() are the items in template order. Choice items (SORT, ATTR)
// read and write the value slot of their own item, the one the record store
// keeps for it, so that user items of other types keep their values.

// What a LENGTH column shows.
enum TCrackLengthKind : int {
    lkNone = 0,
    lkRecorded = 1,
    lkAdjusted = 2,
    lkElevation = 3,
};

// One grid column: the template item it shows.
struct tagCrackColumnInfo {
    // Shift-JIS, as the template holds them.
    char caption[kItemTextSize] = "";
    char key[kItemTextSize] = "";
    int type = 0;
    // The item's choices when it has any; entry 0 carries no name.
    std::unique_ptr<tagItemChoiceList> choices;
    int choiceCount = 0;
    int lengthKind = lkNone;
    // The value slot of a SORT or ATTR column; -1 when it has none.
    int slot = -1;
};

// One discontinuity as the sheet reads it from the document manager.
struct tagCrackRow {
    double recordedDepth = 0;
    double adjustedDepth = 0;
    // Dip direction and dip, degrees.
    int orientation[2] = { 0, 0 };
    int widthLink = 0;
    // The linked width's value, else the discontinuity's own.
    double width = 0;
    tagUserValue values[kUserValueSlots] {};
    // The attached comment, Shift-JIS, empty when none.
    char comment[136] = "";
};

// False when the manager has no such row.
bool ReadCrackRow(TOrinManager& manager, int n, tagCrackRow& row);

class TCrackSheetColumns {
public:
    // The longest text of a STRING cell in Shift-JIS bytes.
    static constexpr int kStringBytes = kCommentTextSize - 1;

    // Columns 1..count from the template's items.
    void Build(const TLumTemplate& source);
    void Clear();

    // The data columns; the grid has one more.
    int Count() const { return count_; }
    // Column c of 1..Count(); an empty column of type 0 otherwise.
    const tagCrackColumnInfo& Column(int c) const;
    // SORT and ATTR columns in column order.
    int ChoiceColumnCount() const { return choiceColumns_; }
    int LargestChoiceCount() const { return largestChoices_; }
    bool IsWidthLinkColumn(int c) const;

    // Column 0's attributes (read-only row numbers).
    static void SetRowNumberAttributes(tagCOLUMNATR& attributes);
    // The attributes of column c by its type; the caption in UTF-8.
    void SetAttributes(int c, tagCOLUMNATR& attributes) const;
    // The narrowest a column of that type may be, in pixels.
    static int MinimumWidth(int type);

    // A WIDTH cell of a linked row is read-only; any other cell as its
    // column's Fixed flag says. row is null for a row that cannot be read.
    bool IsReadOnly(int c, const tagCrackRow* row, bool fixedColumn) const;
    // The text of column c (Shift-JIS bytes) of a row.
    std::string CellText(int c, const tagCrackRow& row, TOrinManager& manager, int widthDecimals) const;
    // The choice a SORT or ATTR cell holds (0 none); 0 for other columns.
    int ChosenEntry(int c, const tagCrackRow& row) const;
    // Stores a choice into the column's slot; false for a column without one.
    bool SetChosenEntry(int c, tagCrackRow& row, int entry) const;
    // Name of choice n of column c, empty when it has none.
    std::string ChoiceName(int c, int n) const;
    // The example grid's text of choice n of column c: "%d: %s".
    std::string ExampleText(int c, int n) const;

private:
    tagCrackColumnInfo columns_[kMaxTemplateItems + 1];
    int count_ = 0;
    int choiceColumns_ = 0;
    int largestChoices_ = 0;
};

// Columns and rows of the example grid: as many columns of colWidth plus a
// grid line as the width takes (at least one) and the rows that hold
// choices 0..choiceCount.
void ExampleGridSize(int availableWidth, int colWidth, int lineWidth, int choiceCount, int& cols, int& rows);
