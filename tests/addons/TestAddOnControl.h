#pragma once

// What the tests ask of the test add-ons beyond the add-on interface: the
// extra exports below, looked up by name in the loaded library.

#include "core/OrinAddOnInterface.h"

#include <cstdint>

// Every call the host makes is reported as (add-on name, event).
using TestAddOnSink = void (*)(const char* addOn, const char* event);

// Misbehaviour of the plain test add-ons, as flags.
enum TestMisbehaviour : int {
    // Throws out of CanNewDocument, HandleMessage and DiscontinuityChanged.
    kThrow = 1,
    // Calls Close (place 12) and New (place 13) from inside its broadcasts
    // (CanCloseDocument, DocumentSaved, NotifyEvent, CanOpenDocument).
    kResetInBroadcasts = 2,
    // Asks the interface in Finish and in its free entry point.
    kUseWhileUnloading = 4,
    // Asks the main window to close the document (place 121) in CanStartSave.
    kRequestClose = 8,
};

// One call of the every-place run.
struct TPlaceCall {
    int called = 0;
    long long answer = 0; // int and byte results; pointers as 0 or 1
    double real = 0; // the double result, or the first double written
    int ints[4] = {}; // integers written (numbers, sizes, angles)
    char text[600] = {}; // the text written
    int guardsIntact = 1; // the bytes after every buffer are untouched
};

struct TPlaceCalls {
    TPlaceCall place[OrinAddOn::kManagerPlaces];
};

using TestAddOnSetSinkFn = void (*)(TestAddOnSink sink);
// The place (13 CanNewDocument, 14 CanOpenDocument, ...) that answers 0;
// -1 for none.
using TestAddOnRefuseFn = void (*)(int place);
using TestAddOnHandleMessagesFn = void (*)(int handle, intptr_t result);
using TestAddOnMisbehaveFn = void (*)(int flags);
// The interface the add-on last received (place 8 or 1).
using TestAddOnManagerFn = OrinAddOn::TOrinManagerIF* (*)();
// The plain menu callbacks, called from the add-on's code.
using TestAddOnInsertFn = int (*)(int underIt, const char* itemName, const char* caption, int identifier);
using TestAddOnCallbacksFn = OrinAddOn::TPlainMenuCallbacks* (*)();
using TestAddOnClicksFn = int (*)(const char** lastCaption);
// The text of its block in the LMI file: to write, and as last read.
using TestAddOnSetBlockFn = void (*)(const char* text);
using TestAddOnBlockReadFn = const char* (*)();
// Calls every place of the interface on the open document.
using TestAddOnCallEveryPlaceFn = void (*)(TPlaceCalls* calls);
// The answers of the interface recorded during the last unload.
using TestAddOnUnloadAnswersFn = const char* (*)();
