#pragma once

#include <cstdint>
#include <string>

// The editing state and column attributes of one grid of a sheet or grid
// dialog. The form owns the record for its lifetime; the grid controller
// works on it and the form's painting reads it.

inline constexpr int kGridColumns = 33;
// Fill of data cells in fixed columns (the class library's money green).
inline constexpr uint32_t kMoneyGreen = 0xC0DCC0;

// Attributes of one grid column.
struct tagCOLUMNATR {
    // Nonzero: no editor opens and data cells take the fixed-cell colour.
    int Fixed = 0;
    // Nonzero: edited with the number overlay; 0 with the text overlay.
    int Numeric = 0;
    int Negative = 0;
    // 0 or less: integer editing bounded by IntMin and IntMax.
    int Decimals = 0;
    int IntMin = 0;
    // For a text column the longest text in Shift-JIS bytes.
    int IntMax = 0;
    double RealMin = 0;
    double RealMax = 0;
    // UTF-8 header text.
    std::string Caption;
    // printf pattern of the cell text, for sheets that build texts from it.
    std::string Format;
    // Of the cell texts: 0 left, 1 right (the sheets that set it).
    uint8_t Alignment = 0;
};

// The grid's editing state. Rows are grid rows (row 0 is the header), the
// selection is 0-based (grid row - 1); -1 marks an unset anchor or no
// selection.
struct tagGRIDIFCONTROL {
    // N: grid rows 1..N hold records.
    int LastDataRow = 0;
    // The row count last given to the grid.
    int RowCount = 0;
    int Editing = 0;
    int EditCol = 0;
    int EditRow = 0;
    int KeyAnchorRow = -1;
    int KeyEndRow = -1;
    int SelFirst = -1;
    int SelLast = -1;
    int MouseAnchorRow = -1;
    int ShiftAnchorRow = -1;
    tagCOLUMNATR Columns[kGridColumns];
    // 0x00RRGGBB.
    uint32_t FixedCellColor = kMoneyGreen;
};
