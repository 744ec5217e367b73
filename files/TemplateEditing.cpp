/*
 * Holds the template being edited and runs the editor's commands on it. Commands that replace the
 * template first go through AskBeforeReplace, which may run Save; that leads to Apply for the
 * document's template and to WriteTo or SaveAs for a file. Templates from files are read into a
 * local object and taken over by Replace only after success, so a failed read changes nothing. The
 * modified and document flags are set by the commands, not by the helpers Replace and WriteTo.
 */
#include "files/TemplateEditing.h"

#include "files/FileHandle.h"
#include "platform/Prompts.h"
#include "platform/Sjis.h"
#include "platform/VersionBlock.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kJapanese = 17;

bool IsOrientation(int type)
{
    // These three types stand in for one another: TemplateListButtons counts them together and
    // keeps the last one.
    return type == ITEM_STRIKE_DIP || type == ITEM_DIPDIR_DIP || type == ITEM_STR_RIGHT;
}

// Paths here are native, as the file dialogs give them.
NativePath FilePath(const std::string& native)
{
    return NativePath(native);
}

// The language's standard template beside the program.
std::string StandardTemplatePath(int language)
{
    // Looked up from the program's own location, so the current directory does not matter. Every
    // language but Japanese gets the English file.
    const std::filesystem::path folder = std::filesystem::path(CurrentProgramPath()).parent_path();
    return (folder / (language == kJapanese ? "StandrdJ.tpl" : "StandrdE.tpl")).string();
}

std::string UpperAscii(std::string text)
{
    // Changes ASCII letters only, so the bytes of multibyte characters and the locale play no
    // part.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

TTemplateFileKind TemplateFileKindOf(const std::string& path)
{
    // Only the last extension counts: "a.tpl.atr" is an old attribute file. A name that is just
    // ".tpl" has no extension and gives None.
    const std::string extension = UpperAscii(std::filesystem::path(path).extension().string());
    if (extension == ".ATR")
        return TTemplateFileKind::OldAttribute;
    if (extension == ".TPL")
        return TTemplateFileKind::Template;
    if (extension == ".LMI")
        return TTemplateFileKind::DataFile;
    return TTemplateFileKind::None;
}

TTemplateListButtons TemplateListButtons(const TLumTemplate& tpl, int row)
{
    TTemplateListButtons b;
    const int n = tpl.GetItemCount();
    // Set before the row is looked at, so an item can be added to an empty template or without a
    // cursor row.
    b.add = n < kMaxTemplateItems;
    // Rows count from 1, like the item arrays indexed below.
    if (n <= 0 || row < 1 || row > n)
        return b;
    b.edit = true;
    b.up = row > 1;
    b.down = row < n;
    const int type = tpl.ItemTypes[row];
    // The depth item is told by its identifier, the orientation items by type. With one strike/dip
    // and one dip direction item the sum is 2 and either may go; the one left makes the sum 1 and
    // is kept.
    if (std::strcmp(tpl.Identifiers[row], REC_DEPTH) == 0)
        b.remove = false;
    else if (IsOrientation(type))
        b.remove = tpl.CountItemsOfType(ITEM_STRIKE_DIP) + tpl.CountItemsOfType(ITEM_DIPDIR_DIP)
                + tpl.CountItemsOfType(ITEM_STR_RIGHT)
            > 1;
    else
        b.remove = true;
    return b;
}

TTemplateEditing::TTemplateEditing(ITemplateDocument& document)
    : doc_(document)
{
}

std::string TTemplateEditing::Caption() const
{
    return Language() == kJapanese ? "属性ﾃﾝﾌﾟﾚｰﾄ編集" : "Edit Attribute Template";
}

void TTemplateEditing::Say(const char* text) const
{
    Prompts::Current().Message(Caption(), text, PromptButtons::Ok, PromptIcon::Information);
}

void TTemplateEditing::Replace(const TLumTemplate& source)
{
    // The path comes from the name inside the template, converted from Shift-JIS to the UTF-8 used
    // for native paths. An empty name leaves no path, and Save then asks for one. The flags are
    // left to the caller.
    tpl_.Assign(source);
    char name[kTemplateNameSize] = "";
    tpl_.GetName(name);
    path_ = Sjis::ToUtf8(name);
}

void TTemplateEditing::TakeDocumentTemplate()
{
    TLumTemplate current;
    // Without a document the edited template and its flags stay as they are.
    if (!doc_.HasDocument() || !doc_.GetTemplate(current))
        return;
    Replace(current);
    document_ = true;
    modified_ = false;
}

bool TTemplateEditing::AskBeforeReplace()
{
    if (!modified_)
        return true;
    const PromptAnswer answer = Prompts::Current().Message(Caption(),
        document_ ? "このテンプレートは更新されています。\n現在の解析データに適用しますか？"
                  : "このテンプレートは更新されています。\n保存しますか？",
        PromptButtons::YesNoCancel, PromptIcon::Information);
    // Yes counts as consent only if the save succeeds: a file dialog cancelled in SaveAs, or a
    // refused Apply, stops the calling command too.
    if (answer == PromptAnswer::Yes)
        return Save();
    return answer == PromptAnswer::No;
}

bool TTemplateEditing::New()
{
    if (!AskBeforeReplace())
        return false;
    tpl_.Reset();
    // With no path and no document, the next Save goes to SaveAs.
    path_.clear();
    modified_ = false;
    document_ = false;
    return true;
}

bool TTemplateEditing::Open()
{
    if (!AskBeforeReplace())
        return false;
    const bool jp = Language() == kJapanese;
    std::string path;
    if (!Prompts::Current().OpenFile(jp ? "属性ﾃﾝﾌﾟﾚｰﾄの読み込み" : "Open Attribute Template...",
            jp ? "属性ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙ(*.TPL) (*.TPL *.tpl);;計測ﾃﾞｰﾀﾌｧｲﾙ(*.LMI) (*.LMI *.lmi);;"
                 "旧形式属性ﾌｧｲﾙ(*.ATR) (*.ATR *.atr)"
               : "Attriute Template(*.TPL) (*.TPL *.tpl);;LUM Data File(*.LMI) (*.LMI *.lmi);;"
                 "Old Attriute(*.ATR) (*.ATR *.atr)",
            "", path))
        return false;
    // Read apart from the edited template, which is therefore still whole when the file cannot be
    // read.
    TLumTemplate read;
    int ok = 0;
    switch (TemplateFileKindOf(path)) {
    case TTemplateFileKind::OldAttribute:
        ok = file_.ImportAtrFile(FilePath(path), read, Language());
        break;
    case TTemplateFileKind::Template:
        ok = file_.LoadFromFile(FilePath(path), read);
        break;
    default:
        break;
    }
    if (ok == 0) {
        Say("テンプレートの読込みに失敗しました。");
        return false;
    }
    Replace(read);
    modified_ = false;
    document_ = false;
    return true;
}

bool TTemplateEditing::ReadStandard()
{
    if (!AskBeforeReplace())
        return false;
    TLumTemplate read;
    if (file_.LoadFromFile(FilePath(StandardTemplatePath(Language())), read) == 0) {
        Say("標準テンプレートの読込みに失敗しました。");
        return false;
    }
    Replace(read);
    // The document flag stays as it was: if the document's template was being edited, Save applies
    // the standard template to that document.
    modified_ = false;
    return true;
}

bool TTemplateEditing::WriteTo(const std::string& path)
{
    // Stays 0 for a path of any other kind, such as "a.txt", which then ends in the failure
    // message. Path and flags are updated by the callers, and only on success.
    int ok = 0;
    switch (TemplateFileKindOf(path)) {
    case TTemplateFileKind::OldAttribute:
        ok = file_.ExportAtrFile(FilePath(path), tpl_);
        break;
    case TTemplateFileKind::Template:
        ok = file_.SaveToFile(FilePath(path), tpl_);
        break;
    default:
        break;
    }
    if (ok == 0)
        Say("テンプレートの保存に失敗しました。");
    return ok != 0;
}

bool TTemplateEditing::Save()
{
    if (document_) {
        const bool jp = Language() == kJapanese;
        const PromptAnswer reset = Prompts::Current().Message("Save Template",
            jp ? "項目データをリセットしますか?" : "Will you reset item data?", PromptButtons::YesNo,
            PromptIcon::Question);
        // The answer only picks the mode; No still applies the template. Yes gives 1, so choices
        // are looked up by name, and No gives 0, which keeps their numbers.
        return Apply(reset == PromptAnswer::Yes ? 1 : 0);
    }
    if (!HasName())
        return SaveAs();
    if (!WriteTo(path_))
        return false;
    modified_ = false;
    return true;
}

bool TTemplateEditing::SaveAs()
{
    const bool jp = Language() == kJapanese;
    const std::string title = jp ? "属性ﾃﾝﾌﾟﾚｰﾄの保存" : "Save Attribute Template...";
    std::string path;
    if (!Prompts::Current().SaveFile(title,
            jp ? "属性ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙ(*.TPL) (*.TPL *.tpl);;旧形式属性ﾌｧｲﾙ(*.ATR) (*.ATR *.atr)"
               : "Attriute Template(*.TPL) (*.TPL *.tpl);;Old Attribute(*.ATR) (*.ATR *.atr)",
            "", path))
        return false;
    // A name typed without an extension takes the default one; the dialog
    // asked about the name as typed, so a file of the full name is asked about here.
    if (std::filesystem::path(path).extension().empty()) {
        // "site" becomes "site.TPL". "site.1" already has an extension and is not completed, so
        // WriteTo refuses it.
        path += ".TPL";
        // Taking an error code keeps exists from throwing. A path that cannot be examined counts
        // as absent, and the write itself then shows whether it works.
        std::error_code error;
        const std::string name = std::filesystem::path(path).filename().string();
        if (std::filesystem::exists(path, error)
            && Prompts::Current().Message(title,
                   jp ? name + " は既に存在します。\n上書きしますか?"
                      : name + " already exists.\nDo you want to replace it?",
                   PromptButtons::YesNo, PromptIcon::Warning)
                != PromptAnswer::Yes)
            return false;
    }
    if (!WriteTo(path))
        return false;
    // Done after the write, so a failed save keeps the earlier name and path. The template stores
    // the name in Shift-JIS while path_ keeps the native text; Replace converts the other way.
    tpl_.SetHeader(nullptr, Sjis::FromUtf8(path).c_str(), nullptr);
    path_ = path;
    modified_ = false;
    // The template now belongs to the file, so a later Save writes there instead of applying to
    // the document.
    document_ = false;
    return true;
}

bool TTemplateEditing::Apply(int mode)
{
    // A refusal leaves both flags alone, so the changes still count as unsaved and are asked about
    // again.
    if (!doc_.ApplyTemplate(tpl_, mode)) {
        Say("テンプレートの適用に失敗しました。");
        return false;
    }
    // From here on Save means applying to the document, even if the template came from a file.
    document_ = true;
    modified_ = false;
    return true;
}

bool TTemplateEditing::Exit()
{
    if (!AskBeforeReplace())
        return false;
    // After the answer No the changes are still in the template; clearing the flag stops the next
    // command from asking about them again.
    modified_ = false;
    return true;
}

void TTemplateEditing::SetTitle(const std::string& sjis)
{
    char title[kTemplateTitleSize] = "";
    int version = 0;
    tpl_.GetTitle(title, &version);
    // Typing the same title again does not mark the template as modified. The version is read
    // along with the title only to be handed back unchanged.
    if (sjis == title)
        return;
    tpl_.SetTitle(sjis.c_str(), version);
    modified_ = true;
}

void TTemplateEditing::ReplaceItem(
    int n, const char* identifier, const char* displayName, int type, const tagItemChoiceList* choices)
{
    // A row outside 1 to the item count is ignored and leaves the modified flag alone.
    if (n < 1 || n > tpl_.GetItemCount())
        return;
    tpl_.SetItem(n, identifier, displayName, type, choices);
    modified_ = true;
}

bool TTemplateEditing::AddItem(
    const char* identifier, const char* displayName, int type, const tagItemChoiceList* choices)
{
    const int before = tpl_.GetItemCount();
    tpl_.AddItem(identifier, displayName, type, choices);
    // The count tells whether the item was taken: if it has not changed, the item was refused and
    // nothing is marked as modified.
    if (tpl_.GetItemCount() == before)
        return false;
    modified_ = true;
    return true;
}

void TTemplateEditing::DeleteItem(int n)
{
    // Only the range is checked here. Whether the depth item or the last orientation item may go
    // is decided by TemplateListButtons, so callers must ask it first.
    if (n < 1 || n > tpl_.GetItemCount())
        return;
    tpl_.DeleteItem(n);
    modified_ = true;
}

void TTemplateEditing::SwapItems(int a, int b)
{
    // Swapping a row with itself changes nothing and must not set the modified flag, so it is
    // turned away with the rows out of range.
    if (a == b || a < 1 || b < 1 || a > tpl_.GetItemCount() || b > tpl_.GetItemCount())
        return;
    tpl_.SwapItems(a, b);
    modified_ = true;
}
