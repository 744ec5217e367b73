/*
 * Forwards the startup logo and about dialog to functions looked up by name in a library, and
 * builds the path of the help document. The two dialog calls are independent of each other and
 * keep nothing loaded between them.
 */
#include "core/LogoLibrary.h"

#include "platform/DynamicLibrary.h"

namespace {

using LogoProc = int (*)(int, int, const char*, void*, void*, void*);
using AboutProc = int (*)(const char*, int, void*, void*, void*);

} // namespace

int ShowStartupLogo(int displayMs, int language, const std::string& programPath, void* instance, void* owner)
{
    DynamicLibrary library("LumoLogo.DLL");
    // The lookup cannot check the signature, so LogoProc has to match the export exactly. The
    // about export takes the path first instead.
    auto proc = library.Function<LogoProc>("vnShowLumoLogoDialog");
    if (!proc)
        return 0;
    return proc(displayMs, language, programPath.c_str(), instance, owner, nullptr);
}

int ShowAboutDialog(const std::string& programPath, int language, void* instance, void* owner)
{
    DynamicLibrary library("LumoLogo.DLL");
    auto proc = library.Function<AboutProc>("vnShowLumoAboutDialog");
    if (!proc)
        return 0;
    return proc(programPath.c_str(), language, instance, owner, nullptr);
}

std::string HelpDocumentPath(const std::string& programPath, int language)
{
    const auto slash = programPath.find_last_of("/\\");
    const auto dot = programPath.find_last_of('.');
    // A dot counts only after the last separator. "/opt/orin.exe" with language 9 gives
    // "/opt/orin2E.PDF", while "/opt/v1.2/orin" keeps its folder name whole and gives
    // "/opt/v1.2/orin2E.PDF".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    std::string base = hasExtension ? programPath.substr(0, dot) : programPath;
    return base + "2" + (language == 17 ? "J.PDF" : "E.PDF");
}
