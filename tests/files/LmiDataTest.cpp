/*
 * Checks that documents saved through RLmiData read back equal, and pins down how its readers
 * treat odd, damaged and oversized files. ReadHeader takes the path and comes first; most section
 * readers after it name no file and work on that one. The template must be read before the
 * discontinuities, because it gives the number and types of their user columns. A save runs from
 * BeginSave, which opens a temporary file beside the document, through the writers to
 * MergeForeignBlocks, after which the document stands under its own name and any former one under
 * .BAK. Date and coordinate texts are tested without files.
 */
#include "files/LmiData.h"
#include "files/DataLine.h"
#include "model/RecordLists.h"
#include "tests/files/DocumentFixture.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/TextLines.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Google Test builds a new fixture object for each test, so each test starts with a scratch tree
// of its own and sees no file of another: doc takes the documents, cd and usb play the two
// volumes.
class LmiDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = dir_.File("doc");
        // Writing a file into a folder makes the folder exist even if the test saves nothing
        // there. The .keep in doc then turns up in the listings that the tests compare.
        dir_.Write("doc/.keep", "");
        dir_.Write("cd/.keep", "");
        dir_.Write("usb/.keep", "");
        const NativePath cd = dir_.Native("cd");
        const NativePath usb = dir_.Native("usb");
        // The lambda holds copies of both paths, so the lookup still works after SetUp has
        // returned. A kind other than CdRom is answered with usb.
        volumes_ = [cd, usb](MacroVolume kind) { return kind == MacroVolume::CdRom ? cd : usb; };
    }

    // Doc is relative to the scratch folder, as dir_ expects it; DocPath has that folder in front,
    // as the document calls need it. For the same name both lead to the same file.
    std::string Doc(const std::string& name) const { return "doc/" + name; }
    std::string DocPath(const std::string& name) const { return folder_ + "/" + name; }

    ScratchFolder dir_;
    std::string folder_;
    VolumeRootLookup volumes_;
};

// Lines joined with CR LF, as the program writes them.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string bytes;
    // The last line gets its CR LF too, so a block such as kTemplateBlock can be appended with +
    // and still begins on a line of its own.
    for (const char* line : lines)
        bytes += std::string(line) + "\r\n";
    return bytes;
}

// Five user columns, of types 4, 10, 6, 1 and 5. In a [Discontinuity] record their values start at
// field 14, counted from 0. Types 4 and 1 take one field each, 6 and 5 take two, and the type 10
// column takes none, so 2, 100, 45, 1.25, -40, 90 fills the first, third, fourth and fifth
// columns.
const std::string kTemplateBlock
    = Lines({ "@BEGIN_TEMPLATE@", "[HEADER]", "Title, T", "Version, 405", "End", "[COLUMN]", "Name, Sort",
        "Tag, ATR_SORT", "Type, 4", "End", "[COLUMN]", "Name, Note", "Tag, U_STR", "Type, 10", "End",
        "[COLUMN]", "Name, Dd", "Tag, U_DD", "Type, 6", "End", "[COLUMN]", "Name, Len", "Tag, U_LEN",
        "Type, 1", "End", "[COLUMN]", "Name, Sd", "Tag, U_SD", "Type, 5", "End", "@END_TEMPLATE@" });

} // namespace

// Saves, loads and saves again. Comparing the documents catches a value that got lost on the way;
// comparing the bytes catches a change that leaves the values equal. Each step has an RLmiData of
// its own in an inner block, so nothing kept in one object can help the next.
TEST_F(LmiDataTest, EveryKindOfContentIsReadBackEqualAndWrittenAgainToTheSameBytes)
{
    TestDocument original;
    FillEveryKind(original, folder_, dir_.File("cd"), dir_.File("usb"));
    {
        RLmiData lmi(volumes_);
        ASSERT_TRUE(SaveDocument(lmi, DocPath("site.LMI"), original)) << lmi.GetError();
    }
    const std::string first = dir_.Read(Doc("site.LMI"));
    // A round trip alone would pass if reader and writer shared the same mistake, so the stored
    // form is checked as text. Paths below the document's folder, cd and usb begin with a token
    // and use backslashes, while paths elsewhere are kept whole.
    for (const char* stored :
        { "Lum, %LMIDIR%\\a.LUM, 1A2B, LUM, +LMS,", "Lum, %LMIDIR%\\img\\b.LUM, FFFF, LUM, -LMS,",
            "Lum, %CDROM%\\data\\c.LUM, V3.10, , ,", "Lum, D:\\old\\d.LUM, V3.00, , ,",
            "Kiv, %REMOVABLE%\\kiv\\k.HDR, 0007, 12.345, 270.5, 30", "Kiv, /nowhere/abs/k2.HDR, V3.05,",
            "Img, %LMIDIR%\\scan.TIF", "Mov, %LMIDIR%\\run.mpg", "Loc_img, %LMIDIR%\\photo\\core.bmp",
            "Height, 123456789.125", "Loc_x, -98765432.500", "Latitude, S.35.41.07", "EnableAzimuth, 1" })
        EXPECT_NE(first.find(stored), std::string::npos) << stored;

    TestDocument read;
    {
        RLmiData lmi(volumes_);
        ASSERT_TRUE(LoadDocument(lmi, DocPath("site.LMI"), read)) << lmi.GetError();
    }
    EXPECT_EQ(CompareDocuments(original, read), "");
    {
        RLmiData lmi(volumes_);
        ASSERT_TRUE(SaveDocument(lmi, DocPath("site.LMI"), read)) << lmi.GetError();
    }
    // The two saves happen at different moments, so their stamps are left out of the comparison.
    EXPECT_EQ(WithoutSaveStamp(dir_.Read(Doc("site.LMI"))), WithoutSaveStamp(first));
    // The second save found site.LMI in place, so the backup must hold the first save byte for
    // byte, stamp included.
    EXPECT_EQ(dir_.Read(Doc("site.BAK")), first);
}

// Text typed by hand brings in what a round trip may not: blanks round a heading, comment lines,
// missing keys, unknown record kinds and values that have to be cut or converted. One RLmiData
// then reads all the sections, so the test also shows that the readers can follow one another.
TEST_F(LmiDataTest, HandWrittenFileReadsIntoTheExpectedValues)
{
    const std::string comment200 = "Comment, " + std::string(200, 'c');
    dir_.Write(Doc("hand.LMI"),
        Lines({ "foreign line", "@BEGIN_LUMO_DATA@", ";", "[Header]", "Version, 405", "EnableAzimuth, 1",
            "Date, 2003/ 7/ 5", "Time,  9: 5: 3", "End", ";", "  [ImageList]  ", "LumNum, 9",
            "Lum, %LMIDIR%\\a.lum, 1A2B, LUM, -LMS, 10, 20",
            "Lum, %LMIDIR%\\skipped.lum, 0001, BMP, LMS, 1, 2",
            "Lum, %LMIDIR%\\b.lum, 0002, LUM, LMS, 20, 30.5",
            "Lum, %LMIDIR%\\c.lum, 0003, LUM, +LMS, 30.5, 40", "Lum, %CDROM%\\data\\d.lum, V3.10, , , 40, 50",
            "Kiv, %REMOVABLE%\\k.hdr, 000A, 12.5, 90, 30", "; a comment line", "", "Img, %LMIDIR%\\s.tif",
            "Img, %LMIDIR%\\s.bmp", "Mov, %LMIDIR%\\m.AVI", "Mov, %LMIDIR%\\m.mov", "End", ";",
            "[DepthAdjust]", "Interpolation, 5", "Measurement, 3", "Num, 1", "Start,   10.000,   10.500",
            "End,   70.000,   71.000", "Data,   20.000,   20.250", "End", "[DirAdjust]", "Num, 2",
            "12.345, 12.5, 45.9, -90.00, 2", "20, 20, 350.00, -85.5, 3", "End", "[Discontinuity]", "Num, 2",
            "1, 10.5, 10.75, 200.00, -30.00, 90, 0.01, 45, 2.5, 1, 0, 1, 2, 255, 2, 100, 45, 1.25, -40, 90",
            "2, 11, 11, 100.00, -30.00, 0, 0, 0, 0, 0, 0, 0, 1, 0", "End", "[Width]", "Num, 2",
            "1, 30, 30, 30.1, 30.1, 10, 20, 2.5, 0, 1, 1, 0",
            "2, 20, 20, 20.1, 20.1, 10, 20, 3.5, 1, 0, 1, 0", "End", "[Comment]", "Num, 3",
            "1, X, 1, 1, 1, 1, 0, 0, 0, 1, 0, skipped",
            "2, LD, 0, 0, 0, 0, 0, 0, 1, 2, 3, linked, with a comma",
            ("3, P, 5, 5.5, 6, 6.5, 10, 20, 0, 1, 0, " + std::string(200, 'c')).c_str(), "End", "[Boring]",
            ("Title, " + std::string(300, 't')).c_str(), "Datefrom, 2003/07/05 to", "Diameter, 86.000", "End",
            "[Geometry]", "Latitude, S.35.41.07", "Longitude, E.139.45.30", "Loc_img, photo.bmp", "End",
            "[LumAnalysis]", "Record,   10.000", "End", "@END_LUMO_DATA@", " " })
            + kTemplateBlock);

    RLmiData lmi(volumes_);
    const std::string path = DocPath("hand.LMI");
    ASSERT_TRUE(lmi.ReadHeader(NativePath(path))) << lmi.GetError();
    const tagLmiHeader& h = lmi.Header();
    EXPECT_EQ(h.Version, 405);
    // The file says nothing about width decimals, width step or calculation method, so 2, 50 and 1
    // are the values the reader falls back on. EnableAzimuth, 1 arrives as AzimuthFlag 0: the flag
    // has the opposite sense of the stored number.
    EXPECT_EQ(h.WidthDecimals, 2);
    EXPECT_EQ(h.WidthStep, 50);
    EXPECT_EQ(h.CalcMethodOfWidth, 1);
    EXPECT_EQ(h.AzimuthFlag, 0);
    EXPECT_EQ(
        (std::vector<int> { h.Date.Year, h.Date.Month, h.Date.Day }), (std::vector<int> { 2003, 7, 5 }));
    EXPECT_EQ(
        (std::vector<int> { h.Time.Hour, h.Time.Minute, h.Time.Second }), (std::vector<int> { 9, 5, 3 }));

    int count = 0;
    // ReadImageList is not told the size of the array, so the caller must provide room for
    // kMaxImageLinks entries.
    tagImageLinkInfo links[kMaxImageLinks];
    ASSERT_TRUE(lmi.ReadImageList(count, links)) << lmi.GetError();
    // Ten link lines are given and nine are kept. The line of skipped.lum has BMP where the others
    // have LUM, so it is left out with a warning while the read as a whole succeeds.
    ASSERT_EQ(count, 9);
    EXPECT_NE(lmi.GetWarnings().find("skipped.lum"), std::string::npos) << "passed over, and said so";
    struct Expected {
        int kind, version, number, sensor;
        std::string folder, name;
        double a, b, c, d;
    };
    // A four-digit image number is hexadecimal: 1A2B is 4096 + 2560 + 32 + 11 = 6699, and goes
    // with version 400. V3.10 in that place gives version 310 and number 0. The sensor value is 0
    // for -LMS but 1 for both LMS and +LMS. A Kiv line has a single depth, which fills the first
    // two values, so 12.5, 90, 30 becomes 12.5, 12.5, 90, 30. Img and Mov lines get their kind
    // from the file extension.
    const std::vector<Expected> expected = {
        { 0, 400, 6699, 0, Stored(folder_ + "/"), "a.lum", 10, 20, 0, 0 },
        { 0, 400, 2, 1, Stored(folder_ + "/"), "b.lum", 20, 30.5, 0, 0 },
        { 0, 400, 3, 1, Stored(folder_ + "/"), "c.lum", 30.5, 40, 0, 0 },
        { 0, 310, 0, 0, Stored(dir_.File("cd") + "/data/"), "d.lum", 40, 50, 0, 0 },
        { 1, 400, 10, 0, Stored(dir_.File("usb") + "/"), "k.hdr", 12.5, 12.5, 90, 30 },
        { 6, 0, 0, 0, Stored(folder_ + "/"), "s.tif", 0, 0, 0, 0 },
        { 5, 0, 0, 0, Stored(folder_ + "/"), "s.bmp", 0, 0, 0, 0 },
        { 12, 0, 0, 0, Stored(folder_ + "/"), "m.AVI", 0, 0, 0, 0 },
        { 13, 0, 0, 0, Stored(folder_ + "/"), "m.mov", 0, 0, 0, 0 },
    };
    for (int i = 0; i < count; ++i) {
        const Expected& e = expected[static_cast<std::size_t>(i)];
        const tagImageLinkInfo& l = links[i];
        EXPECT_EQ((std::vector<int> { l.Kind, l.FileVersion, l.ImageNumber, l.SensorFile }),
            (std::vector<int> { e.kind, e.version, e.number, e.sensor }))
            << i;
        EXPECT_EQ(std::string(l.Folder) + l.FileName, e.folder + e.name);
        EXPECT_EQ((std::vector<double>(l.Values, l.Values + 4)), (std::vector<double> { e.a, e.b, e.c, e.d }))
            << i;
    }

    TestDocument doc;
    ASSERT_TRUE(lmi.ReadTemplate(doc.tpl)) << lmi.GetError();
    // Shape takes the user items from the template just read. It has to run before the records are
    // read, because ReadDiscontinuities needs the item count and types to share out the fields
    // from 14 on.
    doc.Shape();
    ASSERT_EQ(doc.userItemCount, 5);
    ASSERT_TRUE(
        lmi.ReadDepthAdjust(doc.top, doc.bottom, *doc.depthPoints, doc.interpolation, doc.measurement));
    // The stored 5 is not passed through: the interpolation comes back as 1.
    EXPECT_EQ(doc.interpolation, 1);
    EXPECT_EQ(doc.measurement, 3);
    // A line End followed by numbers gives the bottom depths here, and only the bare End closes
    // the section. Taking the first for the second would lose 70 and 71 and the Data line after
    // them.
    EXPECT_EQ((std::vector<double> { doc.top[0], doc.top[1], doc.bottom[0], doc.bottom[1] }),
        (std::vector<double> { 10, 10.5, 70, 71 }));
    ASSERT_EQ(doc.depthPoints->Count(), 1);

    ASSERT_TRUE(lmi.ReadDirAdjust(*doc.directionPoints));
    ASSERT_EQ(doc.directionPoints->Count(), 2);
    tagDirectionPoint p {};
    // Records are numbered from 1, so Get(1) gives the first and Get(Count()) the last.
    doc.directionPoints->Get(1, &p);
    // Angles lose their decimals towards zero instead of being rounded: 45.9 gives 45, and -85.5
    // in the second record gives -85. Depths keep theirs.
    EXPECT_EQ((std::vector<double> { p.recordedDepth, p.adjustedDepth, double(p.azimuth),
                  double(p.inclination), double(p.origin) }),
        (std::vector<double> { 12.345, 12.5, 45, -90, 2 }));
    doc.directionPoints->Get(2, &p);
    EXPECT_EQ(p.inclination, -85);

    ASSERT_TRUE(lmi.ReadDiscontinuities(*doc.discontinuities, doc.userItemCount, doc.userItemTypes))
        << lmi.GetError();
    ASSERT_EQ(doc.discontinuities->Count(), 2);
    tagDiscontinuityFixed f {};
    tagUserValue v[5] {};
    // Get fills one pointer per column, the fixed part first and then the user values in template
    // order. Six entries are right only because userItemCount was asserted to be 5.
    void* columns[6] = { &f, &v[0], &v[1], &v[2], &v[3], &v[4] };
    doc.discontinuities->Get(1, columns);
    // A negative dip is made positive by turning the direction half round: 200 with -30 becomes
    // 200 + 180 - 360 = 20 with 30. The second record's 100 with -30 becomes 280 and needs no turn
    // taken off.
    EXPECT_EQ((std::vector<int> { f.dipDirection, f.dip, f.widthLink, f.lineWidth, f.colour }),
        (std::vector<int> { 20, 30, 1, 2, 255 }));
    EXPECT_EQ(v[0].integer, 2);
    EXPECT_EQ((std::vector<int> { v[2].pair[0], v[2].pair[1] }), (std::vector<int> { 100, 45 }));
    EXPECT_DOUBLE_EQ(v[3].real, 1.25);
    // Strike and dip are converted as well: -40 and 90 come back as 50 and -90, the strike moved
    // on by 90 and the dip with its sign changed.
    EXPECT_EQ((std::vector<int> { v[4].pair[0], v[4].pair[1] }), (std::vector<int> { 50, -90 }));
    doc.discontinuities->Get(2, columns);
    EXPECT_EQ(f.dipDirection, 280);

    ASSERT_TRUE(lmi.ReadWidths(*doc.widths));
    tagWidthRecord w {};
    doc.widths->Get(1, &w);
    // The record at 30 stays ahead of the one at 20, so reading does not put the widths in rising
    // order of depth.
    EXPECT_DOUBLE_EQ(w.recordedDepth1, 30);

    ASSERT_TRUE(lmi.ReadComments(*doc.comments));
    // Type X is unknown and its record is passed over without failing the read; LD becomes 5 and P
    // becomes 0. The text is whatever follows the first eleven fields, which is why a comma inside
    // it survives.
    ASSERT_EQ(doc.comments->Count(), 2);
    tagCommentRecord c {};
    doc.comments->Get(1, &c);
    EXPECT_EQ(c.type, 5);
    EXPECT_STREQ(c.text, "linked, with a comma");
    doc.comments->Get(2, &c);
    EXPECT_EQ(c.type, 0);
    // 200 characters are cut to 128 without an error.
    EXPECT_EQ(std::string(c.text), std::string(128, 'c'));

    tagBoringInfo boring {};
    tagGeometryInfo geometry {};
    tagAnalysisInfo analysis {};
    // Set beforehand to show that a key missing from the file leaves its field as it was. A caller
    // that wants empty fields must therefore clear the record before reading.
    std::strcpy(boring.Machine, "kept");
    ASSERT_TRUE(lmi.ReadInformation(boring, geometry, analysis)) << lmi.GetError();
    // A title of 300 characters is cut to 255, and the words after the date in Datefrom are
    // dropped.
    EXPECT_EQ(std::string(boring.Title), std::string(255, 't'));
    EXPECT_STREQ(boring.Datefrom, "2003/07/05");
    EXPECT_STREQ(boring.Machine, "kept");
    EXPECT_DOUBLE_EQ(boring.Diameter, 86.0);
    EXPECT_EQ(
        (std::vector<int>(geometry.Latitude, geometry.Latitude + 3)), (std::vector<int> { -35, 41, 7 }));
    EXPECT_EQ(
        (std::vector<int>(geometry.Longitude, geometry.Longitude + 3)), (std::vector<int> { 139, 45, 30 }));
    // A bare file name without a folder is not taken as a location image and leaves the field
    // empty.
    EXPECT_STREQ(geometry.Loc_img, "");
    EXPECT_EQ(analysis.RecordTop, 10.0);
    // The Record line has only one depth, so the bottom comes back as 0.
    EXPECT_EQ(analysis.RecordBottom, 0.0);
}

// Each case must fail in ReadHeader with its own message, and where a line can be blamed the
// message gives its number, counted from 1 over the whole file. A [Header] counts only between the
// two data markers. An End with a blank behind it does not close a section, although blanks round
// a heading are accepted.
TEST_F(LmiDataTest, BadInputGivesTheReadersErrorWithItsLineAndWritesNothing)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    std::string binary(5000, '\0');
    // 37 has no factor in common with 256, so the formula runs through all 256 byte values before
    // it repeats. The 5000 bytes therefore hold zeros, line ends and high bytes in a fixed order.
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 37 + 11) % 256);
    const std::vector<Case> cases = {
        { "no header", Lines({ "@BEGIN_LUMO_DATA@", "[Boring]", "End", "@END_LUMO_DATA@" }),
            "[Header] is missing" },
        { "header outside the block",
            Lines({ "[Header]", "Version, 405", "End", "@BEGIN_LUMO_DATA@", "@END_LUMO_DATA@" }),
            "[Header] is missing" },
        { "header after the block", Lines({ "@BEGIN_LUMO_DATA@", "@END_LUMO_DATA@", "[Header]", "End" }),
            "[Header] is missing" },
        { "not a number", Lines({ "@BEGIN_LUMO_DATA@", ";", "[Header]", "Version, 4o5", "End" }),
            "line 4 in [Header]: '4o5' is not a valid integer value" },
        { "cut off", Lines({ "@BEGIN_LUMO_DATA@", ";", "[Header]", "Version, 405", "WidthStep, 5" }),
            "line 6: the section [Header] ends without its End line" },
        { "end with a blank", Lines({ "@BEGIN_LUMO_DATA@", "[Header]", "End ", "Code, x" }),
            "ends without its End line" },
        { "binary", binary, "[Header] is missing" },
        { "absurd line",
            "@BEGIN_LUMO_DATA@\r\n[Header]\r\nCode, " + std::string(kMaxLineBytes + 1, 'x') + "\r\n",
            "line 3 in [Header]: a line is longer than 1 MB" },
    };
    for (const Case& c : cases) {
        dir_.Write(Doc("bad.LMI"), c.bytes);
        // Taken before the read, so that the comparison below shows up a scratch or backup file
        // made by a mere read.
        const std::string before = dir_.List("doc");
        RLmiData lmi(volumes_);
        EXPECT_FALSE(lmi.ReadHeader(NativePath(DocPath("bad.LMI")))) << c.what;
        EXPECT_NE(lmi.GetError().find(c.message), std::string::npos) << c.what << ": " << lmi.GetError();
        EXPECT_EQ(dir_.Read(Doc("bad.LMI")), c.bytes) << c.what;
        EXPECT_EQ(dir_.List("doc"), before);
    }
}

// A reader that fails does not block the others: each looks for its own section and reports its
// own error. ReadInformation covers three sections, and the title from [Boring] stays in the
// record although the missing [Geometry] then fails the call. So a false result does not mean
// untouched output.
TEST_F(LmiDataTest, MissingSectionsAndBadRecordsStopTheirReader)
{
    dir_.Write(Doc("part.LMI"),
        Lines({ "@BEGIN_LUMO_DATA@", "[Header]", "Version, 401", "End", "[Boring]", "Title, kept", "End",
            "[LumAnalysis]", "End", "[Width]", "1, 2, x", "End", "@END_LUMO_DATA@" }));
    RLmiData lmi(volumes_);
    ASSERT_TRUE(lmi.ReadHeader(NativePath(DocPath("part.LMI"))));
    tagBoringInfo boring {};
    tagGeometryInfo geometry {};
    tagAnalysisInfo analysis {};
    EXPECT_FALSE(lmi.ReadInformation(boring, geometry, analysis));
    EXPECT_STREQ(boring.Title, "kept");
    EXPECT_NE(lmi.GetError().find("[Geometry] is missing"), std::string::npos);
    TestDocument doc;
    EXPECT_FALSE(lmi.ReadWidths(*doc.widths));
    EXPECT_NE(
        lmi.GetError().find("line 11 in [Width]: 'x' is not a valid floating point value"), std::string::npos)
        << lmi.GetError();
    EXPECT_FALSE(lmi.ReadTemplate(doc.tpl));
    EXPECT_FALSE(lmi.ReadComments(*doc.comments));
}

// Goes through a save by hand to show what is taken from the old file. The data block, the
// template and registered blocks come from the caller, so their old copies are dropped. Loose
// lines and unregistered blocks are carried over.
TEST_F(LmiDataTest, SavingCarriesForeignLinesAndUnregisteredBlocksOverAndKeepsTheOldFileAsBak)
{
    const std::string old = Lines({ "before the block", "@BEGIN_LUMO_DATA@", "[Header]", "Version, 400",
        "End", "@END_LUMO_DATA@", " ", "@BEGIN_TEMPLATE@", "[HEADER]", "Title, old", "End", "@END_TEMPLATE@",
        "@BEGIN_ADDON_A@", "a's old data", "@END_ADDON_A@", "@BEGIN_ADDON_B@", "b's data, carried over",
        "@END_ADDON_B@", "  after, trimmed  " });
    dir_.Write(Doc("site.LMI"), old);
    dir_.Write(Doc("site.BAK"), "older backup");
    TestDocument doc;
    RLmiData lmi(volumes_);
    FileHandle* out = nullptr;
    // BeginSave hands out a pointer to the handle the writers use. The test neither closes nor
    // deletes it.
    ASSERT_TRUE(lmi.BeginSave(NativePath(DocPath("site.LMI")), out));
    ASSERT_TRUE(lmi.WriteEndMarker(*out));
    ASSERT_TRUE(lmi.WriteTemplate(*out, doc.tpl));
    ASSERT_TRUE(WriteTextLine(*out, "@BEGIN_ADDON_A@") && WriteTextLine(*out, "a's new data")
        && WriteTextLine(*out, "@END_ADDON_A@"));
    // Registration has to come before MergeForeignBlocks, which would otherwise carry the old
    // ADDON_A block over beside the new one.
    lmi.RegisterBlockMarkers("@BEGIN_ADDON_A@", "@END_ADDON_A@");
    // The template already has its end marker, and this second one must not take its place. With
    // an end that never comes, skipping the old template would run on over ADDON_B, which the
    // expected tail still contains.
    lmi.RegisterBlockMarkers("@BEGIN_TEMPLATE@", "@NOT_THE_END@");
    ASSERT_TRUE(lmi.MergeForeignBlocks(*out)) << lmi.GetError();

    const std::string saved = dir_.Read(Doc("site.LMI"));
    // Carried lines follow the new content in their old order, so the line from before the data
    // block now stands after it. They are trimmed, and the line holding only a blank is gone.
    const std::string tail = Lines({ "@BEGIN_ADDON_A@", "a's new data", "@END_ADDON_A@", "before the block",
        "@BEGIN_ADDON_B@", "b's data, carried over", "@END_ADDON_B@", "after, trimmed" });
    ASSERT_GE(saved.size(), tail.size());
    EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);
    EXPECT_EQ(saved.find("Title, old"), std::string::npos);
    EXPECT_EQ(saved.find("a's old data"), std::string::npos);
    // The older backup is replaced: one former state is kept, not a series.
    EXPECT_EQ(dir_.Read(Doc("site.BAK")), old);
    EXPECT_EQ(dir_.List(), "cd doc usb");
    EXPECT_EQ(dir_.List("doc"), ".keep site.BAK site.LMI");
}

TEST_F(LmiDataTest, SavingToANewPathMakesNoBackup)
{
    TestDocument doc;
    FillEveryKind(doc, folder_, dir_.File("cd"), dir_.File("usb"));
    RLmiData lmi(volumes_);
    ASSERT_TRUE(SaveDocument(lmi, DocPath("new.LMI"), doc)) << lmi.GetError();
    EXPECT_TRUE(dir_.Exists(Doc("new.LMI")));
    EXPECT_FALSE(dir_.Exists(Doc("new.BAK")));
    const std::string bytes = dir_.Read(Doc("new.LMI"));
    // With a start position of 0, rfind can match only at the beginning, which makes this a test
    // of how the file starts.
    EXPECT_EQ(
        bytes.rfind(
            "@BEGIN_LUMO_DATA@\r\n;\r\n[Header]\r\nFilename, " + Stored(DocPath("new.LMI")) + "\r\n", 0),
        0u);
    // The marker has 14 characters and CR LF adds 2, hence 16.
    EXPECT_EQ(bytes.substr(bytes.size() - 16), "@END_TEMPLATE@\r\n");
}

// Makes the system refuse writes beyond 4096 bytes, so the save breaks off partway. Document,
// backup and folder listing must then be the same as before it.
TEST_F(LmiDataTest, ASaveThatFailsHalfWayLeavesTheOldDocumentAndNoTemporaryFile)
{
    TestDocument doc;
    FillEveryKind(doc, folder_, dir_.File("cd"), dir_.File("usb"));
    FillRecords(doc, 200);
    dir_.Write(Doc("site.LMI"), "the old document\r\n");
    dir_.Write(Doc("site.BAK"), "the old backup\r\n");
    const std::string listing = dir_.List("doc");

    struct sigaction ignore {
    }, previous {};
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write return an error instead, so this has to be in place before the limit is
    // lowered.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Both outlive the block, so the result can be checked after lmi has been destroyed and the
    // limit lifted. Starting from true, ok can become false only through SaveDocument.
    bool ok = true;
    std::string error;
    {
        RLmiData lmi(volumes_);
        ok = SaveDocument(lmi, DocPath("site.LMI"), doc);
        error = lmi.GetError();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
    EXPECT_EQ(dir_.Read(Doc("site.LMI")), "the old document\r\n");
    EXPECT_EQ(dir_.Read(Doc("site.BAK")), "the old backup\r\n");
    EXPECT_EQ(dir_.List("doc"), listing);

    // A save given up by its caller before the end leaves nothing either.
    {
        // The save is never finished: lmi goes out of scope at the end of the block, and its
        // destruction has to remove the temporary file. The checks inside the block make sure
        // there was one to remove.
        RLmiData lmi(volumes_);
        FileHandle* out = nullptr;
        ASSERT_TRUE(lmi.BeginSave(NativePath(DocPath("site.LMI")), out));
        ASSERT_TRUE(lmi.WriteInformation(*out, doc.boring, doc.geometry, doc.analysis));
        EXPECT_TRUE(FileExists(lmi.TemporaryPath()));
        EXPECT_EQ(lmi.TemporaryPath().Folder().Text(), folder_ + "/");
    }
    EXPECT_EQ(dir_.List("doc"), listing);
    EXPECT_EQ(dir_.Read(Doc("site.LMI")), "the old document\r\n");
    EXPECT_EQ(dir_.Read(Doc("site.BAK")), "the old backup\r\n");
}

TEST_F(LmiDataTest, ASaveIntoAMissingFolderFailsWithAMessage)
{
    TestDocument doc;
    RLmiData lmi(volumes_);
    FileHandle* out = nullptr;
    EXPECT_FALSE(lmi.BeginSave(NativePath(dir_.File("missing/site.LMI")), out));
    // On failure the caller's pointer stays null, so there is no handle to write to.
    EXPECT_EQ(out, nullptr);
    EXPECT_NE(lmi.GetError().find("Cannot create a temporary file"), std::string::npos);
}

// Formatting pads each part to two places with blanks, and the parsers must accept those blanks. A
// date that does not exist gives today instead of an error: month 13, or 29 February 1900, since a
// century year is a leap year only when 400 divides it, as with 2000. A two-digit year gets its
// century, 98 becoming 1998 and 05 becoming 2005, and a missing month or day counts as 1.
TEST(LmiDateTest, DatesAndTimesReadBackAsWritten)
{
    const tagFileDateTime when { 2003, 7, 5, 9, 5, 3 };
    EXPECT_EQ(FormatFileDate(when), "2003/ 7/ 5");
    EXPECT_EQ(FormatFileTime(when), " 9: 5: 3");
    const tagFileDateTime date = ParseLooseDate(FormatFileDate(when));
    EXPECT_EQ((std::vector<int> { date.Year, date.Month, date.Day }), (std::vector<int> { 2003, 7, 5 }));
    const tagFileDateTime time = ParseFileTime(FormatFileTime(when));
    EXPECT_EQ((std::vector<int> { time.Hour, time.Minute, time.Second }), (std::vector<int> { 9, 5, 3 }));

    struct Case {
        const char* text;
        int year, month, day;
    };
    const tagFileDateTime now = CurrentDateTime();
    for (const Case& c : { Case { "98/12/31", 1998, 12, 31 }, Case { "05.1.2", 2005, 1, 2 },
             Case { "2001/13/40", now.Year, now.Month, now.Day }, Case { "2000/2/29", 2000, 2, 29 },
             Case { "1900/2/29", now.Year, now.Month, now.Day }, Case { "2004", 2004, 1, 1 } }) {
        const tagFileDateTime d = ParseLooseDate(c.text);
        EXPECT_EQ(
            (std::vector<int> { d.Year, d.Month, d.Day }), (std::vector<int> { c.year, c.month, c.day }))
            << c.text;
    }
    const tagFileDateTime bad = ParseFileTime("25:00:00");
    // An hour of 25 falls back to the current moment. Only the year is compared, as the clock
    // moves on between the two calls.
    EXPECT_EQ(bad.Year, now.Year);
}

// South and west become a minus on the degrees. Latitude degrees are written with two digits and
// longitude degrees with three.
TEST(LmiCoordinateTest, CoordinateTextsCarryTheSignOnTheDegrees)
{
    EXPECT_EQ(FormatLatitudeText(-35, 41, 7), "S.35.41.07");
    EXPECT_EQ(FormatLatitudeText(0, 30, 0), "N.00.30.00");
    EXPECT_EQ(FormatLongitudeText(139, 45, 30), "E.139.45.30");
    EXPECT_EQ(FormatLongitudeText(-5, 0, 9), "W.005.00.09");
    int32_t d = 0, m = 0, s = 0;
    ParseLatitudeText("S.35.41.07", d, m, s);
    EXPECT_EQ((std::vector<int> { d, m, s }), (std::vector<int> { -35, 41, 7 }));
    ParseLongitudeText("W.005.00.09", d, m, s);
    EXPECT_EQ((std::vector<int> { d, m, s }), (std::vector<int> { -5, 0, 9 }));
    // Parts are read one by one: the unreadable 3x gives 0 without spoiling the 41 after it, and
    // the absent seconds are 0.
    ParseLatitudeText("N.3x.41", d, m, s);
    EXPECT_EQ((std::vector<int> { d, m, s }), (std::vector<int> { 0, 41, 0 }));
}

// An integer 0 has no sign, so below one degree the minus moves to the minutes, and below one
// minute to the seconds: S.00.30.00 is 0, -30, 0. When all three are 0 the hemisphere cannot be
// kept, and S.00.00.00 would be written back with N.
TEST(LmiCoordinateTest, AHemisphereBelowOneDegreeRidesOnTheFirstPartThatIsNotZero)
{
    EXPECT_EQ(FormatLatitudeText(0, -30, 0), "S.00.30.00");
    EXPECT_EQ(FormatLatitudeText(0, 0, -5), "S.00.00.05");
    EXPECT_EQ(FormatLongitudeText(0, -1, 30), "W.000.01.30");
    EXPECT_EQ(FormatLatitudeText(0, 0, 0), "N.00.00.00");
    int32_t d = 0, m = 0, s = 0;
    ParseLatitudeText("S.00.30.00", d, m, s);
    EXPECT_EQ((std::vector<int> { d, m, s }), (std::vector<int> { 0, -30, 0 }));
    ParseLongitudeText("W.000.00.09", d, m, s);
    EXPECT_EQ((std::vector<int> { d, m, s }), (std::vector<int> { 0, 0, -9 }));
    ParseLatitudeText("S.00.00.00", d, m, s);
    EXPECT_EQ((std::vector<int> { d, m, s }), (std::vector<int> { 0, 0, 0 }));
}

TEST_F(LmiDataTest, AnImageListTakesAtMost128Links)
{
    std::string bytes = "@BEGIN_LUMO_DATA@\r\n[Header]\r\nEnd\r\n[ImageList]\r\n";
    for (int i = 0; i < 130; ++i)
        bytes += "Img, %LMIDIR%\\" + std::to_string(i) + ".bmp\r\n";
    dir_.Write(Doc("many.LMI"), bytes + "End\r\n@END_LUMO_DATA@\r\n");
    RLmiData lmi(volumes_);
    ASSERT_TRUE(lmi.ReadHeader(NativePath(DocPath("many.LMI"))));
    int count = 0;
    std::vector<tagImageLinkInfo> links(kMaxImageLinks);
    ASSERT_TRUE(lmi.ReadImageList(count, links.data()));
    EXPECT_EQ(count, 128);
    EXPECT_STREQ(links[127].FileName, "127.bmp");
}

// A raw line end in a text would split its record into two lines and upset the reader. Each CR or
// LF becomes one blank, so CR LF leaves two and the length of the text does not change.
TEST_F(LmiDataTest, LineEndsInsideTextsAreWrittenAsBlanksSoTheFileStaysReadable)
{
    TestDocument doc;
    FillEveryKind(doc, folder_, dir_.File("cd"), dir_.File("usb"));
    tagCommentRecord c {};
    std::strcpy(c.text, "two\r\nlines");
    doc.comments->Add(&c);
    std::strcpy(doc.boring.Machine, "rig\nB");
    doc.tpl.SetTitle("title\rwith a return", 405);
    RLmiData lmi(volumes_);
    ASSERT_TRUE(SaveDocument(lmi, DocPath("t.LMI"), doc)) << lmi.GetError();
    TestDocument read;
    RLmiData reader(volumes_);
    ASSERT_TRUE(LoadDocument(reader, DocPath("t.LMI"), read)) << reader.GetError();
    tagCommentRecord back {};
    read.comments->Get(read.comments->Count(), &back);
    EXPECT_STREQ(back.text, "two  lines");
    EXPECT_STREQ(read.boring.Machine, "rig B");
    EXPECT_STREQ(read.tpl.Title, "title with a return");
}

TEST_F(LmiDataTest, RecordsThatDoNotFitTheirListStopTheReader)
{
    dir_.Write(Doc("full.LMI"),
        Lines({ "@BEGIN_LUMO_DATA@", "[Header]", "End", "[Width]", "Num, 2",
            "1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0", "2, 2, 2, 2, 2, 0, 0, 1, 0, 0, 1, 0", "End",
            "@END_LUMO_DATA@" }));
    RLmiData lmi(volumes_);
    ASSERT_TRUE(lmi.ReadHeader(NativePath(DocPath("full.LMI"))));
    // A list with room for a single record, while the file has two.
    TStaticListSortDouble one(sizeof(tagWidthRecord), 1, 1, 1, 0);
    EXPECT_FALSE(lmi.ReadWidths(one));
    EXPECT_EQ(one.Count(), 1);
    EXPECT_NE(lmi.GetError().find("line 7 in [Width]: the records do not fit"), std::string::npos)
        << lmi.GetError();
}

// A %LMIDIR% path is resolved against the document's folder. Full paths, whether from the root,
// with a drive letter or with a server name, come back unchanged, and a bare name gives an empty
// text.
TEST_F(LmiDataTest, LocationImagesReadBackInTheFormTheyWereStoredIn)
{
    struct Case {
        std::string stored;
        std::string read;
    };
    const std::vector<Case> cases = {
        { "%LMIDIR%\\photo\\core.bmp", Stored(folder_ + "/photo/core.bmp") },
        { "/srv/photos/core.bmp", "/srv/photos/core.bmp" },
        { "D:\\Survey\\photo\\core.bmp", "D:\\Survey\\photo\\core.bmp" },
        { "\\\\server\\share\\core.bmp", "\\\\server\\share\\core.bmp" },
        { "photo.bmp", "" },
        { "", "" },
    };
    for (const Case& c : cases) {
        dir_.Write(Doc("g.LMI"),
            Lines({ "@BEGIN_LUMO_DATA@", "[Geometry]" }) + "Loc_img, " + c.stored + "\r\n"
                + Lines({ "End", "@END_LUMO_DATA@" }));
        RLmiData lmi(volumes_);
        // The result is not checked, because these files have no [Header]. The call is still made,
        // as it is the one that hands lmi the document's path.
        lmi.ReadHeader(NativePath(DocPath("g.LMI")));
        FileHandle handle = FileHandle::OpenRead(NativePath(DocPath("g.LMI")));
        tagGeometryInfo geometry {};
        ASSERT_TRUE(lmi.ReadGeometry(handle, geometry)) << lmi.GetError();
        EXPECT_EQ(std::string(geometry.Loc_img), c.read) << c.stored;
    }
}

TEST_F(LmiDataTest, AUserItemCountBelowTheListsColumnsReadsTheMissingValuesAsZero)
{
    TestDocument doc;
    FillEveryKind(doc, folder_, dir_.File("cd"), dir_.File("usb"));
    RLmiData lmi(volumes_);
    ASSERT_TRUE(SaveDocument(lmi, DocPath("s.LMI"), doc));
    TestDocument read;
    FillEveryKind(read, folder_, dir_.File("cd"), dir_.File("usb"));
    // The lists get columns for all the template's items, while ReadDiscontinuities below is told
    // of only one. The columns it was not told of must read as zero and not hold leftovers.
    read.Shape();
    RLmiData reader(volumes_);
    ASSERT_TRUE(reader.ReadHeader(NativePath(DocPath("s.LMI"))));
    ASSERT_TRUE(reader.ReadDiscontinuities(*read.discontinuities, 1, read.userItemTypes));
    ASSERT_EQ(read.discontinuities->Count(), 2);
    tagDiscontinuityFixed f {};
    tagUserValue v[kUserValueSlots] {};
    void* columns[1 + kUserValueSlots] = { &f };
    // Each column needs a place to write to, so the entries that the initialiser left null are set
    // before Get is called.
    for (int k = 0; k < kUserValueSlots; ++k)
        columns[1 + k] = &v[k];
    read.discontinuities->Get(1, columns);
    EXPECT_DOUBLE_EQ(v[0].real, 1.25);
    EXPECT_EQ(v[2].integer, 0);
}

// Ranges must be checked before an angle is converted. Making a negative dip positive would
// overflow a 32-bit integer at -2147483648, and so would adding 90 to a strike of 2147483647. The
// same limits hold for the fixed columns and the user columns: 90 either way for a dip, 360 for a
// direction.
TEST_F(LmiDataTest, AttitudesBeyondATurnOrARightAngleStopTheReaderWithTheirLine)
{
    struct Case {
        const char* line;
        const char* message;
    };
    // Fields 14 on: a choice, dip direction and dip, a length, strike and dip.
    const std::vector<Case> cases = {
        { "1, 10, 10, 90.00, -2147483648.00, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 10, 20, 1.5, 30, 40",
            "the dip '-2147483648.00' is outside -90 to 90" },
        { "1, 10, 10, 400.00, 30.00, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 10, 20, 1.5, 30, 40",
            "the dip direction '400.00' is outside -360 to 360" },
        { "1, 10, 10, 90.00, 30.00, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 10, 20, 1.5, 2147483647, 40",
            "the angle '2147483647' is outside -360 to 360" },
        { "1, 10, 10, 90.00, 30.00, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 10, -91, 1.5, 30, 40",
            "the dip '-91' is outside -90 to 90" },
    };
    for (const Case& c : cases) {
        dir_.Write(Doc("att.LMI"),
            Lines({ "@BEGIN_LUMO_DATA@", "[Header]", "End", "[Discontinuity]", "Num, 2",
                "1, 10, 10, 90.00, 30.00, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 10, 20, 1.5, 30, 40", c.line, "End",
                "@END_LUMO_DATA@" })
                + kTemplateBlock);
        TestDocument doc;
        RLmiData lmi(volumes_);
        ASSERT_TRUE(lmi.ReadHeader(NativePath(DocPath("att.LMI"))));
        ASSERT_TRUE(lmi.ReadTemplate(doc.tpl));
        doc.Shape();
        EXPECT_FALSE(lmi.ReadDiscontinuities(*doc.discontinuities, doc.userItemCount, doc.userItemTypes))
            << c.line;
        EXPECT_NE(
            lmi.GetError().find(std::string("line 7 in [Discontinuity]: ") + c.message), std::string::npos)
            << lmi.GetError();
        EXPECT_EQ(doc.discontinuities->Count(), 1) << c.line;
    }
}

// BeginSave clears away what earlier saves of the same document left behind, provided it is old
// enough. The name is not plain ASCII, so the match between scratch file and document has to work
// on such names too.
TEST_F(LmiDataTest, ScratchFilesOfAJapaneseNamedDocumentCarryItsNameAndGoWhenStale)
{
    const std::string name = "調査.LMI"; // native, as the program holds a document path
    dir_.Write(Doc("~VN調査.LMI.a1B2c3.TMP"), "left by a save that was stopped");
    dir_.Write(Doc("~VN調査.LMI.a1B2c3.BAK"), "left by a save that was stopped");
    // Both access and modification time go back 3600 seconds, since files written just now would
    // not count as stale.
    const timespec hourAgo[2] = { { ::time(nullptr) - 3600, 0 }, { ::time(nullptr) - 3600, 0 } };
    for (const char* stale : { "~VN調査.LMI.a1B2c3.TMP", "~VN調査.LMI.a1B2c3.BAK" })
        ASSERT_EQ(::utimensat(AT_FDCWD, dir_.File(Doc(stale)).c_str(), hourAgo, 0), 0);
    TestDocument doc;
    FillRecords(doc, 1);
    RLmiData lmi(volumes_);
    FileHandle* out = nullptr;
    ASSERT_TRUE(lmi.BeginSave(NativePath(DocPath(name)), out)) << lmi.GetError();
    const std::string temporary = lmi.TemporaryPath().Text();
    EXPECT_EQ(temporary.rfind(folder_ + "/~VN" + name + ".", 0), 0u) << temporary;
    EXPECT_EQ(temporary.substr(temporary.size() - 4), ".TMP");
    // The last 10 characters are the six that vary plus .TMP. The whole listing is compared, so it
    // shows both that the two stale files are gone and that the new one is the sole addition.
    EXPECT_EQ(dir_.List("doc"), ".keep ~VN調査.LMI." + temporary.substr(temporary.size() - 10));
    ASSERT_TRUE(lmi.WriteEndMarker(*out) && lmi.WriteTemplate(*out, doc.tpl) && lmi.MergeForeignBlocks(*out))
        << lmi.GetError();
    // There was no document of that name before, so the finished save leaves no .BAK.
    EXPECT_EQ(dir_.List("doc"), ".keep 調査.LMI");
}
