// Stored paths from documents: the pieces, the native form, the macros.
#include "files/MacroPath.h"
#include "platform/Paths.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const DocumentPath stored(std::string(reinterpret_cast<const char*>(data), size));
    const std::string rejoined = stored.Folder().Bytes() + stored.FileName();
    if (rejoined != stored.Bytes())
        __builtin_trap();
    DisplayText(stored);
    const VolumeRootLookup volumes = [](MacroVolume kind) {
        return NativePath(kind == MacroVolume::CdRom ? "/nowhere/cd" : "/nowhere/usb");
    };
    const NativePath document("/nowhere/調査/ソ.LMI");
    const DocumentPath expanded = ExpandMacroPath(document, stored, volumes);
    MakeMacroPath(document, expanded, volumes);
    std::string error;
    // Relative paths are converted without looking at the disk.
    const DocumentPath relative(
        stored.Bytes().empty() || stored.Bytes()[0] == '/' || stored.Bytes()[0] == '\\' ? "x" + stored.Bytes()
                                                                                        : stored.Bytes());
    if (const std::optional<NativePath> native = ToNativePath(relative, &error)) {
        // What has a native form and a document form again converts back to it.
        if (const std::optional<DocumentPath> back = ToDocumentPath(*native))
            if (ToNativePath(*back) != native)
                __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
