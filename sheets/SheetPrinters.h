#pragma once

#include "sheets/SheetPrint.h"

#include "model/DataRecords.h"
#include "model/LumTemplate.h"

#include <memory>

// The printed tables of the document's records, one class per sheet; each
// defines its columns in Setup and prints its rows in PrintBody. Column
// widths are multiples of the pad (the printer font's height in pixels).

class TDepthAdjustSheetPrint final : public TSheetPrint {
public:
    using TSheetPrint::TSheetPrint;
    void Setup(const std::string& title, const std::string& subtitle, int startPage, int fromRow,
        int toRow) override;
    void PrintBody() override { PrintRows(); }
    bool PrintRows();
};

class TDirectionAdjustSheetPrint final : public TSheetPrint {
public:
    using TSheetPrint::TSheetPrint;
    void Setup(const std::string& title, const std::string& subtitle, int startPage, int fromRow,
        int toRow) override;
    void PrintBody() override { PrintRows(); }
    bool PrintRows();
};

class TWidthSheetPrint final : public TSheetPrint {
public:
    using TSheetPrint::TSheetPrint;
    void Setup(const std::string& title, const std::string& subtitle, int startPage, int fromRow,
        int toRow) override;
    void PrintBody() override { PrintRows(); }
    bool PrintRows();
};

// Its columns follow the document's template; with short names, choice
// cells print the choices' short names and every copy ends with a legend.
class TDiscontinuitySheetPrint final : public TSheetPrint {
public:
    using TSheetPrint::TSheetPrint;
    void SetShortNames(bool shortNames) override { shortNames_ = shortNames; }
    void Setup(const std::string& title, const std::string& subtitle, int startPage, int fromRow,
        int toRow) override;
    void PrintBody() override { PrintRows(); }
    bool PrintRows();
    void PrintLegend();

private:
    std::vector<std::string> Cells(int record);

    tagUserValue values_[kUserValueSlots] = {};
    int columnKinds_[kMaxTemplateItems] = {};
    int columnTypes_[kMaxTemplateItems] = {};
    std::unique_ptr<TLumTemplate> template_;
    bool shortNames_ = false;
    int widthDecimals_ = 0;
};

// The direction sheet's number patterns " 000" and " 00": a blank, then
// at least that many digits with leading zeros (the sign before them).
std::string PaddedDegrees(int value, int digits);
