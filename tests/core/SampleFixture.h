#pragma once

#include "tests/fixtures/ScratchFolder.h"
#include "tools/make-sample/SampleDocument.h"

#include <gtest/gtest.h>

#include <string>

// The sample document (a Lum image, a KIV pair with its side file, records
// of every kind) written into the folder; the path of its LMI file.
inline std::string WriteSampleDocument(const ScratchFolder& folder)
{
    tagSampleDocumentSpec spec;
    spec.folder = folder.Path();
    spec.step = 0.002;
    EXPECT_EQ(MakeSampleDocument(spec), "");
    return folder.File(spec.name + ".LMI");
}
