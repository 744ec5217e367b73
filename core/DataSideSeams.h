#pragma once

#include <cstdint>
#include <string>

class FileHandle;

// The block-marker callback handed to add-ons while a document is saved.
using TRegisterAddOnBlock = void (*)(const char* beginMarker, const char* endMarker);

// What the data manager needs of the add-on host while a document file is
// read or written. Owned by the main window; outlives every data manager.
class IDataAddOnHost {
public:
    virtual bool Empty() const = 0;
    // Stage 3 before an LMI file is read (no file); 0 and 1 after, with the
    // file open for reading.
    virtual void FileRead(int32_t stage, FileHandle* file) = 0;
    // Stage 1 inside the program's block, 0 after the template block; the
    // file is the save's temporary file.
    virtual void FileWrite(int32_t stage, FileHandle* file, int32_t value) = 0;
    virtual void HandBlockRegistration(TRegisterAddOnBlock callback) = 0;

protected:
    ~IDataAddOnHost() = default;
};

// The template choice and depth choice dialogs.
class IDataDialogs {
public:
    // The template file chosen for an old-format import; empty for the
    // standard template.
    virtual std::string ChooseTemplate(int32_t language) = 0;
    // True when recorded depths are to be written.
    virtual bool AskRecordDepth() = 0;

protected:
    ~IDataDialogs() = default;
};

// Told when every discontinuity and width was recomputed (views redraw).
class IRecordsRecomputedListener {
public:
    virtual void RecordsRecomputed() = 0;

protected:
    ~IRecordsRecomputedListener() = default;
};

// The outside parts a data manager reaches; each may be null (no add-ons,
// no dialogs: the standard template and recorded depths). Not owned.
struct TDataSideHooks {
    IDataAddOnHost* addOns = nullptr;
    IDataDialogs* dialogs = nullptr;
    IRecordsRecomputedListener* views = nullptr;
    int32_t language = 9;
};
