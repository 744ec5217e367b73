/*
 * Runs the add-on libraries named in the machine's registry, from reading the list through loading
 * and calling to unloading. LoadAddOnList fills list_ without opening a library; LoadAll later
 * opens what is not loaded yet and drops what fails. Broadcasts and questions go through TellAll,
 * Veto and FirstHandling, which walk the list with Visit and make each call through Tell or Ask.
 * Those two count running calls in depth_, and work handed to Defer stays in deferred_ until that
 * count is back at zero and the event loop gets to it.
 */
#include "core/QadAddOn.h"

#include "core/OrinManager.h"
#include "files/FileHandle.h"
#include "platform/Prompts.h"
#include "platform/Registry.h"

#include <charconv>
#include <cstring>

namespace {

const char* const kAddOnKey = "\\Software\\Vorn\\OrinW\\AddOn";
// The library path is kept in a buffer of this size, its NUL included.
constexpr std::size_t kLibraryPathSize = 532;

using OrinAddOn::Entry;

} // namespace

// Blanks around the number are cut first, because from_chars skips no leading ones and the rest
// must be consumed whole: " 1.30 " gives 1.3, while "1.3b" stops at the b and gives 0.
double AddOnVersion(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return 0;
    const std::size_t last = text.find_last_not_of(" \t");
    double value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end ? value : 0;
}

std::vector<TAddOnListing> ReadAddOnList()
{
    std::vector<TAddOnListing> listed;
    TRegistry list(RegistryRoot::LocalMachine);
    if (!list.OpenKeyReadOnly(kAddOnKey))
        return listed;
    for (const std::string& name : list.GetKeyNames()) {
        TRegistry entry(RegistryRoot::LocalMachine);
        if (!entry.OpenKeyReadOnly(std::string(kAddOnKey) + "\\" + name))
            continue;
        std::string path;
        if (entry.ReadString("Execute", path) != TRegistry::Result::Ok || path.empty())
            continue;
        std::string versionText;
        entry.ReadString("Version", versionText);
        const double version = AddOnVersion(versionText);
        // A version text that is empty or not a number counts as 0, so it is below 1.3 as well.
        if (name == "VnRqd" && version < 1.3) {
            // This message exists in Japanese only.
            Prompts::Current().Message(
                "", "Rqdアドオンを新しくしてください", PromptButtons::Ok, PromptIcon::None);
            continue;
        }
        listed.push_back({ path, version });
    }
    return listed;
}

// ---------------------------------------------------------------- TOrinAddOn

TOrinAddOn::TOrinAddOn(std::string path, double version)
    : path_(std::move(path))
    , version_(version)
{
}

TOrinAddOn::~TOrinAddOn() = default;

// --------------------------------------------------------------- TOrinAddOns

TOrinAddOns::TOrinAddOns(TAddOnUiSeam& ui)
    : ui_(ui)
    , interface_(*this)
{
}

TOrinAddOns::~TOrinAddOns()
{
    // A manager that outlives the list forgets it; unloading add-ons reach none.
    if (TOrinManager* manager = interface_.Manager())
        manager->AttachAddOns(nullptr);
    interface_.Bind(nullptr);
    // The posted lambda holds this, so it must not run once the destructor has begun.
    ui_.CancelPosted();
    deferred_.clear();
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
        TOrinAddOn& addOn = **it;
        UnloadAddOn(addOn);
        // One that could not be unloaded hears that its document is closing.
        if (addOn.library_.IsLoaded())
            Tell(addOn, &Table::DocumentClosing);
        // UnloadAddOn returns early for an add-on without an entry and then never reaches
        // CloseLibrary. This call covers that case, so a class library is released before
        // list_.clear() destroys its owner.
        if (addOn.IsClassLibrary())
            addOn.library_.Release();
    }
    // Whatever the host still holds goes before the remaining libraries.
    ui_.ReleaseAllMade();
    ui_.ProcessPendingMessages();
    list_.clear();
}

void TOrinAddOns::LoadAddOnList()
{
    for (const TAddOnListing& listing : ReadAddOnList())
        Add(listing.path, listing.version);
}

void TOrinAddOns::Add(const std::string& path, double version)
{
    list_.push_back(std::make_unique<TOrinAddOn>(path, version));
}

TOrinAddOn* TOrinAddOns::OwnerOf(const void* address) const
{
    for (const auto& addOn : list_)
        if (addOn->Contains(address))
            return addOn.get();
    return nullptr;
}

// R is the type of the fallback, and the add-on's answer is cast to it. The caller picks a
// fallback that suits its question: Veto passes 1 for no objection, FirstHandling 0 for not
// handled.
template <class Fn, class R, class... Args>
R TOrinAddOns::Ask(TOrinAddOn& addOn, Fn Table::*slot, R fallback, Args... args)
{
    Entry entry = addOn.entry_;
    if (!entry || !entry->table)
        return fallback;
    const Fn call = entry->table->*slot;
    if (!call)
        return fallback;
    EnterCall();
    R answer = fallback;
    try {
        answer = static_cast<R>(call(entry, args...));
    } catch (...) {
        answer = fallback;
    }
    LeaveCall();
    return answer;
}

template <class Fn, class... Args> void TOrinAddOns::Tell(TOrinAddOn& addOn, Fn Table::*slot, Args... args)
{
    Entry entry = addOn.entry_;
    if (!entry || !entry->table)
        return;
    const Fn call = entry->table->*slot;
    if (!call)
        return;
    EnterCall();
    try {
        call(entry, args...);
    } catch (...) {
    }
    // Reached after an exception too; without it depth_ would stay above zero and deferred work
    // would never run.
    LeaveCall();
}

// Calls nest when an add-on calls back into the host. Going from depth 2 to 1 does nothing; going
// from 1 to 0 posts the waiting work instead of running it on the spot.
void TOrinAddOns::LeaveCall()
{
    if (depth_ > 0)
        --depth_;
    if (depth_ == 0)
        SchedulePending();
}

void TOrinAddOns::Defer(std::function<void()> work)
{
    deferred_.push_back(std::move(work));
    if (depth_ == 0)
        SchedulePending();
}

void TOrinAddOns::SchedulePending()
{
    // One post empties the whole queue, so no second one is needed while it is pending.
    if (scheduled_ || deferred_.empty())
        return;
    scheduled_ = true;
    ui_.Post([this] {
        // Cleared before the work runs, so that a new post is possible when RunDeferred finds a
        // call still running or when the work itself defers more.
        scheduled_ = false;
        RunDeferred();
    });
}

void TOrinAddOns::RunDeferred()
{
    // From inside an add-on call (a dialog's own event loop) it waits on.
    if (depth_ > 0)
        return;
    // The queue is swapped out because work may call Defer, and a push_back into the vector being
    // walked would invalidate the loop. New entries wait for the next post.
    std::vector<std::function<void()>> work;
    work.swap(deferred_);
    for (const auto& w : work) {
        try {
            w();
        } catch (...) {
        }
    }
}

void TOrinAddOns::Visit(const std::function<bool(TOrinAddOn&)>& visitor)
{
    for (std::size_t k = list_.size(); k-- > 0;) {
        // The visitor may have led to a shorter list; positions past the new end are passed over
        // until k fits again.
        if (k >= list_.size())
            continue;
        TOrinAddOn& addOn = *list_[k];
        if (addOn.IsLoaded() && !visitor(addOn))
            return;
    }
}

// ------------------------------------------------------------ Loading

void TOrinAddOns::FreeEntry(TOrinAddOn& addOn, const char* name)
{
    // The function is looked up in the library itself, so the entry has to be freed before
    // CloseLibrary.
    const auto free = addOn.library_.Function<OrinAddOn::FreeEntryFn>(name);
    if (free && addOn.entry_) {
        EnterCall();
        try {
            free(&addOn.entry_);
        } catch (...) {
        }
        LeaveCall();
    }
    // Cleared even when the function is absent or threw, so that Tell and Ask pass over this
    // add-on from now on.
    addOn.entry_ = nullptr;
}

void TOrinAddOns::CloseLibrary(TOrinAddOn& addOn)
{
    // What the host made for it goes before its library does.
    ui_.ReleaseMadeFor(&addOn);
    // Pending events are handled while the library is still open, since they may lead into its
    // code.
    ui_.ProcessPendingMessages();
    if (addOn.IsClassLibrary())
        addOn.library_.Release();
    else
        addOn.library_.Free();
    addOn.loaded_ = false;
}

void TOrinAddOns::FailLoad(TOrinAddOn& addOn)
{
    // There is an entry only if CreateEntry got as far as storing one, which it may have done even
    // when it threw.
    if (addOn.entry_)
        FreeEntry(addOn, addOn.IsClassLibrary() ? "FreeEntryVcl" : "FreeEntryNoneVcl");
    CloseLibrary(addOn);
}

bool TOrinAddOns::LoadAddOn(TOrinAddOn& addOn)
{
    if (addOn.loaded_)
        return true;
    if (addOn.library_.IsLoaded())
        return false;
    const std::string& path = addOn.path_;
    // The NUL has to fit as well, so 531 bytes is the longest path accepted. A NUL inside the text
    // would cut the path short wherever it is read as a C string.
    if (path.size() >= kLibraryPathSize || path.find('\0') != std::string::npos)
        return false;
    if (!addOn.library_.Load(path))
        return false;
    // Set before the first call into the library. A broadcast raised during that call already
    // visits this add-on, but Tell and Ask do nothing while entry_ is null. FailLoad resets the
    // flag through CloseLibrary.
    addOn.loaded_ = true;
    const auto type = addOn.library_.Function<OrinAddOn::LibraryTypeFn>("LibraryType");
    if (!type) {
        FailLoad(addOn);
        return false;
    }
    bool thrown = false;
    EnterCall();
    try {
        addOn.type_ = type();
    } catch (...) {
        thrown = true;
    }
    LeaveCall();
    const bool classLibrary = addOn.IsClassLibrary();
    const auto create = addOn.library_.Function<OrinAddOn::CreateEntryFn>(
        classLibrary ? "CreateEntryVcl" : "CreateEntryNoneVcl");
    if (thrown || !create) {
        FailLoad(addOn);
        return false;
    }
    EnterCall();
    try {
        create(&addOn.entry_);
    } catch (...) {
        thrown = true;
    }
    LeaveCall();
    if (thrown) {
        FailLoad(addOn);
        return false;
    }
    const TAddOnUiSeam::Callbacks callbacks = ui_.AddOnCallbacks();
    if (classLibrary) {
        Tell(addOn, &Table::Attach, static_cast<void*>(ui_.Application()), static_cast<void*>(ui_.Screen()),
            static_cast<void*>(nullptr));
        Tell(addOn, &Table::SetManager, static_cast<OrinAddOn::TOrinManagerIF*>(&interface_));
        // Only an answer of 0 fails the load; an empty slot or an exception yields the fallback 1
        // and counts as success.
        if (Ask(addOn, &Table::SetupVcl, 1, ui_.MainMenu(), ui_.ToolPanel(), callbacks.insertMenuItem,
                callbacks.setFormMenu, callbacks.createPanel)
            == 0) {
            FailLoad(addOn);
            return false;
        }
        return true;
    }
    // Stored in the add-on because Attach receives the address, and a local would be gone after
    // the return. The unique_ptr in list_ keeps that address fixed while the list grows or
    // shrinks.
    addOn.callbacks_ = callbacks.menuCallbacks;
    Tell(addOn, &Table::Attach, reinterpret_cast<void*>(callbacks.insertAfter),
        reinterpret_cast<void*>(callbacks.appendUnder), static_cast<void*>(&addOn.callbacks_));
    Tell(addOn, &Table::SetManager, static_cast<OrinAddOn::TOrinManagerIF*>(&interface_));
    return true;
}

// A refusal from CanReleaseVcl skips ReleaseVcl and turns the answer to 0, but the entry is freed
// and the library closed all the same. So 0 does not tell the caller that the add-on is still
// usable.
int TOrinAddOns::UnloadAddOn(TOrinAddOn& addOn)
{
    if (!addOn.library_.IsLoaded() || !addOn.entry_)
        return 0;
    Tell(addOn, &Table::Finish);
    int answer = 1;
    if (addOn.IsClassLibrary()) {
        if (Ask(addOn, &Table::CanReleaseVcl, 1) != 0)
            Tell(addOn, &Table::ReleaseVcl);
        else
            answer = 0;
        FreeEntry(addOn, "FreeEntryVcl");
    } else {
        FreeEntry(addOn, "FreeEntryNoneVcl");
    }
    CloseLibrary(addOn);
    return answer;
}

void TOrinAddOns::LoadAll(TOrinManager& manager)
{
    interface_.Bind(&manager);
    // The list does not change under a running add-on call.
    if (InAddOnCall()) {
        // The manager is fetched again when the work runs, because the one passed in may be gone
        // by then. With none bound, nothing is loaded.
        Defer([this] {
            if (TOrinManager* bound = interface_.Manager())
                LoadAll(*bound);
        });
        return;
    }
    for (std::size_t k = list_.size(); k-- > 0;) {
        if (k >= list_.size())
            continue;
        // Walking downwards keeps the erase simple: if the middle one of three fails, the third
        // moves from position 2 to 1, but it has been dealt with already and k goes on to 0.
        if (!LoadAddOn(*list_[k]))
            list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

// ---------------------------------------------------------- Broadcasts

template <class Fn, class... Args> void TOrinAddOns::TellAll(Fn Table::*slot, Args... args)
{
    Visit([&](TOrinAddOn& addOn) {
        Tell(addOn, slot, args...);
        return true;
    });
}

// With A, B and C in the list and B answering 0, C is asked first, B ends the walk and A never
// hears the question. An empty list allows everything.
template <class Fn, class... Args> bool TOrinAddOns::Veto(Fn Table::*slot, Args... args)
{
    bool allowed = true;
    Visit([&](TOrinAddOn& addOn) {
        allowed = Ask(addOn, slot, 1, args...) != 0;
        return allowed;
    });
    return allowed;
}

// The first 0 given to Ask is the fallback, the second is the slot's own first argument. Each
// add-on writes to a fresh copy of result, so one that writes but does not answer 1 leaves no
// trace.
template <class Fn, class... Args>
bool TOrinAddOns::FirstHandling(Fn Table::*slot, intptr_t& result, Args... args)
{
    bool handled = false;
    Visit([&](TOrinAddOn& addOn) {
        intptr_t answer = result;
        if (Ask(addOn, slot, 0, 0, args..., &answer) != 1)
            return true;
        result = answer;
        handled = true;
        return false;
    });
    return handled;
}

intptr_t TOrinAddOns::AskAllAboutForm(int (*Table::*slot)(Entry, QWidget*), TChildFormSeam* form)
{
    // An add-on that hands the form on from inside this call gets 0.
    if (passingForm_ || list_.empty())
        return 0;
    passingForm_ = true;
    QWidget* widget = form ? ui_.WidgetOf(form) : nullptr;
    // The answer of the last one asked, the first in the list.
    intptr_t last = 0;
    // There is no early stop: if the last add-on answers 5 and the first one 0, the caller gets 0.
    for (std::size_t k = list_.size(); k-- > 0;) {
        TOrinAddOn& addOn = *list_[k];
        last = addOn.IsLoaded() ? Ask(addOn, slot, 0, widget) : 0;
    }
    passingForm_ = false;
    return last;
}

void TOrinAddOns::BeforeDocument()
{
    TellAll(&Table::BeforeDocument, static_cast<OrinAddOn::TOrinManagerIF*>(&interface_));
}

bool TOrinAddOns::CanStartDocument()
{
    return Veto(&Table::CanStartDocument);
}

bool TOrinAddOns::CanNewDocument()
{
    return Veto(&Table::CanNewDocument);
}

bool TOrinAddOns::CanOpenDocument(const std::string& path)
{
    return Veto(&Table::CanOpenDocument, path.c_str());
}

bool TOrinAddOns::CanStartSave()
{
    return Veto(&Table::CanStartSave);
}

// This is a question too: an add-on that answers 0 keeps those earlier in the list from hearing of
// the save.
bool TOrinAddOns::DocumentSaved(const std::string& path)
{
    return Veto(&Table::DocumentSaved, path.c_str());
}

bool TOrinAddOns::CanStartClose()
{
    return Veto(&Table::CanStartClose);
}

bool TOrinAddOns::CanCloseDocument()
{
    return Veto(&Table::CanCloseDocument);
}

void TOrinAddOns::DocumentClosing()
{
    TellAll(&Table::DocumentClosing);
}

void TOrinAddOns::NotifyEvent(int code)
{
    TellAll(&Table::NotifyEvent, code, intptr_t(0));
}

// When no add-on handles the message, result keeps the value the caller put in.
bool TOrinAddOns::PassMessage(unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t& result)
{
    return FirstHandling(&Table::HandleMessage, result, message, wParam, lParam);
}

bool TOrinAddOns::PassCopyData(uintptr_t wParam, intptr_t lParam, intptr_t& result)
{
    return FirstHandling(&Table::HandleCopyData, result, wParam, lParam);
}

void TOrinAddOns::DiscontinuityChanged(int command, int number)
{
    TellAll(&Table::DiscontinuityChanged, command, number);
}

void TOrinAddOns::WidthChanged(int command, int number)
{
    TellAll(&Table::WidthChanged, command, number);
}

void TOrinAddOns::CommentChanged(int command, int number)
{
    TellAll(&Table::CommentChanged, command, number);
}

intptr_t TOrinAddOns::PassActiveForm(TChildFormSeam* form)
{
    return AskAllAboutForm(&Table::TakeActiveForm, form);
}

intptr_t TOrinAddOns::PrintForm(TChildFormSeam* form)
{
    return AskAllAboutForm(&Table::PrintForm, form);
}

// Shares the NotifyEvent slot with the plain event codes, so stage values and codes must stay
// distinct for an add-on to tell them apart. Without a file the second argument is 0.
void TOrinAddOns::FileRead(int32_t stage, FileHandle* file)
{
    TellAll(&Table::NotifyEvent, static_cast<int>(stage), file ? intptr_t(file->Descriptor()) : intptr_t(0));
}

// Without a file the descriptor is -1 here, not 0 as in FileRead.
void TOrinAddOns::FileWrite(int32_t stage, FileHandle* file, int32_t value)
{
    TellAll(&Table::WriteBlocks, static_cast<int>(stage), file ? file->Descriptor() : -1,
        static_cast<int>(value));
}

void TOrinAddOns::HandBlockRegistration(TRegisterAddOnBlock callback)
{
    TellAll(&Table::RegisterBlocks, callback);
}
