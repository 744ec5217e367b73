/*
 * Carries the boring, geometry and analysis records between memory and their three text sections.
 * Each reader hands ReadSectionOn a lambda that looks at the key in field 0 and stores the values
 * that follow; an unknown key is passed over, and a key that is absent leaves its member as the
 * caller had it. The text members of the boring record go through one table, which both directions
 * share. WriteInformation is the counterpart of ReadInformation and puts out the three sections in
 * a fixed order. The image link is expanded on reading and shortened on writing, both against
 * target_.
 */
#include "files/LmiData.h"

#include "files/DataLine.h"
#include "files/LmiText.h"
#include "model/DataRecords.h"
#include "model/ValueText.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Says where one text member lies within its record, so that a single loop can read or write all
// of them. The size is that of the whole character array and bounds the copy.
struct TextKey {
    const char* key;
    std::size_t offset;
    std::size_t size;
};

// The key in the file is the member's own name, made by #field. Renaming a member therefore
// changes the file format, and older files would lose that value on reading.
#define ORIN_TEXT_KEY(record, field)                                                                         \
    {                                                                                                        \
#field, offsetof(record, field), sizeof(record::field)                                               \
    }

// The lines are written in the order of this table, while reading takes them in any order. Machine
// is not listed because its line is written after the numbers.
const TextKey kBoringTexts[] = {
    ORIN_TEXT_KEY(tagBoringInfo, Title),
    ORIN_TEXT_KEY(tagBoringInfo, Subtitle),
    ORIN_TEXT_KEY(tagBoringInfo, Boring),
    ORIN_TEXT_KEY(tagBoringInfo, Index),
    ORIN_TEXT_KEY(tagBoringInfo, Operator),
    ORIN_TEXT_KEY(tagBoringInfo, Client),
    ORIN_TEXT_KEY(tagBoringInfo, Agent),
    ORIN_TEXT_KEY(tagBoringInfo, Coreman),
    ORIN_TEXT_KEY(tagBoringInfo, Boreman),
    ORIN_TEXT_KEY(tagBoringInfo, Datefrom),
    ORIN_TEXT_KEY(tagBoringInfo, Dateto),
};

#undef ORIN_TEXT_KEY

// Keyed("Loctype", "2") gives "Loctype, 2"; an empty value still leaves the key and its separator.
std::string Keyed(const char* key, const std::string& value)
{
    return std::string(key) + ", " + value;
}

// The offset counts bytes, hence the step through char*. The entry must have been built for the
// type that record points to, since nothing here checks it.
char* FieldAt(void* record, const TextKey& text)
{
    return static_cast<char*>(record) + text.offset;
}

const char* FieldAt(const void* record, const TextKey& text)
{
    return static_cast<const char*>(record) + text.offset;
}

// Macro, rooted ("\data\a.LUM", or "/data/a.LUM" as older files hold), drive
// and network forms; a bare name has no place to read back.
bool IsStoredPathForm(const std::string& value)
{
    // The test for empty comes first because front() needs a character, and the size test guards
    // value[1]. "C:\a.LUM" passes by its colon, "a.LUM" does not pass.
    return !value.empty()
        && (value.front() == '%' || value.front() == '/' || value.front() == '\\'
            || (value.size() > 1 && value[1] == ':'));
}

} // namespace

// The three readers share one handle: the one ReadHeader left open, or else one opened here that
// lasts until the return. The first section that fails ends the read, and records filled before it
// keep their new values.
bool RLmiData::ReadInformation(tagBoringInfo& boring, tagGeometryInfo& geometry, tagAnalysisInfo& analysis)
{
    FileHandle own;
    if (!reading_.IsOpen() && !OpenForRead(own))
        return false;
    FileHandle& handle = reading_.IsOpen() ? reading_ : own;
    return ReadBoring(handle, boring) && ReadGeometry(handle, geometry) && ReadAnalysis(handle, analysis);
}

bool RLmiData::ReadBoring(FileHandle& handle, tagBoringInfo& boring)
{
    return ReadSectionOn(handle, "[Boring]", [&](TDataLine& line) {
        const std::string key = line.GetField(0);
        // The table is tried before the numeric keys. The return leaves only the lambda, so the
        // section goes on with its next line.
        for (const TextKey& text : kBoringTexts) {
            if (key == text.key) {
                CopyTextToBuffer(FieldAt(&boring, text), text.size, line.GetRest(1));
                return;
            }
        }
        if (key == "Length")
            boring.Length = line.GetReal(1);
        else if (key == "Diameter")
            boring.Diameter = line.GetReal(1);
        else if (key == "St_dir")
            boring.St_dir = line.GetReal(1);
        else if (key == "St_inc")
            boring.St_inc = line.GetReal(1);
        else if (key == "Slope")
            boring.Slope = line.GetReal(1);
        else if (key == "Machine")
            CopyTextToBuffer(boring.Machine, sizeof boring.Machine, line.GetRest(1));
    });
}

bool RLmiData::ReadGeometry(FileHandle& handle, tagGeometryInfo& geometry)
{
    return ReadSectionOn(handle, "[Geometry]", [&](TDataLine& line) {
        const std::string key = line.GetField(0);
        if (key == "Locality") {
            CopyTextToBuffer(geometry.Locality, sizeof geometry.Locality, line.GetRest(1));
        } else if (key == "Latitude") {
            // The whole latitude is one field with dots inside it: "N.35.41.07" fills the three
            // elements with 35, 41 and 7.
            ParseLatitudeText(
                line.GetField(1), geometry.Latitude[0], geometry.Latitude[1], geometry.Latitude[2]);
        } else if (key == "Longitude") {
            ParseLongitudeText(
                line.GetField(1), geometry.Longitude[0], geometry.Longitude[1], geometry.Longitude[2]);
        } else if (key == "Height") {
            geometry.Height = line.GetReal(1);
        } else if (key == "Loctype") {
            geometry.Loctype = Int32Field(line, 1);
        } else if (key == "Loc_x") {
            geometry.Loc_x = line.GetReal(1);
        } else if (key == "Loc_y") {
            geometry.Loc_y = line.GetReal(1);
        } else if (key == "Loc_z") {
            geometry.Loc_z = line.GetReal(1);
        } else if (key == "Loc_img") {
            // A value without a recognised path form yields an empty path, so Loc_img is cleared
            // instead of keeping a name that leads nowhere. The other forms are expanded relative
            // to the data file in target_.
            const std::string value = line.GetRest(1);
            const DocumentPath image = IsStoredPathForm(value)
                ? ExpandMacroPath(target_, DocumentPath(value), volumes_)
                : DocumentPath();
            CopyTextToBuffer(geometry.Loc_img, sizeof geometry.Loc_img, image.Bytes());
        }
    });
}

bool RLmiData::ReadAnalysis(FileHandle& handle, tagAnalysisInfo& analysis)
{
    return ReadSectionOn(handle, "[LumAnalysis]", [&](TDataLine& line) {
        const std::string key = line.GetField(0);
        if (key == "Vnindex") {
            CopyTextToBuffer(analysis.Vnindex, sizeof analysis.Vnindex, line.GetRest(1));
        } else if (key == "Lumoman") {
            CopyTextToBuffer(analysis.Lumoman, sizeof analysis.Lumoman, line.GetRest(1));
        } else if (key == "Record") {
            // This key has two values on its line, top first and then bottom, as WriteInformation
            // puts them.
            analysis.RecordTop = line.GetReal(1);
            analysis.RecordBottom = line.GetReal(2);
        }
    });
}

bool RLmiData::WriteInformation(FileHandle& handle, const tagBoringInfo& boring,
    const tagGeometryInfo& geometry, const tagAnalysisInfo& analysis)
{
    // All lines are gathered before the first is written, so the order of the push_back calls is
    // the order in the file.
    std::vector<std::string> lines = { "[Boring]" };
    for (const TextKey& text : kBoringTexts)
        lines.push_back(Keyed(text.key, LineText(FieldAt(&boring, text), text.size)));
    lines.push_back(Keyed("Length", DecimalToString(boring.Length, 3)));
    lines.push_back(Keyed("Diameter", DecimalToString(boring.Diameter, 3)));
    lines.push_back(Keyed("St_dir", DecimalToString(boring.St_dir, 3)));
    lines.push_back(Keyed("St_inc", DecimalToString(boring.St_inc, 3)));
    lines.push_back(Keyed("Slope", DecimalToString(boring.Slope, 3)));
    lines.push_back(Keyed("Machine", LineText(boring.Machine, sizeof boring.Machine)));
    // "End" is the line at which the reader of a section stops, so it has to come before the next
    // title.
    lines.insert(lines.end(), { "End", ";", "[Geometry]" });

    lines.push_back(Keyed("Locality", LineText(geometry.Locality, sizeof geometry.Locality)));
    lines.push_back(Keyed(
        "Latitude", FormatLatitudeText(geometry.Latitude[0], geometry.Latitude[1], geometry.Latitude[2])));
    lines.push_back(Keyed("Longitude",
        FormatLongitudeText(geometry.Longitude[0], geometry.Longitude[1], geometry.Longitude[2])));
    lines.push_back(Keyed("Height", ExactDecimalText(geometry.Height, 3)));
    lines.push_back(Keyed("Loctype", std::to_string(geometry.Loctype)));
    lines.push_back(Keyed("Loc_x", ExactDecimalText(geometry.Loc_x, 3)));
    lines.push_back(Keyed("Loc_y", ExactDecimalText(geometry.Loc_y, 3)));
    lines.push_back(Keyed("Loc_z", ExactDecimalText(geometry.Loc_z, 3)));
    // This undoes the expansion in ReadGeometry and so needs the same target_ and volumes_. The
    // stored text must have a form that IsStoredPathForm accepts, or the link reads back empty.
    const DocumentPath image(LineText(geometry.Loc_img, sizeof geometry.Loc_img));
    lines.push_back(Keyed("Loc_img", MakeMacroPath(target_, image, volumes_).Bytes()));
    lines.insert(lines.end(), { "End", ";", "[LumAnalysis]" });

    lines.push_back(Keyed("Vnindex", LineText(analysis.Vnindex, sizeof analysis.Vnindex)));
    lines.push_back(Keyed("Lumoman", LineText(analysis.Lumoman, sizeof analysis.Lumoman)));
    // Joined by hand because Keyed takes a single value.
    lines.push_back("Record, " + DecimalToString(analysis.RecordTop, 3) + ", "
        + DecimalToString(analysis.RecordBottom, 3));
    lines.insert(lines.end(), { "End", ";" });
    // A failure part way leaves the earlier lines in the output, so the save cannot go on after a
    // false answer.
    for (const std::string& text : lines) {
        if (!WriteTextLine(handle, text))
            return WriteFailed(handle);
    }
    return true;
}
