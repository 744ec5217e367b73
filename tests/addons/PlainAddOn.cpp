// A plain test add-on: reports every call to the test's sink, refuses the
// place the test names, writes and reads its own block of the LMI file,
// edits the main menu through the plain callbacks and, when told to,
// misbehaves. Built twice (A and B) so that two can be listed at once.
#include "tests/addons/TestAddOnControl.h"

#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

using namespace OrinAddOn;

// Two sets of functions share one file-level object, g: the entries the host reaches through
// kTable, and the exported TestAddOn functions with which a test sets that state and reads it
// back. An entry reports to the sink, then acts on the settings for refusal, message handling and
// misbehaviour. The manager pointer arrives through BeforeDocument or SetManager, and the menu
// callbacks through Attach, so the code that calls back into the host depends on those having run.
void CallEveryPlace(TOrinManagerIF* manager, TPlaceCalls* calls);

namespace {

const char* const kName = TEST_ADDON_NAME;
const std::string kBegin = std::string("@BEGIN_TEST_") + TEST_ADDON_NAME + "@";
const std::string kEnd = std::string("@END_TEST_") + TEST_ADDON_NAME + "@";

struct State {
    TOrinManagerIF* manager = nullptr;
    TestAddOnSink sink = nullptr;
    // -1 equals no place number passed to Answer, so nothing is refused by default.
    int refuse = -1;
    int handleMessages = 0;
    intptr_t messageResult = 0;
    int misbehave = 0;
    InsertMenuAfterNamedFn insertAfter = nullptr;
    AppendMenuUnderNamedFn appendUnder = nullptr;
    TPlainMenuCallbacks* callbacks = nullptr;
    std::string block = std::string("written by ") + TEST_ADDON_NAME;
    std::string blockRead;
    int clicks = 0;
    std::string lastClick;
    std::string unloadAnswers;
};
State g;

void Log(const std::string& event)
{
    // Events raised before a sink is set are dropped, not queued.
    if (g.sink)
        g.sink(kName, event.c_str());
}

int Answer(int place)
{
    return place == g.refuse ? 0 : 1;
}

// Close and New from inside a broadcast; the host makes them wait.
void ResetInside(const char* where)
{
    if (!(g.misbehave & kResetInBroadcasts) || !g.manager)
        return;
    const int closed = g.manager->table->CloseDocument(g.manager);
    const int made = g.manager->table->NewDocument(g.manager);
    // The two answers are joined without a space: 1 from the close and 0 from the new document end
    // the event in "10".
    Log(std::string("reset inside ") + where + " " + std::to_string(closed) + std::to_string(made));
}

std::string AskWhileUnloading()
{
    if (!g.manager)
        return "no interface";
    int size = 0;
    // Only the returned code is recorded; size is passed along but never read.
    const int path = g.manager->table->DocumentPath(g.manager, nullptr, &size);
    return std::to_string(g.manager->table->GetLanguage(g.manager)) + " " + std::to_string(path) + " "
        + std::to_string(g.manager->table->GetDiscontinuityCount(g.manager));
}

void ReadBlock(int descriptor)
{
    std::string file;
    char buffer[4096];
    // pread takes its own offset, so the whole file is read from 0 and the host's file position
    // stays where it was. End of file and a read error both end the loop.
    for (off_t at = 0;;) {
        const ssize_t n = pread(descriptor, buffer, sizeof buffer, at);
        if (n <= 0)
            break;
        file.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    const std::size_t begin = file.find(kBegin + "\r\n");
    const std::size_t end = file.find("\r\n" + kEnd);
    // Both markers must be present and in order, otherwise blockRead keeps its earlier value. With
    // begin at 10, a 14-character marker and end at 31, the text starts at 26 and is 31 - 10 - 14
    // - 2 = 5 characters long. An empty block passes with length 0.
    if (begin != std::string::npos && end != std::string::npos && end >= begin + kBegin.size() + 2)
        g.blockRead = file.substr(begin + kBegin.size() + 2, end - begin - kBegin.size() - 2);
}

void Clicked(const char* caption, int tag)
{
    ++g.clicks;
    g.lastClick = caption ? caption : "";
    Log("click " + g.lastClick + " " + std::to_string(tag));
}

void BeforeDocument(Entry, TOrinManagerIF* manager)
{
    g.manager = manager;
    Log("before");
}

void DocumentClosing(Entry)
{
    Log("closing");
}

void NotifyEvent(Entry, int code, intptr_t handle)
{
    Log("event " + std::to_string(code));
    // Only for codes 0 and 1 is the handle used as a file descriptor.
    if ((code == 0 || code == 1) && handle > 0)
        ReadBlock(static_cast<int>(handle));
    if (code == 4)
        ResetInside("event");
}

void WriteBlocks(Entry, int code, int descriptor, int zero)
{
    Log("write " + std::to_string(code) + " " + std::to_string(zero));
    // The call is logged before this test, so codes that write nothing still reach the sink.
    if (code != 0 || descriptor < 0)
        return;
    // ReadBlock searches for exactly this layout, including both CRLF pairs around the text;
    // change the two together.
    const std::string text = kBegin + "\r\n" + g.block + "\r\n" + kEnd + "\r\n";
    // A partial write counts as failure too. The size is cast to signed so that -1 from write
    // compares correctly.
    if (write(descriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        Log("write failed");
}

void RegisterBlocks(Entry, RegisterBlockFn registerBlock)
{
    Log("register");
    // The pointers refer to namespace-scope strings, so they outlive this call and last as long as
    // the library is loaded.
    if (registerBlock)
        registerBlock(kBegin.c_str(), kEnd.c_str());
}

int TakeActiveForm(Entry, QWidget* form)
{
    Log(form ? "form" : "no form");
    // Differs from PrintForm's 6, so a caller can tell which of the two entries answered.
    return 5;
}

int PrintForm(Entry, QWidget* form)
{
    Log(form ? "print form" : "print no form");
    return 6;
}

void SetManager(Entry, TOrinManagerIF* manager)
{
    g.manager = manager;
    Log("manager");
}

void Finish(Entry)
{
    Log("finish");
    // Assigns where FreeEntryNoneVcl appends, so Finish has to come first; it also discards
    // answers from an earlier unload.
    if (g.misbehave & kUseWhileUnloading)
        g.unloadAnswers = "finish " + AskWhileUnloading();
}

int HandleMessage(Entry, int zero, unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t* result)
{
    Log("message " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
    // Thrown after the log, so the sink has the event even though no result is written.
    if (g.misbehave & kThrow)
        throw std::runtime_error("message");
    if (g.handleMessages && result)
        *result = g.messageResult;
    return g.handleMessages;
}

int HandleCopyData(Entry, int zero, uintptr_t wParam, intptr_t lParam, intptr_t* result)
{
    // Logs the value the caller left in result, or -1 for a null pointer, so it must come before
    // the overwrite below.
    Log("copydata " + std::to_string(result ? *result : -1));
    if (g.handleMessages && result)
        *result = g.messageResult;
    return g.handleMessages;
}

int CanStartDocument(Entry)
{
    Log("can start document");
    return Answer(12);
}

int CanNewDocument(Entry)
{
    Log("can new");
    if (g.misbehave & kThrow)
        throw std::runtime_error("new");
    return Answer(13);
}

int CanOpenDocument(Entry, const char* path)
{
    Log(std::string("can open ") + (path ? path : ""));
    // Runs before the answer is given, so the reset is attempted even when this place is refused.
    ResetInside("open");
    return Answer(14);
}

int CanStartSave(Entry)
{
    Log("can start save");
    if ((g.misbehave & kRequestClose) && g.manager)
        Log("request close " + std::to_string(g.manager->table->RequestCloseDocument(g.manager)));
    return Answer(18);
}

int DocumentSaved(Entry, const char* path)
{
    Log(std::string("saved ") + (path ? path : ""));
    ResetInside("saved");
    return Answer(19);
}

int CanStartClose(Entry)
{
    Log("can start close");
    return Answer(20);
}

int CanCloseDocument(Entry)
{
    Log("can close");
    ResetInside("close");
    return Answer(21);
}

void DiscontinuityChanged(Entry, int command, int number)
{
    Log("discontinuity " + std::to_string(command) + " " + std::to_string(number));
    // Throws a plain int, which a handler for std::exception does not catch.
    if (g.misbehave & kThrow)
        throw 7;
}

void WidthChanged(Entry, int command, int number)
{
    Log("width " + std::to_string(command) + " " + std::to_string(number));
}

void CommentChanged(Entry, int command, int number)
{
    Log("comment " + std::to_string(command) + " " + std::to_string(number));
}

void Attach(Entry, void* first, void* second, void* third)
{
    g.insertAfter = AttachedInsertAfter(first);
    g.appendUnder = AttachedAppendUnder(second);
    g.callbacks = AttachedCallbacks(third);
    Log("attach");
}

// Position is meaning here: the numbers given to Answer are indexes into this table counted from
// 0, such as 12 for CanStartDocument and 21 for CanCloseDocument. The null slots keep later
// entries in place.
const TOrinAddOnEntryTable kTable = {
    nullptr,
    BeforeDocument,
    DocumentClosing,
    NotifyEvent,
    WriteBlocks,
    RegisterBlocks,
    TakeActiveForm,
    PrintForm,
    SetManager,
    Finish,
    HandleMessage,
    HandleCopyData,
    CanStartDocument,
    CanNewDocument,
    CanOpenDocument,
    nullptr,
    nullptr,
    nullptr,
    CanStartSave,
    DocumentSaved,
    CanStartClose,
    CanCloseDocument,
    DiscontinuityChanged,
    WidthChanged,
    CommentChanged,
    Attach,
    nullptr,
    nullptr,
    nullptr,
};

// The one entry object, static and never deleted; freeing it only clears the caller's pointer.
TOrinAddOnEntry gEntry { &kTable };

} // namespace

ORIN_ADDON_EXPORT int LibraryType()
{
    Log("type");
    return 0;
}

ORIN_ADDON_EXPORT void CreateEntryNoneVcl(TOrinAddOnEntry** entry)
{
    Log("create");
    *entry = &gEntry;
}

ORIN_ADDON_EXPORT void FreeEntryNoneVcl(TOrinAddOnEntry** entry)
{
    Log("free");
    if (g.misbehave & kUseWhileUnloading)
        g.unloadAnswers += ", free " + AskWhileUnloading();
    *entry = nullptr;
}

ORIN_ADDON_EXPORT void TestAddOnSetSink(TestAddOnSink sink)
{
    g.sink = sink;
}

ORIN_ADDON_EXPORT void TestAddOnRefuse(int place)
{
    g.refuse = place;
}

ORIN_ADDON_EXPORT void TestAddOnHandleMessages(int handle, intptr_t result)
{
    g.handleMessages = handle;
    g.messageResult = result;
}

ORIN_ADDON_EXPORT void TestAddOnMisbehave(int flags)
{
    g.misbehave = flags;
}

ORIN_ADDON_EXPORT TOrinManagerIF* TestAddOnManager()
{
    return g.manager;
}

ORIN_ADDON_EXPORT int TestAddOnInsert(int underIt, const char* itemName, const char* caption, int identifier)
{
    const auto insert = underIt ? g.appendUnder : g.insertAfter;
    // Returns -2 when Attach has not supplied the chosen callback. Clicks on the new item come
    // back through Clicked.
    return insert ? insert(itemName, caption, identifier, Clicked) : -2;
}

ORIN_ADDON_EXPORT TPlainMenuCallbacks* TestAddOnCallbacks()
{
    return g.callbacks;
}

ORIN_ADDON_EXPORT int TestAddOnClicks(const char** lastCaption)
{
    // The pointer is into lastClick, so copy the text before another click changes it.
    if (lastCaption)
        *lastCaption = g.lastClick.c_str();
    return g.clicks;
}

ORIN_ADDON_EXPORT void TestAddOnSetBlock(const char* text)
{
    // Null becomes an empty text; WriteBlocks then still writes both markers.
    g.block = text ? text : "";
}

ORIN_ADDON_EXPORT const char* TestAddOnBlockRead()
{
    return g.blockRead.c_str();
}

ORIN_ADDON_EXPORT void TestAddOnCallEveryPlace(TPlaceCalls* calls)
{
    CallEveryPlace(g.manager, calls);
}

ORIN_ADDON_EXPORT const char* TestAddOnUnloadAnswers()
{
    return g.unloadAnswers.c_str();
}
