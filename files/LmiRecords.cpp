/*
 * Carries the lists of depth adjustments, directions, discontinuities, widths and comments between
 * memory and their text sections. Each reader gives ReadSection a lambda that turns one line into
 * one record and adds it to the caller's list, without emptying the list first. Each writer
 * fetches the records by number from 1 to Count(), builds the section in a SectionText and writes
 * it in one call. Fields are known by position, so the order in a writer must match the indexes in
 * its reader. The "Num" line is written but not relied on: readers take as many records as there
 * are lines.
 */
#include "files/LmiData.h"

#include "files/DataLine.h"
#include "files/LmiText.h"
#include "model/DataRecords.h"
#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "model/RecordLists.h"
#include "model/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// The index is the comment's type number, so "LW" stands for type 4. ReadComments searches the
// table and WriteComments indexes it; changing the order would change the meaning of existing
// files.
const char* const kCommentLetters[6] = { "P", "B", "H", "W", "LW", "LD" };

// Attitudes in any of the three notations lie within a turn and a right
// angle either way; anything beyond is a damaged file.
constexpr int32_t kTurn = 360;
constexpr int32_t kRightAngle = 90;

// Negative angles are let through here; bringing them into 0 to 360 is left to the caller.
int32_t AngleField(TDataLine& line, int i)
{
    return Int32FieldWithin(line, i, -kTurn, kTurn, "the angle");
}

int32_t DipField(TDataLine& line, int i)
{
    return Int32FieldWithin(line, i, -kRightAngle, kRightAngle, "the dip");
}

// A section's lines in memory, written in one call. A line's fields are
// joined by ", ", none after an empty start, as the lines were always joined.
class SectionText {
public:
    // rows: how many lines of about 200 bytes are to come.
    SectionText(std::string_view title, int32_t rows)
    {
        // The max keeps a negative count from turning into a huge size in the cast. Three rows
        // reserve 664 bytes; this is only a first allocation, and longer lines make the string
        // grow.
        text_.reserve(static_cast<std::size_t>(std::max(rows, 0)) * 200 + 64);
        Line().Text(title);
    }

    // The line break is put before a new line, not after a finished one, so the title gets none in
    // front of it. The last line of a text is ended only by one more call of Line().
    SectionText& Line()
    {
        if (lineStart_ != std::string::npos)
            text_ += "\r\n";
        lineStart_ = text_.size();
        return *this;
    }
    // An empty field after others still gets its separator and so keeps its place: "Data", "" and
    // "1" give "Data, , 1". An empty field at the start of a line leaves no trace.
    SectionText& Text(std::string_view field)
    {
        Next();
        text_.append(field);
        return *this;
    }
    SectionText& Int(long long value)
    {
        Next();
        // The longest 64-bit value takes 20 characters with its sign, so to_chars always has room
        // and its error code need not be looked at.
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        return *this;
    }
    // A whole number of degrees written with two zero decimals.
    SectionText& Whole(int32_t value)
    {
        // Int has already put the separator, so the decimals are appended straight to the digits:
        // 45 becomes "45.00". The readers take such fields back with TruncatedField or
        // TruncatedFieldWithin.
        Int(value);
        text_ += ".00";
        return *this;
    }
    SectionText& Decimal(double value, int decimals)
    {
        Next();
        AppendDecimal(text_, value, decimals);
        return *this;
    }
    // Closes the section with its end markers and writes it out.
    bool WriteTo(FileHandle& handle)
    {
        // The last Line() adds nothing but the break that ends the ";" line, so whatever is
        // written next starts on a line of its own. Call this once, as the end markers stay in the
        // text.
        Line().Text("End").Line().Text(";").Line();
        return handle.Write(text_.data(), text_.size());
    }

private:
    // The current line is empty while the text is no longer than its start. Every method that adds
    // a field must call this first, and once only.
    void Next()
    {
        if (text_.size() > lineStart_)
            text_ += ", ";
    }

    std::string text_;
    // npos means that no line has been started, which 0 could not say, since the title itself
    // starts at 0.
    std::size_t lineStart_ = std::string::npos;
};

} // namespace

// The lines of this section carry keys, so "Num" needs no test and falls through like any unknown
// key. Values whose key is absent keep what the caller passed in.
bool RLmiData::ReadDepthAdjust(double top[2], double bottom[2], TStaticListSortDouble& points,
    unsigned char& interpolation, int32_t& measurement)
{
    return ReadSection("[DepthAdjust]", [&](TDataLine& line) {
        const std::string key = line.GetField(0);
        if (key == "Interpolation") {
            // Any number other than zero is stored as 1.
            interpolation = line.GetInt(1) != 0 ? 1 : 0;
        } else if (key == "Measurement") {
            measurement = Int32Field(line, 1);
        } else if (key == "Start" || key == "End") {
            // "End" with two depths is a data line here, while a bare "End" closes the section.
            // The writer puts out both, the one with depths before the points.
            double* pair = key == "Start" ? top : bottom;
            pair[0] = line.GetReal(1);
            pair[1] = line.GetReal(2);
        } else if (key == "Data") {
            tagDepthAdjustPoint point { line.GetReal(1), line.GetReal(2) };
            points.Add(&point);
        }
    });
}

bool RLmiData::WriteDepthAdjust(FileHandle& handle, const double top[2], const double bottom[2],
    TStaticListSortDouble& points, unsigned char interpolation, int32_t measurement)
{
    const int32_t count = points.Count();
    SectionText text("[DepthAdjust]", count);
    text.Line().Text("Interpolation").Int(interpolation);
    text.Line().Text("Measurement").Int(measurement);
    text.Line().Text("Num").Int(count);
    text.Line().Text("Start").Decimal(top[0], 3).Decimal(top[1], 3);
    text.Line().Text("End").Decimal(bottom[0], 3).Decimal(bottom[1], 3);
    for (int32_t n = 1; n <= count; ++n) {
        tagDepthAdjustPoint point {};
        points.Get(n, &point);
        text.Line().Text("Data").Decimal(point.recordedDepth, 3).Decimal(point.adjustedDepth, 3);
    }
    // On success the right side is not run. On failure WriteFailed reports the error, and its
    // answer becomes the result; the other writers here end in the same way.
    return text.WriteTo(handle) || WriteFailed(handle);
}

bool RLmiData::ReadDirAdjust(TStaticListSortDouble& points)
{
    return ReadSection("[DirAdjust]", [&](TDataLine& line) {
        // Data lines have neither key nor row number: field 0 is already the recorded depth, and
        // only the count line begins with a word.
        if (line.GetField(0) == "Num")
            return;
        tagDirectionPoint point {};
        point.recordedDepth = line.GetReal(0);
        point.adjustedDepth = line.GetReal(1);
        // Both angles are whole numbers in memory but stand in the file with two decimals, so
        // "45.00" has to be read as a decimal and cut to 45.
        point.azimuth = TruncatedField(line, 2);
        point.inclination = TruncatedField(line, 3);
        point.origin = Int32Field(line, 4);
        points.Add(&point);
    });
}

bool RLmiData::WriteDirAdjust(FileHandle& handle, TStaticListSortDouble& points)
{
    const int32_t count = points.Count();
    SectionText text("[DirAdjust]", count);
    text.Line().Text("Num").Int(count);
    for (int32_t n = 1; n <= count; ++n) {
        tagDirectionPoint point {};
        points.Get(n, &point);
        // No row number is written, unlike in the sections for discontinuities, widths and
        // comments. Adding one would shift every index in ReadDirAdjust.
        text.Line()
            .Text(MetresText(point.recordedDepth))
            .Text(MetresText(point.adjustedDepth))
            .Whole(point.azimuth)
            .Whole(point.inclination)
            .Int(point.origin);
    }
    return text.WriteTo(handle) || WriteFailed(handle);
}

// A line holds the row number, thirteen fixed fields and then the user items. The types must be
// those the section was written with, because they decide how many fields each item takes up.
bool RLmiData::ReadDiscontinuities(
    TVariableListSortDouble& list, int32_t userItemCount, const int32_t* userItemTypes)
{
    // The clamp keeps k within values, which has kUserValueSlots elements. userItemTypes must hold
    // at least as many entries as the clamped count.
    const int32_t items = std::clamp(userItemCount, 0, kUserValueSlots);
    return ReadSection("[Discontinuity]", [&](TDataLine& line) {
        if (line.GetField(0) == "Num")
            return;
        tagDiscontinuityFixed fixed {};
        tagUserValue values[kUserValueSlots];
        std::memset(values, 0, sizeof values);
        fixed.recordedDepth = line.GetReal(1);
        fixed.adjustedDepth = line.GetReal(2);
        // A negative direction is moved up by a turn, so -90 becomes 270. This must come before
        // the dip is looked at, since the reversal below counts on a direction that is not
        // negative.
        int32_t dipDirection = TruncatedFieldWithin(line, 3, -kTurn, kTurn, "the dip direction");
        if (dipDirection < 0)
            dipDirection += 360;
        int32_t dip = TruncatedFieldWithin(line, 4, -kRightAngle, kRightAngle, "the dip");
        // A negative dip means a plane that falls to the opposite side. It is stored with a
        // positive dip and the direction turned by 180: -30 at 200 becomes 30 at 20, and -30 at 20
        // becomes 30 at 200.
        if (dip < 0) {
            dip = -dip;
            dipDirection = dipDirection > 180 ? dipDirection - 180 : dipDirection + 180;
        }
        fixed.dipDirection = dipDirection;
        fixed.dip = dip;
        fixed.tracePhase = line.GetReal(5);
        fixed.traceAmplitude = line.GetReal(6);
        fixed.markAzimuth = line.GetReal(7);
        fixed.widthValue = line.GetReal(8);
        fixed.widthLink = Int32Field(line, 9);
        fixed.commentLink = Int32Field(line, 10);
        fixed.lineType = Int32Field(line, 11);
        fixed.lineWidth = Int32Field(line, 12);
        fixed.colour = Int32Field(line, 13);
        // Field 0 is the row number and 1 to 13 are fixed, so user items begin at 14. From here
        // the index moves by one for a single value and by two for a pair.
        int field = 14;
        for (int32_t k = 0; k < items; ++k) {
            tagUserValue& value = values[k];
            switch (userItemTypes[k]) {
            case ITEM_LENGTH:
            case ITEM_WIDTH:
                value.real = line.GetReal(field++);
                break;
            case ITEM_SORT:
            case ITEM_ATTR:
            case ITEM_ANGLE1:
            case ITEM_ANGLE2:
                value.integer = Int32Field(line, field++);
                break;
            case ITEM_STRIKE_DIP:
            case ITEM_STR_RIGHT: {
                // Both parts are read before the index moves, so the dip is at field + 1.
                const TOrientationPair stored { AngleField(line, field), DipField(line, field + 1) };
                field += 2;
                TOrientationPair pair {};
                // The target notation is the second argument and the notation of the source pair
                // is the last. The item type itself serves as the notation code. In memory the
                // pair is always held as dip direction and dip.
                ConvertOrientation(pair, kNotationDipDirection, stored, userItemTypes[k]);
                // In these two notations a converted dip of exactly 90 is held as -90; other dips
                // stay as converted.
                if (pair.Second == 90)
                    pair.Second = -90;
                value.pair[0] = pair.First;
                value.pair[1] = pair.Second;
                break;
            }
            case ITEM_DIPDIR_DIP:
                value.pair[0] = AngleField(line, field);
                value.pair[1] = DipField(line, field + 1);
                // Only the direction is brought into range, so -45 becomes 315. The dip keeps its
                // sign, unlike that of the fixed fields above.
                if (value.pair[0] < 0)
                    value.pair[0] += 360;
                field += 2;
                break;
            // An unknown type takes no field and leaves its slot zero. The writer puts out nothing
            // for it either, so the items after it stay aligned.
            default:
                break;
            }
        }
        // Every column the list may have gets a buffer, whatever count the caller gave.
        const void* columns[1 + kUserValueSlots] = { &fixed };
        // Slot 0 is the fixed part, so user item k is column k + 1, the same layout that
        // WriteDiscontinuities passes to Get.
        for (int32_t k = 0; k < kUserValueSlots; ++k)
            columns[1 + k] = &values[k];
        list.Add(columns);
    });
}

bool RLmiData::WriteDiscontinuities(
    FileHandle& handle, TVariableListSortDouble& list, int32_t userItemCount, const int32_t* userItemTypes)
{
    const int32_t items = std::clamp(userItemCount, 0, kUserValueSlots);
    const int32_t count = list.Count();
    SectionText text("[Discontinuity]", count);
    text.Line().Text("Num").Int(count);
    tagDiscontinuityFixed fixed {};
    tagUserValue values[kUserValueSlots];
    void* columns[1 + kUserValueSlots] = { &fixed };
    for (int32_t k = 0; k < kUserValueSlots; ++k)
        columns[1 + k] = &values[k];
    for (int32_t n = 1; n <= count; ++n) {
        // The buffers are shared by all rows. Without this, a slot that Get does not fill would
        // carry the previous record's value into this line.
        std::memset(values, 0, sizeof values);
        list.Get(n, columns);
        // The running number fills field 0, which the reader skips, so that recordedDepth lands at
        // index 1 and colour at 13.
        text.Line()
            .Int(n)
            .Decimal(fixed.recordedDepth, 5)
            .Decimal(fixed.adjustedDepth, 5)
            .Whole(fixed.dipDirection)
            .Whole(fixed.dip)
            .Decimal(fixed.tracePhase, 2)
            .Decimal(fixed.traceAmplitude, 5)
            .Decimal(fixed.markAzimuth, 2)
            .Decimal(fixed.widthValue, 2)
            .Int(fixed.widthLink)
            .Int(fixed.commentLink)
            .Int(fixed.lineType)
            .Int(fixed.lineWidth)
            .Int(fixed.colour);
        for (int32_t k = 0; k < items; ++k) {
            const tagUserValue& value = values[k];
            switch (userItemTypes[k]) {
            // Lengths go out with three decimals and widths with two, though the reader treats
            // both alike.
            case ITEM_LENGTH:
                text.Decimal(value.real, 3);
                break;
            case ITEM_WIDTH:
                text.Decimal(value.real, 2);
                break;
            case ITEM_SORT:
            case ITEM_ATTR:
            case ITEM_ANGLE1:
            case ITEM_ANGLE2:
                text.Int(value.integer);
                break;
            case ITEM_STRIKE_DIP:
            case ITEM_STR_RIGHT: {
                TOrientationPair pair {};
                // The reverse of the conversion in ReadDiscontinuities: from dip direction back to
                // the item's own notation, so source and target change places.
                ConvertOrientation(pair, userItemTypes[k], TOrientationPair { value.pair[0], value.pair[1] },
                    kNotationDipDirection);
                text.Int(pair.First).Int(pair.Second);
                break;
            }
            case ITEM_DIPDIR_DIP:
                text.Int(value.pair[0]).Int(value.pair[1]);
                break;
            default:
                break;
            }
        }
    }
    return text.WriteTo(handle) || WriteFailed(handle);
}

bool RLmiData::ReadWidths(TStaticListSortDouble& widths)
{
    // Field 0 holds the row number, or "Num" on the count line, so the values start at index 1.
    // The row number is not kept; a record's number comes from the list.
    return ReadSection("[Width]", [&](TDataLine& line) {
        if (line.GetField(0) == "Num")
            return;
        tagWidthRecord width {};
        width.recordedDepth1 = line.GetReal(1);
        width.adjustedDepth1 = line.GetReal(2);
        width.recordedDepth2 = line.GetReal(3);
        width.adjustedDepth2 = line.GetReal(4);
        width.azimuth1 = line.GetReal(5);
        width.azimuth2 = line.GetReal(6);
        width.widthValue = line.GetReal(7);
        width.commentLink = Int32Field(line, 8);
        width.lineType = Int32Field(line, 9);
        width.lineWidth = Int32Field(line, 10);
        width.colour = Int32Field(line, 11);
        widths.Add(&width);
    });
}

bool RLmiData::WriteWidths(FileHandle& handle, TStaticListSortDouble& widths)
{
    const int32_t count = widths.Count();
    SectionText text("[Width]", count);
    text.Line().Text("Num").Int(count);
    for (int32_t n = 1; n <= count; ++n) {
        tagWidthRecord w {};
        widths.Get(n, &w);
        // Eleven values follow the row number and must stay at indexes 1 to 11, where ReadWidths
        // expects them. Depths have five decimals, azimuths and the width two.
        text.Line()
            .Int(n)
            .Decimal(w.recordedDepth1, 5)
            .Decimal(w.adjustedDepth1, 5)
            .Decimal(w.recordedDepth2, 5)
            .Decimal(w.adjustedDepth2, 5)
            .Decimal(w.azimuth1, 2)
            .Decimal(w.azimuth2, 2)
            .Decimal(w.widthValue, 2)
            .Int(w.commentLink)
            .Int(w.lineType)
            .Int(w.lineWidth)
            .Int(w.colour);
    }
    return text.WriteTo(handle) || WriteFailed(handle);
}

bool RLmiData::ReadComments(TStaticListSortDouble& comments)
{
    return ReadSection("[Comment]", [&](TDataLine& line) {
        if (line.GetField(0) == "Num")
            return;
        const std::string letter = line.GetField(1);
        // Stays -1 when no letter matches. Such a line is then dropped without a message, and the
        // section reads on.
        int32_t type = -1;
        for (int32_t t = 0; t < 6; ++t) {
            if (letter == kCommentLetters[t])
                type = t;
        }
        if (type < 0)
            return;
        tagCommentRecord comment {};
        comment.type = type;
        comment.recordedDepth1 = line.GetReal(2);
        comment.adjustedDepth1 = line.GetReal(3);
        comment.recordedDepth2 = line.GetReal(4);
        comment.adjustedDepth2 = line.GetReal(5);
        comment.azimuth1 = line.GetReal(6);
        comment.azimuth2 = line.GetReal(7);
        comment.lineType = Int32Field(line, 8);
        comment.lineWidth = Int32Field(line, 9);
        comment.colour = Int32Field(line, 10);
        // The text is the last thing on the line and is taken with GetRest from index 11 on, so a
        // new field has to go before it, with this index moved.
        CopyTextToBuffer(comment.text, sizeof comment.text, line.GetRest(11));
        comments.Add(&comment);
    });
}

// Goes through the list twice, because the count line comes before the records and must tell how
// many lines follow, not how many records the list has.
bool RLmiData::WriteComments(FileHandle& handle, TStaticListSortDouble& comments)
{
    const int32_t count = comments.Count();
    int32_t written = 0;
    for (int32_t n = 1; n <= count; ++n) {
        tagCommentRecord c {};
        comments.Get(n, &c);
        // The comparison adds 1 for a type from 0 to 5 and 0 otherwise. It must agree with the
        // test in the second loop, or "Num" would not match the lines.
        written += c.type >= 0 && c.type <= 5;
    }
    SectionText text("[Comment]", written);
    text.Line().Text("Num").Int(written);
    for (int32_t n = 1; n <= count; ++n) {
        tagCommentRecord c {};
        comments.Get(n, &c);
        // This also keeps the index into kCommentLetters within its six entries.
        if (c.type < 0 || c.type > 5)
            continue;
        // The number is the position in the list, so a skipped record leaves a gap: if the second
        // of three has an unknown type, "Num" is 2 and the rows are numbered 1 and 3.
        text.Line()
            .Int(n)
            .Text(kCommentLetters[c.type])
            .Decimal(c.recordedDepth1, 5)
            .Decimal(c.adjustedDepth1, 5)
            .Decimal(c.recordedDepth2, 5)
            .Decimal(c.adjustedDepth2, 5)
            .Decimal(c.azimuth1, 2)
            .Decimal(c.azimuth2, 2)
            .Int(c.lineType)
            .Int(c.lineWidth)
            .Int(c.colour)
            .Text(LineText(c.text, sizeof c.text));
    }
    return text.WriteTo(handle) || WriteFailed(handle);
}
