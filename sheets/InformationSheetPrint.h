#pragma once

#include "sheets/SheetPrint.h"

// The analysis information page: the document's borehole, geometry and
// analysis blocks, line by line, one page per copy; no columns.
class TInformationSheetPrint final : public TSheetPrint {
public:
    using TSheetPrint::TSheetPrint;
    void PrintBody() override { PrintPage(); }
    bool PrintPage();
};

// A real as the information page prints it: the shortest text that reads back.
std::string InformationNumber(double value);
