/*
 * Gives tests a real document in a TOrinManager, with scratch folders for registry and files, and
 * helpers that read a printed PDF back as text. SetUp builds the manager and publishes it as the
 * current one, which is where the window factory finds it when a sheet printer is requested.
 * OpenSample comes next in a test, since Data and FillStandardDiscontinuities work on the open
 * document. PdfText and Pages then turn a printed file into one string per page.
 */
#pragma once

#include "core/DataManager.h"
#include "core/DocumentDataSide.h"
#include "core/OrinManager.h"
#include "core/StandInDocumentSide.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "model/LumTemplate.h"
#include "sheets/ui/PrinterTarget.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tools/make-sample/SampleDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The sample document opened in a document manager without windows, whose
// sheet printers print on the program's printer; the registry in a scratch
// folder while the test runs.

class BusyMainWindow final : public TMainWindowSeam {
public:
    intptr_t WndProc(unsigned, uintptr_t, intptr_t) override { return 0; }
    void SetCaption(const std::string&) override { }
    void SetBusy(bool busy) override { busyCalls.push_back(busy); }
    // Each SetBusy call in order, so a print job that starts and ends shows up as true, false.
    std::vector<bool> busyCalls;
};

// The stand-in windows, with the program's sheet printers.
class PrintingWindowFactory final : public TDocumentWindowFactory {
public:
    std::unique_ptr<TLumDataWindowControlSeam> CreateDataWindowControl() override
    {
        return inner.CreateDataWindowControl();
    }
    std::unique_ptr<TLumImageWindowControlSeam> CreateLumControl() override
    {
        return inner.CreateLumControl();
    }
    std::unique_ptr<TLumImageWindowControlBase> CreateKivControl() override
    {
        return inner.CreateKivControl();
    }
    std::unique_ptr<TLumImageWindowControlBase> CreateBitmapControl() override
    {
        return inner.CreateBitmapControl();
    }
    void HideColorAdjustDialog() override { }
    void ReleasePaiDiagram() override { }
    std::unique_ptr<TSheetPrintSeam> CreateSheetPrinter(int sheetType) override
    {
        // Looked up at the time of the request, because this factory exists before the manager and
        // is handed to its constructor.
        TOrinManager* manager = TOrinManager::Current();
        if (!manager)
            return nullptr;
        return CreateProgramSheetPrinter(sheetType, *manager, nullptr);
    }
    // Makes the four window controls; only the sheet printer comes from the program.
    TStandInWindowFactory inner;
};

class SheetDocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the manager is built and removed after it is gone, so its whole life falls
        // within the scratch folder. The 1 replaces a value already in the environment.
        setenv("ORIN_REGISTRY_DIR", registry.Path().c_str(), 1);
        manager = std::make_unique<TOrinManager>(main, dataFactory, windows);
        TOrinManager::SetCurrent(manager.get());
    }
    void TearDown() override
    {
        // Cleared first, so that Current() never points to a manager being destroyed.
        TOrinManager::SetCurrent(nullptr);
        manager.reset();
        unsetenv("ORIN_REGISTRY_DIR");
    }

    // The sample document in that language (17 Japanese, 9 English).
    void OpenSample(int language = 9)
    {
        manager->SetLanguage(language, 0);
        tagSampleDocumentSpec sample;
        sample.folder = folder.File("sample");
        // MakeSampleDocument returns an error text, empty on success, so a failure shows its
        // reason.
        ASSERT_EQ(MakeSampleDocument(sample), "");
        ASSERT_TRUE(manager->OpenDocument(NativePath(sample.folder + "/SAMPLE.LMI")));
    }
    TDataManager& Data() { return *manager->DataSide()->DataStore(); }

    // The standard template of the language, then n discontinuities 1 cm
    // apart from 10 m, attitude (n * 7 % 360, n % 91).
    void FillStandardDiscontinuities(int language, int n)
    {
        TLumTemplate tpl;
        ASSERT_TRUE(Data().LoadStandardTemplate(language, tpl));
        ASSERT_TRUE(Data().ApplyTemplate(tpl, -1));
        // Records count from 1 and the rest move up after a deletion, so deleting number 1
        // repeatedly empties the list of the sample's own traces.
        while (Data().Discontinuities()->GetCount() > 0)
            Data().Discontinuities()->DeleteRecord(1);
        for (int i = 1; i <= n; ++i) {
            tagDiscontinuityRecord record {};
            // Record 19 lies at 10.190 m with attitude (133, 19); record 200 lies at 12.000 m with
            // (320, 18).
            record.recordedDepth = record.adjustedDepth = 10 + i * 0.01;
            record.dipDirection = i * 7 % 360;
            record.dip = i % 91;
            ASSERT_GT(Data().Discontinuities()->AddRecord(record), 0) << i;
        }
    }

    // The text of a PDF file, pages split by form feeds.
    static std::string PdfText(const std::string& path)
    {
        // The option -layout keeps the columns of a row on one line, which the row patterns in the
        // tests rely on; the final "-" sends the text to standard output. The quotes allow spaces
        // in the path.
        const std::string command = "pdftotext -layout '" + path + "' -";
        std::string text;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            std::size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
                text.append(buffer, n);
            pclose(pipe);
        }
        return text;
    }
    static std::vector<std::string> Pages(const std::string& text)
    {
        std::vector<std::string> pages(1);
        for (char c : text) {
            if (c == '\f')
                pages.emplace_back();
            else
                pages.back() += c;
        }
        // pdftotext ends each page with a form feed, so "a\fb\f" splits into "a", "b" and an empty
        // tail, which is dropped. Empty text gives no pages at all.
        if (pages.back().find_first_not_of(" \n") == std::string::npos)
            pages.pop_back();
        return pages;
    }

    ScratchFolder registry;
    ScratchFolder folder;
    BusyMainWindow main;
    TDocumentDataSideFactory dataFactory;
    PrintingWindowFactory windows;
    // Declared last, and so destroyed before the window, factories and folders it works with.
    std::unique_ptr<TOrinManager> manager;
};
