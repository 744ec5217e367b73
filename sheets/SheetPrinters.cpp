/*
 * Supplies the columns and cells of four sheets to the common table job, and makes the printer for
 * a sheet type. Each Setup here runs the base Setup first, which begins the job, and then sets the
 * columns; PrintRows hands PrintCopies a function that reads one record through the manager and
 * returns its cells in column order. The discontinuity sheet takes its columns from the document's
 * template, so its Setup also stores the template, column kinds, column types and width decimals
 * that Cells and PrintLegend rely on.
 */
#include "sheets/SheetPrinters.h"

#include "core/OrinManager.h"
#include "model/Orientation.h"
#include "model/ValueText.h"
#include "platform/Sjis.h"
#include "sheets/InformationSheetPrint.h"
#include "sheets/PrintTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The base class tests alignments against the literal 1: such a cell is right-aligned and cut to
// one line, while others wrap.
constexpr int kRight = 1;
constexpr int kLeft = 0;
constexpr int kJapanese = 17;

std::string Sjis8(const char* utf8)
{
    return Sjis::FromUtf8(utf8);
}

std::string Depth(double metres)
{
    return DepthToString(metres, false);
}

// Text of a fixed-size record buffer.
std::string Buffer(const char* text, std::size_t size)
{
    // A completely filled buffer may have no terminating zero, so the length is bounded by the
    // buffer's size.
    return std::string(text, strnlen(text, size));
}

} // namespace

// The sign stands outside the zero padding, so digits counts digits only: -5 with 3 digits gives "
// -005" and 7 with 2 gives " 07".
std::string PaddedDegrees(int value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof text, " %s%0*d", value < 0 ? "-" : "", digits, value < 0 ? -value : value);
    return text;
}

// ---- Depth adjustment points ----

void TDepthAdjustSheetPrint::Setup(
    const std::string& title, const std::string& subtitle, int startPage, int fromRow, int toRow)
{
    TSheetPrint::Setup(title, subtitle, startPage, fromRow, toRow);
    const std::string m = "(m)";
    SetColumns(2, { Text("記録深度", "Rec. depth"), Text("補正深度", "Adj. depth") }, { m, m },
        { 5 * Pad(), 5 * Pad() }, { kRight, kRight });
}

bool TDepthAdjustSheetPrint::PrintRows()
{
    return PrintCopies([&](int n) -> std::vector<std::string> {
        // The point starts zeroed, so no value of an earlier record can show up in this row.
        tagDepthAdjustPoint point {};
        manager_.GetDepthAdjustPoint(n, point);
        return { Depth(point.recordedDepth), Depth(point.adjustedDepth) };
    });
}

// ---- Direction adjustment points ----

void TDirectionAdjustSheetPrint::Setup(
    const std::string& title, const std::string& subtitle, int startPage, int fromRow, int toRow)
{
    TSheetPrint::Setup(title, subtitle, startPage, fromRow, toRow);
    const std::string m = "(m)";
    const std::string deg = Text("(度)", "(deg)");
    SetColumns(4,
        { Text("記録深度", "Rec. depth"), Text("補正深度", "Adj. depth"), Text("方位補正", "Dir.Adj."),
            Text("傾斜補正", "Dip.Adj.") },
        { m, m, deg, deg }, { 5 * Pad(), 5 * Pad(), 4 * Pad(), 4 * Pad() },
        { kRight, kRight, kRight, kRight });
}

bool TDirectionAdjustSheetPrint::PrintRows()
{
    return PrintCopies([&](int n) -> std::vector<std::string> {
        tagDirectionPoint point {};
        manager_.GetDirectionAdjustPoint(n, point);
        return { Depth(point.recordedDepth), Depth(point.adjustedDepth), PaddedDegrees(point.azimuth, 3),
            PaddedDegrees(point.inclination, 2) };
    });
}

// ---- Widths ----

void TWidthSheetPrint::Setup(
    const std::string& title, const std::string& subtitle, int startPage, int fromRow, int toRow)
{
    TSheetPrint::Setup(title, subtitle, startPage, fromRow, toRow);
    const std::string m = "(m)";
    // The comment column takes the page less the left margin and 25 pads, which cover the other
    // columns and the gaps. On a very narrow page this turns negative, and SetColumns makes it 0,
    // so that column prints nothing.
    const int depth = Language() == kJapanese ? static_cast<int>(4.5 * Pad()) : 5 * Pad();
    SetColumns(4,
        { Text("記録深度", "Rec. depth"), Text("補正深度", "Adj. depth"), Text("幅", "Width"),
            Text("コメント", "Comment") },
        { m, m, "(mm)", "" }, { depth, depth, 4 * Pad(), pageWidth_ - 25 * Pad() - LeftMargin() },
        { kRight, kRight, kRight, kLeft });
}

bool TWidthSheetPrint::PrintRows()
{
    tagOrinOptions options {};
    manager_.GetOptions(options);
    // Read once before the rows, so all copies use the same number of decimals.
    const int decimals = options.WidthDecimals;
    return PrintCopies([&](int n) -> std::vector<std::string> {
        double depth[2] = {};
        double width = 0;
        char text[kCommentTextSize] = "";
        manager_.GetWidthSummary(n, depth, width, text);
        // The order must match the heads given in Setup, since PrintRow pairs cells with columns
        // by position.
        return { Depth(depth[0]), Depth(depth[1]), WidthToString(width, decimals, false),
            Buffer(text, sizeof text) };
    });
}

// ---- Discontinuities ----

void TDiscontinuitySheetPrint::Setup(
    const std::string& title, const std::string& subtitle, int startPage, int fromRow, int toRow)
{
    TSheetPrint::Setup(title, subtitle, startPage, fromRow, toRow);
    // The template is kept because Cells and PrintLegend look up choice names in it; Setup must
    // therefore run before either of them.
    template_ = std::make_unique<TLumTemplate>();
    manager_.GetTemplate(*template_);
    tagOrinOptions options {};
    manager_.GetOptions(options);
    widthDecimals_ = options.WidthDecimals;

    // Items beyond the column limit are not printed. The same count reaches SetColumns, so
    // ColumnCount() covers exactly the entries filled in columnKinds_ and columnTypes_.
    const int count = std::min(template_->GetItemCount(), kMaxColumns);
    std::vector<std::string> head1;
    std::vector<std::string> head2;
    std::vector<int> widths;
    std::vector<int> alignments;
    // What the data columns may take: the page less the margin, the number
    // column and every column's pad, and the grid's last line.
    const int room = pageWidth_ - LeftMargin() - TextWidth("88888") - Pad() - count * Pad() - 1;
    // Counts the template items that are not in the fixed table below; the count so far is the
    // item's slot in values_.
    int userCounter = 0;
    int sum = 0;
    auto choices = std::make_unique<tagItemChoiceList>();
    for (int d = 1; d <= count; ++d) {
        char identifier[kItemTextSize] = "";
        char name[kItemTextSize] = "";
        int type = 0;
        *choices = {};
        // Template items are numbered from 1, while the column arrays here start at 0. The choice
        // list was just cleared, so nothing of the previous item widens this column.
        template_->GetItem(d, identifier, name, &type, choices.get());
        const std::string display = Buffer(name, sizeof name);
        head1.push_back(display);
        int width = TextWidth(display);
        columnTypes_[d - 1] = type;
        std::string unit;
        int alignment = kLeft;
        // Widens the column to its longest choice, measured in the same short or full names that
        // Cells prints. Choices are numbered from 1.
        auto widest = [&](int last) {
            for (int c = 1; c <= std::min(last, kMaxItemChoices); ++c) {
                const tagItemChoice& choice = choices->Choices[c];
                width = std::max(width,
                    TextWidth(shortNames_ ? Buffer(choice.ShortName, sizeof choice.ShortName)
                                          : Buffer(choice.Name, sizeof choice.Name)));
            }
        };
        switch (type) {
        case ITEM_LENGTH:
            unit = "(m)";
            alignment = kRight;
            break;
        case ITEM_WIDTH:
            unit = "(mm)";
            alignment = kRight;
            break;
        case ITEM_SORT:
            widest(choices->Count - 1);
            break;
        case ITEM_ATTR:
            widest(choices->Count);
            break;
        default:
            break;
        }
        head2.push_back(unit);
        alignments.push_back(alignment);
        // Items the program knows by identifier get a negative kind, which Cells switches on, and
        // a sample text that sets their least width. A longer head still makes the column wider.
        static const struct {
            const char* identifier;
            int kind;
            const char* sample;
        } fixed[] = { { REC_DEPTH, -1, "-8888.888" }, { ADJ_DEPTH, -2, "-8888.888" },
            { ELEVATION, -8, "-8888.888" }, { REC_STR_DIP, -3, "NS88WLEVEL" }, { REC_DIR_DIP, -4, "-888/88" },
            { REC_STR_RIGHT, -5, "-888/88" }, { REC_WIDTH, -6, "8888.88" }, { WRT_COMMENT, -7, "COMMENT" } };
        // Kinds of zero and above are slots of user values. The items recorded depth, user item,
        // recorded width, user item get the kinds -1, 0, -6 and 1.
        int kind = userCounter;
        bool isFixed = false;
        for (const auto& f : fixed) {
            if (std::strcmp(identifier, f.identifier) == 0) {
                kind = f.kind;
                width = std::max(width, TextWidth(f.sample));
                isFixed = true;
                break;
            }
        }
        if (!isFixed)
            ++userCounter;
        columnKinds_[d - 1] = kind;
        // Columns past the right edge are cut, down to nothing.
        width = std::clamp(width, 0, std::max(0, room - sum));
        // The sum takes the width after cutting: with a room of 3269 and 3200 used, a column
        // wanting 150 gets 69 and later ones get 0.
        sum += width;
        widths.push_back(width);
    }
    // The last column takes what the page has left.
    if (count > 0) {
        int& last = widths.back();
        // If the other columns use 2900 of 3269, the last one becomes 369 wide, whatever its own
        // text needed. A remainder below one pad is too narrow to use and becomes 0, which drops
        // its head and cells.
        last = room - (sum - last);
        if (last < Pad())
            last = 0;
    }
    SetColumns(count, head1, head2, widths, alignments);
}

// Builds one cell for each column, choosing by columnKinds_ and, for user values, by columnTypes_.
// Each path through the switch must add exactly one cell, or the rest of the row would shift
// against its heads.
std::vector<std::string> TDiscontinuitySheetPrint::Cells(int record)
{
    double depth[2] = {};
    int attitude[2] = {};
    int widthLink = 0;
    double width = 0;
    char text[kCommentTextSize] = "";
    // Also fills the member values_, so the user values there belong to the record read last.
    manager_.GetDiscontinuity(record, depth, attitude, widthLink, width, values_, text);
    const bool azimuth = manager_.GetAzimuthEnabled() != 0;
    auto orientation = [&](int notation, const int32_t pair[2]) {
        // With azimuth switched off, only the second number of the pair is printed, without any
        // notation.
        if (!azimuth)
            return std::to_string(pair[1]);
        const TOrientationPair value { pair[0], pair[1] };
        return ItemValueToString(notation, &value, 0, false);
    };
    auto choiceCell = [&](int item, int chosen) {
        tagItemChoiceList choices {};
        template_->GetItem(item, nullptr, nullptr, nullptr, &choices);
        // A choice number outside the item's list, such as 0, gives an empty cell instead of
        // reading outside the array.
        if (chosen < 1 || chosen > choices.Count || chosen > kMaxItemChoices)
            return std::string();
        const tagItemChoice& choice = choices.Choices[chosen];
        return shortNames_ ? Buffer(choice.ShortName, sizeof choice.ShortName)
                           : Buffer(choice.Name, sizeof choice.Name);
    };
    std::vector<std::string> cells;
    const int32_t pair[2] = { attitude[0], attitude[1] };
    for (int d = 0; d < ColumnCount(); ++d) {
        const int kind = columnKinds_[d];
        switch (kind) {
        case -1:
            cells.push_back(Depth(depth[0]));
            break;
        case -2:
            cells.push_back(Depth(depth[1]));
            break;
        case -8:
            cells.push_back(Depth(manager_.ElevationAtDepth(depth)));
            break;
        case -3:
        case -4:
        case -5:
            // Turns the kinds -3, -4 and -5 into the notations 5, 6 and 7 for ItemValueToString.
            // Renumbering these kinds in Setup would change the notation printed.
            cells.push_back(orientation(2 - kind, pair));
            break;
        case -6:
            // A recorded width of 0 leaves the cell empty; a user item of width type prints its
            // zero.
            cells.push_back(width == 0 ? std::string() : WidthToString(width, widthDecimals_, false));
            break;
        case -7:
            cells.push_back(Buffer(text, sizeof text));
            break;
        default: {
            // The clamp keeps the index inside values_ when the template has more user items than
            // there are slots.
            const tagUserValue& value = values_[std::clamp(kind, 0, kUserValueSlots - 1)];
            switch (columnTypes_[d]) {
            case ITEM_LENGTH:
                cells.push_back(Depth(value.real));
                break;
            case ITEM_WIDTH:
                cells.push_back(WidthToString(value.real, widthDecimals_, false));
                break;
            case ITEM_SORT:
            case ITEM_ATTR:
                // d counts columns from 0, the template counts items from 1.
                cells.push_back(choiceCell(d + 1, value.integer));
                break;
            case ITEM_STRIKE_DIP:
            case ITEM_DIPDIR_DIP:
            case ITEM_STR_RIGHT:
                cells.push_back(orientation(columnTypes_[d], value.pair));
                break;
            default:
                // An unhandled type still adds an empty cell, to keep the later cells under their
                // heads.
                cells.emplace_back();
                break;
            }
            break;
        }
        }
    }
    return cells;
}

bool TDiscontinuitySheetPrint::PrintRows()
{
    return PrintCopies([&](int n) { return Cells(n); },
        [&] {
            // The legend explains the short names, so it is printed only with them, on a page of
            // its own at the end of each copy. It has no table header and so no printed page
            // number.
            if (shortNames_) {
                NewPage();
                PrintLegend();
            }
        });
}

void TDiscontinuitySheetPrint::PrintLegend()
{
    // The normal size is saved because headings use 16 and 14 points; it is set again for the
    // choices and at the end, since the next copy's table needs it.
    const int size = target_.FontSize();
    target_.SetFontSize(16);
    if (Language() == kJapanese)
        target_.TextOut(LeftMargin() + 5 * Pad(), topMargin_, Sjis8("凡例"), TTextAlign::LeftTop);
    else
        target_.TextOut(LeftMargin(), topMargin_, "Legend", TTextAlign::LeftTop);
    // Lines are counted from the top margin in normal line heights; starting at 3 leaves space for
    // the larger title.
    int line = 3;
    auto choices = std::make_unique<tagItemChoiceList>();
    for (int d = 0; d < ColumnCount(); ++d) {
        if (columnTypes_[d] != ITEM_SORT && columnTypes_[d] != ITEM_ATTR)
            continue;
        char name[kItemTextSize] = "";
        *choices = {};
        template_->GetItem(d + 1, nullptr, name, nullptr, choices.get());
        target_.SetFontSize(14);
        target_.TextOut(LeftMargin() + 5 * Pad(), topMargin_ + line * LineHeight(), Buffer(name, sizeof name),
            TTextAlign::LeftTop);
        // Two lines, because the item name above is set in a larger font.
        line += 2;
        target_.SetFontSize(size);
        for (int c = 1; c <= std::min<int>(choices->Count, kMaxItemChoices); ++c) {
            const tagItemChoice& choice = choices->Choices[c];
            // The short name in a field of 12 bytes, cut between characters.
            std::string shortName = Buffer(choice.ShortName, sizeof choice.ShortName);
            shortName.resize(Sjis::CutLength(shortName.c_str(), 12));
            // A short name of 3 bytes gets 9 blanks, so in a fixed-pitch font the colons stand in
            // one column.
            shortName.resize(12, ' ');
            target_.TextOut(LeftMargin() + 10 * Pad(), topMargin_ + line * LineHeight(),
                shortName + ": " + Buffer(choice.Name, sizeof choice.Name), TTextAlign::LeftTop);
            ++line;
            if (line > fittingRows_) {
                NewPage();
                line = 2;
            }
        }
        ++line;
    }
    target_.SetFontSize(size);
}

// The caller owns the result. It refers to the manager and the target, so both must outlive it,
// unless the target is handed over with KeepTarget.
std::unique_ptr<TSheetPrint> MakeSheetPrinter(int sheetType, TOrinManager& manager, TPrintTarget& target)
{
    switch (sheetType) {
    case 1:
        return std::make_unique<TInformationSheetPrint>(manager, target);
    case 2:
        return std::make_unique<TDepthAdjustSheetPrint>(manager, target);
    case 3:
        return std::make_unique<TDirectionAdjustSheetPrint>(manager, target);
    case 4:
        return std::make_unique<TWidthSheetPrint>(manager, target);
    case 5:
        return std::make_unique<TDiscontinuitySheetPrint>(manager, target);
    default:
        return nullptr;
    }
}
