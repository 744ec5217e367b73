/*
 * Builds documents in memory, saves and loads them section by section, and reports the first
 * difference between two of them. FillEveryKind makes a small document with many kinds of items,
 * links and records, and FillRecords makes one with as many records as asked for. The user items
 * of a document come from its template, so Shape has to run after the template's items change and
 * before discontinuities are added or read. CompareDocuments checks most data byte by byte, and
 * for that reason the helpers here zero whole structures before they fill them.
 */
#include "tests/files/DocumentFixture.h"

#include "model/DiscontinuityManager.h"
#include "model/RecordLists.h"
#include "platform/Paths.h"

#include <cstring>

namespace {

constexpr uint32_t kCapacity = 65536;
constexpr uint32_t kStep = 1024;

// keyOffset is where the double used as the sort key lies within the record.
std::unique_ptr<TStaticListSortDouble> List(uint32_t size, uint32_t keyOffset)
{
    return std::make_unique<TStaticListSortDouble>(size, kCapacity, kStep, kStep, keyOffset);
}

// Cuts the text to leave room for the terminator and zeroes the rest of the buffer. Old bytes
// after the terminator would make two equal texts differ in a byte comparison.
void Text(char* buffer, std::size_t size, const std::string& text)
{
    std::memset(buffer, 0, size);
    std::memcpy(buffer, text.data(), std::min(text.size(), size - 1));
}

tagImageLinkInfo Link(int kind, int version, const std::string& folder, const std::string& name, int number,
    int sensor, double a, double b, double c, double d)
{
    tagImageLinkInfo link;
    // Clears padding bytes too, since CompareDocuments compares links as raw memory.
    std::memset(&link, 0, sizeof link);
    link.Kind = kind;
    link.FileVersion = version;
    Text(link.Folder, sizeof link.Folder, folder);
    Text(link.FileName, sizeof link.FileName, name);
    // The field has 16 bits and a sign: 0x1A2B is kept as 6699, while 0xFFFF becomes -1.
    link.ImageNumber = static_cast<int16_t>(number);
    link.SensorFile = sensor;
    link.Values[0] = a;
    link.Values[1] = b;
    link.Values[2] = c;
    link.Values[3] = d;
    return link;
}

// Choices count from 1, so entry 0 stays zero and Count is also the index of the last one. The
// number of choices isn't checked against the size of the array.
tagItemChoiceList Choices(std::initializer_list<tagItemChoice> choices)
{
    tagItemChoiceList list;
    std::memset(&list, 0, sizeof list);
    for (const tagItemChoice& c : choices)
        list.Choices[++list.Count] = c;
    return list;
}

tagItemChoice Choice(
    const std::string& name, const std::string& shortName, int property, int lineType, int colour)
{
    tagItemChoice c;
    // Zeroed first for the same reason as a link: choices are compared with Same, padding
    // included.
    std::memset(&c, 0, sizeof c);
    Text(c.Name, sizeof c.Name, name);
    Text(c.ShortName, sizeof c.ShortName, shortName);
    c.Property = property;
    c.LineType = lineType;
    c.LineWidth = 1;
    c.Color = colour;
    return c;
}

// Returns an empty string when the lists match, otherwise a text naming the first record that
// differs. Counts are compared first, so that the loop asks neither list for a record it doesn't
// have. Reals must agree to the last bit, as no tolerance is applied.
template <typename Record>
std::string CompareList(const char* what, TStaticListSortDouble& a, TStaticListSortDouble& b)
{
    if (a.Count() != b.Count())
        return std::string(what) + ": " + std::to_string(a.Count()) + " vs " + std::to_string(b.Count());
    for (int32_t n = 1; n <= a.Count(); ++n) {
        Record x {}, y {};
        a.Get(n, &x);
        b.Get(n, &y);
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return std::string(what) + " record " + std::to_string(n) + " differs";
    }
    return std::string();
}

// Compares everything in the block, padding and the bytes behind a text's terminator included. Use
// it only on blocks that were zeroed before they were filled.
template <typename Block> bool Same(const Block& a, const Block& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// The first three lists use the double at the start of their record as the key. Comments are keyed
// by recordedDepth1, wherever it lies in the record. Shape then runs on the template as it stands,
// so a new document has a discontinuity list from the start.
TestDocument::TestDocument()
    : depthPoints(List(sizeof(tagDepthAdjustPoint), 0))
    , directionPoints(List(sizeof(tagDirectionPoint), 0))
    , widths(List(sizeof(tagWidthRecord), 0))
    , comments(List(sizeof(tagCommentRecord), offsetof(tagCommentRecord, recordedDepth1)))
{
    Shape();
}

TestDocument::~TestDocument() = default;

// Sets the discontinuity list, the number of user items and their types together from the
// template. If the template changes without this call, the three no longer describe it, and values
// would be stored under the wrong items.
void TestDocument::Shape()
{
    CreateDiscontinuityList(discontinuities, tpl, userItemCount, userItemTypes);
}

// Adds a record given as one pointer per column: the fixed part first, then a slot for each user
// item. Items without a value get zero, and values beyond userItemCount are ignored. With three
// items and one value, the second and third columns point to zeroed slots.
void AddDiscontinuity(
    TestDocument& doc, const tagDiscontinuityFixed& fixed, const std::vector<tagUserValue>& values)
{
    tagUserValue slots[kUserValueSlots];
    // A value may fill only part of its slot. The zeros give the other bytes a known content for
    // the later comparison.
    std::memset(slots, 0, sizeof slots);
    const void* columns[1 + kUserValueSlots] = { &fixed };
    for (int32_t k = 0; k < doc.userItemCount; ++k) {
        if (static_cast<std::size_t>(k) < values.size())
            slots[k] = values[static_cast<std::size_t>(k)];
        columns[1 + k] = &slots[k];
    }
    doc.discontinuities->Add(columns);
}

// Turns a path of this system into the form kept in documents. The result is empty when the path
// can't be converted.
std::string Stored(const std::string& nativePath)
{
    const std::optional<DocumentPath> stored = ToDocumentPath(NativePath(nativePath));
    return stored ? stored->Bytes() : std::string();
}

// Starts from a new document: the template and the link count are reset here, but the point, width
// and comment lists are only added to. The three folders are used for links of different origin.
void FillEveryKind(
    TestDocument& doc, const std::string& folder, const std::string& cdrom, const std::string& removable)
{
    doc.version = 405;
    doc.widthDecimals = 3;
    doc.widthStep = 10;
    doc.calcMethod = 2;
    doc.azimuthFlag = 0;

    TLumTemplate& t = doc.tpl;
    t.Reset();
    // Commas and double-byte text appear in many of the texts below. The file separates fields
    // with commas, so such texts show whether the whole of a text comes back.
    t.SetTitle("Survey, \x92\xb2\x8d\xb8 A", 401);
    t.SetMeasureDepth(1);
    t.SetDepthAdjust(1);
    const tagItemChoiceList sorts = Choices({ Choice("Open", "Op", 1, 0, 0x0000FF),
        Choice("\x8a\x4a\x8c\xfb", "\x8a\x4a", 2, 1, 0xFF0000), Choice("Closed", "Cl", 3, 4, 0xFFFFFF) });
    const tagItemChoiceList attrs
        = Choices({ Choice("Clay", "C", 1, 2, 0x00FF00), Choice("Calcite", "Ca", 0, 3, 0) });
    // The order matters: the values filled in further down go by position, from U_LEN on.
    t.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    t.AddItem(REC_DIR_DIP, "Attitude", ITEM_DIPDIR_DIP, nullptr);
    t.AddItem("U_LEN", "Length, m", ITEM_LENGTH, nullptr);
    t.AddItem("U_WID", "Aperture", ITEM_WIDTH, nullptr);
    t.AddItem("ATR_SORT", "\x8e\xed\x97\xde", ITEM_SORT, &sorts);
    t.AddItem("ATR_FILL", "Filling", ITEM_ATTR, &attrs);
    t.AddItem("U_SD", "Strike", ITEM_STRIKE_DIP, nullptr);
    t.AddItem("U_DD", "DipDir", ITEM_DIPDIR_DIP, nullptr);
    t.AddItem("U_RS", "Right", ITEM_STR_RIGHT, nullptr);
    t.AddItem("U_A1", "Angle 1", ITEM_ANGLE1, nullptr);
    t.AddItem("U_A2", "Angle 2", ITEM_ANGLE2, nullptr);
    t.AddItem("U_STR", "Note", ITEM_STRING, nullptr);
    t.AddItem(REC_WIDTH, "Width", ITEM_WIDTH, nullptr);
    t.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
    // The items are complete now, and userItemCount is needed for the values below.
    doc.Shape();

    Text(doc.boring.Title, sizeof doc.boring.Title, "Site \x92\xb2\x8d\xb8, phase 2, east");
    Text(doc.boring.Subtitle, sizeof doc.boring.Subtitle, "  leading and trailing blanks  ");
    Text(doc.boring.Boring, sizeof doc.boring.Boring, "B-12");
    Text(doc.boring.Index, sizeof doc.boring.Index, "IDX,1");
    Text(doc.boring.Operator, sizeof doc.boring.Operator, "\x8e\x52\x93\x63");
    Text(doc.boring.Client, sizeof doc.boring.Client, "Client Co.");
    Text(doc.boring.Agent, sizeof doc.boring.Agent, "Agent");
    Text(doc.boring.Coreman, sizeof doc.boring.Coreman, "Core");
    Text(doc.boring.Boreman, sizeof doc.boring.Boreman, "Bore");
    Text(doc.boring.Datefrom, sizeof doc.boring.Datefrom, "2003/07/05");
    Text(doc.boring.Dateto, sizeof doc.boring.Dateto, "2003/07/09");
    doc.boring.Length = 150.5;
    doc.boring.Diameter = 86.0;
    doc.boring.St_dir = 45.25;
    doc.boring.St_inc = -90.0;
    doc.boring.Slope = 0.125;
    Text(doc.boring.Machine, sizeof doc.boring.Machine, "Drill, model 7");
    Text(doc.geometry.Locality, sizeof doc.geometry.Locality, "Tokyo, Chiyoda");
    // The sign of a southern latitude is on the degrees alone; minutes and seconds stay positive.
    doc.geometry.Latitude[0] = -35;
    doc.geometry.Latitude[1] = 41;
    doc.geometry.Latitude[2] = 7;
    doc.geometry.Longitude[0] = 139;
    doc.geometry.Longitude[1] = 45;
    doc.geometry.Longitude[2] = 30;
    // Large numbers with a fraction, here and in Loc_x and Loc_y, show whether digits are lost
    // when they are written as text.
    doc.geometry.Height = 123456789.125;
    doc.geometry.Loctype = 3;
    doc.geometry.Loc_x = -98765432.5;
    doc.geometry.Loc_y = 4000000.123;
    doc.geometry.Loc_z = 12.5;
    Text(doc.geometry.Loc_img, sizeof doc.geometry.Loc_img, Stored(folder + "/photo/core.bmp"));
    Text(doc.analysis.Vnindex, sizeof doc.analysis.Vnindex, "VN, 2003");
    Text(doc.analysis.Lumoman, sizeof doc.analysis.Lumoman, "Analyst");
    doc.analysis.RecordTop = 10.0;
    doc.analysis.RecordBottom = 60.5;

    // Ends in a separator, so a subfolder can be added directly, with the backslash of the stored
    // form.
    const std::string in = Stored(folder + "/");
    doc.linkCount = 0;
    doc.links[doc.linkCount++] = Link(0, 400, in, "a.LUM", 0x1A2B, 1, 10.0, 30.5, 0, 0);
    doc.links[doc.linkCount++] = Link(0, 400, in + "img\\", "b.LUM", 0xFFFF, 0, 30.5, 60.25, 0, 0);
    doc.links[doc.linkCount++] = Link(0, 310, Stored(cdrom + "/data/"), "c.LUM", 0, 0, 60.25, 70, 0, 0);
    // This folder and "/nowhere/abs/" are put in as they stand, without Stored, to cover paths
    // that belong to none of the given folders.
    doc.links[doc.linkCount++] = Link(0, 300, "D:\\old\\", "d.LUM", 0, 0, 1, 2, 0, 0);
    doc.links[doc.linkCount++]
        = Link(1, 400, Stored(removable + "/kiv/"), "k.HDR", 7, 0, 12.345, 12.345, 270.5, 30);
    doc.links[doc.linkCount++] = Link(1, 305, "/nowhere/abs/", "k2.HDR", 0, 0, 5, 5, 1.5, 30);
    doc.links[doc.linkCount++] = Link(6, 0, in, "scan.TIF", 0, 0, 0, 0, 0, 0);
    doc.links[doc.linkCount++] = Link(5, 0, in, "scan.bmp", 0, 0, 0, 0, 0, 0);
    doc.links[doc.linkCount++] = Link(12, 0, in, "run.avi", 0, 0, 0, 0, 0, 0);
    doc.links[doc.linkCount++] = Link(13, 0, in, "run.mpg", 0, 0, 0, 0, 0, 0);

    doc.top[0] = 10.0;
    doc.top[1] = 10.5;
    doc.bottom[0] = 70.0;
    doc.bottom[1] = 70.75;
    doc.interpolation = 1;
    doc.measurement = 2;
    // One point moves up from 20.0 to 20.5 and the other down from 40.125 to 40.0, so both
    // directions are covered.
    for (const tagDepthAdjustPoint& p :
        { tagDepthAdjustPoint { 20.0, 20.5 }, tagDepthAdjustPoint { 40.125, 40.0 } })
        doc.depthPoints->Add(&p);
    for (const tagDirectionPoint& p : { tagDirectionPoint { 10.0, 10.5, 45, -90, 2, 0 },
             tagDirectionPoint { 35.5, 35.125, 350, -85, 3, 0 } })
        doc.directionPoints->Add(&p);

    // All values start at zero. Index 0 is U_LEN, 2 is ATR_SORT and 4 is U_SD, and the member set
    // must suit the item's type: real for lengths, integer for choices and single angles, pair for
    // two angles.
    std::vector<tagUserValue> values(static_cast<std::size_t>(doc.userItemCount));
    values[0].real = 1.25;
    values[1].real = 0.5;
    values[2].integer = 2;
    values[3].integer = 1;
    values[4].pair[0] = 120;
    values[4].pair[1] = 35;
    values[5].pair[0] = 200;
    values[5].pair[1] = 60;
    values[6].pair[0] = 300;
    values[6].pair[1] = 10;
    values[7].integer = 15;
    values[8].integer = -20;
    tagDiscontinuityFixed d {};
    d = { 12.5, 12.75, 120, 35, 90.5, 0.01234, 45.25, 2.5, 1, 2, 1, 2, 0xFF00FF, 0 };
    AddDiscontinuity(doc, d, values);
    // Choices count from 1, so 0 selects none of them. Together with the zeros in the next record
    // this covers a discontinuity with hardly anything filled in.
    values[2].integer = 0;
    d = { 30.125, 30.25, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0 };
    AddDiscontinuity(doc, d, values);

    tagWidthRecord w {};
    w = { 12.5, 12.75, 12.52, 12.77, 90.5, 270.25, 3.25, 3, 1, 1, 0x00FF00 };
    doc.widths->Add(&w);
    const char* letters[] = { "P", "B", "H", "W", "LW", "LD" };
    for (int type = 0; type < 6; ++type) {
        tagCommentRecord c {};
        c.type = type;
        // Only the first four types get depths and azimuths. For the last two they stay zero, so
        // both have the same sort key.
        if (type < 4) {
            c.recordedDepth1 = 15.0 + type;
            c.adjustedDepth1 = 15.5 + type;
            c.recordedDepth2 = 15.25 + type;
            c.adjustedDepth2 = 15.75 + type;
            c.azimuth1 = 10.5;
            c.azimuth2 = 20.25;
        }
        // Gives line types 0 to 4 and then 0 again for the sixth comment.
        c.lineType = type % 5;
        c.lineWidth = 1;
        c.colour = 0xFFFFFF;
        // The text ends in a blank after a double-byte character, so a reader that trims the end
        // of a comment would be noticed.
        Text(c.text, sizeof c.text,
            std::string("Note ") + letters[type] + ", with commas, and \x83\x65\x83\x4c\x83\x58\x83\x67 ");
        doc.comments->Add(&c);
    }
}

// Adds n discontinuities, n widths and n comments. Values follow from the record number alone, so
// two calls with the same n on new documents give equal content. Earlier widths and comments are
// not removed.
void FillRecords(TestDocument& doc, int n)
{
    doc.tpl.Reset();
    doc.tpl.SetTitle("Bench", 405);
    const tagItemChoiceList sorts
        = Choices({ Choice("Open", "Op", 1, 0, 0x0000FF), Choice("Closed", "Cl", 0, 1, 0) });
    doc.tpl.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    doc.tpl.AddItem("ATR_SORT", "Sort", ITEM_SORT, &sorts);
    doc.tpl.AddItem("U_LEN", "Length", ITEM_LENGTH, nullptr);
    doc.tpl.AddItem("U_SD", "Strike", ITEM_STRIKE_DIP, nullptr);
    doc.Shape();
    std::vector<tagUserValue> values(3);
    for (int i = 0; i < n; ++i) {
        // Depths rise by 0.01 with each record, so records are added in the order of their keys.
        const double depth = 10.0 + i * 0.01;
        // Alternates between choices 1 and 2. The angles wrap around in the same way: record 370
        // gets 370 * 7 % 360 = 70 and 370 % 90 = 10.
        values[0].integer = 1 + i % 2;
        values[1].real = 0.25 * (i % 8);
        values[2].pair[0] = (i * 7) % 360;
        values[2].pair[1] = i % 90;
        const tagDiscontinuityFixed d { depth, depth + 0.5, (i * 7) % 360, i % 90, (i * 3) % 360 + 0.5,
            0.03125, 12.5, 1.5, i % 2 ? i + 1 : 0, 0, 0, 1, 0xFFFFFF, 0 };
        AddDiscontinuity(doc, d, values);
        const tagWidthRecord w { depth, depth + 0.5, depth + 0.01, depth + 0.51, 10.5, 20.5, 2.25, 0, 0, 1,
            0 };
        doc.widths->Add(&w);
        tagCommentRecord c {};
        c.recordedDepth1 = depth;
        c.adjustedDepth1 = depth + 0.5;
        c.colour = 0xFFFFFF;
        std::snprintf(c.text, sizeof c.text, "comment %d on the wall", i);
        doc.comments->Add(&c);
    }
}

// Writes the sections in a fixed order and stops at the first one that fails, returning false. The
// header has to be filled before BeginSave. The template goes after the end marker, and the merge
// of foreign blocks comes last.
bool SaveDocument(RLmiData& lmi, const std::string& path, TestDocument& doc)
{
    tagLmiHeader& h = lmi.Header();
    h.Version = doc.version;
    h.WidthDecimals = doc.widthDecimals;
    h.WidthStep = doc.widthStep;
    h.CalcMethodOfWidth = doc.calcMethod;
    h.AzimuthFlag = doc.azimuthFlag;
    // BeginSave sets this pointer, and the steps after it run only when it succeeded. It isn't
    // deleted here.
    FileHandle* out = nullptr;
    return lmi.BeginSave(NativePath(path), out)
        && lmi.WriteInformation(*out, doc.boring, doc.geometry, doc.analysis)
        && lmi.WriteImageList(*out, doc.linkCount, doc.links)
        && lmi.WriteDepthAdjust(
            *out, doc.top, doc.bottom, *doc.depthPoints, doc.interpolation, doc.measurement)
        && lmi.WriteDirAdjust(*out, *doc.directionPoints)
        && lmi.WriteDiscontinuities(*out, *doc.discontinuities, doc.userItemCount, doc.userItemTypes)
        && lmi.WriteWidths(*out, *doc.widths) && lmi.WriteComments(*out, *doc.comments)
        && lmi.WriteEndMarker(*out) && lmi.WriteTemplate(*out, doc.tpl) && lmi.MergeForeignBlocks(*out);
}

// Reads the sections into doc and returns false at the first failure, in which case doc may be
// partly filled with the new data.
bool LoadDocument(RLmiData& lmi, const std::string& path, TestDocument& doc)
{
    if (!lmi.ReadHeader(NativePath(path)))
        return false;
    const tagLmiHeader& h = lmi.Header();
    doc.version = h.Version;
    doc.widthDecimals = h.WidthDecimals;
    doc.widthStep = h.WidthStep;
    doc.calcMethod = h.CalcMethodOfWidth;
    doc.azimuthFlag = h.AzimuthFlag;
    doc.tpl.Reset();
    // The template is read first although it is written last, because the columns of the
    // discontinuities depend on it.
    if (!lmi.ReadTemplate(doc.tpl) || !lmi.ReadInformation(doc.boring, doc.geometry, doc.analysis)
        || !lmi.ReadImageList(doc.linkCount, doc.links)
        || !lmi.ReadDepthAdjust(doc.top, doc.bottom, *doc.depthPoints, doc.interpolation, doc.measurement)
        || !lmi.ReadDirAdjust(*doc.directionPoints))
        return false;
    // Must come between the template and the discontinuities. It matches the list, the item count
    // and the types to the template just read.
    doc.Shape();
    return lmi.ReadDiscontinuities(*doc.discontinuities, doc.userItemCount, doc.userItemTypes)
        && lmi.ReadWidths(*doc.widths) && lmi.ReadComments(*doc.comments);
}

// Returns an empty string for equal documents, otherwise a short text on the first difference
// found. Cheap and general parts come first, so a wrong template is reported as such and not as a
// wrong record.
std::string CompareDocuments(TestDocument& a, TestDocument& b)
{
    if (a.version != b.version || a.widthDecimals != b.widthDecimals || a.widthStep != b.widthStep
        || a.calcMethod != b.calcMethod || a.azimuthFlag != b.azimuthFlag)
        return "header";
    if (a.tpl.ItemCount != b.tpl.ItemCount || std::strcmp(a.tpl.Title, b.tpl.Title) != 0
        || a.tpl.Version != b.tpl.Version || a.tpl.MeasureDepth != b.tpl.MeasureDepth
        || a.tpl.DepthAdjust != b.tpl.DepthAdjust)
        return "template header";
    for (int n = 1; n <= a.tpl.ItemCount; ++n) {
        if (std::strcmp(a.tpl.DisplayNames[n], b.tpl.DisplayNames[n]) != 0
            || std::strcmp(a.tpl.Identifiers[n], b.tpl.Identifiers[n]) != 0
            || a.tpl.ItemTypes[n] != b.tpl.ItemTypes[n])
            return "template item " + std::to_string(n);
        const tagItemChoiceList* x = a.tpl.ChoiceLists[n];
        const tagItemChoiceList* y = b.tpl.ChoiceLists[n];
        // An item without a choice list equals one with an empty list, as both count as 0. Entry 0
        // isn't compared.
        const int cx = x ? x->Count : 0;
        const int cy = y ? y->Count : 0;
        if (cx != cy)
            return "choice count of item " + std::to_string(n);
        for (int k = 1; k <= cx; ++k) {
            if (!Same(x->Choices[k], y->Choices[k]))
                return "choice " + std::to_string(k) + " of item " + std::to_string(n);
        }
    }
    if (!Same(a.boring, b.boring))
        return "boring";
    if (!Same(a.geometry, b.geometry))
        return "geometry";
    if (!Same(a.analysis, b.analysis))
        return "analysis";
    if (a.linkCount != b.linkCount)
        return "link count";
    // Only links in use are compared; what the array holds beyond linkCount doesn't matter.
    for (int i = 0; i < a.linkCount; ++i) {
        if (!Same(a.links[i], b.links[i]))
            return "link " + std::to_string(i + 1) + " " + a.links[i].Folder + a.links[i].FileName + " vs "
                + b.links[i].Folder + b.links[i].FileName;
    }
    if (std::memcmp(a.top, b.top, sizeof a.top) != 0 || std::memcmp(a.bottom, b.bottom, sizeof a.bottom) != 0
        || a.interpolation != b.interpolation || a.measurement != b.measurement)
        return "depth range";
    // Each later list is compared only while no difference has been found, so the text returned
    // names the first one.
    std::string diff = CompareList<tagDepthAdjustPoint>("depth points", *a.depthPoints, *b.depthPoints);
    if (diff.empty())
        diff = CompareList<tagDirectionPoint>("direction points", *a.directionPoints, *b.directionPoints);
    if (diff.empty())
        diff = CompareList<tagWidthRecord>("widths", *a.widths, *b.widths);
    if (diff.empty())
        diff = CompareList<tagCommentRecord>("comments", *a.comments, *b.comments);
    if (!diff.empty())
        return diff;
    // Equal counts are needed before the loop, which uses the item count and record count of a for
    // both documents.
    if (a.userItemCount != b.userItemCount || a.discontinuities->Count() != b.discontinuities->Count())
        return "discontinuity shape";
    for (int32_t n = 1; n <= a.discontinuities->Count(); ++n) {
        tagDiscontinuityFixed fx {}, fy {};
        tagUserValue vx[kUserValueSlots] {}, vy[kUserValueSlots] {};
        // Column 0 receives the fixed part and the others a slot per user item, the same layout as
        // AddDiscontinuity uses.
        void* cx[1 + kUserValueSlots] = { &fx };
        void* cy[1 + kUserValueSlots] = { &fy };
        for (int k = 0; k < a.userItemCount; ++k) {
            cx[1 + k] = &vx[k];
            cy[1 + k] = &vy[k];
        }
        a.discontinuities->Get(n, cx);
        b.discontinuities->Get(n, cy);
        // Compares all slots and not just those in use. The unused ones were zeroed on both sides,
        // so they can't cause a difference.
        if (!Same(fx, fy) || std::memcmp(vx, vy, sizeof vx) != 0)
            return "discontinuity " + std::to_string(n);
    }
    return std::string();
}
