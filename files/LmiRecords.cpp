#include "files/LmiData.h"

#include "files/DataLine.h"
#include "files/LmiText.h"
#include "model/DataRecords.h"
#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "model/RecordLists.h"
#include "model/ValueText.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const char* const kCommentLetters[6] = { "P", "B", "H", "W", "LW", "LD" };

// Attitudes in any of the three notations lie within a turn and a right
// angle either way; anything beyond is a damaged file.
constexpr int32_t kTurn = 360;
constexpr int32_t kRightAngle = 90;

int32_t AngleField(TDataLine& line, int i)
{
    return Int32FieldWithin(line, i, -kTurn, kTurn, "the angle");
}

int32_t DipField(TDataLine& line, int i)
{
    return Int32FieldWithin(line, i, -kRightAngle, kRightAngle, "the dip");
}

std::string Whole(int32_t value)
{
    return std::to_string(value) + ".00";
}

std::string Join(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty())
            line += ", ";
        line += field;
    }
    return line;
}

// Rows 1..Count() of a fixed-size record list, one text line each.
template <class Record, class Format>
void AppendRows(std::vector<std::string>& lines, TStaticListSortDouble& list, Format format)
{
    const int32_t count = list.Count();
    for (int32_t n = 1; n <= count; ++n) {
        Record record {};
        list.Get(n, &record);
        lines.push_back(format(n, record));
    }
}

// Closes the section with its end markers and writes it out.
bool WriteSection(FileHandle& handle, std::vector<std::string>& lines)
{
    lines.push_back("End");
    lines.push_back(";");
    for (const std::string& text : lines) {
        if (!WriteTextLine(handle, text))
            return false;
    }
    return true;
}

} // namespace

bool RLmiData::ReadDepthAdjust(double top[2], double bottom[2], TStaticListSortDouble& points,
    unsigned char& interpolation, int32_t& measurement)
{
    return ReadSection("[DepthAdjust]", [&](TDataLine& line) {
        const std::string key = line.GetField(0);
        if (key == "Interpolation") {
            interpolation = line.GetInt(1) != 0 ? 1 : 0;
        } else if (key == "Measurement") {
            measurement = Int32Field(line, 1);
        } else if (key == "Start" || key == "End") {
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
    std::vector<std::string> lines = {
        "[DepthAdjust]",
        "Interpolation, " + std::to_string(interpolation),
        "Measurement, " + std::to_string(measurement),
        "Num, " + std::to_string(count),
        Join({ "Start", DecimalToString(top[0], 3), DecimalToString(top[1], 3) }),
        Join({ "End", DecimalToString(bottom[0], 3), DecimalToString(bottom[1], 3) }),
    };
    AppendRows<tagDepthAdjustPoint>(lines, points, [](int32_t, const tagDepthAdjustPoint& point) {
        return Join(
            { "Data", DecimalToString(point.recordedDepth, 3), DecimalToString(point.adjustedDepth, 3) });
    });
    return WriteSection(handle, lines) || WriteFailed(handle);
}

bool RLmiData::ReadDirAdjust(TStaticListSortDouble& points)
{
    return ReadSection("[DirAdjust]", [&](TDataLine& line) {
        if (line.GetField(0) == "Num")
            return;
        tagDirectionPoint point {};
        point.recordedDepth = line.GetReal(0);
        point.adjustedDepth = line.GetReal(1);
        point.azimuth = TruncatedField(line, 2);
        point.inclination = TruncatedField(line, 3);
        point.origin = Int32Field(line, 4);
        points.Add(&point);
    });
}

bool RLmiData::WriteDirAdjust(FileHandle& handle, TStaticListSortDouble& points)
{
    const int32_t count = points.Count();
    std::vector<std::string> lines = { "[DirAdjust]", "Num, " + std::to_string(count) };
    AppendRows<tagDirectionPoint>(lines, points, [](int32_t, const tagDirectionPoint& point) {
        return Join({ MetresText(point.recordedDepth), MetresText(point.adjustedDepth), Whole(point.azimuth),
            Whole(point.inclination), std::to_string(point.origin) });
    });
    return WriteSection(handle, lines) || WriteFailed(handle);
}

bool RLmiData::ReadDiscontinuities(
    TVariableListSortDouble& list, int32_t userItemCount, const int32_t* userItemTypes)
{
    const int32_t items = std::clamp(userItemCount, 0, kUserValueSlots);
    return ReadSection("[Discontinuity]", [&](TDataLine& line) {
        if (line.GetField(0) == "Num")
            return;
        tagDiscontinuityFixed fixed {};
        tagUserValue values[kUserValueSlots];
        std::memset(values, 0, sizeof values);
        fixed.recordedDepth = line.GetReal(1);
        fixed.adjustedDepth = line.GetReal(2);
        int32_t dipDirection = TruncatedFieldWithin(line, 3, -kTurn, kTurn, "the dip direction");
        if (dipDirection < 0)
            dipDirection += 360;
        int32_t dip = TruncatedFieldWithin(line, 4, -kRightAngle, kRightAngle, "the dip");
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
                const TOrientationPair stored { AngleField(line, field), DipField(line, field + 1) };
                field += 2;
                TOrientationPair pair {};
                ConvertOrientation(pair, kNotationDipDirection, stored, userItemTypes[k]);
                if (pair.Second == 90)
                    pair.Second = -90;
                value.pair[0] = pair.First;
                value.pair[1] = pair.Second;
                break;
            }
            case ITEM_DIPDIR_DIP:
                value.pair[0] = AngleField(line, field);
                value.pair[1] = DipField(line, field + 1);
                if (value.pair[0] < 0)
                    value.pair[0] += 360;
                field += 2;
                break;
            default:
                break;
            }
        }
        // Every column the list may have gets a buffer, whatever count the caller gave.
        const void* columns[1 + kUserValueSlots] = { &fixed };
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
    std::vector<std::string> lines = { "[Discontinuity]", "Num, " + std::to_string(count) };
    tagDiscontinuityFixed fixed {};
    tagUserValue values[kUserValueSlots];
    void* columns[1 + kUserValueSlots] = { &fixed };
    for (int32_t k = 0; k < kUserValueSlots; ++k)
        columns[1 + k] = &values[k];
    for (int32_t n = 1; n <= count; ++n) {
        std::memset(values, 0, sizeof values);
        list.Get(n, columns);
        std::string text = Join({ std::to_string(n), DecimalToString(fixed.recordedDepth, 5),
            DecimalToString(fixed.adjustedDepth, 5), Whole(fixed.dipDirection), Whole(fixed.dip),
            DecimalToString(fixed.tracePhase, 2), DecimalToString(fixed.traceAmplitude, 5),
            DecimalToString(fixed.markAzimuth, 2), DecimalToString(fixed.widthValue, 2),
            std::to_string(fixed.widthLink), std::to_string(fixed.commentLink),
            std::to_string(fixed.lineType), std::to_string(fixed.lineWidth), std::to_string(fixed.colour) });
        for (int32_t k = 0; k < items; ++k) {
            const tagUserValue& value = values[k];
            switch (userItemTypes[k]) {
            case ITEM_LENGTH:
                text += ", " + DecimalToString(value.real, 3);
                break;
            case ITEM_WIDTH:
                text += ", " + DecimalToString(value.real, 2);
                break;
            case ITEM_SORT:
            case ITEM_ATTR:
            case ITEM_ANGLE1:
            case ITEM_ANGLE2:
                text += ", " + std::to_string(value.integer);
                break;
            case ITEM_STRIKE_DIP:
            case ITEM_STR_RIGHT: {
                TOrientationPair pair {};
                ConvertOrientation(pair, userItemTypes[k], TOrientationPair { value.pair[0], value.pair[1] },
                    kNotationDipDirection);
                text += ", " + std::to_string(pair.First) + ", " + std::to_string(pair.Second);
                break;
            }
            case ITEM_DIPDIR_DIP:
                text += ", " + std::to_string(value.pair[0]) + ", " + std::to_string(value.pair[1]);
                break;
            default:
                break;
            }
        }
        lines.push_back(std::move(text));
    }
    return WriteSection(handle, lines) || WriteFailed(handle);
}

bool RLmiData::ReadWidths(TStaticListSortDouble& widths)
{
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
    std::vector<std::string> lines = { "[Width]", "Num, " + std::to_string(count) };
    AppendRows<tagWidthRecord>(lines, widths, [](int32_t n, const tagWidthRecord& w) {
        return Join({ std::to_string(n), DecimalToString(w.recordedDepth1, 5),
            DecimalToString(w.adjustedDepth1, 5), DecimalToString(w.recordedDepth2, 5),
            DecimalToString(w.adjustedDepth2, 5), DecimalToString(w.azimuth1, 2),
            DecimalToString(w.azimuth2, 2), DecimalToString(w.widthValue, 2), std::to_string(w.commentLink),
            std::to_string(w.lineType), std::to_string(w.lineWidth), std::to_string(w.colour) });
    });
    return WriteSection(handle, lines) || WriteFailed(handle);
}

bool RLmiData::ReadComments(TStaticListSortDouble& comments)
{
    return ReadSection("[Comment]", [&](TDataLine& line) {
        if (line.GetField(0) == "Num")
            return;
        const std::string letter = line.GetField(1);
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
        CopyTextToBuffer(comment.text, sizeof comment.text, line.GetRest(11));
        comments.Add(&comment);
    });
}

bool RLmiData::WriteComments(FileHandle& handle, TStaticListSortDouble& comments)
{
    const int32_t count = comments.Count();
    std::vector<std::string> records;
    for (int32_t n = 1; n <= count; ++n) {
        tagCommentRecord c {};
        comments.Get(n, &c);
        if (c.type < 0 || c.type > 5)
            continue;
        records.push_back(Join({ std::to_string(n), kCommentLetters[c.type],
            DecimalToString(c.recordedDepth1, 5), DecimalToString(c.adjustedDepth1, 5),
            DecimalToString(c.recordedDepth2, 5), DecimalToString(c.adjustedDepth2, 5),
            DecimalToString(c.azimuth1, 2), DecimalToString(c.azimuth2, 2), std::to_string(c.lineType),
            std::to_string(c.lineWidth), std::to_string(c.colour), LineText(c.text, sizeof c.text) }));
    }
    std::vector<std::string> lines = { "[Comment]", "Num, " + std::to_string(records.size()) };
    lines.insert(lines.end(), records.begin(), records.end());
    return WriteSection(handle, lines) || WriteFailed(handle);
}
