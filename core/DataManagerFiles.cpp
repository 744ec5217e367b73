// Reading and saving the whole document, templates and their application.
#include "core/DataManager.h"

#include "core/FileManager.h"
#include "files/FileHandle.h"
#include "files/ImageLinkInfo.h"
#include "files/LmiData.h"
#include "files/LumTemplateFile.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/CommonHelpers.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "model/LumImageHeader.h"
#include "model/LumTemplate.h"
#include "model/WidthManager.h"
#include "platform/Prompts.h"
#include "platform/VersionBlock.h"

#include <cstring>

namespace {
// Language value that selects the Japanese texts and the Japanese standard template; any other
// value gets the English ones.
constexpr int32_t kJapanese = 17;

// The save whose add-ons may register their blocks right now.
RLmiData* g_blockRegistration = nullptr;

// Opens add-on registration for one save and closes it when the block is left, also by an
// exception, so the pointer does not outlive the RLmiData it names. Scopes must not nest: leaving
// the inner one sets null instead of bringing back the outer save.
class BlockRegistrationScope {
public:
    explicit BlockRegistrationScope(RLmiData& lmi) { g_blockRegistration = &lmi; }
    ~BlockRegistrationScope() { g_blockRegistration = nullptr; }
    // A copy would close the registration when it is destroyed, while the first scope is still in
    // use.
    BlockRegistrationScope(const BlockRegistrationScope&) = delete;
    BlockRegistrationScope& operator=(const BlockRegistrationScope&) = delete;
};

// Compares the last three characters of the path, with the path's letters raised to upper case.
// The extension must therefore be given as three capitals: "a.lmi" matches "LMI", but nothing
// matches "lmi". A path of fewer than three characters never matches.
bool HasExtension(const NativePath& native, const char* extension)
{
    const std::string& path = native.Text();
    if (path.size() < 3)
        return false;
    for (std::size_t i = 0; i < 3; ++i) {
        char c = path[path.size() - 3 + i];
        // Only the ASCII letters are raised, without regard to the locale: 'm' is 109 and becomes
        // 77, 'M'.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        if (c != extension[i])
            return false;
    }
    return true;
}

std::string Pick(int32_t language, const std::string& english, const std::string& japanese)
{
    return language == kJapanese ? japanese : english;
}

}

// Add-ons get this as a plain function pointer, which cannot carry the save it belongs to; the
// save is found through g_blockRegistration. A call outside a BlockRegistrationScope, or with a
// null marker, is ignored.
void RegisterAddOnBlock(const char* beginMarker, const char* endMarker)
{
    if (g_blockRegistration == nullptr || beginMarker == nullptr || endMarker == nullptr)
        return;
    g_blockRegistration->RegisterBlockMarkers(beginMarker, endMarker);
}

// Clears width links that point at no width. Valid links run from 1 to the width count and 0 means
// no link: with 5 widths, 5 stays while 6 and -1 are cleared.
void TDataManager::RepairWidthLinks()
{
    const int32_t widthCount = widths_->GetCount();
    tagDiscontinuityFixed fixed {};
    for (int32_t n = 1; n <= discontinuities_->GetCount(); ++n) {
        if (discontinuities_->GetFixed(n, fixed) == 0)
            continue;
        if (fixed.widthLink < 0 || fixed.widthLink > widthCount)
            ClearWidthLink(n);
    }
}

// Takes oriented_ from the first link of kind 0 and looks at no later one. When that header cannot
// be read in full, or there is no such link, it returns false and oriented_ keeps the value it
// had.
bool TDataManager::ReadFirstLumHeaderFlag()
{
    for (int32_t i = 0; i < linkCount_; ++i) {
        if (links_[i].Kind != 0)
            continue;
        tagLumImageHeader header {};
        if (ReadLumImageHeader(LinkNativePath(links_[i]), &header) != 8)
            return false;
        oriented_ = header.oriented;
        return true;
    }
    return false;
}

// Joins title and name with one space. The information text does not follow the template by
// itself, so this has to be called after each change of template_, as ReadLmi, ApplyTemplate and
// OpenOldFormat do.
void TDataManager::UpdateTemplateText()
{
    char title[kTemplateTitleSize] {};
    char name[kTemplateNameSize] {};
    template_->GetTitle(title, nullptr);
    template_->GetName(name);
    information_->SetTemplateText((std::string(title) + " " + name).c_str());
}

// Chooses the reader by the extension: LMI is read here and every other file goes to
// OpenOldFormat. The result is Complete only when all sections were read and no warning came up.
TDocumentRead TDataManager::OpenDataFile(const NativePath& path, std::string& message)
{
    if (!HasExtension(path, "LMI"))
        return OpenOldFormat(path, message);

    // Stands until ReadLmi has the header and puts the file's own version here.
    fileVersion_ = 2;
    // Add-ons are told with code 3 and no file before the document is read; ReadLmi calls them
    // again with the open file.
    if (hooks_.addOns != nullptr && !hooks_.addOns->Empty())
        hooks_.addOns->FileRead(3, nullptr);
    std::string reason;
    std::string warnings;
    bool headerRead = false;
    const int32_t read = ReadLmi(path, reason, headerRead, warnings);
    // Needed after a failed read too: ReadLmi reads the discontinuities before the widths, so a
    // stop between them leaves links to widths that were not loaded.
    RepairWidthLinks();
    ReadFirstLumHeaderFlag();
    if (read != 0 && warnings.empty())
        return TDocumentRead::Complete;
    // Lines passed over leave the read incomplete, so saving over it asks.
    return ReadFailure(path, read != 0 ? warnings : reason, !headerRead, message);
}

// Words the message and picks the result together: nothing read gives Failed, a part gives
// Partial. The reason goes in as it is, so it should already be readable text.
TDocumentRead TDataManager::ReadFailure(
    const NativePath& path, const std::string& reason, bool nothing, std::string& message) const
{
    message = Pick(hooks_.language,
        nothing ? "The data file " + path.Text() + " could not be read:\n" + reason
                : "The data file " + path.Text() + " was read only in part:\n" + reason,
        nothing ? "データファイル" + path.Text() + "を読み込めませんでした:\n" + reason
                : "データファイル" + path.Text() + "は一部しか読み込めませんでした:\n" + reason);
    return nothing ? TDocumentRead::Failed : TDocumentRead::Partial;
}

// The bare read: it returns 1 or 0, drops the warnings and does not repair width links. Callers
// that need either go through OpenDataFile.
int32_t TDataManager::ReadDocument(const NativePath& path, std::string& message)
{
    bool headerRead = false;
    std::string warnings;
    return ReadLmi(path, message, headerRead, warnings);
}

// Reads section after section straight into the document's members. Until the header is read no
// member is touched; after that a failure leaves the sections read so far in place. headerRead
// lets the caller tell the two cases apart.
int32_t TDataManager::ReadLmi(
    const NativePath& path, std::string& message, bool& headerRead, std::string& warnings)
{
    RLmiData lmi;
    if (!lmi.ReadHeader(path)) {
        message = lmi.GetError();
        return 0;
    }
    headerRead = true;
    const tagLmiHeader& header = lmi.Header();
    fileVersion_ = header.Version;
    WidthDecimals = header.WidthDecimals;
    WidthStep = header.WidthStep;
    CalcMethodOfWidth = header.CalcMethodOfWidth;
    EnableAzimuth = header.AzimuthFlag;

    template_->Reset();
    // From here on ok is carried through each step, so the first section that fails stops all
    // later ones and its error becomes the message.
    bool ok = lmi.ReadTemplate(*template_);
    if (ok) {
        tagBoringInfo boring {};
        tagGeometryInfo geometry {};
        tagAnalysisInfo analysis {};
        ok = lmi.ReadInformation(boring, geometry, analysis);
        if (ok) {
            diameter_ = boring.Diameter;
            information_->SetBoringInfo(&boring);
            information_->SetGeometryInfo(geometry);
            information_->SetAnalysisInfo(analysis);
        }
    }
    if (ok) {
        int count = 0;
        ok = lmi.ReadImageList(count, links_.get());
        // The count comes from the file and is held within 0..kMaxLinks, because loops over links_
        // trust linkCount_. A failed image list leaves no links.
        linkCount_ = ok ? std::max(0, std::min(count, kMaxLinks)) : 0;
    }
    double top[2] {};
    double bottom[2] {};
    ok = ok && lmi.ReadDepthAdjust(top, bottom, depthAdjust_->PointList(), interpolation_, measurement_);
    ok = ok && lmi.ReadDirAdjust(directionAdjust_->PointList());
    // The template fixes the number and types of the user items, so it must be set before the
    // discontinuity records are read with them.
    ok = ok && discontinuities_->SetTemplate(*template_);
    ok = ok
        && lmi.ReadDiscontinuities(
            *discontinuities_->List(), discontinuities_->UserItemCount(), discontinuities_->UserItemTypes());
    ok = ok && lmi.ReadWidths(widths_->List());
    ok = ok && lmi.ReadComments(comments_->List());
    if (!ok)
        message = lmi.GetError();
    warnings = lmi.GetWarnings();

    // What was read is made whole either way: range, ends, template text.
    TakeRangeOfLumLinks();
    depthAdjust_->SetUniform(interpolation_ != 0);
    SpreadRange();
    // An empty range says nothing of the recorded depths: the file's stay.
    if (!RangeEmpty())
        information_->SetRange(top_, bottom_);
    depthAdjust_->MarkEnds();
    directionAdjust_->MarkEnds();
    UpdateTemplateText();

    // Add-ons see the file only when the document's own sections were all read. It is opened anew
    // for them and read with code 0, then code 1.
    if (ok && hooks_.addOns != nullptr && !hooks_.addOns->Empty()) {
        FileHandle file;
        if (lmi.OpenForRead(file)) {
            hooks_.addOns->FileRead(0, &file);
            hooks_.addOns->FileRead(1, &file);
            file.Close();
        }
    }
    return ok ? 1 : 0;
}

// Saves as LMI or, for any other extension, in the old format. False with an empty message means
// that the user cancelled; false with a text means that writing failed.
bool TDataManager::SaveDataFile(const NativePath& path, std::string& message)
{
    // Links come first, as the width values are then refreshed from links that are known to be in
    // range. Both formats write these values.
    RepairWidthLinks();
    discontinuities_->RefreshWidthValues();
    lastSaveLostData_ = false;
    if (HasExtension(path, "LMI"))
        return WriteDocument(path, message) == 1;
    const std::string losses = OldFormatLosses();
    // The user is asked only when something would be lost; a document the old format can hold is
    // written without a question.
    if (!losses.empty()) {
        const PromptAnswer answer = Prompts::Current().Message("LUMO Data Processing Program",
            Pick(hooks_.language,
                "The old data format (LMD) cannot keep everything of this document. Saving it as "
                    + path.Text() + " loses:\n" + losses
                    + "\nThe document stays as it is and can still be saved as LMI.",
                "旧形式(LMD)ではこのドキュメントの全てを保存できません。" + path.Text()
                    + "に保存すると次のものが失われます:\n" + losses
                    + "\nドキュメントはそのまま残り、LMIとして保存することもできます。"),
            PromptButtons::OkCancel, PromptIcon::Warning);
        if (answer != PromptAnswer::Ok) {
            message.clear();
            return false;
        }
    }
    // 2 writes recorded depths and 1 adjusted ones. Without depth adjust points, or without
    // dialogs, there is no question and the recorded depths are used.
    int32_t depthKind = 2;
    if (depthAdjust_->GetCount() > 0 && hooks_.dialogs != nullptr && !hooks_.dialogs->AskRecordDepth())
        depthKind = 1;
    std::string reason;
    if (!WriteOldFormat(path, depthKind, &reason)) {
        message = Pick(hooks_.language, "The data file " + path.Text() + " could not be written:\n" + reason,
            "データファイル" + path.Text() + "を書き込めませんでした:\n" + reason);
        return false;
    }
    // Set only after the file has been written, so a cancelled or failed save leaves the flag
    // false.
    lastSaveLostData_ = !losses.empty();
    return true;
}

// Writes the sections in file order and stops at the first failure; the reason stays in lmi for
// WriteDocument.
bool TDataManager::WriteSections(RLmiData& lmi, const NativePath& path)
{
    // Index 0 holds the recorded depth and index 1 the same depth adjusted.
    double top[2] = { top_, depthAdjust_->RecordedToAdjusted(top_) };
    double bottom[2] = { bottom_, depthAdjust_->RecordedToAdjusted(bottom_) };
    // A document of version 400 or 401 is saved as 401 and every other one as 405; one imported
    // from the old format, with 310, becomes 405.
    fileVersion_ = fileVersion_ == 400 || fileVersion_ == 401 ? 401 : 405;
    tagLmiHeader& header = lmi.Header();
    header.Version = fileVersion_;
    header.WidthDecimals = WidthDecimals;
    header.WidthStep = WidthStep;
    header.CalcMethodOfWidth = CalcMethodOfWidth;
    header.AzimuthFlag = EnableAzimuth;

    FileHandle* file = nullptr;
    if (!lmi.BeginSave(path, file) || file == nullptr)
        return false;
    tagBoringInfo boring {};
    tagGeometryInfo geometry {};
    tagAnalysisInfo analysis {};
    information_->GetBoringInfo(boring);
    information_->GetGeometryInfo(geometry);
    information_->GetAnalysisInfo(analysis);
    // A document without a template yet still saves its shape.
    if (discontinuities_->List() == nullptr && !discontinuities_->SetTemplate(*template_))
        return false;
    const bool written = lmi.WriteInformation(*file, boring, geometry, analysis)
        && lmi.WriteImageList(*file, linkCount_, links_.get())
        && lmi.WriteDepthAdjust(*file, top, bottom, depthAdjust_->PointList(), interpolation_, measurement_)
        && lmi.WriteDirAdjust(*file, directionAdjust_->PointList())
        && lmi.WriteDiscontinuities(*file, *discontinuities_->List(), discontinuities_->UserItemCount(),
            discontinuities_->UserItemTypes())
        && lmi.WriteWidths(*file, widths_->List()) && lmi.WriteComments(*file, comments_->List());
    if (!written)
        return false;
    const bool addOns = hooks_.addOns != nullptr && !hooks_.addOns->Empty();
    // The add-on part of code 1 belongs before the end marker; the template and the add-on part of
    // code 0 follow it.
    if (addOns)
        hooks_.addOns->FileWrite(1, file, 0);
    if (!lmi.WriteEndMarker(*file) || !lmi.WriteTemplate(*file, *template_))
        return false;
    if (addOns) {
        hooks_.addOns->FileWrite(0, file, 0);
        // The scope stays open just while the add-ons hand over their markers. This must come
        // before MergeForeignBlocks, so that the markers are registered in lmi when it runs.
        BlockRegistrationScope registration(lmi);
        hooks_.addOns->HandBlockRegistration(&RegisterAddOnBlock);
    }
    return lmi.MergeForeignBlocks(*file);
}

// Returns 1 or 0 and fills the message only on failure. The RLmiData lives for this one save.
int32_t TDataManager::WriteDocument(const NativePath& path, std::string& message)
{
    RLmiData lmi;
    if (WriteSections(lmi, path))
        return 1;
    const std::string reason = lmi.GetError();
    message = Pick(hooks_.language, "The data file " + path.Text() + " could not be saved:\n" + reason,
        "データファイル" + path.Text() + "を保存できませんでした:\n" + reason);
    return 0;
}

// The standard templates are looked for in the folder of the running program, not in the current
// folder.
bool TDataManager::LoadStandardTemplate(int32_t language, TLumTemplate& target) const
{
    const NativePath path = NativePath(CurrentProgramPath())
                                .Folder()
                                .Join(language == kJapanese ? "StandrdJ.tpl" : "StandrdE.tpl");
    TLumTemplateFile reader;
    return reader.LoadFromFile(path, target) != 0;
}

// ATR files are imported with the program's language; any other extension is read as a template
// file.
bool TDataManager::LoadTemplateFile(const NativePath& path, TLumTemplate& target) const
{
    TLumTemplateFile reader;
    if (HasExtension(path, "ATR"))
        return reader.ImportAtrFile(path, target, hooks_.language) != 0;
    return reader.LoadFromFile(path, target) != 0;
}

bool TDataManager::SaveTemplateFile(const NativePath& path) const
{
    TLumTemplateFile writer;
    return writer.SaveToFile(path, *template_) != 0;
}

// Replaces the template and carries the existing discontinuities over to it. The template is
// assigned first because the remapping works against the new one.
bool TDataManager::ApplyTemplate(const TLumTemplate& source, int32_t mode)
{
    template_->Assign(source);
    discontinuities_->RemapToTemplate(*template_, mode);
    // Mode -1 applies the template without a question, and the line styles stay as they are.
    if (mode != -1) {
        const PromptAnswer answer = Prompts::Current().Message("update template",
            Pick(hooks_.language, "All update line style?", "線の属性を全て更新しますか?"),
            PromptButtons::YesNo, PromptIcon::Question);
        if (answer == PromptAnswer::Yes)
            discontinuities_->RestyleAll();
    }
    UpdateTemplateText();
    return true;
}

// Does the same preparation as SaveDataFile, so that an export sees repaired links, fresh width
// values and the same choice of depth: 2 recorded, 1 adjusted.
bool TDataManager::PrepareExport(int32_t& depthKind)
{
    RepairWidthLinks();
    discontinuities_->RefreshWidthValues();
    depthKind = 2;
    if (depthAdjust_->GetCount() > 0 && hooks_.dialogs != nullptr && !hooks_.dialogs->AskRecordDepth())
        depthKind = 1;
    return true;
}
