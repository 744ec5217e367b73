#pragma once

#include "core/DocumentSeams.h"

// The exchange files of the document manager over the exchange unit: the
// export by extension (the depth kind asked through the data manager) and
// the reading of an STR or DSD file into a checked plan that the manager
// applies. Made by the program and handed to every manager the main window
// makes; holds no state of its own.
class TDataExchange final : public TDataExchangeSeam {
public:
    int ExportData(TDataManager& data, const NativePath& path, int language, std::string& message) override;
    int ReadPolnetData(TDataManager& data, const NativePath& path, int language, TPolnetImport& plan,
        std::string& message) override;
};
