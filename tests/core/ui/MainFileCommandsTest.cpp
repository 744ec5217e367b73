/*
 * Runs the main window's file commands (new, open, save, close, recent files) against a fixture
 * that stands in for the world outside. The script decides how reading, saving and linking turn
 * out, the prompts answer questions, and the log and the list of started instances record what the
 * program did. Script and prompts are therefore set before the command that needs them, and state
 * is read after it. Tiling, the options dialog and the window kind chosen from a file name are
 * covered towards the end.
 */
#include "MainFixture.h"

#include "core/History.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace {

class MainFileCommandsTest : public MainFixture {
protected:
    // A shown, untitled new document.
    std::unique_ptr<TAppMain> WithNewDocument(TOrinAddOnsSeam* addOns = nullptr)
    {
        auto w = Make({ "/US" }, addOns);
        w->fmNewDocClick();
        // A non-fatal check, because the fatal ones cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(w->DocumentShown());
        // Drops the entries of this first New, so that whatever a test finds in the log comes from
        // its own command.
        log.clear();
        return w;
    }
    // One character is enough, as only the file's existence matters here. The temporary stream
    // closes the file before the path is returned.
    std::string MakeFile(const std::string& name)
    {
        const std::string path = registry.Dir() + "/" + name;
        std::ofstream(path) << "x";
        return path;
    }
};

TEST_F(MainFileCommandsTest, NewShowsTheDocument)
{
    auto w = Make({ "/US" });
    Action(*w, "fmNewDoc1")->trigger();
    EXPECT_TRUE(w->DocumentShown());
    EXPECT_TRUE(w->Untitled());
    EXPECT_EQ(w->windowTitle(), "LUMO Image Processing - (Untitled)");
    EXPECT_TRUE(w->Item("fmCloseDoc")->isEnabled());
}

TEST_F(MainFileCommandsTest, NewThatFailsKeepsTheCommands)
{
    // With 0 New finds no Lum file: it reports that, shows no document and leaves the commands
    // that need one disabled.
    script.firstLumLink = 0;
    prompts.ExpectMessage(PromptAnswer::Ok, "No LUM file selected.");
    auto w = Make({ "/US" });
    w->fmNewDocClick();
    EXPECT_FALSE(w->DocumentShown());
    EXPECT_FALSE(w->Item("fmCloseDoc")->isEnabled());
}

TEST_F(MainFileCommandsTest, NewWhileADocumentIsShown)
{
    // Cancel changes nothing, Yes starts a further instance and keeps this document, and No makes
    // the new document in this window.
    struct Case {
        PromptAnswer answer;
        bool instance;
        bool replaced;
    };
    for (const Case c : { Case { PromptAnswer::Cancel, false, false },
             Case { PromptAnswer::Yes, true, false }, Case { PromptAnswer::No, false, true } }) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The list belongs to the fixture and would carry the instance started in one round into
        // the next.
        started.clear();
        auto w = WithNewDocument();
        w->showMaximized();
        prompts.ExpectMessage(c.answer, "Do you open Document at new window?");
        w->fmNewDocClick();
        EXPECT_EQ(!started.empty(), c.instance);
        if (c.instance) {
            // The further instance gets the same language switch and is told to make a new
            // document; for Open, the file's path stands in place of /NEWDOC.
            EXPECT_EQ(started[0].second, (QStringList { "/US", "/MAX", "/NEWDOC" }));
        }
        // The link dialog appears in the log only when New runs in this window.
        EXPECT_EQ(Find(log, "link dialog") != -1, c.replaced);
        EXPECT_TRUE(w->DocumentShown());
        w->hide();
    }
}

TEST_F(MainFileCommandsTest, AFurtherInstanceThatDoesNotStartIsReported)
{
    instanceStarts = false;
    auto w = WithNewDocument();
    prompts.ExpectMessage(PromptAnswer::Yes, "Do you open Document at new window?");
    prompts.ExpectMessage(PromptAnswer::Ok, "could not be started");
    w->fmNewDocClick();
    // The list records attempts, including failed ones; a single entry means that the start is not
    // tried again.
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(MainFileCommandsTest, AddOnsCanRefuseTheStartOfNew)
{
    // Declared before the window, so it is destroyed after the window that points to it.
    FakeAddOns addOns(log);
    addOns.refuse = "can start document";
    auto w = Make({ "/US" }, &addOns);
    log.clear();
    w->fmNewDocClick();
    // The whole log is compared: after the refusal nothing else may happen, not even the link
    // dialog.
    EXPECT_EQ(log, (CallLog { "addons can start document" }));
    EXPECT_FALSE(w->DocumentShown());
}

TEST_F(MainFileCommandsTest, OpenAsksForTheFileAndOpensIt)
{
    auto w = Make({ "/US" });
    prompts.ExpectOpenFile(std::nullopt);
    w->fmOpenDocClick();
    EXPECT_FALSE(w->DocumentShown());
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].caption, "Open LUMO Data File...");

    // The file need not exist, because reading it is scripted.
    prompts.ExpectOpenFile("/d/b.LMI");
    w->fmOpenDocClick();
    EXPECT_TRUE(w->DocumentShown());
    EXPECT_FALSE(w->Untitled());
    EXPECT_EQ(w->Manager()->GetDocumentPath().Text(), "/d/b.LMI");
    EXPECT_EQ(Action(*w, "fmStackE1")->text(), "&1 /d/b.LMI");
    EXPECT_TRUE(Action(*w, "fmStackE1")->isVisible());
    EXPECT_TRUE(Action(*w, "N11")->isVisible());

    // The next open dialog starts in the folder of the last document.
    prompts.ExpectMessage(PromptAnswer::Cancel, "Do you open Document at new window?");
    // Cancel ends the command before any file dialog, so no file answer is queued for it.
    w->fmOpenDocClick();
    prompts.ExpectMessage(PromptAnswer::Yes, "Do you open Document at new window?");
    prompts.ExpectOpenFile("/d/Hole 2.LMI");
    w->fmOpenDocClick();
    EXPECT_EQ(prompts.Asked().back().initialPath, "/d/");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].second, (QStringList { "/US", "/MAX", "/d/Hole 2.LMI" }));
    // The file went to the other instance, and the document in this window stays.
    EXPECT_EQ(w->Manager()->GetDocumentPath().Text(), "/d/b.LMI");
}

TEST_F(MainFileCommandsTest, AFailedOpenLeavesACaptionThatNamesNoDocument)
{
    auto w = Make({ "/US" });
    script.read = TDocumentRead::Failed;
    script.readMessage = "could not be read";
    prompts.ExpectOpenFile("/d/broken.LMI").ExpectMessage(PromptAnswer::Ok, "could not be read");
    w->fmOpenDocClick();
    EXPECT_FALSE(w->DocumentShown());
    // The plain caption has no part in brackets, neither the broken file's name nor the mark for
    // an untitled document.
    EXPECT_EQ(w->windowTitle(), "LUMO Image Processing");
    EXPECT_FALSE(w->Item("fmCloseDoc")->isEnabled());
    // Open puts the file into the history before it reads it.
    EXPECT_EQ(Action(*w, "fmStackE1")->text(), "&1 /d/broken.LMI");
}

TEST_F(MainFileCommandsTest, SaveOfANewDocumentAsksForTheName)
{
    auto w = WithNewDocument();
    // A disabled action ignores trigger(), so the document is marked as modified before Save is
    // used.
    w->Manager()->SetModified();
    // Cancelling the name dialog must leave the document as it was: modified, untitled and with
    // Save still enabled.
    prompts.ExpectSaveFile(std::nullopt);
    Action(*w, "fmSaveDoc1")->trigger();
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].initialPath, "Untitled");
    EXPECT_EQ(prompts.Asked()[0].caption, "Save LUMO Data File As...");
    EXPECT_TRUE(w->Manager()->IsModified());
    EXPECT_TRUE(w->Untitled());
    EXPECT_TRUE(Tool(*w, "spbSaveDoc")->isEnabled());

    // A name without an extension gets .LMI, so /d/new is written, shown and remembered as
    // /d/new.LMI.
    prompts.ExpectSaveFile("/d/new");
    Action(*w, "fmSaveDoc1")->trigger();
    EXPECT_EQ(script.saved, (std::vector<std::string> { "/d/new.LMI" }));
    EXPECT_FALSE(w->Untitled());
    EXPECT_FALSE(w->Manager()->IsModified());
    EXPECT_FALSE(Tool(*w, "spbSaveDoc")->isEnabled());
    EXPECT_EQ(w->windowTitle(), "LUMO Image Processing - (new.LMI)");
    EXPECT_EQ(Action(*w, "fmStackE1")->text(), "&1 /d/new.LMI");

    // Now it has a name: Save writes it again without a question.
    w->Manager()->SetModified();
    Action(*w, "fmSaveDoc1")->trigger();
    EXPECT_EQ(script.saved.size(), 2u);
}

TEST_F(MainFileCommandsTest, FailingSaveLeavesTheDocumentModified)
{
    auto w = WithNewDocument();
    w->Manager()->SetModified();
    script.saveOk = false;
    prompts.ExpectSaveFile("/d/x.LMI");
    prompts.ExpectMessage(PromptAnswer::Ok, "disk full");
    w->fmSaveAsDocClick();
    EXPECT_TRUE(w->Manager()->IsModified());
    EXPECT_TRUE(w->Untitled());
    EXPECT_TRUE(Tool(*w, "spbSaveDoc")->isEnabled());
    EXPECT_EQ(w->windowTitle(), "LUMO Image Processing - (Untitled)");
    // Unlike Open, saving adds the name to the history only once the file has been written.
    EXPECT_FALSE(Action(*w, "fmStackE1")->isVisible());
}

TEST_F(MainFileCommandsTest, CloseAfterYesStopsWhenNothingWasSaved)
{
    auto w = WithNewDocument();
    w->Manager()->SetModified();
    prompts.ExpectMessage(PromptAnswer::Yes, "Document is changed. Do you save?");
    // Yes leads to the name dialog because the document is untitled. Cancelling there must also
    // stop the close, or the changes would be lost.
    prompts.ExpectSaveFile(std::nullopt);
    w->fmCloseDocClick();
    EXPECT_TRUE(w->DocumentShown());
    EXPECT_TRUE(w->Manager()->IsModified());

    prompts.ExpectMessage(PromptAnswer::Yes, "Document is changed. Do you save?");
    prompts.ExpectSaveFile("/d/kept.LMI");
    w->fmCloseDocClick();
    EXPECT_FALSE(w->DocumentShown());
    EXPECT_EQ(script.saved, (std::vector<std::string> { "/d/kept.LMI" }));
}

TEST_F(MainFileCommandsTest, CloseMakesAFreshManager)
{
    auto w = WithNewDocument();
    // A child window gives the close something to clear from the area.
    w->MdiArea()->addSubWindow(new QWidget)->show();
    // A mark on the old manager that a new one does not carry (the address of
    // a deleted object says nothing: the new one may take its place).
    w->Manager()->SetLinkImageAndSheet(true);
    Action(*w, "fmCloseDoc1")->trigger();
    EXPECT_FALSE(w->DocumentShown());
    ASSERT_NE(w->Manager(), nullptr);
    EXPECT_FALSE(w->Manager()->GetLinkImageAndSheet());
    EXPECT_EQ(TOrinManager::Current(), w->Manager());
    // The fresh manager knows neither caption nor language by itself; both have to be handed to it
    // again.
    EXPECT_EQ(w->Manager()->GetCaptionBase(), "LUMO Image Processing");
    EXPECT_EQ(w->Manager()->GetLanguage(), 9);
    EXPECT_TRUE(w->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(w->windowTitle(), "LUMO Image Processing");
    EXPECT_FALSE(w->Item("fmCloseDoc")->isEnabled());
}

TEST_F(MainFileCommandsTest, ManagerRequestsRunTheFlows)
{
    auto w = Make({ "/US" });
    w->Manager()->RequestNewDocument();
    EXPECT_TRUE(w->DocumentShown());
    w->Manager()->SetModified();
    // Answering No drops the changes, so the close goes through without a save.
    prompts.ExpectMessage(PromptAnswer::No, "Document is changed. Do you save?");
    w->Manager()->RequestCloseDocument();
    EXPECT_FALSE(w->DocumentShown());
    prompts.ExpectOpenFile(std::nullopt);
    w->Manager()->RequestOpenDocument();
    // A cancelled open leaves no other trace; the used-up queue shows that the request reached the
    // file dialog.
    EXPECT_EQ(prompts.Remaining(), 0u);
}

TEST_F(MainFileCommandsTest, SaveCommandAnswersWhetherItSaved)
{
    auto w = WithNewDocument();
    prompts.ExpectSaveFile(std::nullopt);
    // The result tells the sender what happened: 0 when the name dialog was cancelled, 1 once the
    // file is written.
    EXPECT_EQ(w->WndProc(OrinMessageNumber(), 20100, 0), 0);
    prompts.ExpectSaveFile("/d/a.LMI");
    EXPECT_EQ(w->WndProc(OrinMessageNumber(), 20100, 0), 1);
}

TEST_F(MainFileCommandsTest, ClosingTheWindowClosesTheDocument)
{
    auto w = WithNewDocument();
    w->show();
    w->Manager()->SetModified();
    prompts.ExpectMessage(PromptAnswer::Cancel, "Document is changed. Do you save?");
    // Cancel keeps the window open, and the manager with it.
    EXPECT_FALSE(w->close());
    EXPECT_NE(w->Manager(), nullptr);
    prompts.ExpectMessage(PromptAnswer::No, "Document is changed. Do you save?");
    EXPECT_TRUE(w->close());
    // The window object outlives its own closing, so its pointer and the global one must both be
    // null by then.
    EXPECT_EQ(w->Manager(), nullptr);
    EXPECT_EQ(TOrinManager::Current(), nullptr);
}

TEST_F(MainFileCommandsTest, RecentFileItems)
{
    // The ampersand matters: in a menu text a single one marks the access key, so the item has to
    // show it doubled.
    const std::string a = MakeFile("a&b.LMI");
    const std::string missing = registry.Dir() + "/gone.LMI";
    std::string error;
    ASSERT_TRUE(AddToHistory(missing, error));
    // The latest entry comes first, so this file becomes item 1 and the missing one item 2.
    ASSERT_TRUE(AddToHistory(a, error));
    auto w = Make({ "/JP" });
    EXPECT_TRUE(w->UpdateRecentFileMenu());
    EXPECT_EQ(Action(*w, "fmStackJ1")->text(), QString::fromStdString("&1 " + registry.Dir() + "/a&&b.LMI"));
    // Both language menus are filled whatever the switch says: the window runs with /JP, yet the E
    // item carries the text.
    EXPECT_EQ(Action(*w, "fmStackE2")->text(), QString::fromStdString("&2 " + missing));
    EXPECT_FALSE(Action(*w, "fmStackJ3")->isVisible());
    EXPECT_TRUE(Action(*w, "N4")->isVisible());

    prompts.ExpectMessage(PromptAnswer::Ok, missing + "は存在しません");
    Action(*w, "fmStackJ2")->trigger();
    // A file that is gone is reported but keeps its place in the history.
    EXPECT_EQ(ReadHistoryCount(), 2);

    Action(*w, "fmStackJ1")->trigger();
    // The file is read under its real name, with the single ampersand, not under the item's text.
    EXPECT_NE(Find(log, "read " + a), -1);
    EXPECT_TRUE(w->DocumentShown());
}

TEST_F(MainFileCommandsTest, AtMostFiveRecentItemsAndEmptyOnesHidden)
{
    {
        TRegistry r(RegistryRoot::CurrentUser);
        ASSERT_TRUE(r.OpenKey(kOrinRegistryKey, true));
        // Claims more entries than the menu has items, and Load4 is left out on purpose to stand
        // beside the empty Load2.
        ASSERT_TRUE(r.WriteInteger("NumHistory", 7));
        ASSERT_TRUE(r.WriteString("Load1", "/a/1.LMI"));
        ASSERT_TRUE(r.WriteString("Load2", ""));
        ASSERT_TRUE(r.WriteString("Load3", "/a/3.LMI"));
        ASSERT_TRUE(r.WriteString("Load5", "/a/5.LMI"));
    }
    auto w = Make({ "/US" });
    EXPECT_TRUE(w->UpdateRecentFileMenu());
    std::string shown;
    for (int k = 1; k <= 5; ++k)
        shown += Action(*w, ("fmStackE" + std::to_string(k)).c_str())->isVisible() ? '1' : '0';
    // One digit per item: 2 is empty and 4 is absent, so both are hidden. The others do not move
    // up, and the last keeps its number 5.
    EXPECT_EQ(shown, "10101");
    EXPECT_EQ(Action(*w, "fmStackE5")->text(), "&5 /a/5.LMI");
}

TEST_F(MainFileCommandsTest, NoHistoryHidesTheSeparators)
{
    auto w = Make({ "/US" });
    EXPECT_FALSE(w->UpdateRecentFileMenu());
    EXPECT_FALSE(Action(*w, "N4")->isVisible());
    EXPECT_FALSE(Action(*w, "N11")->isVisible());
}

TEST_F(MainFileCommandsTest, LinkageItemSwitchesTheManager)
{
    auto w = Make({ "/US" });
    Action(*w, "omLinkImageAndSheet1")->trigger();
    EXPECT_TRUE(Action(*w, "omLinkImageAndSheet1")->isChecked());
    EXPECT_TRUE(w->Manager()->GetLinkImageAndSheet());
    Action(*w, "fmCloseDoc1")->setEnabled(true);
    w->fmNewDocClick();
    // The choice made before there was a document still holds after New.
    EXPECT_TRUE(w->Manager()->GetLinkImageAndSheet());
    Action(*w, "omLinkImageAndSheet1")->trigger();
    EXPECT_FALSE(w->Manager()->GetLinkImageAndSheet());
}

TEST_F(MainFileCommandsTest, TilingPlacesTheChildren)
{
    auto w = WithNewDocument();
    // Tiling divides up the area, so the window gets a real size and is shown first.
    w->resize(800, 600);
    w->show();
    for (int i = 0; i < 2; ++i)
        w->MdiArea()->addSubWindow(new QWidget)->show();
    const auto windows = w->MdiArea()->subWindowList();
    // Vert puts the children one below the other, with equal x and growing y; Horz puts them side
    // by side.
    w->wmnRankVertClick();
    EXPECT_EQ(windows[0]->x(), windows[1]->x());
    EXPECT_LT(windows[0]->y(), windows[1]->y());
    w->wmnRankHorzClick();
    EXPECT_EQ(windows[0]->y(), windows[1]->y());
    EXPECT_LT(windows[0]->x(), windows[1]->x());
}

} // namespace

namespace {

TEST_F(MainFileCommandsTest, SaveButtonStaysOnWhenAnAddOnRefusesTheClose)
{
    FakeAddOns addOns(log);
    auto w = WithNewDocument(&addOns);
    w->Manager()->SetModified();
    ASSERT_TRUE(Tool(*w, "spbSaveDoc")->isEnabled());
    // Set only after the document is there, so that just the close is refused.
    addOns.refuse = "can close";
    // No would give up the changes, but the refusal keeps the document open, so the modified state
    // and Save must both survive.
    prompts.ExpectMessage(PromptAnswer::No, "Document is changed. Do you save?");
    w->fmCloseDocClick();
    EXPECT_TRUE(w->DocumentShown());
    EXPECT_TRUE(w->Manager()->IsModified());
    EXPECT_TRUE(Tool(*w, "spbSaveDoc")->isEnabled());
    EXPECT_TRUE(Action(*w, "fmSaveDoc1")->isEnabled());
}

TEST_F(MainFileCommandsTest, GeneralCommandShowsTheOptionsDialog)
{
    auto w = Make({ "/US" });
    w->show();
    QString shown;
    // Queued first, because the trigger does not return while the modal dialog is open.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown = dialog->objectName();
            dialog->close();
        }
    });
    Action(*w, "omGeneral1")->trigger();
    EXPECT_EQ(shown, "AllOption");
}

TEST(ImageWindowKindOfFileTest, TheLastFourCharactersInAnyCaseDecide)
{
    // Kind 33 is for .LUM, 34 for .HDR, 35 for .BMP and .TIF, and 0 for the rest. The last four
    // characters of p.tiff are "tiff", without the dot, so it gets 0. "LUM" is too short to match,
    // while ".bmp" is just long enough and needs no name before it.
    struct Case {
        const char* path;
        int kind;
    };
    for (const Case& c : { Case { "/d/A.LUM", 33 }, Case { "/d/a.lum", 33 }, Case { "/d/k.Hdr", 34 },
             Case { "/d/p.bmp", 35 }, Case { "/d/p.TIF", 35 }, Case { "/d/p.tiff", 0 },
             Case { "/d/p.jpg", 0 }, Case { "LUM", 0 }, Case { "", 0 }, Case { ".bmp", 35 } }) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ImageWindowKindOfFile(c.path), c.kind);
    }
}

} // namespace
