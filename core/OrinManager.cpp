/*
 * Takes one document at a time through new, open, save and close, and keeps the main window and
 * the add-ons in step with it. New, open, close and a language change all pass through
 * ResetDocument, which drops the old data and window controls; new and open then build fresh ones
 * before reading links and the first header. The main window is reached through one registered
 * message number, and its answer can decide whether a close goes on. The modified flag decides
 * whether closing asks about saving, and the width settings live both in the options and in the
 * document, so several methods reconcile the two.
 */
#include "core/OrinManager.h"

#include "core/DataManager.h"
#include "core/DocumentSeams.h"
#include "core/History.h"
#include "model/CommonHelpers.h"
#include "model/MainCommandCodes.h"
#include "model/ValueText.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <cctype>

namespace {

// Holds the number in use before a manager is constructed; the constructor replaces it with the
// registered one.
unsigned gOrinMessage = 0x3325;
TOrinManager* gManager = nullptr;

// Returns a reference to one of its arguments. Strings built in the call die at the end of that
// statement, so callers must copy the result or use it at once. A language other than Japanese
// gets the English text.
const std::string& Pick(int language, const std::string& english, const std::string& japanese)
{
    return language == kLanguageJapanese ? japanese : english;
}

void Say(const std::string& caption, const std::string& text, PromptIcon icon = PromptIcon::None)
{
    Prompts::Current().Message(caption, text, PromptButtons::Ok, icon);
}

bool IsLmiPath(const std::string& path)
{
    // For a shorter path the unsigned subtraction below would wrap round and substr would throw.
    if (path.size() < 3)
        return false;
    std::string tail = path.substr(path.size() - 3);
    // The unsigned char parameter matters: toupper is undefined for negative values, which bytes
    // of non-ASCII paths can be where char is signed. A tail of "lmi" becomes "LMI" and matches.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
    return tail == "LMI";
}

const std::string kFileWarning = "File Operation Warning";

} // namespace

unsigned OrinMessageNumber()
{
    return gOrinMessage;
}

TOrinManager* TOrinManager::Current()
{
    return gManager;
}
void TOrinManager::SetCurrent(TOrinManager* manager)
{
    gManager = manager;
}

TOrinManager::TOrinManager(
    TMainWindowSeam& mainWindow, TDocumentDataFactory& dataFactory, TDocumentWindowFactory& windowFactory)
    : main_(mainWindow)
    , dataFactory_(dataFactory)
    , windowFactory_(windowFactory)
    , fonts_(windowFactory.CreateFonts())
    , options_(ReadOrinOptions())
{
    const unsigned number = RegisterWindowMessage("WM_ORIN_MESSAGES");
    // Zero counts as failed registration and falls back to the starting value, so the number is
    // never zero.
    gOrinMessage = number != 0 ? number : 0x3325;
}

// Without a font object the caller's font is left as it was.
void TOrinManager::AssignFormFont(QFont& font) const
{
    if (fonts_)
        fonts_->AssignFormFont(font);
}

void TOrinManager::AssignGridFont(QFont& font) const
{
    if (fonts_)
        fonts_->AssignGridFont(font);
}

TOrinManager::~TOrinManager()
{
    // The add-ons must not reach a deleted manager.
    if (addOns_)
        addOns_->BindManager(nullptr);
}

// Waits for the main window's handler and hands back its result. AskToSaveChanges depends on this
// to learn whether a save succeeded.
intptr_t TOrinManager::Tell(int code, int value)
{
    return SendMessage(&main_, gOrinMessage, code, value);
}

void TOrinManager::AttachAddOns(TOrinAddOnsSeam* addOns)
{
    // The outgoing set is unbound before its pointer is lost. Attaching the same set again skips
    // this and just binds it anew; passing null only detaches.
    if (addOns_ && addOns_ != addOns)
        addOns_->BindManager(nullptr);
    addOns_ = addOns;
    if (addOns_)
        addOns_->BindManager(this);
}

// Discards the document without asking, so unsaved changes must be settled first, as CloseDocument
// does. Afterwards data_ is null, which other methods test to see whether there is a document.
// Language, length unit and options survive.
bool TOrinManager::ResetDocument()
{
    colorDialogShown_ = false;
    ClearWindowState();
    data_.reset();
    dataWindows_.reset();
    lumWindows_.reset();
    kivWindows_.reset();
    bitmapWindows_.reset();
    // Only the flag changes here; the main window is not told, so callers send mccModified
    // themselves where needed.
    modified_ = false;
    partlyReadPath_ = NativePath();
    if (addOns_ && !addOns_->Empty())
        addOns_->LoadAll(*this);
    return true;
}

// Zero for either argument keeps the present value: SetLanguage(0, 2) changes only the unit. The
// current document is dropped in every case.
bool TOrinManager::SetLanguage(int language, int lengthUnit)
{
    ResetDocument();
    colorDialogShown_ = false;
    if (language != 0)
        language_ = language;
    if (lengthUnit != 0)
        lengthUnit_ = lengthUnit;
    SetLengthUnit(lengthUnit_);
    return true;
}

void TOrinManager::SetModified()
{
    // Only the first change after a reset or save sends the message. As the flag is set before
    // Tell, a nested call made while the message is handled returns here.
    if (modified_)
        return;
    modified_ = true;
    Tell(mccModified, 1);
}

// Like the other two requests, this only passes the command to the main window; true does not mean
// the command succeeded.
bool TOrinManager::RequestNewDocument()
{
    Tell(mccNewDocument, 0);
    return true;
}

bool TOrinManager::RequestOpenDocument()
{
    Tell(mccOpenDocument, 0);
    return true;
}

bool TOrinManager::RequestCloseDocument()
{
    Tell(mccCloseDocument, 0);
    return true;
}

void TOrinManager::CreateDocumentObjects()
{
    data_ = dataFactory_.CreateDocumentData();
    dataWindows_ = windowFactory_.CreateDataWindowControl();
    lumWindows_ = windowFactory_.CreateLumControl();
    kivWindows_ = windowFactory_.CreateKivControl();
    bitmapWindows_ = windowFactory_.CreateBitmapControl();
}

void TOrinManager::SetDocumentCaption()
{
    // With the base text "Base" and the path "Untitled" the caption reads "Base - (Untitled)".
    main_.SetCaption(captionBase_ + " - (" + documentPath_.Text() + ")");
}

// A history failure is reported but does not fail the open or save that called this.
void TOrinManager::RecordInHistory(const std::string& path)
{
    std::string error;
    if (!AddToHistory(path, error))
        Say(kFileWarning, error, PromptIcon::Error);
}

// Repeats the read until it succeeds or the user gives up, so a disk can be changed between tries.
// Needs data_ and a valid link number from LoadLinks.
bool TOrinManager::ReadFirstHeader(int link, bool newDocument)
{
    const std::string path = data_->LinkText(link);
    const std::string missing = newDocument
        ? Pick(language_, "File " + path + " does not exist.\nPlease check file path.",
            "ファイル" + path + "がありません\nファイルのパスを確認してください")
        : Pick(language_, "File " + path + " does not exist.\nPlease insert valid disk.",
            "ファイル" + path + "がありません\n適切なディスクを挿入してください");
    // A file that is there but cannot be read is no missing disk.
    const std::string unreadable
        = Pick(language_, "File " + path + " cannot be read as a LUM image.\nPlease check the file.",
            "ファイル" + path + "をLUM画像として読み込めません\nファイルを確認してください");
    while (!data_->ReadHeader(link)) {
        // Checked again on each failed try, so the text can change from missing to unreadable once
        // the file turns up.
        const std::string& text = CheckFileExists(data_->LinkPath(link)) ? unreadable : missing;
        if (Prompts::Current().Message(kFileWarning, text, PromptButtons::RetryCancel, PromptIcon::Warning)
            != PromptAnswer::Retry)
            return false;
    }
    return true;
}

// Returns true only if the link editor is accepted, the template loads and there is at least one
// link. Giving up on the first header does not change the result; it only skips the windows that
// need the header.
bool TOrinManager::NewDocument()
{
    ResetDocument();
    Tell(mccModified, 0);
    colorDialogShown_ = false;
    CreateDocumentObjects();
    documentPath_ = NativePath("Untitled");
    bool result = false;
    if (data_->RunLinkEditor()) {
        if (addOns_ && !addOns_->Empty()) {
            addOns_->BeforeDocument();
            if (!addOns_->CanNewDocument())
                return false;
        }
        result = data_->LoadStandardTemplate(language_);
        if (!result)
            Say("", Pick(language_, "Failed to load Template.", "ﾃﾝﾌﾟﾚｰﾄの読み込みに失敗しました"));
        main_.SetBusy(true);
        documentOpen_ = true;
        SetDocumentCaption();
        // Gives the number of the first link; anything below 1 means there is none to show.
        const int first = data_->LoadLinks(true);
        if (first < 1) {
            Say("", Pick(language_, "No LUM file selected.", "LUMﾌｧｲﾙが設定されていません"));
            result = false;
        } else {
            if (ReadFirstHeader(first, true)) {
                data_->TakeHeaderTexts(true);
                lumWindows_->OpenWindow(0, data_->LinkPath(first), data_->TopDepth());
                if (data_->HeaderLacksDirection())
                    Say(Pick(language_, "Caution!", "注意!"),
                        Pick(language_, "You must check direction adjust, first",
                            "方位傾斜補正値を確認してください"),
                        PromptIcon::Warning);
                data_->TakeHeaderDirectionForNew();
                dataWindows_->OpenDataWindow(dwAnalysisInfo, documentPath_.Text());
            }
            dataWindows_->OpenDataWindow(dwDirectionSheet, documentPath_.Text());
        }
    }
    // Comes after the template is loaded, so the user's options win over width settings it may
    // bring. Also runs when the link editor was cancelled.
    data_->SetWidthSettings(options_.WidthDecimals, options_.WidthStep, options_.CalcMethodOfWidth);
    data_->SetAzimuthEnabled(1);
    main_.SetBusy(false);
    return result;
}

bool TOrinManager::OpenDocument(const NativePath& given)
{
    // Absolute first: the links below the document's folder are read and
    // written with "%LMIDIR%" against it.
    const NativePath path = AbsoluteNativePath(given);
    ResetDocument();
    if (addOns_ && !addOns_->Empty()) {
        addOns_->BeforeDocument();
        if (!addOns_->CanOpenDocument(path.Text()))
            return false;
    }
    Tell(mccModified, 0);
    RecordInHistory(path.Text());
    main_.SetBusy(true);
    colorDialogShown_ = false;
    CreateDocumentObjects();
    documentPath_ = path;

    bool result = true;
    const bool lmi = IsLmiPath(path.Text());
    if (!lmi) {
        // The busy state is lifted while the user works in the link editor and set again for the
        // reading that follows.
        main_.SetBusy(false);
        result = data_->RunLinkEditor();
        main_.SetBusy(true);
        data_->SetWidthSettings(options_.WidthDecimals, options_.WidthStep, options_.CalcMethodOfWidth);
        data_->SetAzimuthEnabled(1);
    }
    std::string message;
    switch (data_->OpenDataFile(path, language_, message)) {
    case TDocumentRead::Complete:
        break;
    case TDocumentRead::Partial:
        // Remembered so that SaveDocument asks before overwriting a file whose contents are only
        // partly in memory. The result stays true and the document opens.
        partlyReadPath_ = path;
        Say(kFileWarning, message, PromptIcon::Warning);
        break;
    case TDocumentRead::Failed:
        Say(kFileWarning, message, PromptIcon::Error);
        result = false;
        break;
    }

    if (result) {
        SetDocumentCaption();
        documentOpen_ = true;
        modified_ = false;
        const int first = data_->LoadLinks(!lmi);
        // The image window needs a readable header, but the information window opens even if the
        // user gave up on the header.
        if (first >= 1) {
            if (ReadFirstHeader(first, false)) {
                data_->TakeHeaderTexts(false);
                data_->TakeHeaderDirectionIfNone();
                const int window = lumWindows_->OpenWindow(0, data_->LinkPath(first), data_->TopDepth());
                int red = 0, green = 0, blue = 0;
                data_->HeaderColorOffsets(red, green, blue);
                lumWindows_->StoreColorOffsets(window, red, green, blue);
            }
            dataWindows_->OpenDataWindow(dwAnalysisInfo, path.Text());
        }
        const int version = data_->GetFileVersion();
        // The file version decides which document settings become the program's options: 403 takes
        // over the decimals only, 404 the decimals and the method, 402 neither. The step is not
        // taken from the file.
        if (version >= 2) {
            if (addOns_ && !addOns_->Empty())
                addOns_->NotifyEvent(4);
            int decimals = 0, step = 0, method = 0;
            data_->GetWidthSettings(decimals, step, method);
            if (version >= 403)
                options_.WidthDecimals = decimals;
            if (version >= 404)
                options_.CalcMethodOfWidth = method;
        }
    }
    int decimals = 0, step = 0, method = 0;
    data_->GetWidthSettings(decimals, step, method);
    // The document keeps its decimals and method, but the step comes from the options: a document
    // with 2, 5, 1 and an option step of 10 ends with 2, 10, 1. This runs after a failed read too.
    data_->SetWidthSettings(decimals, options_.WidthStep, method);
    main_.SetBusy(false);
    return result;
}

bool TOrinManager::SaveDocument(const NativePath& path)
{
    if (!data_)
        return false;
    // An empty path means saving under the current one. Making it absolute lets it be compared
    // with the path stored by OpenDocument, which is absolute as well.
    const NativePath target = AbsoluteNativePath(path.Empty() ? documentPath_ : path);
    if (!partlyReadPath_.Empty() && target == partlyReadPath_) {
        const std::string text = Pick(language_,
            "The file " + target.Text() + " was not read completely.\nOverwrite it with this document?",
            "ファイル" + target.Text() + "は完全には読み込まれていません\nこのドキュメントで上書きしますか?");
        if (Prompts::Current().Message(kFileWarning, text, PromptButtons::YesNo, PromptIcon::Warning)
            != PromptAnswer::Yes)
            return false;
    }
    main_.SetBusy(true);
    // Must precede the write, so that what the window commits is part of the saved data.
    if (dataWindows_)
        dataWindows_->CommitInformationWindow();
    std::string message;
    if (!data_->SaveDataFile(target, language_, message)) {
        main_.SetBusy(false);
        // No message when the user chose not to save.
        if (!message.empty())
            Say(kFileWarning, message, PromptIcon::Error);
        return false;
    }
    // Changed only after a successful write; a failed save leaves the document under its old path.
    documentPath_ = target;
    // The partly read file has now been replaced, so the question is no longer needed. Saving
    // under another name keeps the guard on the original.
    if (target == partlyReadPath_)
        partlyReadPath_ = NativePath();
    if (addOns_ && !addOns_->Empty() && !addOns_->DocumentSaved(target.Text())) {
        main_.SetBusy(false);
        return false;
    }
    // A file that could not keep the whole document leaves it modified, so
    // Close still offers to save it.
    const TDataManager* store = data_->DataStore();
    const bool lost = store != nullptr && store->LastSaveLostData();
    modified_ = lost;
    RecordInHistory(target.Text());
    Tell(mccModified, lost ? 1 : 0);
    main_.SetBusy(false);
    return true;
}

// Unchanged, Saved and Discarded let the close go on; Stop covers both Cancel and a failed save.
TOrinManager::TSaveAnswer TOrinManager::AskToSaveChanges()
{
    if (!modified_)
        return TSaveAnswer::Unchanged;
    const PromptAnswer answer = Prompts::Current().Message("Document close",
        Pick(language_, "Document is changed. Do you save?", "ﾄﾞｷｭﾒﾝﾄが変更されています。 保存しますか?"),
        PromptButtons::YesNoCancel, PromptIcon::Information);
    if (answer == PromptAnswer::Yes) {
        // The save goes through the main window rather than straight to SaveDocument; an answer of
        // 0 means nothing was saved, and the close must stop.
        if (Tell(mccSaveDocument, 0) == 0)
            return TSaveAnswer::Stop;
        Tell(mccModified, 0);
        return TSaveAnswer::Saved;
    }
    return answer == PromptAnswer::No ? TSaveAnswer::Discarded : TSaveAnswer::Stop;
}

bool TOrinManager::CloseDocument()
{
    const TSaveAnswer saved = AskToSaveChanges();
    if (saved == TSaveAnswer::Stop)
        return false;
    const bool answeredNo = saved == TSaveAnswer::Discarded;
    if (colorDialogShown_)
        windowFactory_.HideColorAdjustDialog();
    if (addOns_ && !addOns_->Empty() && !addOns_->CanCloseDocument())
        return false;
    // Sent only after the add-ons have agreed, so a refused close leaves the document marked as
    // changed.
    if (answeredNo)
        Tell(mccModified, 0);
    documentOpen_ = false;
    // The add-ons are told while the data and windows still exist; ResetDocument releases them
    // further down.
    if (addOns_ && !addOns_->Empty())
        addOns_->DocumentClosing();
    windowFactory_.ReleasePaiDiagram();
    ResetDocument();
    return true;
}

// The options take effect and are written first, whether or not a document is open. A failed write
// is reported, but the new options stay in force.
void TOrinManager::ApplyOptions(const tagOrinOptions& options)
{
    options_ = options;
    std::string error;
    if (!WriteOrinOptions(options_, error))
        Say(kFileWarning, error, PromptIcon::Error);
    if (!data_)
        return;
    int decimals = 0, step = 0, method = 0;
    data_->GetWidthSettings(decimals, step, method);
    // Kept so that the document is marked modified only if a value really differs at the end.
    const int oldDecimals = decimals, oldStep = step, oldMethod = method;
    const PromptAnswer answer = Prompts::Current().Message("Change option",
        Pick(language_, "Will you change current document option?",
            "現在編集中のドキュメントの設定も変更しますか?"),
        PromptButtons::YesNo, PromptIcon::Information);
    if (answer == PromptAnswer::Yes) {
        decimals = options_.WidthDecimals;
        method = options_.CalcMethodOfWidth;
        data_->SetWidthSettings(decimals, step, method);
        Say("",
            Pick(language_, "If you update current data. Click [Update All Data].",
                "計測中のデータに反映するには[全データの更新]をしてください"));
        if (dataWindows_)
            dataWindows_->RefreshInformationOptions();
    }
    // The step follows the options whatever the answer. With a document at 1, 5, 0 and options of
    // 2, 10, 1, No gives 1, 10, 0 and Yes gives 2, 10, 1.
    step = options_.WidthStep;
    data_->SetWidthSettings(decimals, step, method);
    if (decimals != oldDecimals || step != oldStep || method != oldMethod)
        SetModified();
}

void TOrinManager::GetDocumentOptions(tagOrinOptions& options)
{
    options = options_;
    // The document's own width values replace the program's; the remaining fields still come from
    // options_.
    if (data_)
        data_->GetWidthSettings(options.WidthDecimals, options.WidthStep, options.CalcMethodOfWidth);
}

// Unlike ApplyOptions, this asks nothing, does not write the options out and does not mark the
// document modified.
void TOrinManager::SetDocumentOptions(const tagOrinOptions& options)
{
    if (data_)
        data_->SetWidthSettings(options.WidthDecimals, options.WidthStep, options.CalcMethodOfWidth);
    options_ = options;
}

int TOrinManager::GetAzimuthEnabled()
{
    // Without a document the answer is 1, the same value NewDocument sets.
    return data_ ? data_->GetAzimuthEnabled() : 1;
}

int TOrinManager::SetAzimuthEnabled(int flag)
{
    if (data_)
        data_->SetAzimuthEnabled(flag);
    return flag;
}

bool TOrinManager::ReadLastDirectory(std::string& folder) const
{
    // The leading :: picks the free function; without it the method would call itself endlessly.
    // ReadHistoryEntry needs it for the same reason.
    return ::ReadLastDirectory(folder);
}

int TOrinManager::ReadHistoryEntry(int number, std::string& text) const
{
    return ::ReadHistoryEntry(number, text);
}
