#pragma once

#include <string>

struct TLumTemplate;

// What the sample document holds: a Lum image from top to bottom (metres)
// with three traced discontinuities, a KIV image pair with its side file,
// correction points, widths and comments.
struct tagSampleDocumentSpec {
    std::string folder;
    std::string name = "SAMPLE";
    double top = 10.0;
    double bottom = 12.0;
    double step = 0.001; // metres per image line
};

// A template like the standard one: the fixed items, a class and an
// attribute item with choices, an aperture and a remark.
void BuildSampleTemplate(TLumTemplate& tpl);

// Writes <name>.LUM, <name>.HDR with its picture and side file <name>.DAT,
// and the document <name>.LMI linking them, into the folder (made when
// missing). An empty string, or the reason it could not.
std::string MakeSampleDocument(const tagSampleDocumentSpec& spec);
