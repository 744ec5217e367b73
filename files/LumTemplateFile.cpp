#include "files/LumTemplateFile.h"

#include "files/DataLine.h"
#include "files/FileHandle.h"
#include "files/LmiText.h"
#include "model/LumTemplate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// A lower version reads as this one, so it is also written as this one: a
// template that was never read from a file saves as it will read back.
constexpr int kLowestTemplateVersion = 400;

const char kBegin[] = "@BEGIN_TEMPLATE@";
const char kEnd[] = "@END_TEMPLATE@";

constexpr int kColorValues[8]
    = { 0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFFFFFF };

// Names and identifiers are cut to 31 characters as the block is read.
constexpr std::size_t kItemTextRead = 32;

bool Skipped(const TDataLine& line)
{
    const std::string& text = line.GetText();
    return text.empty() || text.front() == ';';
}

class BlockReader {
public:
    BlockReader(FileHandle& handle, TLumTemplate& tpl)
        : handle_(handle)
        , tpl_(tpl)
    {
    }

    void ReadHeader()
    {
        std::string title;
        int version = 0;
        while (line_.Read(handle_) && line_.GetText() != "End") {
            if (Skipped(line_))
                continue;
            const std::string key = line_.GetField(0);
            if (key == "Title")
                title = line_.GetRest(1);
            else if (key == "Version")
                version = static_cast<int>(line_.GetInt(1));
            else if (key == "MeasureDepth")
                tpl_.SetMeasureDepth(static_cast<int>(line_.GetInt(1)));
            else if (key == "DepthAdjust")
                tpl_.SetDepthAdjust(static_cast<int>(line_.GetInt(1)));
        }
        tpl_.SetTitle(title.c_str(), std::max(version, kLowestTemplateVersion));
    }

    void ReadColumns()
    {
        while (line_.Read(handle_) && line_.GetText() != kEnd) {
            if (!Skipped(line_) && line_.GetField(0) == "[COLUMN]")
                ReadColumn();
        }
    }

    std::int64_t LineOffset() const { return line_.LineOffset(); }

private:
    void ReadColumn()
    {
        char name[kItemTextRead] = "";
        char tag[kItemTextRead] = "";
        int type = 0;
        auto choices = std::make_unique<tagItemChoiceList>();
        std::memset(choices.get(), 0, sizeof(tagItemChoiceList));
        while (line_.Read(handle_) && line_.GetText() != "End") {
            if (Skipped(line_))
                continue;
            const std::string key = line_.GetField(0);
            if (key == "Name") {
                CopyTextToBuffer(name, sizeof name, line_.GetRest(1));
            } else if (key == "Tag") {
                CopyTextToBuffer(tag, sizeof tag, line_.GetRest(1));
            } else if (key == "Type") {
                type = static_cast<int>(line_.GetInt(1));
            } else if (key == "Item" && choices->Count < kMaxItemChoices) {
                tagItemChoice& choice = choices->Choices[choices->Count + 1];
                line_.CopyField(choice.Name, sizeof choice.Name, 1);
                line_.CopyField(choice.ShortName, sizeof choice.ShortName, 2);
                choice.Property = static_cast<int32_t>(line_.GetInt(3));
                choice.LineType = static_cast<int32_t>(line_.GetInt(4));
                choice.LineWidth = static_cast<int32_t>(line_.GetInt(5));
                choice.Color = ColorValueOf(static_cast<int>(line_.GetInt(6)));
                ++choices->Count;
            }
        }
        tpl_.AddItem(tag, name, type, choices.get());
    }

    FileHandle& handle_;
    TLumTemplate& tpl_;
    TDataLine line_;
};

} // namespace

int ColorCodeOf(int colorValue)
{
    for (int code = 0; code < 8; ++code) {
        if (kColorValues[code] == colorValue)
            return code;
    }
    return 0;
}

int ColorValueOf(int colorCode)
{
    return colorCode >= 1 && colorCode <= 7 ? kColorValues[colorCode] : 0;
}

int TLumTemplateFile::LoadFromFile(const NativePath& fileName, TLumTemplate& tpl)
{
    FileHandle handle = FileHandle::OpenRead(fileName);
    if (!handle.IsOpen()) {
        error_ = "Cannot open " + fileName.Text() + ": " + std::strerror(handle.Error());
        return 0;
    }
    const int result = ReadFromHandle(handle, tpl);
    if (result == 0)
        error_ = fileName.Text() + ": " + error_;
    return result;
}

int TLumTemplateFile::ReadFromHandle(FileHandle& handle, TLumTemplate& tpl)
{
    return ReadBlock(handle, tpl, true);
}

int TLumTemplateFile::ReadBlockFrom(FileHandle& handle, TLumTemplate& tpl)
{
    return ReadBlock(handle, tpl, false);
}

int TLumTemplateFile::ReadBlock(FileHandle& handle, TLumTemplate& tpl, bool fromStart)
{
    error_.clear();
    SetBlockMarkers(kBegin, kEnd);
    BlockReader reader(handle, tpl);
    bool found = false;
    try {
        found = fromStart ? FindSection(handle, "[HEADER]") : FindLineInBlock(handle, "[HEADER]");
        if (!found) {
            error_ = "no template block with a [HEADER] section";
            return 0;
        }
        reader.ReadHeader();
        reader.ReadColumns();
    } catch (const TDataFormatError& e) {
        const std::int64_t where = found ? reader.LineOffset() : handle.Position();
        error_ = "line " + std::to_string(LineNumberAt(handle, where)) + ": " + e.what();
        return 0;
    }
    return 1;
}

int TLumTemplateFile::WriteToHandle(FileHandle& handle, const TLumTemplate& tpl)
{
    auto put = [&handle](const std::string& text) { return WriteTextLine(handle, text); };
    auto keyed
        = [&put](const char* key, const std::string& value) { return put(std::string(key) + ", " + value); };
    const int count = tpl.ItemCount < 0     ? 0
        : tpl.ItemCount > kMaxTemplateItems ? kMaxTemplateItems
                                            : tpl.ItemCount;
    bool ok = put(kBegin) && put("[HEADER]") && keyed("Title", LineText(tpl.Title, sizeof tpl.Title))
        && keyed("Version", std::to_string(std::max(tpl.Version, kLowestTemplateVersion)))
        && keyed("Column", std::to_string(count)) && keyed("MeasureDepth", std::to_string(tpl.MeasureDepth))
        && keyed("DepthAdjust", std::to_string(tpl.DepthAdjust)) && put("End");
    for (int n = 1; ok && n <= count; ++n) {
        ok = put("[COLUMN]") && keyed("Name", LineText(tpl.DisplayNames[n], sizeof tpl.DisplayNames[n]))
            && keyed("Tag", LineText(tpl.Identifiers[n], sizeof tpl.Identifiers[n]))
            && keyed("Type", std::to_string(tpl.ItemTypes[n]));
        const tagItemChoiceList* choices = tpl.ChoiceLists[n];
        const int choiceCount = choices ? std::min<int>(choices->Count, kMaxItemChoices) : 0;
        if (ok && choiceCount > 0)
            ok = keyed("Num", std::to_string(choiceCount));
        for (int k = 1; ok && k <= choiceCount; ++k) {
            const tagItemChoice& c = choices->Choices[k];
            ok = keyed("Item",
                LineText(c.Name, sizeof c.Name) + "," + LineText(c.ShortName, sizeof c.ShortName) + ","
                    + std::to_string(c.Property) + "," + std::to_string(c.LineType) + ","
                    + std::to_string(c.LineWidth) + "," + std::to_string(ColorCodeOf(c.Color)));
        }
        ok = ok && put("End");
    }
    ok = ok && put(kEnd);
    error_ = ok ? std::string() : std::string("cannot write the template: ") + std::strerror(handle.Error());
    return ok ? 1 : 0;
}

int TLumTemplateFile::SaveToFile(const NativePath& fileName, const TLumTemplate& tpl)
{
    error_.clear();
    std::string reason;
    const bool written
        = WriteReplacing(
              fileName, [this, &tpl](FileHandle& handle) { return WriteToHandle(handle, tpl) != 0; }, reason)
        == TReplaceResult::Written;
    if (!written)
        error_ = error_.empty() ? reason : fileName.Text() + ": " + error_;
    return written ? 1 : 0;
}
