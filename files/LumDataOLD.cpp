// Storage and writing of the old data file.
#include "files/LumDataOLD.h"

#include "files/FileHandle.h"
#include "files/LmdGeometry.h"
#include "model/ValueText.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The first line of the file, written exactly as it stands here.
constexpr char kFirstLine[] = "Lumo Ver3.1 DATA FILE";
constexpr std::size_t kTitleBytes = 128;
constexpr std::size_t kTextBytes = 9;
// Two depths on the 0.00001 m grid closer than this are one.
constexpr double kGridTolerance = 1e-7;

std::string Integer(const char* format, long value)
{
    // The format must take exactly one long; the longest such value has 20 characters, so the
    // buffer leaves room for the short field widths used here.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "%.1f" whatever the locale.
std::string OneDecimal(double value)
{
    // The largest double has 309 digits before the point, so 400 characters hold any finite value
    // with its sign and one decimal.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.0");
}

std::string Depth(double metres)
{
    return MetreDepthToString(metres);
}

std::string Width(double millimetres)
{
    return MillimetreWidthToString(millimetres, 0);
}

} // namespace

RLumDataOLD::RLumDataOLD() = default;

RLumDataOLD::~RLumDataOLD()
{
    // The arrays have no destructor of their own, so their blocks are handed back here, while
    // heap_ still exists.
    Release(directions_);
    Release(depthPairs_);
    Release(widths_);
    Release(discontinuities_);
}

// Always answers false, so a caller can record the failure and return in one statement. The reason
// is kept even when the caller passes no error pointer.
bool RLumDataOLD::Fail(int32_t* error, int32_t code, const std::string& reason)
{
    if (error != nullptr)
        *error = code;
    error_ = reason;
    return false;
}

template <class T> void RLumDataOLD::Release(Array<T>& array)
{
    heap_.Free(array.records);
    array = Array<T>();
}

// Sets the capacity exactly, up or down. Records beyond a smaller capacity are lost and count is
// lowered to match; 0 or less frees the block.
template <class T> bool RLumDataOLD::Reserve(Array<T>& array, int32_t capacity)
{
    if (capacity == array.capacity)
        return true;
    if (capacity <= 0) {
        Release(array);
        return true;
    }
    void* grown = heap_.ReAlloc(array.records, static_cast<std::size_t>(capacity) * sizeof(T));
    // The array's fields are changed only after this test, so count and capacity keep their old
    // values when memory runs out.
    if (grown == nullptr)
        return false;
    array.records = static_cast<T*>(grown);
    // Only the added part is zeroed; the records already held keep their content.
    if (capacity > array.capacity)
        std::memset(static_cast<void*>(array.records + array.capacity), 0,
            static_cast<std::size_t>(capacity - array.capacity) * sizeof(T));
    array.capacity = capacity;
    array.count = std::min(array.count, capacity);
    return true;
}

// The reader makes room for each list at once.
template bool RLumDataOLD::Reserve(Array<tagLmdDirection>&, int32_t);
template bool RLumDataOLD::Reserve(Array<tagLmdDepthPair>&, int32_t);
template bool RLumDataOLD::Reserve(Array<tagLmdWidth>&, int32_t);
template bool RLumDataOLD::Reserve(Array<tagLmdDiscontinuity>&, int32_t);

bool RLumDataOLD::MakeRoom()
{
    // The first sizes are given only while all four lists are without storage. Once the reader has
    // reserved even one list, the others stay at 0 and grow by their own step on the first Append.
    if (directions_.capacity != 0 || depthPairs_.capacity != 0 || widths_.capacity != 0
        || discontinuities_.capacity != 0)
        return true;
    return Reserve(directions_, 16) && Reserve(depthPairs_, 16) && Reserve(widths_, 64)
        && Reserve(discontinuities_, 64);
}

template <class T> bool RLumDataOLD::Append(Array<T>& array, const T& record, int32_t step)
{
    if (!MakeRoom())
        return false;
    // Growth is by a fixed step: a full direction list of 16 goes to 32. A list still at capacity
    // 0 also meets this test, as count and capacity are then equal.
    if (array.count == array.capacity && !Reserve(array, array.capacity + step))
        return false;
    array.records[array.count++] = record;
    return true;
}

void RLumDataOLD::ClearAll()
{
    // The links are reset before the counts drop to 0, because the counts bound these loops.
    for (int32_t i = 0; i < widths_.count; ++i)
        widths_.records[i].LinkedDiscontinuity = -1;
    for (int32_t i = 0; i < discontinuities_.count; ++i)
        discontinuities_.records[i].LinkedWidth = -1;
    directions_.count = depthPairs_.count = widths_.count = discontinuities_.count = 0;
}

bool RLumDataOLD::GetDirection(int32_t index, tagLmdDirection& record) const
{
    if (index < 0 || index >= directions_.count)
        return false;
    record = directions_.records[index];
    return true;
}

bool RLumDataOLD::GetDepthPair(int32_t index, tagLmdDepthPair& record) const
{
    if (index < 0 || index >= depthPairs_.count)
        return false;
    record = depthPairs_.records[index];
    return true;
}

bool RLumDataOLD::GetWidth(int32_t index, tagLmdWidth& record) const
{
    if (index < 0 || index >= widths_.count)
        return false;
    record = widths_.records[index];
    return true;
}

bool RLumDataOLD::GetDiscontinuity(int32_t index, tagLmdDiscontinuity& record) const
{
    if (index < 0 || index >= discontinuities_.count)
        return false;
    record = discontinuities_.records[index];
    return true;
}

bool RLumDataOLD::AddDirection(const tagLmdDirection& record)
{
    // Only the first record is fitted to the start depth, so StartDepth must be set before
    // directions are added. Later ones are appended as given, with no check of their order.
    if (directions_.count > 0)
        return Append(directions_, record, 16);
    const double depth = RoundToFiveDecimals(record.Depth);
    // A dropped record still answers true, since false is reserved for lack of memory. The list
    // stays empty, so the next record is treated as the first again.
    if (depth < StartDepth - kGridTolerance)
        return true;
    if (depth <= StartDepth + kGridTolerance) {
        tagLmdDirection first = record;
        first.Depth = depth;
        return Append(directions_, first, 16);
    }
    return Append(directions_, tagLmdDirection { StartDepth, 0.0, -90.0 }, 16)
        && Append(directions_, record, 16);
}

bool RLumDataOLD::AddDepthPair(const tagLmdDepthPair& record)
{
    return Append(depthPairs_, record, 16);
}

bool RLumDataOLD::AddWidth(const tagLmdWidth& record)
{
    tagLmdWidth width = record;
    // A link brought along by the caller is discarded, since its index need not fit these lists;
    // only AddLinkedPair sets links.
    width.LinkedDiscontinuity = -1;
    return Append(widths_, width, 32);
}

bool RLumDataOLD::AddDiscontinuity(const tagLmdDiscontinuity& record)
{
    tagLmdDiscontinuity discontinuity = record;
    discontinuity.LinkedWidth = -1;
    return Append(discontinuities_, discontinuity, 32);
}

bool RLumDataOLD::AddLinkedPair(const tagLmdDiscontinuity& discontinuity, const tagLmdWidth& width)
{
    tagLmdDiscontinuity d = discontinuity;
    tagLmdWidth w = width;
    // Each count is the index its partner is about to get: with 3 widths and 5 discontinuities,
    // LinkedWidth becomes 3 and LinkedDiscontinuity 5. Both must be taken before either record is
    // appended.
    d.LinkedWidth = widths_.count;
    w.LinkedDiscontinuity = discontinuities_.count;
    if (!Append(discontinuities_, d, 32))
        return false;
    if (!Append(widths_, w, 32)) {
        // Takes the discontinuity back, so that no half pair stays with a link to a width that was
        // not stored.
        --discontinuities_.count;
        return false;
    }
    return true;
}

void RLumDataOLD::DirectionAt(double depth, double& azimuth, double& inclination) const
{
    // Straight down holds when the list is empty or the depth lies above every listed direction.
    azimuth = 0.0;
    inclination = -90.0;
    for (int32_t i = 0; i < directions_.count; ++i) {
        if (directions_.records[i].Depth <= depth) {
            azimuth = directions_.records[i].Azimuth;
            inclination = directions_.records[i].Inclination;
        }
    }
}

void RLumDataOLD::PadTitles()
{
    for (char* title : { Header.Title1, Header.Title2 }) {
        // The titles are cut where Sjis::CutLength says and filled with blanks to 128 bytes. This
        // changes Header itself and leaves no terminator, so the titles must be written with an
        // explicit length.
        const std::size_t kept = Sjis::CutLength(title, kTitleBytes);
        std::memset(title + kept, ' ', kTitleBytes - kept);
    }
}

std::string RLumDataOLD::Compose()
{
    PadTitles();
    // A file without directions gets a straight-down one at the start depth. It is stored in the
    // list, so DirectionAt and GetDirection see it afterwards too.
    if (directions_.count == 0)
        Append(directions_, tagLmdDirection { StartDepth, 0.0, -90.0 }, 16);

    std::string out;
    out.reserve(4096 + static_cast<std::size_t>(widths_.count + discontinuities_.count) * 64);
    auto line = [&out](const std::string& text) {
        out += text;
        out += "\r\n";
    };
    line(kFirstLine);
    line(std::string(Header.Title1, kTitleBytes));
    line(std::string(Header.Title2, kTitleBytes));
    line(std::string(Header.Text1, Sjis::CutLength(Header.Text1, kTextBytes)));
    line(std::string(Header.Text2, Sjis::CutLength(Header.Text2, kTextBytes)));
    line("@DIA@");
    // The clamp keeps the conversion to long in range; the fraction is cut, so 66.7 is written as
    // "  66".
    line(Integer("%4ld", static_cast<long>(std::clamp(Diameter, -2147483647.0, 2147483647.0))));
    line("@DIAEND@");
    line("@DIR@");
    for (int32_t i = 0; i < directions_.count; ++i) {
        const tagLmdDirection& d = directions_.records[i];
        line(std::string(" ") + Depth(d.Depth) + ", " + OneDecimal(d.Azimuth) + ", "
            + OneDecimal(d.Inclination));
    }
    line("@DIREND@");
    line("@DEPTH@");
    line("S, " + Depth(StartDepth));
    line("E, " + Depth(EndDepth));
    for (int32_t i = 0; i < depthPairs_.count; ++i) {
        const tagLmdDepthPair& p = depthPairs_.records[i];
        line("A, " + Depth(p.RecordedDepth) + ", " + Depth(p.AdjustedDepth));
    }
    line("@DEND@");
    line("@DATA@");
    // The data comes last because it has no end mark and runs to the end of the file.
    ComposeData(out);
    return out;
}

void RLumDataOLD::ComposeData(std::string& out) const
{
    // The order of the lines: widths and discontinuities by depth, a linked
    // pair as its W line directly followed by its A line.
    struct Item {
        int32_t width;
        int32_t discontinuity;
    };
    std::vector<Item> order;
    order.reserve(static_cast<std::size_t>(widths_.count + discontinuities_.count));
    int32_t w = 0;
    int32_t a = 0;
    // Merges the two lists without sorting them: each keeps its own order, so the result is by
    // depth only if both lists are. A width taken alone leaves the pending discontinuity in place,
    // so an A line that follows it directly has already been compared with it.
    while (w < widths_.count && a < discontinuities_.count) {
        const tagLmdWidth& W = widths_.records[w];
        const tagLmdDiscontinuity& A = discontinuities_.records[a];
        const bool widthLinked = W.LinkedDiscontinuity >= 0;
        const bool discontinuityLinked = A.LinkedWidth >= 0;
        if (!widthLinked && !discontinuityLinked) {
            // A reader links an A line to the W line right before it when
            // their widths read equal: the whole millimetres written.
            if (Width(W.Width) == Width(A.Width))
                order.push_back({ -1, a++ });
            else if (W.Depth1 < A.Depth || W.Depth2 < A.Depth)
                order.push_back({ w++, -1 });
            else
                order.push_back({ -1, a++ });
        } else if (widthLinked && !discontinuityLinked) {
            // The linked width waits until the unlinked discontinuities before its partner are
            // written, so that the pair can go out together.
            order.push_back({ -1, a++ });
        } else if (!widthLinked) {
            order.push_back({ w++, -1 });
        } else {
            // Taking both heads as one pair relies on linked records standing in the same order in
            // both lists, which AddLinkedPair ensures by appending to both at once.
            order.push_back({ w++, a++ });
        }
    }
    for (; w < widths_.count; ++w)
        order.push_back({ w, -1 });
    for (; a < discontinuities_.count; ++a)
        order.push_back({ -1, a });

    for (const Item& item : order) {
        if (item.width >= 0) {
            const tagLmdWidth& W = widths_.records[item.width];
            out += "W," + Depth(W.Depth1) + "," + Integer("%3ld", W.Azimuth1) + "," + Depth(W.Depth2) + ","
                + Integer("%3ld", W.Azimuth2) + "," + Width(W.Width) + "\r\n";
        }
        if (item.discontinuity < 0)
            continue;
        const tagLmdDiscontinuity& A = discontinuities_.records[item.discontinuity];
        out += "A," + Depth(A.Depth) + "," + Integer("%3ld", A.Strike) + "," + Integer("%3ld", A.Dip) + ","
            + Integer("%ld", A.Class1) + "," + Width(A.Width) + "," + Integer("%ld", A.Class2) + ","
            + Integer("%ld", A.Class3) + "," + Integer("%ld", A.Class4) + "\r\n";
        // Leaves out only the D line; the A line above is already written.
        if (A.Mark < 0 || A.Mark > 359)
            continue;
        double azimuth = 0.0;
        double inclination = -90.0;
        DirectionAt(A.Depth, azimuth, inclination);
        const tagBoreholeTrace trace
            = CalcBoreholeTrace(azimuth, inclination, Diameter, A.Strike, A.Dip, A.Mark);
        // The offset at the mark is scaled from millimetres to metres: 25 at a depth of 10 m gives
        // 10.025. A trace whose extremes are both 0 leaves the depth as it is.
        const double depth
            = trace.smallest != 0.0 || trace.largest != 0.0 ? A.Depth + trace.atMark * 0.001 : A.Depth;
        out += "D," + Depth(depth) + "," + Integer("%3ld", A.Mark) + ","
            + FormatOldStrikeDipText(A.Strike, A.Dip) + "\r\n";
    }
}

bool RLumDataOLD::WriteOldDataFile(const NativePath& path, int32_t* error)
{
    // Written as negated comparisons so that NaN depths or a NaN diameter are refused as well.
    if (!(StartDepth < EndDepth) || !(Diameter > 0.0))
        return Fail(error, ofeNothing,
            "Nothing to write to " + path.Text() + ": the depth range is empty or the diameter is 0.");
    // The whole text is built in memory before the target is touched, so the callback has only a
    // single block to write.
    const std::string content = Compose();
    std::string reason;
    const TReplaceResult result = WriteReplacing(
        path, [&content](FileHandle& handle) { return handle.Write(content.data(), content.size()); },
        reason);
    if (result == TReplaceResult::CannotCreate)
        return Fail(error, ofeOpen, reason);
    if (result == TReplaceResult::CannotWrite)
        return Fail(error, ofeWrite, reason);
    // Reached only on success: a failed write keeps the earlier path, and a caller's error
    // variable is left unchanged here.
    error_.clear();
    path_ = path;
    return true;
}
