/*
 * Writes the discontinuity list as a table, either HTML or comma-separated text. WriteTableLines
 * holds the one loop over head and rows; a TTableFrame supplies the text around rows and cells,
 * and a cell maker turns each cell's text into its final form. Frame and cell maker must therefore
 * belong to the same format. The columns are worked out once from the template, then UserCell or
 * FixedCell fetches each value along with its alignment.
 */
#include "files/DataLine.h"
#include "files/Vnexport.h"
#include "files/VnexportSteps.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/ValueText.h"

#include <algorithm>

// The texts are indexed by FrameText, so their order must follow that enum.
const TTableFrame kHtmlTableFrame = { { "<TABLE border=\"1\">\n\t<TBODY>", "\t\t<TR>\n", "\n", "\t\t</TR>",
    "\t\t<TR>", "\n", "\t</TBODY>\n</TABLE>" } };
const TTableFrame kTextTableFrame = { { "", "", ", ", "", "", ", ", "" } };

namespace {

enum FrameText { TableHead, HeadRowStart, HeadCellSeparator, RowEnd, RowStart, CellSeparator, TableEnd };

// MakeHtmlCell tests only the sign of these values, so left must stay negative and right positive.
enum Alignment { Left = -1, Centre = 0, Right = 1 };

// One table column: the fixed kind of its identifier, or -1 with the user
// value slot it shows.
struct Column {
    // kind chooses between FixedCell and UserCell. item is the 1-based template number used for
    // the heading, type and choices; slot is 0-based and is -1 for fixed columns.
    int kind;
    int item;
    int slot;
};

std::vector<Column> ColumnsOf(const TLumTemplate& layout)
{
    std::vector<Column> columns;
    const int items = std::clamp<int>(layout.ItemCount, 0, kMaxTemplateItems);
    int slot = 0;
    for (int i = 1; i <= items; ++i) {
        const int kind = FixedItemKind(layout.Identifiers[i]);
        // Only user items use up a slot. The order fixed, user, fixed, user gives the slots -1, 0,
        // -1, 1.
        columns.push_back({ kind, i, kind < 0 ? slot++ : -1 });
    }
    return columns;
}

struct Cell {
    std::string text;
    int alignment;
};

std::string OrientationText(int notation, int32_t first, int32_t second, bool snap)
{
    const TOrientationPair pair { first, second };
    return ItemValueToString(notation, &pair, snap ? 1 : 0, false);
}

Cell UserCell(const TLumTemplate& layout, const Column& column, const tagDiscontinuityRecord& record,
    const TExchangeDocument& document, bool snap)
{
    // An item past the record's value slots gets an empty cell; this must come before userValues
    // is indexed. The column stays, so headings and cells still line up.
    if (column.slot >= kUserValueSlots)
        return { "", Left };
    const tagUserValue& value = record.userValues[column.slot];
    // The item type decides which member of the value is read: real, integer or pair.
    const int type = layout.ItemTypes[column.item];
    switch (type) {
    case ITEM_LENGTH:
        return { DecimalToString(value.real, 3), Right };
    case ITEM_WIDTH:
        return { DecimalToString(value.real, document.widthDecimals), Right };
    case ITEM_SORT:
    case ITEM_ATTR: {
        const tagItemChoiceList* choices = layout.ChoiceLists[column.item];
        return { choices != nullptr ? ItemValueToString(type, choices, value.integer, false) : "", Centre };
    }
    case ITEM_STRIKE_DIP:
    case ITEM_DIPDIR_DIP:
    case ITEM_STR_RIGHT:
        return { OrientationText(type, value.pair[0], value.pair[1], snap), Centre };
    default:
        return { "", Left };
    }
}

Cell FixedCell(int kind, const tagDiscontinuityRecord& record, const TExchangeDocument& document, bool snap)
{
    switch (kind) {
    case 1:
        return { DecimalToString(record.recordedDepth, 3), Right };
    case 2:
        return { DecimalToString(record.adjustedDepth, 3), Right };
    case 5:
    case 6:
    case 7:
        // The kind number is also passed on as the notation, so 5, 6 and 7 show the same stored
        // dip direction and dip in three ways.
        return { OrientationText(kind, record.dipDirection, record.dip, snap), Centre };
    case 8:
        return { WidthToString(record.widthValue, document.widthDecimals, false), Right };
    case 12: {
        char text[kCommentTextSize] = "";
        // Without a link or a comment manager the text stays empty, and the cell is blank.
        if (record.commentLink > 0 && document.comments != nullptr)
            document.comments->GetText(record.commentLink, text);
        return { BufferText(text, sizeof text), Left };
    }
    case 13:
        // The elevation is taken at the recorded depth, not the adjusted one, and is blank when no
        // elevation function is set.
        return { document.elevationAtDepth
                ? DecimalToString(document.elevationAtDepth(record.recordedDepth), 3)
                : std::string(),
            Right };
    default:
        return { "", Left };
    }
}

// An empty frame text means no line at all. Passing it to Put would add a blank line, for instance
// after each row of the text table.
bool PutLine(TLineWriter& out, const char* text)
{
    return *text == '\0' || out.Put(text);
}

} // namespace

// Quotes the text only if it holds a comma, a quote or a line break, and doubles the quotes
// inside: a "b" becomes "a ""b""". The alignment is unused but keeps the signature the same as
// MakeHtmlCell's.
std::string MakeTextCell(const std::string& text, int alignment)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string MakeHtmlCell(const std::string& text, int alignment)
{
    const char* word = alignment < 0 ? "left" : alignment == 0 ? "center" : "right";
    std::string cell = std::string("\t\t\t<TD align=\"") + word + "\"";
    if (TrimmedText(text).empty())
        return cell + ">&nbsp</TD>";
    cell += ">";
    // Working byte by byte does not break Shift-JIS text: the second byte of a character is 0x40
    // or above, higher than the codes of the four characters replaced here.
    for (char c : text) {
        switch (c) {
        case '&':
            cell += "&amp;";
            break;
        case '<':
            cell += "&lt;";
            break;
        case '>':
            cell += "&gt;";
            break;
        case '"':
            cell += "&quot;";
            break;
        default:
            cell += c;
        }
    }
    return cell + "</TD>";
}

// The document must have a template and a discontinuity list, as both are dereferenced at once;
// comments and the elevation function may be absent.
bool WriteTableLines(
    TLineWriter& out, const TExchangeDocument& document, const TTableFrame& frame, TCellMaker cellMaker)
{
    const TLumTemplate& layout = *document.layout;
    TDiscontinuityManager& list = *document.discontinuities;
    const bool snap = document.fileVersion == 400 || document.fileVersion == 401;
    const std::vector<Column> columns = ColumnsOf(layout);

    if (!PutLine(out, frame.texts[TableHead]))
        return false;
    std::string line = frame.texts[HeadRowStart];
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            line += frame.texts[HeadCellSeparator];
        line += cellMaker(BufferText(layout.DisplayNames[columns[c].item], kItemTextSize), Centre);
    }
    if (!out.Put(line) || !PutLine(out, frame.texts[RowEnd]))
        return false;

    tagDiscontinuityRecord record {};
    const int32_t count = list.GetCount();
    for (int32_t n = 1; n <= count; ++n) {
        if (list.GetRecord(n, record) == 0)
            return false;
        line = frame.texts[RowStart];
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // By place, not by what the row holds: an empty first cell keeps its column.
            if (c > 0 || !line.empty())
                line += frame.texts[CellSeparator];
            const Cell cell = columns[c].kind < 0 ? UserCell(layout, columns[c], record, document, snap)
                                                  : FixedCell(columns[c].kind, record, document, snap);
            line += cellMaker(cell.text, cell.alignment);
        }
        if (!out.Put(line) || !PutLine(out, frame.texts[RowEnd]))
            return false;
    }
    return PutLine(out, frame.texts[TableEnd]);
}

int WriteTableFile(const NativePath& path, const TExchangeDocument& document, const TTableFrame& frame,
    TCellMaker cellMaker, std::string& error)
{
    // A record that cannot be fetched or a line that cannot be written makes the lambda return
    // false, and the export then fails as a whole.
    return WriteThroughTemporary(
        path, [&](TLineWriter& out) { return WriteTableLines(out, document, frame, cellMaker); }, error);
}
