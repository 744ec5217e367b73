/*
 * Guards the LMI format against unintended change by comparing today's output with kept files,
 * byte for byte. Documents drawn from fixed seeds, the fuzzing corpora and damaged variants of a
 * kept file are read and saved again by ReadAndSaveAgain. Normalised removes what differs between
 * runs, and ExpectGolden compares the result or, with ORIN_WRITE_GOLDEN set, stores it. Everything
 * random comes from one generator per document, so the order of the draws is part of what the kept
 * files depend on.
 */
#include "files/LmiData.h"
#include "model/RecordLists.h"
#include "tests/files/DocumentFixture.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

// The LMI reader and writer against bytes kept from an earlier build of
// them: random documents written, and those files and the seed files of
// the reader's fuzzing read and written again. The kept files are made by
// running this test with ORIN_WRITE_GOLDEN=1 on a build known to be right.

namespace {

const std::string kGolden = std::string(ORIN_TEST_DATA_DIR) + "/golden/";
const std::string kCorpus = std::string(ORIN_TEST_DATA_DIR) + "/../../fuzz/corpus/";

// Binary mode keeps CR LF as it stands. A file that cannot be opened gives an empty text, so
// callers that need content have to check for it.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines that hold the place and moment of a save become "*", and the
// scratch folder becomes "<dir>", so that files of two runs compare.
std::string Normalised(std::string bytes, const std::string& folder)
{
    // The search restarts at the beginning after each replacement, which ends because "<dir>" does
    // not contain the folder's path. An empty folder must not be passed: it would be found at 0
    // for ever.
    for (std::size_t at; (at = bytes.find(folder)) != std::string::npos;)
        bytes.replace(at, folder.size(), "<dir>");
    std::string out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // end is one past the line feed, so a line keeps its ending and a last line without one is
        // still taken.
        end = end == std::string::npos ? bytes.size() : end + 1;
        std::string line = bytes.substr(start, end - start);
        for (const char* key : { "Filename, ", "Date, ", "Time, " }) {
            // The key must stand at the start of the line, with its comma, so Datefrom is left
            // alone. The new line ends in CR LF whatever the old one ended in.
            if (line.rfind(key, 0) == 0)
                line = std::string(key) + "*\r\n";
        }
        out += line;
        start = end;
    }
    return out;
}

// The standard fixes the numbers mt19937 yields for a seed, but not what its distributions make of
// them. Working the ranges out here gives the same documents with every standard library.
class Random {
public:
    explicit Random(uint32_t seed)
        : engine_(seed)
    {
    }
    int Int(int low, int high)
    {
        // Both ends are included: Int(0, 5) takes the draw modulo 6. high must not be below low,
        // and each call uses exactly one draw.
        return low + static_cast<int>(engine_() % static_cast<uint32_t>(high - low + 1));
    }
    // Plain decimals, full doubles, values a hair below a step of the last
    // written digit (where the carry rule decides), large and tiny ones.
    double Real()
    {
        // Dividing by 2 to the power 32 gives a value from 0 up to but not including 1. It is
        // drawn before the case is chosen, so it uses up a draw even where the case ignores it.
        const double unit = static_cast<double>(engine_()) / 4294967296.0;
        switch (Int(0, 5)) {
        case 0:
            return Int(-100000, 100000) / 100.0;
        case 1:
            return (unit - 0.5) * 2000.0;
        case 2:
            // A multiple of 0.000001 moved by 1e-10 to one side or the other: 2.5 becomes
            // 2.4999999999 or 2.5000000001.
            return Int(-5000000, 5000000) * 1e-6 - (Int(0, 1) ? 1e-10 : -1e-10);
        case 3:
            return (unit - 0.5) * 1e12;
        case 4:
            return (unit - 0.5) * 1e-5;
        default:
            return Int(-3, 3) * 0.5;
        }
    }
    std::string Text()
    {
        static const char* const kPieces[]
            = { "wall", ", ", "\x92\xb2\x8d\xb8", " ", "a,b", "\x83\x65", "x" };
        std::string text;
        for (int n = Int(0, 6); n > 0; --n)
            text += kPieces[Int(0, 6)];
        return text;
    }

private:
    std::mt19937 engine_;
};

void Put(char* buffer, std::size_t size, const std::string& text)
{
    // Clearing the whole buffer first ends the text with a zero and leaves no stray bytes behind
    // it. Text that is too long is cut to size - 1, so size must be at least 1.
    std::memset(buffer, 0, size);
    std::memcpy(buffer, text.data(), std::min(text.size(), size - 1));
}

// Each value depends on all the draws before it. Adding, removing or moving a single draw changes
// the rest of the document, and the kept files then no longer match.
void FillRandom(TestDocument& doc, uint32_t seed)
{
    Random r(seed);
    doc.version = 405;
    doc.widthDecimals = r.Int(0, 4);
    doc.widthStep = r.Int(1, 100);
    doc.calcMethod = r.Int(0, 2);
    doc.azimuthFlag = r.Int(0, 1);
    tagItemChoiceList choices {};
    choices.Count = 2;
    // Choices are filled from index 1, so Count 2 means entries 1 and 2.
    std::strcpy(choices.Choices[1].Name, "Open");
    std::strcpy(choices.Choices[2].Name, "\x8a\x4a\x8c\xfb");
    doc.tpl.Reset();
    doc.tpl.SetTitle("Random", 405);
    doc.tpl.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    for (int k = 0, n = r.Int(0, 10); k < n; ++k) {
        const int type = r.Int(ITEM_LENGTH, ITEM_STRING);
        const std::string tag = "U_" + std::to_string(k);
        doc.tpl.AddItem(tag.c_str(), ("Item " + std::to_string(k)).c_str(), type,
            type == ITEM_SORT || type == ITEM_ATTR ? &choices : nullptr);
    }
    // Must follow the template and come before the records, since userItemCount and userItemTypes
    // are used below to fill the columns.
    doc.Shape();
    Put(doc.boring.Title, sizeof doc.boring.Title, r.Text());
    Put(doc.boring.Operator, sizeof doc.boring.Operator, r.Text());
    doc.boring.Length = r.Real();
    doc.boring.St_dir = r.Real();
    doc.geometry.Height = r.Real();
    doc.geometry.Loc_x = r.Real();
    doc.analysis.RecordTop = r.Real();
    doc.analysis.RecordBottom = r.Real();
    doc.linkCount = r.Int(0, 3);
    for (int i = 0; i < doc.linkCount; ++i) {
        tagImageLinkInfo& link = doc.links[i];
        std::memset(&link, 0, sizeof link);
        link.Kind = i % 2;
        link.FileVersion = 400;
        Put(link.Folder, sizeof link.Folder, "D:\\data\\");
        Put(link.FileName, sizeof link.FileName, "hole" + std::to_string(i) + (i % 2 ? ".HDR" : ".LUM"));
        // Numbers from 32768 up turn negative in the 16-bit field, 65535 becoming -1, so the upper
        // half of the range is tried too.
        link.ImageNumber = static_cast<int16_t>(r.Int(0, 65535));
        for (double& value : link.Values)
            value = r.Real();
    }
    for (double* pair : { doc.top, doc.bottom }) {
        pair[0] = r.Real();
        pair[1] = r.Real();
    }
    doc.interpolation = static_cast<unsigned char>(r.Int(0, 1));
    doc.measurement = r.Int(0, 3);
    for (int n = r.Int(0, 20); n > 0; --n) {
        const tagDepthAdjustPoint point { r.Real(), r.Real() };
        doc.depthPoints->Add(&point);
    }
    for (int n = r.Int(0, 20); n > 0; --n) {
        const tagDirectionPoint point { r.Real(), r.Real(), r.Int(0, 359), r.Int(-90, 90), r.Int(0, 3), 0 };
        doc.directionPoints->Add(&point);
    }
    const int records = r.Int(0, 150);
    std::vector<tagUserValue> values(kUserValueSlots);
    for (int i = 0; i < records; ++i) {
        for (int k = 0; k < doc.userItemCount; ++k) {
            tagUserValue& value = values[static_cast<std::size_t>(k)];
            // The vector is used again for each record, so a value left by the last one must not
            // show through behind the member set now.
            std::memset(&value, 0, sizeof value);
            switch (doc.userItemTypes[k]) {
            case ITEM_LENGTH:
            case ITEM_WIDTH:
                value.real = r.Real();
                break;
            case ITEM_STRIKE_DIP:
            case ITEM_STR_RIGHT:
            case ITEM_DIPDIR_DIP:
                // These ranges lie inside what the reader accepts, 360 for a direction and 90 for
                // a dip; a wider one would have the file refused.
                value.pair[0] = r.Int(0, 359);
                value.pair[1] = r.Int(0, 89);
                break;
            default:
                value.integer = r.Int(-360, 360);
                break;
            }
        }
        // Initialisers in braces are evaluated from left to right, so these draws have a fixed
        // order. As arguments of an ordinary function call they would not.
        const tagDiscontinuityFixed d { r.Real(), r.Real(), r.Int(0, 359), r.Int(0, 90), r.Real(), r.Real(),
            r.Real(), r.Real(), r.Int(0, records), r.Int(0, records), r.Int(0, 4), r.Int(1, 3),
            r.Int(0, 0xFFFFFF), 0 };
        AddDiscontinuity(doc, d, values);
        const tagWidthRecord w { r.Real(), r.Real(), r.Real(), r.Real(), r.Real(), r.Real(), r.Real(),
            r.Int(0, records), r.Int(0, 4), r.Int(1, 3), r.Int(0, 0xFFFFFF) };
        doc.widths->Add(&w);
        tagCommentRecord c {};
        c.type = r.Int(0, 5);
        c.recordedDepth1 = r.Real();
        c.adjustedDepth1 = r.Real();
        c.recordedDepth2 = r.Real();
        c.adjustedDepth2 = r.Real();
        c.azimuth1 = r.Real();
        c.azimuth2 = r.Real();
        c.lineType = r.Int(0, 4);
        c.lineWidth = r.Int(1, 3);
        c.colour = r.Int(0, 0xFFFFFF);
        Put(c.text, sizeof c.text, r.Text());
        doc.comments->Add(&c);
    }
}

// What reading a file gives, then the bytes of saving what was read.
std::string ReadAndSaveAgain(const ScratchFolder& dir, const std::string& bytes)
{
    const std::string path = dir.Write("read.LMI", bytes);
    // A save carries foreign lines over from the file it replaces, so one left by the last call
    // could leak into this result.
    std::filesystem::remove(dir.File("again.LMI"));
    TestDocument doc;
    RLmiData reader(nullptr);
    const bool read = LoadDocument(reader, path, doc);
    // Errors and warnings are part of the kept text, so a changed message counts as a difference,
    // and a refused file still has an outcome to compare.
    std::string outcome = std::string(read ? "read" : "refused") + "\nerror: " + reader.GetError()
        + "\nwarnings: " + reader.GetWarnings() + "\n";
    if (read) {
        RLmiData writer(nullptr);
        outcome += SaveDocument(writer, dir.File("again.LMI"), doc) ? ReadAll(dir.File("again.LMI"))
                                                                    : "save failed: " + writer.GetError();
    }
    return Normalised(outcome, dir.Path());
}

// Compares with the kept file, or keeps it when asked to.
void ExpectGolden(const std::string& name, const std::string& bytes)
{
    const std::string path = kGolden + name;
    // Being set is enough, whatever the value: even ORIN_WRITE_GOLDEN=0 writes the files and
    // compares nothing.
    if (std::getenv("ORIN_WRITE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(kGolden);
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    // The assertion leaves only this function, so the caller goes on to its next file and one run
    // reports each missing or differing one.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string kept = ReadAll(path);
    if (kept == bytes)
        return;
    std::size_t at = 0;
    while (at < kept.size() && at < bytes.size() && kept[at] == bytes[at])
        ++at;
    // Steps back to the start of the line, so the message shows it whole. With "ab\ncd" kept and
    // "ab\ncx" now, the difference is at 4, the line feed at 2, and the output starts at 3.
    const std::size_t from = kept.rfind('\n', at) == std::string::npos ? 0 : kept.rfind('\n', at) + 1;
    // substr throws when it starts past the end, which could happen if the new text is much
    // shorter; hence the min.
    ADD_FAILURE() << name << " differs from byte " << at << ":\nkept: " << kept.substr(from, 120)
                  << "\nnow:  " << bytes.substr(std::min(from, bytes.size()), 120);
}

TEST(LmiGolden, RandomDocumentsAreWrittenAndReadAsBefore)
{
    ScratchFolder dir;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        TestDocument doc;
        FillRandom(doc, seed);
        RLmiData lmi(nullptr);
        const std::string path = dir.File("random.LMI");
        ASSERT_TRUE(SaveDocument(lmi, path, doc)) << lmi.GetError();
        const std::string written = Normalised(ReadAll(path), dir.Path());
        const std::string name = "random-" + std::to_string(seed);
        ExpectGolden(name + ".LMI", written);
        // The normalised text is read, not the file as saved, so the input is the same in each
        // run. Its stamp lines therefore reach the reader with "*" as their value.
        ExpectGolden(name + ".again", ReadAndSaveAgain(dir, written));
    }
}

TEST(LmiGolden, SeedFilesAreReadAndWrittenAgainAsBefore)
{
    ScratchFolder dir;
    for (const char* corpus : { "lmi", "lmi_roundtrip" }) {
        for (const auto& entry : std::filesystem::directory_iterator(kCorpus + corpus)) {
            // The corpus name in front keeps files of the same name in the two folders apart. The
            // order of the directory does not matter, because each file has its own kept result; a
            // new seed file fails until one is stored for it.
            const std::string name = std::string(corpus) + "-" + entry.path().filename().string() + ".again";
            ExpectGolden(name, ReadAndSaveAgain(dir, ReadAll(entry.path().string())));
        }
    }
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text. Putting a section in front of [Header] inserts
    // [Header] again, and looking at it once more would never end.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// A written file changed the ways hand edits, other writers and damage
// change files: other line ends, sections moved, lines cut, bad numbers,
// overlong lines.
TEST(LmiGolden, ChangedFilesAreReadAsBefore)
{
    ScratchFolder dir;
    // Starts from the kept file, not from a new save. When the files are first written, the random
    // documents' test has to run before this one, as it does in Google Test's default order.
    const std::string file = ReadAll(kGolden + "random-7.LMI");
    ASSERT_FALSE(file.empty());
    const std::size_t comments = file.find("[Comment]");
    const std::size_t dataEnd = file.find("@END_LUMO_DATA@");
    // Points at the line end before the first width record, so that the search text "\r\n1, "
    // matches only at the start of a line.
    const std::size_t firstWidth = file.find("\r\n1, ", file.find("[Width]"));
    ASSERT_NE(comments, std::string::npos);
    ASSERT_NE(firstWidth, std::string::npos);
    const std::string commentSection = file.substr(comments, dataEnd - comments);
    // 1048577 bytes before the line end, one more than 1 MB.
    const std::string longLine = std::string(1024 * 1024 + 1, 'x') + "\r\n";
    // The offsets follow from the texts searched for. "\r\n1, " has 5 characters, so the x lands
    // directly in front of the record's first value. "[Comment]" and its line end have 11, so the
    // overlong line becomes the first in that section. Taking 2 bytes off the end removes the last
    // CR LF.
    const std::pair<const char*, std::string> cases[] = {
        { "lf", Replaced(file, "\r\n", "\n") },
        { "cr", Replaced(file, "\r\n", "\r") },
        { "no-last-line-end", file.substr(0, file.size() - 2) },
        { "comments-first",
            Replaced(
                file.substr(0, comments) + file.substr(dataEnd), "[Header]", commentSection + "[Header]") },
        { "bad-width-number", file.substr(0, firstWidth + 5) + "x" + file.substr(firstWidth + 5) },
        { "comments-without-end",
            Replaced(file, commentSection, commentSection.substr(0, commentSection.size() - 8)) },
        { "long-comment-line", file.substr(0, comments + 11) + longLine + file.substr(comments + 11) },
        { "long-line-first", longLine + file },
        { "no-template", file.substr(0, file.find("@BEGIN_TEMPLATE@")) },
        { "no-data-block", file.substr(file.find("@BEGIN_TEMPLATE@")) },
        { "blanks-and-tabs", Replaced(Replaced(file, "\r\n[", "\r\n \t["), ", ", " ,  ") },
    };
    for (const auto& [name, bytes] : cases)
        ExpectGolden(std::string("changed-") + name + ".again", ReadAndSaveAgain(dir, bytes));
}

} // namespace
