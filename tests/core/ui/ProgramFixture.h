#pragma once

#include "core/DataExchange.h"
#include "core/DocumentDataSide.h"
#include "core/OrinManager.h"
#include "core/StandInDocumentSide.h"
#include "core/ui/ImageDialogs.h"
#include "core/ui/ImageLinkEditor.h"
#include "core/ui/ImageWindowFrame.h"
#include "core/ui/LumTraceManagerLink.h"
#include "core/ui/LumWindowWiring.h"
#include "core/ui/Main.h"
#include "files/ImageLinkInfo.h"
#include "images/ui/ImgLink.h"
#include "images/ui/ImgWnBMP.h"
#include "images/ui/ImgWnKIV.h"
#include "images/ui/ImgWnLUM.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tests/images/ui/LinkDialogSteps.h"
#include "tools/make-lum/LumImageMaker.h"
#include "tools/make-sample/SampleDocument.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The link dialog's answer for a Lum image in a folder (ending in '/'),
// linked from 10 to 12 m.
inline tagImageLinkInfo LumLink(const std::string& folder, const char* fileName)
{
    tagImageLinkInfo link {};
    std::strncpy(link.Folder, folder.c_str(), sizeof link.Folder - 1);
    std::strncpy(link.FileName, fileName, sizeof link.FileName - 1);
    link.Values[0] = 10;
    link.Values[1] = 12;
    return link;
}

// A textured Lum image of 2000 lines 1 mm apart from 10 m: the range
// LumLink links.
inline tagLumImageSpec LinkedLumSpec()
{
    tagLumImageSpec spec;
    spec.lines = 2000;
    spec.startDepth = 1000000;
    spec.depthStep = 100;
    spec.textured = true;
    return spec;
}

// The program as its start-up wires it: a main window on the real document
// side, its image frame making real Lum, KIV and bitmap windows on the MDI
// area, the registry in a scratch folder while the test runs. Owns the main
// window and what it is wired to; the link editor belongs to the test and
// outlives the main window, which goes in TearDown. The window factory is
// the stand-in, or one that also opens its sheets in the main window's area.
template <class WindowFactory> class ProgramFixtureOn : public testing::Test {
protected:
    void SetUp() override { setenv("ORIN_REGISTRY_DIR", registry.Path().c_str(), 1); }
    void TearDown() override
    {
        main.reset();
        unsetenv("ORIN_REGISTRY_DIR");
    }

    // How the frame's Lum windows are made: bare, or as the program makes
    // them, editing through the current manager and drawing its marks.
    enum class LumWiring { Bare, ManagerEdits };

    // Makes `main`, not shown yet; with add-ons as the program wires them.
    void MakeMain(IImageLinkEditor& linkEditor, LumWiring wiring = LumWiring::ManagerEdits,
        TOrinAddOnsSeam* addOns = nullptr, IDataAddOnHost* addOnBlocks = nullptr,
        const char* language = "/US")
    {
        TDataSideHooks hooks;
        hooks.addOns = addOnBlocks;
        hooks.dialogs = dataDialogs;
        dataFactory = std::make_unique<TDocumentDataSideFactory>(hooks, &linkEditor, imageWindows);
        TAppMainServices services;
        services.addOns = addOns;
        services.dataFactory = dataFactory.get();
        services.windowFactory = &windowFactory;
        services.exchange = &exchange;
        services.showStartupLogo = [](int, int) {};
        services.showAbout = [](int) {};
        services.startInstance = [](const QString&, const QStringList&) { return true; };
        services.openDocument = [](const QString&) {};
        services.pickImageFile = [this](int language, std::string& path) {
            return this->linkEditor.PickImageFile(language, path);
        };
        if (moreServices)
            moreServices(services);
        main = std::make_unique<TAppMain>(
            std::vector<std::string> { "/opt/orin/Orin", language }, "/", services);
        TAppMain& w = *main;
        w.ImageFrame().SetLumCreator([&w, this, wiring] {
            if (wiring == LumWiring::ManagerEdits)
                return CreateDocumentLumWindow(&w.WindowHost(), &windowFactory.AsDocument(), &traceLink);
            return CreateLumImageWindow(&w.WindowHost(), &windowFactory.AsDocument(), nullptr);
        });
        w.ImageFrame().SetKivCreator([&w](bool) { return CreateKivImageWindow(&w.WindowHost(), nullptr); });
        w.ImageFrame().SetBitmapCreator([&w] { return CreateBitmapImageWindow(&w.WindowHost(), nullptr); });
        windowFactory.AttachFrame(&w.ImageFrame());
        if constexpr (requires(WindowFactory & f, QMdiArea * area) { f.AttachArea(area); })
            windowFactory.AttachArea(w.MdiArea());
        AttachImageDialogs(windowFactory, &w);
    }
    // A new document through the link dialog, its windows made.
    void NewDocument()
    {
        ASSERT_TRUE(main->Manager()->NewDocument());
        main->PrepareDocumentWindows();
        QApplication::processEvents();
    }

    // File > Image > Open with the file picked by a double click in the link
    // dialog; a name that is not listed cancels the dialog.
    void PickImageFile(const std::string& folderPath, int filter, const std::string& name)
    {
        WhenShown(linkDialog, [=](TImageLinkDlg& d) { PickByDoubleClick(d, folderPath, filter, name); });
        main->Item("fmOpenLUM")->trigger();
        QApplication::processEvents();
    }

    QToolButton* Tool(const char* name) { return main->findChild<QToolButton*>(QString::fromLatin1(name)); }

    // Writes the sample document into `folder`, shows the main window at
    // that size and opens the sample.
    void OpenSample(tagSampleDocumentSpec spec, QSize size)
    {
        spec.folder = folder.Path();
        ASSERT_EQ(MakeSampleDocument(spec), "");
        document = folder.File("SAMPLE.LMI");
        MakeMain(linkEditor);
        main->resize(size);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    // File > Open with `document` picked in the file dialog.
    void Open()
    {
        prompts.ExpectOpenFile(document);
        main->Item("fmOpenDoc")->trigger();
        Settle();
        ASSERT_TRUE(main->DocumentShown());
    }
    // File > Save, then File > Close and File > Open again.
    void SaveCloseAndReopen()
    {
        // The edits made saving possible; saving makes it impossible again.
        ASSERT_TRUE(main->Item("fmSaveDoc")->isEnabled());
        ASSERT_TRUE(main->Button(QStringLiteral("spbSaveDoc"))->isEnabled());
        main->Item("fmSaveDoc")->trigger();
        ASSERT_FALSE(main->Manager()->IsModified());
        ASSERT_FALSE(main->Item("fmSaveDoc")->isEnabled());
        main->Item("fmCloseDoc")->trigger();
        Settle();
        ASSERT_FALSE(main->DocumentShown());
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    static void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Scrolls the window by its scroll bar until its top is at the depth (m) or just above.
    static void ScrollTopTo(TImageWndLUM& window, double depth)
    {
        QScrollBar* bar = window.VertScroll();
        int low = bar->minimum();
        int high = bar->maximum();
        const auto target = static_cast<std::int64_t>(std::lround(depth * 100000));
        while (low < high) {
            const int middle = low + (high - low + 1) / 2;
            bar->setValue(middle);
            Settle();
            if (window.TopDepth() <= target)
                low = middle;
            else
                high = middle - 1;
        }
        bar->setValue(low);
        Settle();
    }
    QList<QMdiSubWindow*> Children() { return main->MdiArea()->subWindowList(); }

    // The template and depth questions of the data side; none unless a test sets them.
    IDataDialogs* dataDialogs = nullptr;
    // Whether a link's window is open, for the data side; none unless a test sets it.
    IImageWindowQuery* imageWindows = nullptr;
    // Services a test adds to what MakeMain gives the main window.
    std::function<void(TAppMainServices&)> moreServices;
    ScratchFolder registry;
    ScratchFolder folder;
    std::string document;
    // The program's image link dialog, its browser starting in `folder`.
    TSystemVolumeSource volumeSource;
    TImageLinkDlg linkDialog { volumeSource, NativePath(folder.Path()) };
    TImageLinkDialogEditor linkEditor { linkDialog };
    ScriptedPrompts prompts;
    std::unique_ptr<TDocumentDataSideFactory> dataFactory;
    WindowFactory windowFactory;
    TDataExchange exchange;
    TLumTraceManagerLink traceLink;
    std::unique_ptr<TAppMain> main;
};

using ProgramFixture = ProgramFixtureOn<TStandInWindowFactory>;
