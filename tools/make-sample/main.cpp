// make-sample: writes a complete sample document (an LMI file linking a
// generated Lum image and a KIV pair, with correction points,
// discontinuities on the image's traces, widths and comments).
#include "tools/make-sample/SampleDocument.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The defaults quoted here repeat those in tagSampleDocumentSpec, so change both together.
const char kUsage[] = "usage: make-sample [--from M] [--to M] [--name NAME] FOLDER\n"
                      "  writes FOLDER/NAME.LMI (NAME is SAMPLE unless given) with NAME.LUM,\n"
                      "  NAME.HDR, its picture and NAME.DAT; the image spans --from to --to\n"
                      "  metres (10 to 12)\n";

// Accepts text only if all of it is one finite number: an empty string, "10m", "nan" and "1e999"
// all fail. The output is written even on failure, so the caller passes a temporary.
bool Number(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == 0 && std::isfinite(out);
}
}

// Exits with 0 on success, 1 when the document cannot be made and 2 for bad arguments. The range
// is not checked here: --from 20 alone leaves the end at 12, which MakeSampleDocument refuses.
int main(int argc, char** argv)
{
    tagSampleDocumentSpec spec;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, without its value, matches no branch below and ends in the usage
        // text.
        const bool hasValue = i + 1 < argc;
        if ((a == "--from" || a == "--to") && hasValue) {
            double v = 0;
            if (!Number(argv[++i], v)) {
                std::fprintf(stderr, "make-sample: %s needs a number\n", a.c_str());
                return 2;
            }
            (a == "--from" ? spec.top : spec.bottom) = v;
        } else if (a == "--name" && hasValue) {
            spec.name = argv[++i];
        } else if (!a.empty() && a[0] != '-' && spec.folder.empty()) {
            // Only one folder is taken; a second free argument falls through to the usage text.
            spec.folder = a;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (spec.folder.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string why = MakeSampleDocument(spec);
    if (!why.empty()) {
        std::fprintf(stderr, "make-sample: %s\n", why.c_str());
        return 1;
    }
    std::printf("%s/%s.LMI\n", spec.folder.c_str(), spec.name.c_str());
    return 0;
}
