// Reading of the old data file.
#include "files/FileHandle.h"
#include "files/LmdGeometry.h"
#include "files/LumDataOLD.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace {

constexpr char kFirstLine[] = "Lumo Ver3.1 DATA FILE";
constexpr std::size_t kFirstLineBytes = sizeof kFirstLine - 1;
// No real file comes near this; larger ones are not read into memory.
constexpr std::int64_t kMaxFileBytes = 64 * 1024 * 1024;
constexpr std::size_t kTitleBytes = 128;
constexpr std::size_t kTextBytes = 9;
constexpr std::size_t kMarkTextBytes = 15;

// CR, LF and any pair of them end one line; a double-byte character keeps
// its second byte; a last line without a line end counts.
std::vector<std::string_view> SplitLines(std::string_view data)
{
    std::vector<std::string_view> lines;
    std::size_t i = 0;
    const auto isEnd = [&data](std::size_t k) { return data[k] == '\r' || data[k] == '\n'; };
    while (i < data.size()) {
        const std::size_t start = i;
        while (i < data.size() && !isEnd(i))
            i += IsSjisLeadByte(static_cast<unsigned char>(data[i])) && i + 1 < data.size() && !isEnd(i + 1)
                ? 2
                : 1;
        lines.push_back(data.substr(start, i - start));
        if (i >= data.size())
            break;
        ++i;
        if (i < data.size() && isEnd(i))
            ++i;
    }
    return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

// The number at the start of a field, read as the standard conversions
// read it (no number gives 0); false for a value that does not fit.
bool LeadingReal(std::string_view field, double& value)
{
    field = SkipBlanks(field);
    value = 0.0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    if (result.ec == std::errc::invalid_argument) {
        value = 0.0;
        return true;
    }
    return result.ec == std::errc() && std::isfinite(value);
}

bool LeadingInteger(std::string_view field, long& value)
{
    field = SkipBlanks(field);
    value = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    if (result.ec == std::errc::invalid_argument) {
        value = 0;
        return true;
    }
    return result.ec == std::errc();
}

bool LeadingShort(std::string_view field, int16_t& value)
{
    long number = 0;
    if (!LeadingInteger(field, number) || number < std::numeric_limits<int16_t>::min()
        || number > std::numeric_limits<int16_t>::max())
        return false;
    value = static_cast<int16_t>(number);
    return true;
}

void CopyText(char* target, std::size_t targetSize, std::string_view text, std::size_t maxBytes)
{
    std::memset(target, 0, targetSize);
    const std::string copy(text.substr(0, maxBytes));
    std::memcpy(target, copy.data(), Sjis::CutLength(copy.c_str(), maxBytes));
}

// Upper case of the single-byte characters; double-byte ones stay.
std::string UpperMarkText(std::string_view field)
{
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    std::string text(field.substr(0, kMarkTextBytes));
    text.resize(Sjis::CutLength(text.c_str(), kMarkTextBytes));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsSjisLeadByte(c))
            ++i;
        else if (c >= 'a' && c <= 'z')
            text[i] = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Whether a discontinuity's strike and dip are the plane that a mark text
// names. The text shows them snapped (+-1 as 0, +-89 as +-90), names an
// east-west strike as 90 and a vertical dip without its side.
bool SamePlane(int strike, int dip, int textStrike, int textDip)
{
    const auto normal = [](int s, int d) {
        s = SnapOldAngle(s);
        d = SnapOldAngle(d);
        if (s == -90) {
            s = 90;
            d = -d;
        }
        if (d == -90)
            d = 90;
        return std::pair<int, int>(s, d);
    };
    return normal(strike, dip) == normal(textStrike, textDip);
}

} // namespace

// One read: the file's lines, the positions of its section markers and the
// records they give.
class RLumDataOLD::Parser {
public:
    Parser(RLumDataOLD& data, std::string_view content, const NativePath& path)
        : data_(data)
        , lines_(SplitLines(content))
        , path_(path.Text())
    {
    }

    // The code of a failure, 0 on success.
    int32_t Run()
    {
        ReadHead();
        const std::size_t dia = Find("@DIA@", 0);
        const std::size_t dir = Find("@DIR@", 0);
        const std::size_t depth = Find("@DEPTH@", 0);
        const std::size_t dat = Find("@DATA@", 0);
        const std::size_t dirEnd = dir == kNone ? kNone : Find("@DIREND@", dir + 1);
        const std::size_t depthEnd = depth == kNone ? kNone : Find("@DEND@", depth + 1);

        if (!MakeRoom(dir, dirEnd, depth, depthEnd, dat))
            return Fail(ofeMemory, "Not enough memory to read " + path_ + ".");
        ReadRange(depth);
        if (!ReadDiameter(dia))
            return failure_;
        if (!ReadDirections(dir, dirEnd) || !ReadDepthPairs(depth, depthEnd) || !ReadData(dat))
            return failure_;
        ReadMarks(dat);
        for (int32_t i = 0; i < data_.discontinuities_.count; ++i) {
            if (data_.discontinuities_.records[i].Mark == -1)
                data_.discontinuities_.records[i].Mark = 359;
        }
        return 0;
    }

    const std::string& Reason() const { return reason_; }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    std::size_t Find(std::string_view marker, std::size_t from) const
    {
        for (std::size_t i = from; i < lines_.size(); ++i) {
            if (lines_[i] == marker)
                return i;
        }
        return kNone;
    }

    std::size_t End(std::size_t endMarker) const { return endMarker == kNone ? lines_.size() : endMarker; }

    bool StartsWith(std::size_t i, char letter) const
    {
        return !lines_[i].empty() && lines_[i].front() == letter;
    }

    int32_t Fail(int32_t code, const std::string& reason)
    {
        failure_ = code;
        reason_ = reason;
        return code;
    }

    bool BadNumber(std::size_t line)
    {
        Fail(ofeFormat, path_ + ", line " + std::to_string(line + 1) + ": a number that does not fit.");
        return false;
    }

    void ReadHead()
    {
        tagOldHeaderTexts& header = data_.Header;
        const auto lineAt
            = [this](std::size_t i) { return i < lines_.size() ? lines_[i] : std::string_view(); };
        CopyText(header.Title1, sizeof header.Title1, lineAt(1), kTitleBytes);
        CopyText(header.Title2, sizeof header.Title2, lineAt(2), kTitleBytes);
        CopyText(header.Text1, sizeof header.Text1, lineAt(3), kTextBytes);
        CopyText(header.Text2, sizeof header.Text2, lineAt(4), kTextBytes);
    }

    static int32_t RoundUp(std::size_t count) { return static_cast<int32_t>((count + 15) / 16 * 16); }

    bool MakeRoom(
        std::size_t dir, std::size_t dirEnd, std::size_t depth, std::size_t depthEnd, std::size_t dat)
    {
        std::size_t directions = 0;
        std::size_t pairs = 0;
        std::size_t widths = 0;
        std::size_t discontinuities = 0;
        if (dir != kNone)
            directions = End(dirEnd) - dir - 1;
        for (std::size_t i = depth == kNone ? lines_.size() : depth + 1; i < End(depthEnd); ++i)
            pairs += StartsWith(i, 'A') ? 1 : 0;
        for (std::size_t i = dat == kNone ? lines_.size() : dat + 1; i < lines_.size(); ++i) {
            widths += StartsWith(i, 'W') ? 1 : 0;
            discontinuities += StartsWith(i, 'A') ? 1 : 0;
        }
        data_.ClearAll();
        return data_.Reserve(data_.directions_, RoundUp(directions))
            && data_.Reserve(data_.depthPairs_, RoundUp(pairs))
            && data_.Reserve(data_.widths_, RoundUp(widths))
            && data_.Reserve(data_.discontinuities_, RoundUp(discontinuities));
    }

    void ReadRange(std::size_t depth)
    {
        data_.StartDepth = 0.0;
        data_.EndDepth = 0.0;
        if (depth == kNone)
            return;
        for (std::size_t i = depth + 1; i < lines_.size(); ++i) {
            const bool start = StartsWith(i, 'S');
            if (!start && !StartsWith(i, 'E'))
                return;
            const std::size_t comma = lines_[i].find(',');
            double value = 0.0;
            if (comma != std::string_view::npos && !LeadingReal(lines_[i].substr(comma + 1), value))
                value = 0.0;
            (start ? data_.StartDepth : data_.EndDepth) = value;
            if (!start)
                return;
        }
    }

    bool ReadDiameter(std::size_t dia)
    {
        data_.Diameter = 70.0;
        if (dia == kNone || dia + 1 >= lines_.size())
            return true;
        return LeadingReal(lines_[dia + 1], data_.Diameter) || BadNumber(dia + 1);
    }

    bool ReadDirections(std::size_t dir, std::size_t dirEnd)
    {
        if (dir == kNone)
            return true;
        for (std::size_t i = dir + 1; i < End(dirEnd); ++i) {
            const std::vector<std::string_view> f = SplitFields(lines_[i]);
            if (f.size() < 3)
                continue;
            tagLmdDirection d {};
            if (!LeadingReal(f[0], d.Depth) || !LeadingReal(f[1], d.Azimuth)
                || !LeadingReal(f[2], d.Inclination))
                return BadNumber(i);
            Store(data_.directions_, d);
        }
        return true;
    }

    bool ReadDepthPairs(std::size_t depth, std::size_t depthEnd)
    {
        if (depth == kNone)
            return true;
        for (std::size_t i = depth + 1; i < End(depthEnd); ++i) {
            if (!StartsWith(i, 'A'))
                continue;
            const std::vector<std::string_view> f = SplitFields(lines_[i]);
            if (f.size() < 3)
                continue;
            tagLmdDepthPair p {};
            if (!LeadingReal(f[1], p.RecordedDepth) || !LeadingReal(f[2], p.AdjustedDepth))
                return BadNumber(i);
            Store(data_.depthPairs_, p);
        }
        return true;
    }

    bool ReadData(std::size_t dat)
    {
        if (dat == kNone)
            return true;
        bool afterWidth = false;
        for (std::size_t i = dat + 1; i < lines_.size(); ++i) {
            const bool width = StartsWith(i, 'W');
            const bool discontinuity = StartsWith(i, 'A');
            const std::vector<std::string_view> f
                = width || discontinuity ? SplitFields(lines_[i]) : std::vector<std::string_view>();
            if (width && f.size() >= 6) {
                tagLmdWidth w {};
                if (!LeadingReal(f[1], w.Depth1) || !LeadingShort(f[2], w.Azimuth1)
                    || !LeadingReal(f[3], w.Depth2) || !LeadingShort(f[4], w.Azimuth2)
                    || !LeadingReal(f[5], w.Width))
                    return BadNumber(i);
                w.LinkedDiscontinuity = -1;
                Store(data_.widths_, w);
                afterWidth = true;
                continue;
            }
            if (discontinuity && f.size() >= 9) {
                tagLmdDiscontinuity a {};
                if (!LeadingReal(f[1], a.Depth) || !LeadingShort(f[2], a.Strike) || !LeadingShort(f[3], a.Dip)
                    || !LeadingShort(f[4], a.Class1) || !LeadingReal(f[5], a.Width)
                    || !LeadingShort(f[6], a.Class2) || !LeadingShort(f[7], a.Class3)
                    || !LeadingShort(f[8], a.Class4))
                    return BadNumber(i);
                a.Mark = -1;
                a.LinkedWidth = -1;
                const int32_t index = data_.discontinuities_.count;
                if (afterWidth) {
                    tagLmdWidth& w = data_.widths_.records[data_.widths_.count - 1];
                    if (w.Width == a.Width) {
                        w.LinkedDiscontinuity = index;
                        a.LinkedWidth = data_.widths_.count - 1;
                    }
                }
                Store(data_.discontinuities_, a);
            }
            afterWidth = false;
        }
        return true;
    }

    // The counting pass made room for every record.
    template <class T> static void Store(Array<T>& array, const T& record)
    {
        if (array.count < array.capacity)
            array.records[array.count++] = record;
    }

    void ReadMarks(std::size_t dat)
    {
        if (dat == kNone)
            return;
        int32_t firstOpen = 0;
        for (std::size_t i = dat + 1; i < lines_.size(); ++i) {
            if (!StartsWith(i, 'D'))
                continue;
            const std::vector<std::string_view> f = SplitFields(lines_[i]);
            double depth = 0.0;
            long mark = 0;
            if (f.size() < 4 || !LeadingReal(f[1], depth) || !LeadingInteger(f[2], mark) || mark < 0
                || mark > 359)
                continue;
            int strike = 0;
            int dip = 0;
            ParseOldStrikeDipText(UpperMarkText(f[3]), strike, dip);
            double azimuth = 0.0;
            double inclination = -90.0;
            data_.DirectionAt(depth, azimuth, inclination);
            const tagBoreholeTrace trace
                = CalcBoreholeTrace(azimuth, inclination, data_.Diameter, strike, dip, 0);
            const int32_t chosen = dip == 0 ? MatchLevel(firstOpen, depth)
                : trace.parallel            ? MatchAlongAxis(firstOpen, strike)
                                            : MatchInWindow(firstOpen, depth, strike, dip, trace);
            if (chosen < 0)
                continue;
            tagLmdDiscontinuity* records = data_.discontinuities_.records;
            records[chosen].Mark = static_cast<int16_t>(mark);
            while (firstOpen < data_.discontinuities_.count && records[firstOpen].Mark != -1)
                ++firstOpen;
        }
    }

    int32_t MatchLevel(int32_t from, double depth) const
    {
        int32_t nearest = -1;
        double distance = 0.0;
        for (int32_t k = from; k < data_.discontinuities_.count; ++k) {
            const tagLmdDiscontinuity& a = data_.discontinuities_.records[k];
            if (a.Mark != -1 || SnapOldAngle(a.Dip) != 0)
                continue;
            const double d = std::fabs(a.Depth - depth);
            if (d == 0.0)
                return k;
            if (nearest < 0 || d < distance) {
                nearest = k;
                distance = d;
            }
        }
        return nearest >= 0 && distance < data_.EndDepth ? nearest : -1;
    }

    int32_t MatchAlongAxis(int32_t from, int strike) const
    {
        const bool eastWest = strike == 90 || strike == -90;
        int32_t best = -1;
        int bestDifference = 90;
        for (int32_t k = from; k < data_.discontinuities_.count; ++k) {
            const tagLmdDiscontinuity& a = data_.discontinuities_.records[k];
            if (a.Mark != -1 || std::abs(a.Dip) <= 88)
                continue;
            if (a.Strike == strike || (eastWest && std::abs(a.Strike) == 90))
                return k;
            const int difference
                = eastWest ? std::abs(std::abs(strike) - std::abs(a.Strike)) : std::abs(strike - a.Strike);
            if (difference < bestDifference) {
                best = k;
                bestDifference = difference;
            }
        }
        return best;
    }

    int32_t MatchInWindow(
        int32_t from, double depth, int strike, int dip, const tagBoreholeTrace& trace) const
    {
        const bool ranged = data_.StartDepth < data_.EndDepth;
        for (int32_t k = from; k < data_.discontinuities_.count; ++k) {
            const tagLmdDiscontinuity& a = data_.discontinuities_.records[k];
            if (a.Mark != -1 || !SamePlane(a.Strike, a.Dip, strike, dip))
                continue;
            double low = a.Depth + trace.smallest * 0.001 - 0.01;
            double high = a.Depth + trace.largest * 0.001 + 0.01;
            if (ranged) {
                low = std::max(low, data_.StartDepth);
                high = std::min(high, data_.EndDepth);
            }
            if (depth >= low && depth <= high)
                return k;
        }
        return -1;
    }

    RLumDataOLD& data_;
    std::vector<std::string_view> lines_;
    const std::string path_;
    int32_t failure_ = 0;
    std::string reason_;
};

bool RLumDataOLD::ReadOldDataFile(const NativePath& path, int32_t* error)
{
    FileHandle file = FileHandle::OpenRead(path);
    if (!file.IsOpen())
        return Fail(error, ofeOpen, "Cannot open " + path.Text() + ": " + std::strerror(file.Error()));
    std::int64_t size = -1;
    if (file.Seek(0, FileHandle::Origin::End))
        size = file.Position();
    if (size < 0 || !file.Seek(0, FileHandle::Origin::Begin))
        return Fail(error, ofeRead, "Cannot read " + path.Text() + ": " + std::strerror(file.Error()));
    if (size <= 160)
        return Fail(error, ofeFormat, path.Text() + " is not an old data file: it is too short.");
    if (size > kMaxFileBytes)
        return Fail(error, ofeMemory, path.Text() + " is too large to be an old data file.");

    Heap buffer;
    char* content = static_cast<char*>(buffer.Alloc(static_cast<std::size_t>(size)));
    if (content == nullptr)
        return Fail(error, ofeMemory, "Not enough memory to read " + path.Text() + ".");
    const std::ptrdiff_t read = file.Read(content, static_cast<std::size_t>(size));
    if (read != size)
        return Fail(error, ofeRead,
            "Cannot read " + path.Text() + ": "
                + (read < 0 ? std::strerror(file.Error()) : "the file ended early."));
    if (std::memcmp(content, kFirstLine, kFirstLineBytes) != 0)
        return Fail(error, ofeFormat,
            path.Text() + " is not an old data file: it does not begin with \"" + kFirstLine + "\".");

    Parser parser(*this, std::string_view(content, static_cast<std::size_t>(size)), path);
    const int32_t failure = parser.Run();
    if (failure != 0)
        return Fail(error, failure, parser.Reason());
    error_.clear();
    path_ = path;
    return true;
}
