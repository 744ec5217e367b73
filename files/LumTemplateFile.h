#pragma once

#include <string>

class FileHandle;
class NativePath;
struct TLumTemplate;

// Reads and writes an attribute template as the template block
// ("@BEGIN_TEMPLATE@" .. "@END_TEMPLATE@"): a template file holds one, an LMI
// data file carries the document's after its program block. Holds no data;
// callers make one for a load or a save, or keep one, and delete it.
//
// Reading appends the block's items to the template given (callers pass a
// reset one) and leaves the template block markers current. A number field
// that is not a number stops the read with 0 and a message naming the line;
// what was stored before it stays.
class TLumTemplateFile {
public:
    virtual ~TLumTemplateFile() = default;

    // 0 when the file cannot be opened or holds no block with a header.
    int LoadFromFile(const NativePath& fileName, TLumTemplate& tpl);
    // Rewinds first; the caller opened the handle and closes it.
    int ReadFromHandle(FileHandle& handle, TLumTemplate& tpl);
    // The same where the handle stands right after the block's begin line.
    int ReadBlockFrom(FileHandle& handle, TLumTemplate& tpl);
    // The file is replaced only once the whole block is written; a failure
    // leaves an existing file as it was.
    int SaveToFile(const NativePath& fileName, const TLumTemplate& tpl);
    // Writes at the handle's position.
    int WriteToHandle(FileHandle& handle, const TLumTemplate& tpl);

    // An old attribute file as the seven standard items (depth, strike/dip,
    // sort, width, form, condition, remark) appended to the template, the
    // four name lists as the choices of sort, form, condition and remark
    // (the marked sort and remark names with property 1); names in the
    // language (17 Japanese). Title and header stay. 1 when read, else 0.
    int ImportAtrFile(const NativePath& fileName, TLumTemplate& tpl, int language);
    // The short names of the ATR_SORT, ATR_FORM, ATR_CONDITION and
    // ATR_REMARK choices (the first twelve with a name) and the sort and
    // remark choices of property 1 as an old attribute file of 704 bytes;
    // everything else of the template is lost. 1 when written, else 0.
    int ExportAtrFile(const NativePath& fileName, const TLumTemplate& tpl);

    // Why the last operation gave 0, for the user.
    const std::string& GetError() const { return error_; }

private:
    int ReadBlock(FileHandle& handle, TLumTemplate& tpl, bool fromStart);

    std::string error_;
};

// The colour code 0..7 of a template file for a colour value (0 for any value
// not in the table), and back (black for any code outside 1..7).
int ColorCodeOf(int colorValue);
int ColorValueOf(int colorCode);
