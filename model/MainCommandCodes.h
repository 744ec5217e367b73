#pragma once

// Command codes of "WM_ORIN_MESSAGES": first message parameter from the
// document manager (and the data-window control) to the main window; the
// second parameter is the value the code describes.
enum TMainCommandCode : int {
    mccSaveDocument = 20100,
    mccEditMode = 20101,
    mccLinkedLumWindow = 20102,
    mccViewMode = 20103,
    mccViewButtons = 20104,
    mccChildActivated = 20109,
    mccZoomInButton = 20111,
    mccZoomOutButton = 20112,
    mccRotation = 20113,
    mccModified = 20114,
    mccWindowMenuCheck = 20118,
    mccShowImageOption = 20119,
    mccPrintImageOnly = 20120,
    mccPrintDataOnly = 20121,
    mccNewDocument = 20200,
    mccOpenDocument = 20201,
    mccCloseDocument = 20202,
};

// Language codes: 17 is Japanese, every other value English.
constexpr int kLanguageEnglish = 9;
constexpr int kLanguageJapanese = 17;
inline bool IsJapanese(int language)
{
    return language == kLanguageJapanese;
}

// The edit commands of the document manager's record and correction-point edits.
enum TRecordCommand : int {
    rcAdd = 2,
    rcUpdate = 4,
    rcDelete = 8,
};

// Window kinds of child forms, and the main window as a mode source.
enum TWindowKind : int {
    wkOther = 0,
    wkAnalysisInfo = 1,
    wkDepthSheet = 2,
    wkDirectionSheet = 3,
    wkWidthSheet = 4,
    wkDiscontinuitySheet = 5,
    wkLumWindow = 33,
    wkKivWindow = 34,
    wkBitmapWindow = 35,
    wkMainWindow = 255,
};
