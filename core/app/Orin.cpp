/*
 * Starts the program: it builds the long-lived objects as locals of main, ties them together with
 * pointers and lambdas, runs the event loop and shows an exception that gets this far. The
 * services are filled in before the main window is made, so their lambdas capture `window` and
 * `templateEditor` by reference and read them at the call. The window factory's hooks are set
 * afterwards, since they need the finished window. Locals are destroyed in reverse, so the order
 * of the declarations is the lifetime rule: what stands before the main window outlives it, what
 * stands after goes first.
 */
#include "core/DataExchange.h"
#include "core/DocumentDataSide.h"
#include "core/LogoLibrary.h"
#include "core/OrinManager.h"
#include "core/QadAddOn.h"
#include "core/ui/ImageDialogs.h"
#include "core/ui/ImageLinkEditor.h"
#include "core/ui/ImageWindowFrame.h"
#include "core/ui/LumTraceManagerLink.h"
#include "core/ui/LumWindowWiring.h"
#include "core/ui/Main.h"
#include "core/ui/QadAddOnMenus.h"
#include "core/ui/TemplateDialogs.h"
#include "files/ui/EditItem.h"
#include "files/ui/EditTmpl.h"
#include "images/ui/ColorAdjustDlg.h"
#include "images/ui/ImgLink.h"
#include "images/ui/ImgWnBMP.h"
#include "images/ui/ImgWnKIV.h"
#include "images/ui/ImgWnLUM.h"
#include "images/ui/LumWnDispOption.h"
#include "platform/Prompts.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/ProgramPrinter.h"
#include "platform/ui/QtPrompts.h"
#include "sheets/ui/PrinterTarget.h"
#include "sheets/ui/PrnShtDlg.h"
#include "sheets/ui/ProgramWindowFactory.h"
#include "sheets/ui/ShowStr.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include <exception>
#include <optional>

// Returns the result of the event loop; after an exception caught here the message is shown and
// the result is 0.
int main(int argc, char** argv)
{
    // Must come before any widget and before QCoreApplication::arguments(), both of which need the
    // application object.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LUMO Data Processing Program"));
    InstallFontSubstitutions();

    // Taken from Qt rather than from argv, so each argument arrives as UTF-8.
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments())
        args.push_back(a.toStdString());

    // Declared outside the try block, so that the catch handler can still show a message after the
    // objects inside have been unwound.
    QtPrompts prompts;
    Prompts::Install(&prompts);
    try {
        // The add-ons listed in the registry; loaded by the first document
        // reset, unloaded after the main window has gone.
        TAddOnUi addOnUi;
        // The add-ons and their user interface refer to each other: the constructor takes one
        // direction, AttachHost adds the other.
        TOrinAddOns addOns(addOnUi);
        addOnUi.AttachHost(&addOns);
        addOns.LoadAddOnList();
        TDataSideHooks hooks;
        hooks.addOns = &addOns;

        // The image link dialog lives as long as the program; its browser
        // starts in the program's folder.
        TSystemVolumeSource volumeSource;
        TImageLinkDlg linkDialog(
            volumeSource, NativePath(QCoreApplication::applicationDirPath().toStdString()));
        TImageLinkDialogEditor linkEditor(linkDialog);
        TCurrentImageWindows imageWindows;
        TDataDialogs dataDialogs;
        hooks.dialogs = &dataDialogs;
        TDocumentDataSideFactory dataFactory(hooks, &linkEditor, &imageWindows);
        TProgramWindowFactory windowFactory;
        TDataExchange exchange;

        // Null until the main window is constructed; a service called during that construction
        // runs with a null parent.
        TAppMain* window = nullptr;
        TAppMainServices services;
        services.dataFactory = &dataFactory;
        services.windowFactory = &windowFactory;
        services.exchange = &exchange;
        services.addOns = &addOns;
        const std::string program = QCoreApplication::applicationFilePath().toStdString();
        services.showStartupLogo
            = [&](int ms, int language) { ShowStartupLogo(ms, language, program, nullptr, window); };
        services.showAbout = [&](int language) { ShowAboutDialog(program, language, nullptr, window); };
        // The new process is detached and keeps running when this one ends. The parameter
        // `program` hides the path of the same name above.
        services.startInstance = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
        // fromLocalFile keeps a drive letter or a character such as # from being read as a part of
        // a URL.
        services.openDocument
            = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
        services.displayOptions = [&](tagOrinOptions& options, int language) {
            return EditDisplayOptionDefaults(options, language, window);
        };
        // The manager is looked up at each call instead of being captured, so the dialog works on
        // the one that is current then.
        services.sheetPrintDialog = [&](int language, TSheetPrintRequest& request) {
            return RunSheetPrintDialog(TOrinManager::Current(), language, window, request);
        };
        services.setupPrinter = [&] { TProgramPrinter::Instance().RunSetupDialog(window); };
        services.pickImageFile
            = [&](int language, std::string& path) { return linkEditor.PickImageFile(language, path); };
        // Made once the main window (and its document manager) exists.
        TEditTemplateDlg* templateEditor = nullptr;
        services.editTemplate = [&] {
            if (templateEditor)
                templateEditor->exec();
        };

        // Made on first use, owned by the main window.
        TColorAdjustDlg* colorDialog = nullptr;
        // Before the main window, whose Lum windows use it until they go.
        TLumTraceManagerLink traceLink;
        // Outlives the main window, whose document reset releases the diagram.
        std::optional<TPoleDiagramWindow> poleDiagram;
        // The services are handed over in the constructor, so they have to be complete by here.
        TAppMain main(args, QDir::currentPath().toStdString(), services);
        window = &main;
        dataDialogs.SetOwner(&main);
        // The template dialogs live as long as the main window; their host
        // reaches whichever document manager is current.
        TTemplateDialogHost templateHost;
        TEditAtrItemDlg itemDialog(templateHost);
        TEditTemplateDlg editor(templateHost, itemDialog);
        templateEditor = &editor;
        TMdiImageFrame& frame = main.ImageFrame();
        frame.SetLumCreator([&] {
            return CreateDocumentLumWindow(&main.WindowHost(), &windowFactory.AsDocument(), &traceLink);
        });
        frame.SetKivCreator([&](bool) { return CreateKivImageWindow(&main.WindowHost(), nullptr); });
        frame.SetBitmapCreator([&] { return CreateBitmapImageWindow(&main.WindowHost(), nullptr); });
        // The creators are set by now; a frame without a creator answers a request for a window
        // with null.
        windowFactory.AttachFrame(&frame);
        windowFactory.AttachArea(main.MdiArea());
        AttachImageDialogs(windowFactory, &main);
        // The optional separates lifetime from construction: it can only be filled once the MDI
        // area exists, yet it is destroyed after the main window because it was declared before
        // it.
        poleDiagram.emplace(*main.MdiArea());
        windowFactory.showPaiDiagram = [&] { return poleDiagram->Show(); };
        windowFactory.releasePaiDiagram = [&] { poleDiagram->Release(); };
        windowFactory.redrawPoleDiagram = [&] { poleDiagram->Redraw(); };
        // The return type is spelled out because the branches return nullptr and a unique_ptr,
        // from which no common type could be deduced.
        windowFactory.createSheetPrinter = [&](int sheetType) -> std::unique_ptr<TSheetPrintSeam> {
            TOrinManager* manager = TOrinManager::Current();
            if (!manager)
                return nullptr;
            return CreateProgramSheetPrinter(sheetType, *manager, window);
        };

        // The first call makes the dialog, in the language of that moment, and later calls reuse
        // it. Its tag holds the number of the window being adjusted, or -1 while it is closed or
        // hidden.
        windowFactory.showColorAdjust = [&](int red, int green, int blue, int windowNumber) {
            if (!colorDialog) {
                colorDialog = new TColorAdjustDlg(main.Language(), &main);
                colorDialog->OnApply = [](int r, int g, int b) {
                    if (TOrinManager* manager = TOrinManager::Current())
                        manager->SetColorOffsets(r, g, b);
                };
                colorDialog->OnSave = [] {
                    if (TOrinManager* manager = TOrinManager::Current())
                        manager->SaveColorOffsets();
                };
                colorDialog->OnClosed = [&] {
                    colorDialog->SetTag(-1);
                    if (TOrinManager* manager = TOrinManager::Current())
                        manager->ColorAdjustClosed();
                };
            }
            // Set on each call, so a dialog that is already open switches to the offsets of
            // another window.
            colorDialog->SetColorOffsets(red, green, blue);
            colorDialog->SetTag(windowNumber);
            colorDialog->show();
        };
        windowFactory.hideColorAdjust = [&] {
            if (colorDialog) {
                colorDialog->SetTag(-1);
                colorDialog->hide();
            }
        };
        prompts.SetParent(&main);
        main.show();
        const int result = app.exec();
        // `prompts` outlives the main window, so it must let go of this parent before the window
        // is destroyed.
        prompts.SetParent(nullptr);
        Prompts::Install(nullptr);
        return result;
    } catch (const std::exception& e) {
        // Unwinding has already destroyed the main window, so the parent is cleared before the
        // message is shown; the message itself goes through the installed prompts and therefore
        // precedes their removal.
        prompts.SetParent(nullptr);
        Prompts::Current().Message(
            "LUMO Data Processing Program", e.what(), PromptButtons::Ok, PromptIcon::Error);
        Prompts::Install(nullptr);
        return 0;
    }
}
