#pragma once

// The exports of the logo library (libLumoLogo.so, loaded as "LumoLogo.DLL").
// Handles are pointer-sized: the owner window is the caller's QWidget* (or
// null), the program instance and the library module are passed through as
// the caller holds them. Both return 1 once the dialog has closed, 0 when no
// dialog can be shown (no QApplication in the calling process).

extern "C" {

// The modal about box with the program's version texts and window icon.
int vnShowLumoAboutDialog(
    const char* programPath, int language, void* programInstance, void* ownerWindow, void* libraryModule);
using TShowLumoAboutDialog = int (*)(const char*, int, void*, void*, void*);

// The borderless start-up logo, centred on the screen, closed after
// displayTime milliseconds or earlier by a click or Enter. Language 17 gives
// the Japanese texts, any other value the English ones.
int vnShowLumoLogoDialog(int displayTime, int language, const char* programPath, void* programInstance,
    void* ownerWindow, void* libraryModule);
using TShowLumoLogoDialog = int (*)(int, int, const char*, void*, void*, void*);
}
