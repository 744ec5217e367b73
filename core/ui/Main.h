#pragma once

#include "core/CommandLine.h"
#include "core/DocumentSeams.h"
#include "core/OrinOptions.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolButton;
class QWidget;
class TOrinManager;
class TMdiImageFrame;
class TManagerWindowHost;
class TImageWindowHost;

// What the main window reaches outside itself. The program passes the real
// ones; tests pass fakes. Everything here outlives the window.
struct TAppMainServices {
    TDocumentDataFactory* dataFactory = nullptr;
    TDocumentWindowFactory* windowFactory = nullptr;
    TOrinAddOnsSeam* addOns = nullptr;
    // Start-up logo (display time, language) and about box (language).
    std::function<void(int, int)> showStartupLogo;
    std::function<void(int)> showAbout;
    // Starts a further instance; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> startInstance;
    // Opens a document through the desktop (the help PDF).
    std::function<void(const QString& path)> openDocument;
    // The image side's display settings dialog on a copy of the options
    // (language given); true on OK. Absent, the options dialog offers none.
    std::function<bool(tagOrinOptions& options, int language)> displayOptions;
    // The sheet print dialog (language given); true on OK with what to print.
    std::function<bool(int language, TSheetPrintRequest& request)> sheetPrintDialog;
    // The printer set-up dialog of the program's printer.
    std::function<void()> setupPrinter;
    // The template editor, shown modally. Absent, File > Template > Edit is off.
    std::function<void()> editTemplate;
    // The image link dialog in its pick mode (language given); true with the
    // chosen file's native path. Absent, File > Image > Open is off.
    std::function<bool(int language, std::string& path)> pickImageFile;
    // The exchange files, handed to every document manager.
    TDataExchangeSeam* exchange = nullptr;
};

// The image window kind (33 Lum, 34 KIV, 35 bitmap) for an image file, by
// its last four characters in any case; 0 for any other file.
int ImageWindowKindOfFile(const std::string& path);

// The program's MDI main window. Owns the document manager (made in the
// constructor, made again by Close, deleted when the window closes), both
// main menus (one installed by language, the other kept hidden) and the
// tool panel. Menu items are QActions named as the items; the Japanese item
// and its English twin share a handler.
class TAppMain : public QMainWindow, public TMainWindowSeam {
    Q_OBJECT
public:
    // args: the command line, args[0] the program; callerDirectory resolves
    // relative document paths.
    TAppMain(const std::vector<std::string>& args, const std::string& callerDirectory,
        TAppMainServices services, QWidget* parent = nullptr);
    ~TAppMain() override;

    intptr_t WndProc(unsigned message, uintptr_t wParam, intptr_t lParam) override;
    void SetCaption(const std::string& caption) override;
    void SetBusy(bool busy) override;
    int MdiChildCount() override;
    TChildFormSeam* ActiveMdiChild() override;

    // Where the image windows are made; the program gives it their creators.
    TMdiImageFrame& ImageFrame() const { return *imageFrame_; }
    // What the KIV and bitmap windows ask of the document.
    TImageWindowHost& WindowHost() const;

    int OnManagerCommand(int code, int value);

    // Show handling: logo, the command-line document, recent files.
    void FormShow();

    TOrinManager* Manager() const { return manager_.get(); }
    int Language() const { return language_; }
    bool DocumentShown() const { return documentOpen_; }
    bool Untitled() const { return untitled_; }
    QMdiArea* MdiArea() const { return mdiArea_; }
    // The item of the installed menu for a Japanese item name.
    QAction* Item(const QString& japaneseName) const;
    QToolButton* Button(const QString& name) const;

    void StartNewDocument();
    void StartOpenDocument(const std::string& path);
    bool CloseCurrentDocument();
    // True when the document was written.
    bool SaveCurrentDocument();
    bool SaveDocumentAs();
    bool UpdateRecentFileMenu();
    // Lets the user pick one image file and opens it in the window of its kind.
    void OpenImageFile();

    void InitCommandStates();
    void DisableDocumentMenus();
    void DisableDocumentButtons();
    void DisableImageButtons();
    void EnableDocumentMenus();
    void EnableDocumentButtons();
    void PrepareDocumentWindows();
    void HideImageFileItems();

    // Handlers.
    void fmNewDocClick();
    void fmOpenDocClick();
    void fmCloseDocClick();
    void fmSaveDocClick();
    void fmSaveAsDocClick();
    void fmExitClick();
    void OnStackClick(int tag);
    void omGeneralClick();
    void omImageClick();
    void omLinkClick();
    void wmnToolBarClick();
    void wmnStatusBarClick();
    void wmnRankVertClick();
    void wmnRankHorzClick();
    void wmnRankDupliClick();
    void hmContentsClick();
    void hmAboutClick();
    void spbRotatePressed(int tag);
    void spbRotateReleased();
    void wmnNewLUMClick();
    void wmnDepthSheetClick();
    void wmnDirecSheetClick();
    void wmnWidthSheetClick();
    void wmnCrackSheetClick();
    void wmnAnalyzInfoClick();
    void fmOpenLUMClick();
    void fmImgLinkClick();
    void fmSensorDataClick();
    void fmiStr1Click();
    void fmExportClick();
    void fmOpenAtrClick();
    void fmEditAtrClick();
    void fmiKivClick();
    void KU1Click();
    void fmPrintDataClick();
    void fmPrintImageClick();
    void fmSetupPrinterClick();
    void wmnPaiDiagramClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct ItemPair {
        QAction* japanese = nullptr;
        QAction* english = nullptr;
    };
    void BuildMenus();
    QMenuBar* BuildMenuBar(bool japanese);
    void BuildToolPanel();
    // Each tool button's hint in the program's language.
    void SetButtonHints();
    // The open child windows at the end of the window menu, as it opens.
    void ListChildWindows(QMenu* menu);
    void MergeChildMenus(QMdiSubWindow* sub);
    // A data window's item: brings its open window (of that class) to the
    // front, or opens one of that kind.
    void ShowDataWindow(const char* item, const char* className, int kind);
    // One window above the other (stacked) or side by side.
    void TileChildren(bool stacked);
    void MakeManager();
    void SetItemEnabled(const QString& name, bool on);
    void SetItemVisible(const QString& name, bool on);
    void SetButtonEnabled(const QString& name, bool on);
    void SetDocumentItemsEnabled(bool on);
    void SetModeButtons(bool on);
    bool RunNewInstance(const std::string& documentPath);
    QString CurrentCaption(const char* english, const char* japanese) const;

    TAppMainServices services_;
    // Before the manager: its controls hold the frame until they go.
    std::unique_ptr<TMdiImageFrame> imageFrame_;
    std::unique_ptr<TManagerWindowHost> windowHost_;
    std::unique_ptr<TOrinManager> manager_;
    std::vector<std::string> args_;
    int language_ = 9;
    int lengthUnit_ = 1;
    bool documentOpen_ = false;
    bool untitled_ = false;
    int documentArgument_ = 0;
    std::string documentPath_;
    bool shown_ = false;
    bool busy_ = false;

    QMdiArea* mdiArea_ = nullptr;
    QWidget* toolPanel_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QMenuBar* menuJP_ = nullptr;
    QMenuBar* menuUS_ = nullptr;
    QTimer* rotTimer_ = nullptr;
    int rotationTag_ = 0;
    std::map<QString, ItemPair> items_;
    std::map<QString, QToolButton*> buttons_;
    // Guarded: a new form may take a closed one's address.
    QPointer<QWidget> mergedForm_;
    std::vector<QPointer<QAction>> mergedMenus_;
};
