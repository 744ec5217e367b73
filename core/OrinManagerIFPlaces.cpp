// The 122 places of the manager interface, each forwarding to the manager.
#include "core/OrinManagerIF.h"

#include "core/CommandLine.h"
#include "core/OrinManager.h"
#include "files/ImageLinkInfo.h"
#include "model/DataRecords.h"
#include "model/LumImageHeader.h"
#include "model/LumTemplate.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace A = OrinAddOn;
using namespace addoninterface;

namespace {

// Texts handed in are read up to their NUL, at most this far.
constexpr std::size_t kLongestText = 4096;

// Null becomes an empty string here, so a place that must tell a missing text from an empty one
// has to test the pointer itself, as OpenFileWindow and OpenDocument do. strnlen keeps the read
// inside the limit: a text of 5000 characters is cut to 4096, and a buffer without a NUL is not
// followed further.
std::string InText(const char* text)
{
    return text ? std::string(text, strnlen(text, kLongestText)) : std::string();
}

// Add-ons hand paths over native, as the program's own dialogs give them.
NativePath InPath(const char* text)
{
    // The 4096 limit of InText holds for paths too, and a null pointer gives a path made from an
    // empty text.
    return NativePath(InText(text));
}

int Yes(bool answer)
{
    return answer ? 1 : 0;
}

// Null comes back in two cases that the callers do not tell apart: self leads to no interface
// object, or the object has no manager bound at the moment.
TOrinManager* ManagerOf(A::IF self)
{
    TOrinManagerIF* object = TOrinManagerIF::Of(self);
    return object ? object->Manager() : nullptr;
}

// The body runs with the bound manager; without one, or when it throws,
// the place gives the fallback.
template <class R, class Body> R Call(A::IF self, R fallback, Body body) noexcept
{
    // The lookup sits inside the try together with the body, since the function is noexcept and an
    // exception leaving it would end the process. R is deduced from the fallback alone and the
    // body's result is converted to it, so the fallback must have the exact type the place
    // returns: 0.0 for a double, a cast null for a pointer.
    try {
        TOrinManager* m = ManagerOf(self);
        return m ? body(*m) : fallback;
    } catch (...) {
        return fallback;
    }
}

// Counterpart of Call for places without a result. A missing manager and an exception both end
// silently, so the add-on gets no sign that nothing happened.
template <class Body> void Do(A::IF self, Body body) noexcept
{
    try {
        if (TOrinManager* m = ManagerOf(self))
            body(*m);
    } catch (...) {
    }
}

// Work that resets the document or replaces the manager does not run while
// an add-on call is on the stack: inside a host call it waits until that
// returns (the place answers `whileWaiting`); requests to the main window
// always wait.
template <class Body> int ResetOrWait(A::IF self, bool alwaysWait, int whileWaiting, Body body) noexcept
{
    // Three outcomes share the int result: 0 for no manager or an exception, `whileWaiting` when
    // the body was put off, otherwise the body's own answer. Places that pass 0 for `whileWaiting`
    // therefore answer 0 even though the work may still run later.
    try {
        TOrinManagerIF* object = TOrinManagerIF::Of(self);
        if (!object || !object->Manager())
            return 0;
        // InAddOnCall is asked only when the place does not insist on waiting. Running the body
        // directly during a host call could take the document or the manager away from code
        // further up the stack.
        if (alwaysWait || object->Host().InAddOnCall()) {
            // The body is copied into the deferred work, so it must own what it needs: a capture
            // by reference would point into a stack frame that is gone by then. The manager is
            // fetched again when the work runs, because the one seen now may have been replaced or
            // unbound; with none bound the work does nothing. The body's result is dropped, as the
            // add-on already has its answer. The interface object is held as a plain pointer and
            // must still exist at that time.
            object->Host().Defer([object, body] {
                if (TOrinManager* m = object->Manager())
                    body(*m);
            });
            return whileWaiting;
        }
        // Reached only outside an add-on call for places that do not always wait; here the caller
        // gets the real result.
        return body(*object->Manager());
    } catch (...) {
        return 0;
    }
}

// The new-document places first ask the save question of Close.
int NewAfterQuestion(TOrinManager& m)
{
    // Only the Stop answer ends the operation. Every other answer goes on to the new document, so
    // the question has to come before NewDocument touches anything.
    if (m.AskToSaveChanges() == TOrinManager::TSaveAnswer::Stop)
        return 0;
    return Yes(m.NewDocument());
}

// A record of the add-on into the program's layout (zero for null) and back.
template <class Ours, class Theirs> Ours In(const Theirs* theirs)
{
    // The check compares sizes only. Two fields of equal size swapped in one of the layouts would
    // still compile and then carry each other's values, so a change to a record has to be made in
    // both definitions in the same order.
    static_assert(sizeof(Ours) == sizeof(Theirs));
    Ours ours {};
    if (theirs)
        std::memcpy(&ours, theirs, sizeof ours);
    return ours;
}

// Direction back to the add-on. A null target is skipped, which lets add-ons leave out records
// they do not want.
template <class Ours, class Theirs> void Out(Theirs* theirs, const Ours& ours)
{
    static_assert(sizeof(Ours) == sizeof(Theirs));
    if (theirs)
        std::memcpy(theirs, &ours, sizeof ours);
}

// Both values are written or neither; the add-on's array must have room for two doubles.
void OutPair(double* out, const double pair[2])
{
    if (out) {
        out[0] = pair[0];
        out[1] = pair[1];
    }
}

// T is deduced from the pointer and from the value, so both must be of exactly the same type: an
// int pointer with a double value does not compile instead of converting quietly.
template <class T> void OutValue(T* out, T value)
{
    if (out)
        *out = value;
}

// A numbered edit: the number goes in and comes back.
template <class Edit> int Numbered(int* number, Edit edit)
{
    // Without a number the edit does not run at all and the answer is 0, the same as a refused
    // edit.
    if (!number)
        return 0;
    // The edit works on a local copy, and the add-on's number is written only after the edit has
    // returned. If the edit throws, the exception passes through to Call and the add-on's number
    // keeps its old value.
    int n = *number;
    const int result = edit(n);
    *number = n;
    return result;
}

// Codes other than 0 and 1 all mean maximized, so 2, 7 and -1 give the same state.
TWindowState StateOfCode(int code)
{
    return code == 0 ? TWindowState::Normal : code == 1 ? TWindowState::Minimized : TWindowState::Maximized;
}

// Reverse of StateOfCode for the three states. An odd code does not survive the round trip: 7 goes
// in as Maximized and comes back as 2.
int CodeOfState(TWindowState state)
{
    return state == TWindowState::Normal ? 0 : state == TWindowState::Minimized ? 1 : 2;
}

// ------------------------------------------------------------- 0 .. 29

int DocumentPath(A::IF self, char* buffer, int* size)
{
    // One place serves as setter and getter. The missing size is what marks a set: buffer is then
    // read as the new path and the answer is 1. In every other combination the current path goes
    // out through TextBySize.
    return Call(self, 0, [&](TOrinManager& m) {
        if (buffer && !size) {
            m.SetDocumentPath(InPath(buffer));
            return 1;
        }
        return TextBySize(m.GetDocumentPath().Text(), buffer, size);
    });
}

int CreateTemplateCopy(A::IF self, A::TLumTemplate** copy)
{
    return Call(self, 0, [&](TOrinManager& m) {
        // The target is cleared before the manager is asked, so an add-on that ignores the 0 finds
        // a null pointer and not an old one.
        if (!copy)
            return 0;
        *copy = nullptr;
        TLumTemplate* made = nullptr;
        if (!m.CreateTemplateCopy(made))
            return 0;
        // The copy is registered with the interface object before the add-on sees it, which lets
        // FreeTemplate be given the same pointer later. If KeepTemplate throws, *copy is still
        // null and the place answers 0. Of(self) needs no null test here, because Call runs the
        // body only after finding a manager through that same object. The pointer is handed out
        // under the add-on's type without conversion, unlike GetTemplate, which fills a record of
        // the add-on.
        TOrinManagerIF::Of(self)->KeepTemplate(made);
        *copy = reinterpret_cast<A::TLumTemplate*>(made);
        return 1;
    });
}

int FreeTemplate(A::IF self, A::TLumTemplate** copy)
{
    // A copy goes back whether or not a manager is bound.
    TOrinManagerIF* object = TOrinManagerIF::Of(self);
    // The object decides whether the pointer is accepted. On success the add-on's variable is set
    // to null, so a second call with the same variable stops at the !*copy test and answers 0; on
    // refusal the variable stays as it was.
    if (!object || !copy || !*copy || !object->FreeTemplate(reinterpret_cast<TLumTemplate*>(*copy)))
        return 0;
    *copy = nullptr;
    return 1;
}

int ChildActivated(A::IF self)
{
    // The answer is 0 whether the manager was told or not, so it carries no news of success. The
    // same holds for the other places whose body ends in a fixed return 0.
    return Call(self, 0, [](TOrinManager& m) {
        m.ChildActivated();
        return 0;
    });
}

int SetActiveChild(A::IF self, QWidget* form)
{
    return Call(self, 0, [&](TOrinManager& m) {
        // The manager knows forms by their seam, not by their widget, so the host translates. A
        // null form is passed on as null and does not reach FormOf.
        m.SetActiveChild(form ? TOrinManagerIF::Of(self)->Host().FormOf(form) : nullptr);
        return 0;
    });
}

// Each pointer is both input and output and may be null. What the add-on hands in is the starting
// value; what stands after parsing is written back.
void ParseCommandLine(A::IF self, int* language, int* lengthUnit, int* documentArgument, int* windowState)
{
    Do(self, [&](TOrinManager& m) {
        // A null pointer is replaced by a default before parsing: the manager's current language
        // and length unit, 0 for the document argument, Maximized for the window state. The parser
        // thus starts from a complete state, and only the values with a pointer are returned.
        TCommandLineState line;
        line.language = language ? *language : m.GetLanguage();
        line.lengthUnit = lengthUnit ? *lengthUnit : m.GetLengthUnit();
        line.documentArgument = documentArgument ? *documentArgument : 0;
        line.windowState = windowState ? StateOfCode(*windowState) : TWindowState::Maximized;
        // The error_code overload does not throw when the working folder cannot be read; it
        // returns an empty path, and parsing goes on with an empty folder.
        std::error_code error;
        const std::string folder = std::filesystem::current_path(error).string();
        ::ParseCommandLine(TOrinManagerIF::Of(self)->Host().CommandLine(), folder, line);
        OutValue(language, line.language);
        OutValue(lengthUnit, line.lengthUnit);
        OutValue(documentArgument, line.documentArgument);
        // The state is turned back into its code, so an input of 9 that the command line leaves
        // alone returns as 2.
        OutValue(windowState, CodeOfState(line.windowState));
    });
}

void SetInformation(A::IF self, int kind, const void* block)
{
    Do(self, [&](TOrinManager& m) {
        // Kinds 1, 2 and 4 are the ones known here; any other number is ignored without a sign to
        // the add-on.
        switch (kind) {
        case 1: {
            // Null has a meaning for kind 1 only: it is passed on to the manager. For kinds 2 and
            // 4 a null block leaves the manager untouched.
            if (!block) {
                m.SetInformation(1, nullptr);
                break;
            }
            const auto info = In<tagBoringInfo>(static_cast<const A::tagBoringInfo*>(block));
            // The manager gets the address of a local copy that ends with this case, so it must
            // take over the contents during the call.
            m.SetInformation(1, &info);
            break;
        }
        case 2: {
            const auto info = In<tagGeometryInfo>(static_cast<const A::tagGeometryInfo*>(block));
            if (block)
                m.SetInformation(2, &info);
            break;
        }
        case 4: {
            const auto info = In<tagAnalysisInfo>(static_cast<const A::tagAnalysisInfo*>(block));
            if (block)
                m.SetInformation(4, &info);
            break;
        }
        default:
            break;
        }
    });
}

int StrikeDipOfTrace(A::IF self, const double* depthPair, double phase, double amplitude, int* attitude)
{
    return Call(self, 0, [&](TOrinManager& m) {
        // A document is required besides both pointers. Answer 1 says the calculation was run, not
        // what it yielded.
        if (!depthPair || !attitude || !m.HasDocument())
            return 0;
        m.StrikeDipOfTrace(depthPair, phase, amplitude, attitude);
        return 1;
    });
}

double WallDistance(A::IF self, const double* pair1, const double* pair2, double azimuth1, double azimuth2)
{
    return Call(self, 0.0, [&](TOrinManager& m) {
        // A missing pair gives 0.0, which cannot be told from a real distance of zero.
        return pair1 && pair2 ? m.WallDistance(pair1, pair2, azimuth1, azimuth2) : 0.0;
    });
}

int SetEditMode(A::IF self, int sourceKind, int mode)
{
    return Call(self, 0, [&](TOrinManager& m) {
        m.SetEditMode(sourceKind, mode);
        return 0;
    });
}

int SetViewMode(A::IF self, int sourceKind, int mode)
{
    return Call(self, 0, [&](TOrinManager& m) {
        m.SetViewMode(sourceKind, mode);
        return 0;
    });
}

int SetLinkImageAndSheet(A::IF self, int flag)
{
    return Call(self, 0, [&](TOrinManager& m) {
        m.SetLinkImageAndSheet(flag != 0);
        // The answer is the setting read back after the change, not the argument: a flag of 5 is
        // stored as true and returns 1 if the manager kept it.
        return Yes(m.GetLinkImageAndSheet());
    });
}

int CloseDocument(A::IF self)
{
    // No save question is put here, unlike in the new-document places: the manager's CloseDocument
    // is called directly. Inside an add-on call the answer is 0 and the closing follows later.
    return ResetOrWait(self, false, 0, [](TOrinManager& m) { return Yes(m.CloseDocument()); });
}

int NewDocument(A::IF self)
{
    return ResetOrWait(self, false, 0, NewAfterQuestion);
}

int CloseActiveChild(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return Yes(m.CloseActiveChild()); });
}

int CloseActiveChildOfKind(A::IF self, int kind)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.CloseActiveChildOfKind(kind)); });
}

int CloseWindow(A::IF self, int kind, int windowNumber)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.CloseWindow(kind, windowNumber)); });
}

int EditAttachedComment(A::IF self, int command, int ownerKind, int* owner, const char* text)
{
    return Call(self, 0, [&](TOrinManager& m) {
        // The text is bounded by the size of a comment field before it goes on, so the manager
        // gets a terminated string whatever the add-on passed.
        const std::string bounded = FieldText(text, kCommentTextSize);
        return Numbered(
            owner, [&](int& n) { return m.EditAttachedComment(command, ownerKind, n, bounded.c_str()); });
    });
}

int EditComment(A::IF self, int command, int* number, const A::tagCommentRecord* record)
{
    return Call(self, 0, [&](TOrinManager& m) {
        auto comment = In<tagCommentRecord>(record);
        // In copies the bytes as they come, and the add-on may have filled the text field without
        // a NUL. Forcing the last byte keeps later string reads inside the record, at the price of
        // the last character of a completely filled field.
        comment.text[kCommentTextSize - 1] = '\0';
        return Numbered(number, [&](int& n) { return m.EditComment(command, n, comment); });
    });
}

int FormatOrientationText(
    A::IF self, char* text, int notation, const int* pair, int storedNotation, int separator)
{
    return Call(self, 0, [&](TOrinManager& m) {
        // The pair holds two ints that are read by the manager; the text buffer must have room for
        // A::kOrientationTextSize characters.
        if (!text || !pair)
            return 0;
        std::string formatted;
        m.FormatOrientationText(formatted, notation, pair, storedNotation, separator);
        CopyText(text, A::kOrientationTextSize, formatted);
        // The length is measured in the add-on's buffer after copying, so it counts what the
        // add-on really received and not the length of the formatted string.
        return static_cast<int>(std::strlen(text));
    });
}

int OpenWindowOfKind(A::IF self, int kind)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.OpenWindowOfKind(kind)); });
}

int OpenFileWindow(A::IF self, int kind, const char* path)
{
    // A null path is refused here, because InPath would turn it into an empty path and the manager
    // would be asked to open that.
    return Call(
        self, 0, [&](TOrinManager& m) { return path ? Yes(m.OpenFileWindow(kind, InPath(path))) : 0; });
}

int EditDepthAdjustPoint(A::IF self, int command, int* number, const A::tagDepthAdjustPoint* point)
{
    return Call(self, 0, [&](TOrinManager& m) {
        // A null point reaches the manager as a record of zeros and is not refused; whether it
        // matters depends on the command. The edited number is returned through Numbered.
        const auto p = In<tagDepthAdjustPoint>(point);
        return Numbered(number, [&](int& n) { return Yes(m.EditDepthAdjustPoint(command, n, p)); });
    });
}

int EditDirectionAdjustPoint(A::IF self, int command, int* number, const A::tagDirectionPoint* point)
{
    return Call(self, 0, [&](TOrinManager& m) {
        const auto p = In<tagDirectionPoint>(point);
        return Numbered(number, [&](int& n) { return Yes(m.EditDirectionAdjustPoint(command, n, p)); });
    });
}

int FormatStrikeDip(A::IF self, int dipDirection, int dip, char* strike, char* dipText)
{
    return Call(self, 0, [&](TOrinManager&) {
        std::string strikeOut;
        std::string dipOut;
        // The formatting is a static function and needs no manager state, yet the place still goes
        // through Call: without a bound manager neither text is written.
        TOrinManager::FormatStrikeDip(dipDirection, dip, strikeOut, dipOut);
        CopyText(strike, A::kStrikeDipTextSize, strikeOut);
        CopyText(dipText, A::kStrikeDipTextSize, dipOut);
        return 0;
    });
}

int EditDiscontinuityRow(
    A::IF self, int command, int* number, const double* widthValue, const A::tagUserValue* values)
{
    return Call(self, 0, [&](TOrinManager& m) {
        tagUserValue slots[kUserValueSlots] {};
        // The whole array is copied, so a non-null pointer must lead to kUserValueSlots entries.
        // With null all slots stay zero, and a missing width counts as 0.0 in the same way.
        if (values)
            std::memcpy(slots, values, sizeof slots);
        const double width = widthValue ? *widthValue : 0.0;
        return Numbered(number, [&](int& n) { return m.EditDiscontinuityRow(command, n, width, slots); });
    });
}

int EditDiscontinuity(A::IF self, int command, int* number, const A::tagDiscontinuityFixed* record)
{
    return Call(self, 0, [&](TOrinManager& m) {
        const auto fixed = In<tagDiscontinuityFixed>(record);
        return Numbered(number, [&](int& n) { return m.EditDiscontinuity(command, n, fixed); });
    });
}

// Does nothing and ignores its arguments. It has to stay in the table, since removing it would
// move every later place down by one.
void Reserved27(A::IF, int)
{
}

void GetInformation(
    A::IF self, A::tagBoringInfo* boring, A::tagGeometryInfo* geometry, A::tagAnalysisInfo* analysis)
{
    Do(self, [&](TOrinManager& m) {
        tagBoringInfo b {};
        tagGeometryInfo g {};
        tagAnalysisInfo a {};
        // The manager is asked only for the blocks the add-on has a pointer for. The Out calls
        // need no test of their own, as they skip null targets.
        m.GetInformation(boring ? &b : nullptr, geometry ? &g : nullptr, analysis ? &a : nullptr);
        Out(boring, b);
        Out(geometry, g);
        Out(analysis, a);
    });
}

void DirectionAtRecordedDepth(A::IF self, double recordedDepth, int* azimuthAndInclination)
{
    Do(self, [&](TOrinManager& m) {
        int azimuth = 0;
        int inclination = 0;
        m.DirectionAtRecordedDepth(recordedDepth, azimuth, inclination);
        // The result goes out as two ints, azimuth first and inclination second. Both start at
        // zero, so the add-on gets 0 and 0 if the manager leaves them unset.
        if (azimuthAndInclination) {
            azimuthAndInclination[0] = azimuth;
            azimuthAndInclination[1] = inclination;
        }
    });
}

// ------------------------------------------------------------ 30 .. 59

int GetNextVisibleComment(A::IF self, int* number, A::tagCommentRecord* record)
{
    return Call(self, 0, [&](TOrinManager& m) {
        tagCommentRecord comment {};
        // The number is the position of the walk: the add-on gives the last one it got and
        // receives the next one found, until the answer is 0. A null number skips the search and
        // also answers 0.
        const int found = Numbered(number, [&](int& n) { return Yes(m.GetNextVisibleComment(n, comment)); });
        // The record is written on a miss as well, so the add-on's former contents are
        // overwritten; only the answer tells whether it holds a comment. The other record getters
        // that call Out before returning work the same way.
        Out(record, comment);
        return found;
    });
}

int GetComment(A::IF self, int number, A::tagCommentRecord* record)
{
    return Call(self, 0, [&](TOrinManager& m) {
        tagCommentRecord comment {};
        const bool found = m.GetComment(number, comment);
        Out(record, comment);
        return Yes(found);
    });
}

int GetCommentText(A::IF self, int number, char* text)
{
    return Call(self, 0, [&](TOrinManager& m) {
        std::string comment;
        const bool found = m.GetCommentText(number, comment);
        CopyText(text, A::kCommentTextSize, comment);
        return Yes(found);
    });
}

int GetDepthAdjustPoint(A::IF self, int number, A::tagDepthAdjustPoint* point)
{
    return Call(self, 0, [&](TOrinManager& m) {
        tagDepthAdjustPoint p {};
        const bool found = m.GetDepthAdjustPoint(number, p);
        Out(point, p);
        return Yes(found);
    });
}

int GetDepthRange(A::IF self, double* topPair, double* bottomPair)
{
    return Call(self, 0, [&](TOrinManager& m) {
        double top[2] {};
        double bottom[2] {};
        // Both pairs start as zeros and are handed out whatever the answer, so a caller must look
        // at the result before using the depths.
        const bool found = m.GetDepthRange(top, bottom);
        OutPair(topPair, top);
        OutPair(bottomPair, bottom);
        return Yes(found);
    });
}

// Holds place 35 and answers 0 without looking at self.
int Reserved35(A::IF, int, int, int)
{
    return 0;
}

int GetDirectionAdjustPoint(A::IF self, int number, A::tagDirectionPoint* point)
{
    return Call(self, 0, [&](TOrinManager& m) {
        tagDirectionPoint p {};
        const bool found = m.GetDirectionAdjustPoint(number, p);
        Out(point, p);
        return Yes(found);
    });
}

void GetDirectionAtDepth(A::IF self, double recordedDepth, int* azimuthAndInclination)
{
    Do(self, [&](TOrinManager& m) {
        int azimuth = 0;
        int inclination = 0;
        m.GetDirectionAtDepth(recordedDepth, azimuth, inclination);
        if (azimuthAndInclination) {
            azimuthAndInclination[0] = azimuth;
            azimuthAndInclination[1] = inclination;
        }
    });
}

int GetDiscontinuity(A::IF self, int number, double* depthPair, int* attitude, int* widthLink,
    double* widthValue, A::tagUserValue* values, char* comment)
{
    // All values are gathered in locals first and then given out one by one, so the add-on can
    // pass null for the numeric parts it does not need. If the manager throws, none of its
    // variables has been changed.
    return Call(self, 0, [&](TOrinManager& m) {
        double depth[2] {};
        int angles[2] {};
        int link = 0;
        double width = 0;
        tagUserValue slots[kUserValueSlots] {};
        char text[kCommentTextSize] {};
        const bool found = m.GetDiscontinuity(number, depth, angles, link, width, slots, text);
        OutPair(depthPair, depth);
        if (attitude) {
            attitude[0] = angles[0];
            attitude[1] = angles[1];
        }
        OutValue(widthLink, link);
        OutValue(widthValue, width);
        // The byte count comes from the add-on's side of the interface, not from the local array;
        // it must not exceed the size of slots.
        if (values)
            std::memcpy(values, slots, A::kItemValuesSize);
        // FieldText bounds the read by the size of the local field, so a comment that fills it
        // completely is not read past its end.
        CopyText(comment, A::kCommentTextSize, FieldText(text, sizeof text));
        return Yes(found);
    });
}

int GetNextVisibleDiscontinuity(A::IF self, int* number, A::tagDiscontinuityFixed* summary)
{
    return Call(self, 0, [&](TOrinManager& m) {
        tagDiscontinuityFixed fixed {};
        const int found
            = Numbered(number, [&](int& n) { return Yes(m.GetNextVisibleDiscontinuity(n, fixed)); });
        Out(summary, fixed);
        return found;
    });
}

int NewDocument2(A::IF self, int, int)
{
    // The two ints are accepted and ignored; the behaviour is that of NewDocument, including the
    // save question and the waiting.
    return ResetOrWait(self, false, 0, NewAfterQuestion);
}

int ImageAtWindowTop(A::IF self, int kind, int windowNumber)
{
    return Call(self, 0, [&](TOrinManager& m) { return m.ImageAtWindowTop(kind, windowNumber); });
}

int FindImageAtDepth(A::IF self, int kind, double depth)
{
    return Call(self, 0, [&](TOrinManager& m) { return m.FindImageAtDepth(kind, depth); });
}

int ImageAtDepthForWindow(A::IF self, int kind, int windowNumber, double depth)
{
    return Call(self, 0, [&](TOrinManager& m) { return m.ImageAtDepthForWindow(kind, windowNumber, depth); });
}

int GetLumWindowFile(
    A::IF self, int kind, int windowNumber, char* buffer, int* size, int* red, int* green, int* blue)
{
    return Call(self, 0, [&](TOrinManager& m) {
        NativePath path;
        int r = 0, g = 0, b = 0;
        m.GetLumWindowFile(kind, windowNumber, path, r, g, b);
        // The colours go out before the buffer is looked at, so an add-on can ask for them alone.
        OutValue(red, r);
        OutValue(green, g);
        OutValue(blue, b);
        // No buffer means the path is not wanted and the answer is 1. A buffer without a size is
        // refused with 0, since its room is unknown; the colours have been written by then.
        if (!buffer)
            return 1;
        return size ? TextBySize(path.Text(), buffer, size) : 0;
    });
}

int GetWindowDepthRange(A::IF self, int windowNumber, double* top, double* bottom)
{
    return Call(self, 0, [&](TOrinManager& m) {
        double t = 0, b = 0;
        const bool found = m.GetWindowDepthRange(windowNumber, t, b);
        OutValue(top, t);
        OutValue(bottom, b);
        return Yes(found);
    });
}

// Shared by the two frame getters: it gives the search four locals, hands out the sides that have
// a pointer and returns the link number from the search. The callback keeps the order top, bottom,
// left, right, and since all four are doubles the compiler would not notice a swap.
template <class Frame> int KivFrameOut(double* top, double* bottom, double* left, double* right, Frame frame)
{
    double t = 0, b = 0, l = 0, r = 0;
    const int link = frame(t, b, l, r);
    OutValue(top, t);
    OutValue(bottom, b);
    OutValue(left, l);
    OutValue(right, r);
    return link;
}

// The int from the add-on is not used, so the add-on cannot choose where the search starts; the
// manager alone determines which frame comes next.
int GetNextKivFrame(A::IF self, int, double* top, double* bottom, double* left, double* right)
{
    return Call(self, 0, [&](TOrinManager& m) {
        return KivFrameOut(top, bottom, left, right,
            [&](double& t, double& b, double& l, double& r) { return m.GetNextKivFrame(t, b, l, r); });
    });
}

int GetKivFrame(A::IF self, int link, double* top, double* bottom, double* left, double* right)
{
    return Call(self, 0, [&](TOrinManager& m) {
        return KivFrameOut(top, bottom, left, right,
            [&](double& t, double& b, double& l, double& r) { return m.GetKivFrame(link, t, b, l, r); });
    });
}

int ReadActiveImageHeader(A::IF self, A::tagLumImageHeader* header)
{
    return Call(self, 0, [&](TOrinManager& m) {
        tagLumImageHeader h {};
        const bool read = m.ReadActiveImageHeader(h);
        Out(header, h);
        return Yes(read);
    });
}

int GetImageLink(A::IF self, int number, A::tagImageLinkInfo* link)
{
    return Call(self, 0, [&](TOrinManager& m) {
        tagImageLinkInfo info {};
        const bool found = m.GetImageLink(number, info);
        Out(link, info);
        return Yes(found);
    });
}

int GetLanguage(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return m.GetLanguage(); });
}

int GetOrientationNotation(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return m.GetOrientationNotation(); });
}

int GetDepthAdjustCount(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return m.GetDepthAdjustCount(); });
}

int GetDirectionAdjustCount(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return m.GetDirectionAdjustCount(); });
}

int GetDiscontinuityCount(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return m.GetDiscontinuityCount(); });
}

int GetWidthCount(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return m.GetWidthCount(); });
}

int GetImageLinkCount(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return m.GetImageLinkCount(); });
}

void* GetProcessHandle(A::IF self)
{
    // A bare nullptr would make R the type of nullptr, to which the handle cannot be converted,
    // hence the cast. The handle comes from the host, but is given only while a manager is bound.
    return Call(self, static_cast<void*>(nullptr),
        [&](TOrinManager&) { return TOrinManagerIF::Of(self)->Host().ProcessHandle(); });
}

int GetTemplate(A::IF self, A::TLumTemplate* target)
{
    return Call(self, 0, [&](TOrinManager& m) {
        TLumTemplate copy;
        // The target is tested before the manager is asked and filled only after success, so on a
        // 0 the add-on's template is unchanged. The two template types differ in more than name:
        // TemplateToAddOn converts them, where plain records are copied byte by byte.
        if (!target || !m.GetTemplate(copy))
            return 0;
        TemplateToAddOn(copy, *target);
        return 1;
    });
}

int Reserved59(A::IF, char*, int*)
{
    return 0;
}

// ------------------------------------------------------------ 60 .. 89

int GetWidthSummary(A::IF self, int number, double* meanDepthPair, double* widthValue, char* comment)
{
    return Call(self, 0, [&](TOrinManager& m) {
        double depth[2] {};
        double width = 0;
        char text[kCommentTextSize] {};
        const bool found = m.GetWidthSummary(number, depth, width, text);
        // Depth, width and comment go out on a miss too, then holding the zeros and the empty text
        // they started with unless the manager changed them.
        OutPair(meanDepthPair, depth);
        OutValue(widthValue, width);
        CopyText(comment, A::kCommentTextSize, FieldText(text, sizeof text));
        return Yes(found);
    });
}

int GetNextVisibleWidth(A::IF self, int* number, A::tagWidthRecord* record)
{
    return Call(self, 0, [&](TOrinManager& m) {
        tagWidthRecord width {};
        const int found = Numbered(number, [&](int& n) { return Yes(m.GetNextVisibleWidth(n, width)); });
        Out(record, width);
        return found;
    });
}

int SendCode20105(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) {
        m.SendCode20105();
        return 0;
    });
}

void ColorAdjustClosed(A::IF self)
{
    Do(self, [](TOrinManager& m) { m.ColorAdjustClosed(); });
}

// Height comes before width here, while SetBitmapSource and SetCaptureRect take width first. Both
// are ints, so a mix-up compiles.
int SetImageViewSize(A::IF self, int height, int width)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.SetImageViewSize(height, width)); });
}

int SetZoom(A::IF self, int zoomIndex, int aspectIndex)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.SetZoom(zoomIndex, aspectIndex)); });
}

int SetZoomLimits(A::IF self, int zoomLimit, int aspectLimit)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.SetZoomLimits(zoomLimit, aspectLimit)); });
}

int SetLanguage(A::IF self, int language, int lengthUnit)
{
    // Language and unit are captured by value because the body may run after this function has
    // returned. The save question is then asked at that later time as well, and a Stop leaves the
    // language as it is.
    return ResetOrWait(self, false, 0, [language, lengthUnit](TOrinManager& m) {
        if (m.AskToSaveChanges() == TOrinManager::TSaveAnswer::Stop)
            return 0;
        return Yes(m.SetLanguage(language, lengthUnit));
    });
}

int IsDepthEqualized(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return Yes(m.IsDepthEqualized()); });
}

int IsImageLinked(A::IF self, int windowNumber)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.IsImageLinked(windowNumber)); });
}

int FindDiscontinuityOfWidth(A::IF self, int width)
{
    return Call(self, 0, [&](TOrinManager& m) { return m.FindDiscontinuityOfWidth(width); });
}

int IsImageWindowOpen(A::IF self, int linkKind, int imageNumber)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.IsImageWindowOpen(linkKind, imageNumber)); });
}

int GetWindowKind(A::IF self, QWidget* form, int* windowNumber)
{
    return Call(self, 0, [&](TOrinManager& m) {
        TChildFormSeam* seam = form ? TOrinManagerIF::Of(self)->Host().FormOf(form) : nullptr;
        // The number goes in as well as out. The manager gets a null pointer when the add-on gave
        // none, so it can tell a missing number from a number 0.
        int number = windowNumber ? *windowNumber : 0;
        const int kind = m.GetWindowKind(seam, windowNumber ? &number : nullptr);
        OutValue(windowNumber, number);
        return kind;
    });
}

int GetActiveWindow(A::IF self, QWidget** form)
{
    return Call(self, 0, [&](TOrinManager& m) {
        TChildFormSeam* seam = nullptr;
        const int kind = m.GetActiveWindow(seam);
        // The manager answers with a seam and the host turns it into the widget the add-on knows.
        // With no seam the add-on's pointer is set to null, so it does not keep an old form.
        OutValue(
            form, seam ? TOrinManagerIF::Of(self)->Host().WidgetOf(seam) : static_cast<QWidget*>(nullptr));
        return kind;
    });
}

int LinkWidth(A::IF self, int discontinuity, int width)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.LinkWidth(discontinuity, width)); });
}

void LoadStandardTemplate(A::IF self, A::TLumTemplate* target)
{
    Do(self, [&](TOrinManager& m) {
        TLumTemplate loaded;
        // The load runs even without a target; the pointer is tested only for the copy out.
        m.LoadStandardTemplate(loaded);
        if (target)
            TemplateToAddOn(loaded, *target);
    });
}

int LoadTemplateFile(A::IF self, const char* path, A::TLumTemplate* target)
{
    return Call(self, 0, [&](TOrinManager& m) {
        TLumTemplate loaded;
        // A null path or a load answering 0 leaves the target untouched. Loading goes into a local
        // template, so a file that fails halfway cannot leave the add-on with a half-filled one.
        if (!path || m.LoadTemplateFile(InPath(path), loaded) == 0)
            return 0;
        // The target may be null; the answer then tells only whether the file could be loaded.
        if (target)
            TemplateToAddOn(loaded, *target);
        return 1;
    });
}

int ImportSensorData(A::IF self, const char* path)
{
    return Call(self, 0, [&](TOrinManager& m) { return path ? m.ImportSensorData(InPath(path)) : 0; });
}

int NewDocument3(A::IF self)
{
    return ResetOrWait(self, false, 0, NewAfterQuestion);
}

int OpenDocument(A::IF self, const char* path)
{
    // Null is refused at once, before anything is deferred, so no save question appears for a call
    // without a path.
    if (!path)
        return 0;
    // The path is converted now and moved into the body as its own object. The add-on's text may
    // be gone when the deferred work runs, so keeping the pointer would not do.
    return ResetOrWait(self, false, 0, [file = InPath(path)](TOrinManager& m) {
        if (m.AskToSaveChanges() == TOrinManager::TSaveAnswer::Stop)
            return 0;
        return Yes(m.OpenDocument(file));
    });
}

// The int and the text are part of the signature but are not passed on; the manager only gets the
// call itself.
void SendCode20106(A::IF self, int, const char*)
{
    Do(self, [](TOrinManager& m) { m.SendCode20106(); });
}

int SendCode20107(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) {
        m.SendCode20107();
        return 0;
    });
}

int SendCode20108(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) {
        m.SendCode20108();
        return 0;
    });
}

int PassActiveFormToAddOns(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return static_cast<int>(m.PassActiveFormToAddOns()); });
}

int PrintAddOnForm(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return static_cast<int>(m.PrintAddOnForm()); });
}

void PrintSheet(A::IF self, int sheetType, const char* title, const char* subtitle, int firstRow, int lastRow,
    int shortNames, int collate, int startPage)
{
    Do(self, [&](TOrinManager& m) {
        // Null titles become empty texts, and the two flags count as set for any value but 0. The
        // last argument is fixed at 0, so add-ons have no influence on it.
        m.PrintSheet(sheetType, InText(title), InText(subtitle), firstRow, lastRow, shortNames != 0,
            collate != 0, startPage, 0);
    });
}

void PrintImageCapture(A::IF self)
{
    Do(self, [](TOrinManager& m) { m.PrintImageCapture(); });
}

void RotateRight(A::IF self)
{
    Do(self, [](TOrinManager& m) { m.RotateRight(); });
}

void RotateLeft(A::IF self)
{
    Do(self, [](TOrinManager& m) { m.RotateLeft(); });
}

int SetColorOffsets(A::IF self, int red, int green, int blue)
{
    return Call(self, 0, [&](TOrinManager& m) { return m.SetColorOffsets(red, green, blue); });
}

// ----------------------------------------------------------- 90 .. 121

void SaveDocument(A::IF self, const char* path)
{
    // A null path is not refused here, unlike in OpenDocument: it reaches the manager as an empty
    // path. With no result to return, a failed save stays unknown to the add-on.
    Do(self, [&](TOrinManager& m) { m.SaveDocument(InPath(path)); });
}

int SaveImageCapture(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return m.SaveImageCapture(); });
}

int WriteImageHeader(A::IF self, const A::tagLumImageHeader* header)
{
    return Call(self, 0, [&](TOrinManager& m) {
        if (!header)
            return 0;
        // The manager works on a local copy, so whatever it changes in the header does not come
        // back to the add-on. Null is refused first, since In would make a header of zeros from it
        // and that would be written.
        auto h = In<tagLumImageHeader>(header);
        return Yes(m.WriteImageHeader(h));
    });
}

int SaveColorOffsets(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return Yes(m.SaveColorOffsets()); });
}

int SaveTemplateFile(A::IF self, char* buffer, int* size, int mode)
{
    return Call(self, 0, [&](TOrinManager& m) {
        const NativePath path;
        if (!m.SaveTemplateFile(path, mode))
            return 0;
        return buffer && size ? TextBySize(path.Text(), buffer, size) : 0;
    });
}

int ShowRowInImage(A::IF self, int row)
{
    return Call(self, 0, [&](TOrinManager& m) { return m.ShowRowInImage(row); });
}

int ChooseLumImage(A::IF self, char* path, int lumOnly)
{
    // -1 is the manager's own answer for nothing chosen.
    return Call(self, -1, [&](TOrinManager& m) {
        NativePath chosen;
        const int position = m.ChooseLumImage(chosen, lumOnly != 0);
        // The path is copied out even when the position says nothing was chosen, so the buffer
        // must have room for A::kChosenPathSize characters in any case.
        CopyText(path, A::kChosenPathSize, chosen.Text());
        return position;
    });
}

void SetViewDepth(A::IF self, double depth)
{
    Do(self, [&](TOrinManager& m) { m.SetViewDepth(depth); });
}

void SetDepthEqualize(A::IF self, int flag)
{
    Do(self, [&](TOrinManager& m) { m.SetDepthEqualize(flag != 0); });
}

int SetBitmapSource(A::IF self, const void* bitmap, int width, int height)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.SetBitmapSource(bitmap, width, height)); });
}

void SetCaptureRect(A::IF self, int left, int top, int width, int height)
{
    Do(self, [&](TOrinManager& m) { m.SetCaptureRect(left, top, width, height); });
}

int SetKivFrame(
    A::IF self, int link, const double* top, const double* bottom, const double* left, const double* right)
{
    return Call(self, 0, [&](TOrinManager& m) {
        // The sides come by pointer and all four are needed; a single missing one refuses the
        // whole frame, so no frame is set with a made-up side.
        if (!top || !bottom || !left || !right)
            return 0;
        return m.SetKivFrame(link, *top, *bottom, *left, *right);
    });
}

void SetImageLinks(A::IF self, int count, const A::tagImageLinkInfo* links)
{
    Do(self, [&](TOrinManager& m) {
        // The count is checked before the vector is sized: -1 cast to size_t would ask for an
        // enormous allocation. Zero links with a null array is valid and reaches the manager as an
        // empty list; one link with a null array is not, and the call is dropped.
        if (count < 0 || count > kMaxImageLinks || (count > 0 && !links))
            return;
        std::vector<tagImageLinkInfo> copies(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            copies[k] = In<tagImageLinkInfo>(&links[k]);
            // Both text fields were copied as raw bytes and may lack a NUL. The last byte is
            // forced to end them, so a field filled to its full size loses its last character.
            copies[k].Folder[sizeof copies[k].Folder - 1] = '\0';
            copies[k].FileName[sizeof copies[k].FileName - 1] = '\0';
        }
        // The copies end with this body, so the manager has to take over what it keeps before it
        // returns.
        m.SetImageLinks(count, copies.data());
    });
}

void SetDataLanguage(A::IF self, int language)
{
    Do(self, [&](TOrinManager& m) { m.SetDataLanguage(language); });
}

int ApplyTemplate(A::IF self, const A::TLumTemplate* source)
{
    return Call(self, 0, [&](TOrinManager& m) {
        if (!source)
            return 0;
        TLumTemplate given;
        // The add-on's template is converted into a local one of the program's type, so the
        // manager never works on the add-on's memory.
        TemplateFromAddOn(*source, given);
        return Yes(m.ApplyTemplate(given, 1));
    });
}

void OpenImageWindow(A::IF self, int link)
{
    Do(self, [&](TOrinManager& m) { m.OpenImageWindow(link); });
}

void ShowColorAdjust(A::IF self)
{
    Do(self, [](TOrinManager& m) { m.ShowColorAdjust(); });
}

int ShowImageDisplayOptions(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) {
        m.ShowImageDisplayOptions();
        return 0;
    });
}

int ShowImageProperties(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) { return m.ShowImageProperties(); });
}

void EditImageLinks(A::IF self)
{
    Do(self, [](TOrinManager& m) { m.EditImageLinks(); });
}

void Reserved110(A::IF)
{
}

unsigned char ShowBitmapWindow(A::IF self, int imageNumber)
{
    return Call(self, static_cast<unsigned char>(0), [&](TOrinManager& m) {
        m.ShowBitmapWindow(imageNumber);
        // The answer tells whether a document is present after the call, not whether a window was
        // opened. The casts keep the result in the one byte this place returns.
        return static_cast<unsigned char>(m.HasDocument() ? 1 : 0);
    });
}

int ConvertDepth(A::IF self, int mode, double* depthPair)
{
    return Call(self, 0, [&](TOrinManager& m) {
        if (!depthPair)
            return 0;
        // Conversion runs on a copy, which is written back whatever the answer. On a 0 the
        // add-on's pair holds what the manager left in the copy; only an exception leaves the pair
        // as it was.
        double pair[2] = { depthPair[0], depthPair[1] };
        const bool converted = m.ConvertDepth(mode, pair);
        OutPair(depthPair, pair);
        return Yes(converted);
    });
}

int UnlinkWidth(A::IF self, int discontinuity)
{
    return Call(self, 0, [&](TOrinManager& m) { return Yes(m.UnlinkWidth(discontinuity)); });
}

void RefreshRecordViews(A::IF self)
{
    Do(self, [](TOrinManager& m) { m.RefreshRecordViews(); });
}

int EditWidthRow(A::IF self, int command, int* number)
{
    return Call(self, 0, [&](TOrinManager& m) {
        return Numbered(number, [&](int& n) { return m.EditWidthRow(command, n); });
    });
}

int EditWidth(A::IF self, int command, int* number, A::tagWidthRecord* record)
{
    return Call(self, 0, [&](TOrinManager& m) {
        auto width = In<tagWidthRecord>(record);
        // The record is in and out: the manager gets it by reference and may change it, and Out
        // hands the result back. With a null number the edit is skipped and the same contents are
        // written back. A null record starts as zeros and the result is dropped.
        const int result = Numbered(number, [&](int& n) { return m.EditWidth(command, n, width); });
        Out(record, width);
        return result;
    });
}

int ZoomIn(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) {
        m.ZoomIn();
        return 0;
    });
}

int ZoomOut(A::IF self)
{
    return Call(self, 0, [](TOrinManager& m) {
        m.ZoomOut();
        return 0;
    });
}

// The main window may replace the manager for these: they run once the
// add-on's call has returned.
int RequestNewDocument(A::IF self)
{
    // The first argument makes it wait even outside an add-on call. The 1 means only that the
    // request has been queued; what the main window makes of it is never reported. A 0 means that
    // no manager was bound or that queueing failed.
    return ResetOrWait(self, true, 1, [](TOrinManager& m) { return Yes(m.RequestNewDocument()); });
}

int RequestOpenDocument(A::IF self)
{
    return ResetOrWait(self, true, 1, [](TOrinManager& m) { return Yes(m.RequestOpenDocument()); });
}

int RequestCloseDocument(A::IF self)
{
    return ResetOrWait(self, true, 1, [](TOrinManager& m) { return Yes(m.RequestCloseDocument()); });
}

// The order is the contract, because entries are matched to the table's members by position. The
// compiler notices a wrong order only where signatures differ: ZoomIn and ZoomOut swapped would
// compile and zoom the wrong way. The numbers in the section headings and the Reserved names help
// when counting: Reserved27 is entry 27 counted from zero, Reserved110 entry 110, and the last one
// is 121.
const A::TOrinManagerIFTable kTable = {
    DocumentPath,
    CreateTemplateCopy,
    FreeTemplate,
    ChildActivated,
    SetActiveChild,
    ParseCommandLine,
    SetInformation,
    StrikeDipOfTrace,
    WallDistance,
    SetEditMode,
    SetViewMode,
    SetLinkImageAndSheet,
    CloseDocument,
    NewDocument,
    CloseActiveChild,
    CloseActiveChildOfKind,
    CloseWindow,
    EditAttachedComment,
    EditComment,
    FormatOrientationText,
    OpenWindowOfKind,
    OpenFileWindow,
    EditDepthAdjustPoint,
    EditDirectionAdjustPoint,
    FormatStrikeDip,
    EditDiscontinuityRow,
    EditDiscontinuity,
    Reserved27,
    GetInformation,
    DirectionAtRecordedDepth,
    GetNextVisibleComment,
    GetComment,
    GetCommentText,
    GetDepthAdjustPoint,
    GetDepthRange,
    Reserved35,
    GetDirectionAdjustPoint,
    GetDirectionAtDepth,
    GetDiscontinuity,
    GetNextVisibleDiscontinuity,
    NewDocument2,
    ImageAtWindowTop,
    FindImageAtDepth,
    ImageAtDepthForWindow,
    GetLumWindowFile,
    GetWindowDepthRange,
    GetNextKivFrame,
    GetKivFrame,
    ReadActiveImageHeader,
    GetImageLink,
    GetLanguage,
    GetOrientationNotation,
    GetDepthAdjustCount,
    GetDirectionAdjustCount,
    GetDiscontinuityCount,
    GetWidthCount,
    GetImageLinkCount,
    GetProcessHandle,
    GetTemplate,
    Reserved59,
    GetWidthSummary,
    GetNextVisibleWidth,
    SendCode20105,
    ColorAdjustClosed,
    SetImageViewSize,
    SetZoom,
    SetZoomLimits,
    SetLanguage,
    IsDepthEqualized,
    IsImageLinked,
    FindDiscontinuityOfWidth,
    IsImageWindowOpen,
    GetWindowKind,
    GetActiveWindow,
    LinkWidth,
    LoadStandardTemplate,
    LoadTemplateFile,
    ImportSensorData,
    NewDocument3,
    OpenDocument,
    SendCode20106,
    SendCode20107,
    SendCode20108,
    PassActiveFormToAddOns,
    PrintAddOnForm,
    PrintSheet,
    PrintImageCapture,
    RotateRight,
    RotateLeft,
    SetColorOffsets,
    SaveDocument,
    SaveImageCapture,
    WriteImageHeader,
    SaveColorOffsets,
    SaveTemplateFile,
    ShowRowInImage,
    ChooseLumImage,
    SetViewDepth,
    SetDepthEqualize,
    SetBitmapSource,
    SetCaptureRect,
    SetKivFrame,
    SetImageLinks,
    SetDataLanguage,
    ApplyTemplate,
    OpenImageWindow,
    ShowColorAdjust,
    ShowImageDisplayOptions,
    ShowImageProperties,
    EditImageLinks,
    Reserved110,
    ShowBitmapWindow,
    ConvertDepth,
    UnlinkWidth,
    RefreshRecordViews,
    EditWidthRow,
    EditWidth,
    ZoomIn,
    ZoomOut,
    RequestNewDocument,
    RequestOpenDocument,
    RequestCloseDocument,
};

} // namespace

// One constant table serves all interface objects and lives as long as the program, so the
// reference stays valid. The functions tell the objects apart by the self argument alone.
const OrinAddOn::TOrinManagerIFTable& TOrinManagerIF::Table()
{
    return kTable;
}
