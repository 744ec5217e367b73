/*
 * Runs the main window's file and help commands: starting, opening, closing and saving the
 * document, moving data in and out, and the recent-file list. The menu handlers are thin and lean
 * on a few working methods, which return early when the user cancels, an add-on refuses or the
 * manager fails. documentOpen_ and untitled_ are the shared state: a successful start or open sets
 * them, CloseCurrentDocument clears both, and SaveCurrentDocument reads untitled_ to choose
 * between a plain save and Save As. An open document has to be closed before another takes its
 * place in this window.
 */
#include "core/ui/Main.h"

#include "core/LogoLibrary.h"
#include "core/OrinManager.h"
#include "model/CommonHelpers.h"
#include "model/LumTemplate.h"
#include "model/MainCommandCodes.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cctype>

namespace {

const char* const kCaption = "LUMO Image Processing";

std::string FileTitle(const std::string& path)
{
    return std::string(kCaption) + " - (" + NativePath(path).FileName() + ")";
}

// Cuts at the last dot, but only when that dot is in the file name: "/data/well.LMD" gives
// "/data/well", while "/data.old/well" comes back whole because its dot lies before the last
// slash. Both slash kinds count as separators.
std::string WithoutExtension(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

} // namespace

int ImageWindowKindOfFile(const std::string& path)
{
    // Without this, size() - 4 would wrap round to a huge position and substr would throw.
    if (path.size() < 4)
        return 0;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ending == ".LUM")
        return 33;
    if (ending == ".HDR")
        return 34;
    // "scan.tif" ends in ".TIF" and gives 35; "scan.tiff" ends in "TIFF", without the dot, and
    // falls through to 0.
    if (ending == ".BMP" || ending == ".TIF")
        return 35;
    return 0;
}

QString TAppMain::CurrentCaption(const char* english, const char* japanese) const
{
    return QString::fromUtf8(IsJapanese(language_) ? japanese : english);
}

// Hands the language, the maximized state and the document path to the new process. An empty path
// stands for no document, as StartNewDocument passes it. Failure is reported here, so callers can
// ignore the result.
bool TAppMain::RunNewInstance(const std::string& documentPath)
{
    QStringList arguments;
    for (const std::string& a : FurtherInstanceArguments(language_, isMaximized(), documentPath))
        arguments << QString::fromStdString(a);
    // A missing startInstance counts as a failed start and leads to the same message.
    if (services_.startInstance
        && services_.startInstance(QCoreApplication::applicationFilePath(), arguments))
        return true;
    Prompts::Current().Message("Open File",
        CurrentCaption("The program could not be started in a new window.",
            "新しいウィンドウでプログラムを起動できませんでした")
            .toStdString(),
        PromptButtons::Ok, PromptIcon::Error);
    return false;
}

void TAppMain::FormShow()
{
    if (services_.showStartupLogo)
        services_.showStartupLogo(5000, language_);
    // A positive documentArgument_ opens documentPath_, -1 starts a new document, and other values
    // leave the window without one.
    if (documentArgument_ > 0 && manager_) {
        SetCaption(FileTitle(documentPath_));
        if (manager_->OpenDocument(NativePath(documentPath_))) {
            PrepareDocumentWindows();
            documentOpen_ = true;
            untitled_ = false;
        } else {
            // The caption was set before the attempt, so a failed open has to take the file name
            // out again.
            setWindowTitle(QString::fromLatin1(kCaption));
        }
    } else if (documentArgument_ == -1) {
        StartNewDocument();
    }
    UpdateRecentFileMenu();
}

void TAppMain::StartNewDocument()
{
    TOrinAddOnsSeam* addOns = services_.addOns;
    if (addOns && !addOns->Empty() && !addOns->CanStartDocument())
        return;
    if (documentOpen_) {
        const PromptAnswer answer = Prompts::Current().Message("Open File",
            CurrentCaption("Do you open Document at new window?", "新しいウィンドウを開きますか?")
                .toStdString(),
            PromptButtons::YesNoCancel, PromptIcon::Information);
        // Yes leaves this window's document untouched and starts another process; No replaces the
        // document here, provided it closes; any other answer stops.
        if (answer == PromptAnswer::Yes) {
            RunNewInstance(std::string());
            return;
        }
        if (answer != PromptAnswer::No || !CloseCurrentDocument())
            return;
    }
    // If this fails after the old document was closed, the flags are already false, so the window
    // is consistently without a document.
    if (!manager_ || !manager_->NewDocument())
        return;
    // The menu check mark holds the user's choice across documents, so it is passed on again once
    // the new document exists.
    if (Item("omLinkImageAndSheet")->isChecked())
        manager_->SetLinkImageAndSheet(true);
    PrepareDocumentWindows();
    documentOpen_ = true;
    // Makes the first save go through Save As, since the document has no file yet.
    untitled_ = true;
}

// An empty path means the user is to pick the file. The new-window question comes first and its
// answer is kept until a file is known; the open document is closed only after that, so cancelling
// the file dialog loses nothing.
void TAppMain::StartOpenDocument(const std::string& givenPath)
{
    // No is also the right value when no document is open: the file then opens in this window
    // without a question.
    PromptAnswer answer = PromptAnswer::No;
    if (documentOpen_) {
        answer = Prompts::Current().Message("Open File",
            CurrentCaption("Do you open Document at new window?", "新しいウィンドウを開きますか?")
                .toStdString(),
            PromptButtons::YesNoCancel, PromptIcon::Information);
        if (answer != PromptAnswer::Yes && answer != PromptAnswer::No)
            return;
    }
    TOrinAddOnsSeam* addOns = services_.addOns;
    if (addOns && !addOns->Empty() && !addOns->CanStartDocument())
        return;
    std::string path = givenPath;
    if (path.empty()) {
        // Stays empty without a manager; otherwise the manager may fill in the last used folder
        // for the dialog to start in.
        std::string folder;
        if (manager_)
            manager_->ReadLastDirectory(folder);
        const std::string title
            = CurrentCaption("Open LUMO Data File...", "LUMOﾃﾞｰﾀﾌｧｲﾙを開く").toStdString();
        const std::string filter = CurrentCaption("LUMO data file(*.LMI,*.LMD) (*.LMI *.LMD *.lmi *.lmd)",
            "LUMOﾃﾞｰﾀﾌｧｲﾙ(*.LMI,*.LMD) (*.LMI *.LMD *.lmi *.lmd)")
                                       .toStdString();
        if (!Prompts::Current().OpenFile(title, filter, folder, path))
            return;
    }
    if (documentOpen_) {
        // The new process gets the chosen path, and this window keeps its document, caption and
        // flags.
        if (answer == PromptAnswer::Yes) {
            RunNewInstance(path);
            return;
        }
        if (!CloseCurrentDocument())
            return;
    }
    if (!manager_)
        return;
    SetCaption(FileTitle(path));
    if (!manager_->OpenDocument(NativePath(path))) {
        // No document is open: the caption names none.
        setWindowTitle(QString::fromLatin1(kCaption));
        return;
    }
    if (Item("omLinkImageAndSheet")->isChecked())
        manager_->SetLinkImageAndSheet(true);
    PrepareDocumentWindows();
    documentOpen_ = true;
    untitled_ = false;
}

// Returns false when there is no manager, an add-on refuses or the manager does not close; flags,
// caption and menus are then left as they were, and callers must not go on to replace the
// document. The manager object itself survives; fmCloseDocClick is what replaces it.
bool TAppMain::CloseCurrentDocument()
{
    if (!manager_)
        return false;
    TOrinAddOnsSeam* addOns = services_.addOns;
    if (addOns && !addOns->Empty() && !addOns->CanStartClose())
        return false;
    if (!manager_->CloseDocument())
        return false;
    DisableDocumentMenus();
    DisableDocumentButtons();
    documentOpen_ = false;
    untitled_ = false;
    setWindowTitle(QString::fromLatin1(kCaption));
    return true;
}

bool TAppMain::SaveCurrentDocument()
{
    // Comes before the add-on check because SaveDocumentAs makes that check itself; the other
    // order would ask the add-ons twice.
    if (untitled_)
        return SaveDocumentAs();
    TOrinAddOnsSeam* addOns = services_.addOns;
    if (addOns && !addOns->Empty() && !addOns->CanStartSave())
        return false;
    // A plain save passes an empty path, while SaveDocumentAs passes the chosen one.
    if (!manager_ || !manager_->SaveDocument(NativePath()))
        return false;
    untitled_ = false;
    return true;
}

bool TAppMain::SaveDocumentAs()
{
    if (!manager_)
        return false;
    const std::string title
        = CurrentCaption("Save LUMO Data File As...", "LUMOﾃﾞｰﾀに名前をつけて保存").toStdString();
    const std::string filter
        = CurrentCaption("LUMO Data File(*.LMI) (*.LMI *.lmi);;Old LUM Data File(*.LMD) (*.LMD *.lmd)",
            "LUMOﾃﾞｰﾀﾌｧｲﾙ(*.LMI) (*.LMI *.lmi);;旧形式ﾃﾞｰﾀﾌｧｲﾙ(*.LMD) (*.LMD *.lmd)")
              .toStdString();
    // The dialog is offered the current name without its extension, for example "/data/well" for
    // "/data/well.LMD".
    const std::string initial = WithoutExtension(manager_->GetDocumentPath().Text());
    TOrinAddOnsSeam* addOns = services_.addOns;
    if (addOns && !addOns->Empty() && !addOns->CanStartSave())
        return false;
    std::string chosen;
    if (!Prompts::Current().SaveFile(title, filter, initial, chosen))
        return false;
    // "well" becomes "well.LMI"; "well.1" already has the suffix "1" and is kept as typed.
    if (QFileInfo(QString::fromStdString(chosen)).suffix().isEmpty())
        chosen += ".LMI";
    if (!manager_->SaveDocument(NativePath(chosen)))
        return false;
    // Caption and flag change only after the write succeeded, so a failed save leaves the document
    // under its former name.
    SetCaption(FileTitle(chosen));
    untitled_ = false;
    return true;
}

bool TAppMain::UpdateRecentFileMenu()
{
    if (!manager_)
        return false;
    std::string unused;
    // Entry 0 yields the number of entries; the paths themselves are numbered from 1, matching the
    // menu items.
    int count = manager_->ReadHistoryEntry(0, unused);
    const ItemPair& japaneseSeparator = items_.at("N4");
    if (count <= 0) {
        japaneseSeparator.japanese->setVisible(false);
        japaneseSeparator.english->setVisible(false);
        return false;
    }
    // The menus have five places, fmStackJ1 to fmStackJ5, so further entries are not shown.
    count = std::min(count, 5);
    japaneseSeparator.japanese->setVisible(true);
    japaneseSeparator.english->setVisible(true);
    for (int k = 1; k <= 5; ++k) {
        // Fresh for each place: beyond count it stays empty, which hides that item below and
        // clears an older path from its text.
        std::string text;
        if (k <= count)
            manager_->ReadHistoryEntry(k, text);
        const ItemPair& pair = items_.at(QStringLiteral("fmStackJ%1").arg(k));
        QString caption = QString::fromStdString(text);
        // Qt reads a single & in a menu text as a mnemonic mark, so those in the path are doubled
        // before the item's own is put in front. Place 2 with "/a/R&D.LMI" reads "&2 /a/R&&D.LMI".
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        caption = QStringLiteral("&%1 ").arg(k) + caption;
        for (QAction* a : { pair.japanese, pair.english }) {
            a->setText(caption);
            a->setVisible(!text.empty());
        }
    }
    return true;
}

// tag is the place in the list, 1 to 5, and also the history index. The path is copied out first,
// so the open works on its own string even if the history changes meanwhile.
void TAppMain::OnStackClick(int tag)
{
    if (!manager_)
        return;
    std::string path;
    manager_->ReadHistoryEntry(tag, path);
    if (CheckFileExists(NativePath(path)))
        StartOpenDocument(path);
    else
        Prompts::Current().Message("",
            IsJapanese(language_) ? path + "は存在しません" : "The file " + path + " does not exist.",
            PromptButtons::Ok, PromptIcon::None);
    UpdateRecentFileMenu();
}

void TAppMain::fmNewDocClick()
{
    StartNewDocument();
}

void TAppMain::fmOpenDocClick()
{
    // The empty path makes StartOpenDocument show the file dialog.
    StartOpenDocument(std::string());
    UpdateRecentFileMenu();
}

void TAppMain::fmOpenLUMClick()
{
    OpenImageFile();
}

void TAppMain::OpenImageFile()
{
    std::string path;
    // The tests run left to right, so the picker does not appear when there is no manager to open
    // the file.
    if (!manager_ || !services_.pickImageFile || !services_.pickImageFile(language_, path))
        return;
    // Kind 0 short-circuits: OpenFileWindow is not called and no message appears. The message is
    // for a known kind that failed to open.
    if (const int kind = ImageWindowKindOfFile(path);
        kind != 0 && !manager_->OpenFileWindow(kind, NativePath(path)))
        Prompts::Current().Message(language_ == 17 ? "エラー" : "Error",
            language_ == 17 ? "画像ファイルを開けませんでした。" : "The image file could not be opened.",
            PromptButtons::Ok, PromptIcon::Error);
}

void TAppMain::fmImgLinkClick()
{
    if (manager_)
        manager_->EditImageLinks();
}

void TAppMain::fmSensorDataClick()
{
    const bool jp = language_ == 17;
    std::string path;
    if (!manager_
        || !Prompts::Current().OpenFile(jp ? "ｾﾝｻﾃﾞｰﾀの読み込み" : "Read sensor data...",
            jp ? "ｾﾝｻﾃﾞｰﾀﾌｧｲﾙ (*.LMS *.lms);;全てのﾌｧｲﾙ (*)"
               : "Sensor data file (*.LMS *.lms);;All Files (*)",
            "", path))
        return;
    manager_->ImportSensorData(NativePath(path));
}

void TAppMain::fmiStr1Click()
{
    const bool jp = language_ == 17;
    std::string path;
    if (!manager_
        || !Prompts::Current().OpenFile(
            jp ? "Polnetファイルより属性の読み込み" : "import attribute from Polnet",
            jp ? "Polnetﾌｧｲﾙ(*.STR,*.DSD) (*.STR *.DSD *.str *.dsd);;全てのﾌｧｲﾙ (*)"
               : "Polnet file(*.STR,*.DSD) (*.STR *.DSD *.str *.dsd);;all files (*)",
            "", path))
        return;
    // Each SetBusy(true) needs its SetBusy(false) on the way out; a return added between the two
    // would leave the window busy.
    SetBusy(true);
    manager_->ImportPolnetData(NativePath(path));
    SetBusy(false);
}

void TAppMain::fmExportClick()
{
    const bool jp = language_ == 17;
    const std::string title = jp ? "ｴｸｽﾎﾟｰﾄ" : "export...";
    std::string path;
    if (!Prompts::Current().SaveFile(title,
            jp ? "STRﾌｧｲﾙ (*.STR) (*.STR *.str);;DSDﾌｧｲﾙ (*.DSD) (*.DSD *.dsd);;CSVﾌｧｲﾙ (*.CSV) (*.CSV "
                 "*.csv);;"
                 "HTMLﾌｧｲﾙ (*.HTM) (*.HTM *.htm);;全てのﾌｧｲﾙ (*)"
               : "STR file(*.STR) (*.STR *.str);;DSD file(*.DSD) (*.DSD *.dsd);;CSV file (*.CSV) (*.CSV "
                 "*.csv);;"
                 "HTML file (*.HTM) (*.HTM *.htm);;All Files (*)",
            "", path))
        return;
    // A name typed without an extension takes the default one; the dialog
    // asked about the name as typed, so a file of the full name is asked about here.
    if (QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) {
        path += ".STR";
        // The question names the file with the extension just added, "out.STR" for a typed "out",
        // without its folder. Any answer but Yes gives up the export.
        const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        if (CheckFileExists(NativePath(path))
            && Prompts::Current().Message(title,
                   jp ? name + " は既に存在します。\n上書きしますか?"
                      : name + " already exists.\nDo you want to replace it?",
                   PromptButtons::YesNo, PromptIcon::Warning)
                != PromptAnswer::Yes)
            return;
    }
    if (!manager_)
        return;
    SetBusy(true);
    // The path is all the manager receives; the filter picked in the dialog is not passed on.
    manager_->ExportData(NativePath(path));
    SetBusy(false);
}

void TAppMain::fmOpenAtrClick()
{
    const bool jp = language_ == 17;
    const std::string caption = "Open Template";
    std::string path;
    if (!manager_
        || !Prompts::Current().OpenFile(jp ? "属性ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙを開く" : "Open Attribute Template...",
            jp ? "属性ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙ (*.TPL *.tpl);;旧形式属性ﾌｧｲﾙ (*.ATR *.atr)"
               : "Attribute Template (*.TPL *.tpl);;Old Attribute File (*.ATR *.atr)",
            "", path))
        return;
    if (Prompts::Current().Message(caption,
            jp ? "テンプレートをドキュメントに関連付けますか?" : "Will you use this Templete in Document?",
            PromptButtons::YesNo, PromptIcon::Information)
        != PromptAnswer::Yes)
        return;
    // The file is read into a local template, and ApplyTemplate is reached only after a successful
    // load.
    TLumTemplate loaded;
    if (!manager_->LoadTemplateFile(NativePath(path), loaded))
        return;
    const PromptAnswer reset = Prompts::Current().Message(caption,
        jp ? "項目データをリセットしますか?" : "Will you reset item data?", PromptButtons::YesNo,
        PromptIcon::Question);
    // This second question does not cancel: any answer but Yes still applies the template, with 0
    // for the reset.
    manager_->ApplyTemplate(loaded, reset == PromptAnswer::Yes ? 1 : 0);
}

void TAppMain::fmEditAtrClick()
{
    if (services_.editTemplate)
        services_.editTemplate();
}

void TAppMain::fmiKivClick()
{
    if (manager_)
        manager_->ImportKivSideData();
}

void TAppMain::KU1Click()
{
    if (manager_)
        manager_->SetInformation(1, nullptr);
}

// Goes further than CloseCurrentDocument: it also deletes the child windows and builds a new
// manager. The order matters: the document closes first, since that can be refused, then the
// windows go while the old manager still exists, then the manager itself.
void TAppMain::fmCloseDocClick()
{
    if (!CloseCurrentDocument())
        return;
    QApplication::processEvents();
    // A copy of the list, because deleting a subwindow takes it out of the area's own list. It is
    // in creation order, so the backward walk deletes the newest window first.
    const auto windows = mdiArea_->subWindowList();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        delete *it;
    // Clears the shared current-manager pointer before the object is destroyed, so that it is not
    // left pointing at freed memory.
    TOrinManager::SetCurrent(nullptr);
    manager_.reset();
    // Events run here while manager_ is null, which is why handlers and the rotation timer test it
    // before use.
    QApplication::processEvents();
    MakeManager();
    // The new manager knows nothing of the settings given to the old one, so language and length
    // unit are set again.
    manager_->SetLanguage(language_, lengthUnit_);
    UpdateRecentFileMenu();
}

void TAppMain::fmSaveDocClick()
{
    SaveCurrentDocument();
    UpdateRecentFileMenu();
}

void TAppMain::fmSaveAsDocClick()
{
    SaveDocumentAs();
    UpdateRecentFileMenu();
}

void TAppMain::hmContentsClick()
{
    const std::string path
        = HelpDocumentPath(QCoreApplication::applicationFilePath().toStdString(), language_);
    // The manual is looked for before the desktop is asked to open it, so a missing file gives a
    // message in the program's language.
    if (!CheckFileExists(NativePath(path))) {
        const bool jp = IsJapanese(language_);
        Prompts::Current().Message(jp ? "ヘルプ" : "Help",
            jp ? "マニュアルがインストールされていません。" : "The manual is not installed.",
            PromptButtons::Ok, PromptIcon::Information);
        return;
    }
    if (services_.openDocument)
        services_.openDocument(QString::fromStdString(path));
}

void TAppMain::hmAboutClick()
{
    if (services_.showAbout)
        services_.showAbout(language_);
}
