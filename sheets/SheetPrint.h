#pragma once

#include "core/DocumentSeams.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TOrinManager;
class TPrintTarget;
class TPrintProgress;

// One print job of a sheet: the page layout of a table (title block,
// column heads, grid lines, page numbers) in device pixels of the target,
// rows of cells with right-aligned numbers and wrapped texts, copies made
// by the program when it collates (or when the device cannot make them),
// and the progress window whose Cancel ends the job.
//
// Made for one TOrinManager::PrintSheet call and destroyed after it; reads
// the document through the manager; neither the manager nor the target is
// owned. The job begins once Setup knows its title; a job that could not
// begin is reported (in the program's language) and prints nothing. An
// object destroyed with its job still running (an exception) aborts it.
// Texts are Shift-JIS bytes.
class TSheetPrint : public TSheetPrintSeam {
public:
    static constexpr int kMaxColumns = 31;

    TSheetPrint(TOrinManager& manager, TPrintTarget& target);
    ~TSheetPrint() override;

    void SetCollate(bool collate) override { collate_ = collate; }
    void SetRowsPerPage(int rows) override { rowsPerPage_ = rows; }
    void SetShortNames(bool) override { }
    void BeginSheetPrint() override;
    void Setup(const std::string& title, const std::string& subtitle, int startPage, int fromRow,
        int toRow) override;
    void EndSheetPrint() override;

    // The layout, for the sheets and their tests.
    int LineHeight() const { return lineHeight_; }
    int Pad() const { return pad_; }
    int LeftMargin() const { return leftMargin_; }
    int BodyTop() const { return bodyTop_; }
    int BodyBottom() const { return bodyBottom_; }
    int RowsPerPage() const { return rowsPerPage_; }
    int ColumnWidth(int column) const { return widths_[column]; }
    int ColumnCount() const { return columnCount_; }
    int PageNumber() const { return pageNumber_; }
    // The printer keeps its target when the target was made for it alone.
    void KeepTarget(std::unique_ptr<TPrintTarget> target) { ownedTarget_ = std::move(target); }

protected:
    // Columns 1..n; column 0 is the record number.
    void SetColumns(int n, const std::vector<std::string>& head1, const std::vector<std::string>& head2,
        const std::vector<int>& widths, const std::vector<int>& alignments);
    // Printed width of the text + 5.
    int TextWidth(const std::string& text) const;
    void PrintPageHeader();
    // One row; its cells start on its first line and the row takes the
    // lines of its tallest wrapped cell, whole on one page when it fits one.
    bool PrintRow(int record, const std::vector<std::string>& cells);
    int CountWrappedLines(int column, const std::string& text) const;

    // The copies-and-cancel frame: for each copy a page header and the rows
    // fromRow..toRow, then afterCopy; false when cancelled (job aborted).
    bool PrintCopies(const std::function<std::vector<std::string>(int record)>& cells,
        const std::function<void()>& afterCopy = {});
    // Copies the program makes: the device's count when collating or when
    // the device cannot make them (its count then becomes 1), else 1.
    // Decided before the job begins, when the device still takes a count.
    int Copies() const { return copies_; }
    // A new device page with its number; the header is the caller's.
    void NewPage();
    bool Cancelled() const { return cancel_ != 0; }
    // Lets pending events run and reports progress.
    void Progress(int position);
    bool Started() const { return started_; }
    int Language() const { return language_; }
    // The text of the program's language (both UTF-8), as Shift-JIS.
    std::string Text(const char* japanese, const char* english) const;

    TOrinManager& manager_;
    TPrintTarget& target_;
    int pageWidth_;
    int pageHeight_;
    int fittingRows_;
    int startPage_ = 0;
    int fromRow_ = 0;
    int toRow_ = 1;
    int currentLine_ = 0;
    int topMargin_;
    std::string title_;
    std::string subtitle_;

private:
    // Ends the page when the line lies below the body and starts the next.
    void BreakPageIfBelowBody();
    std::vector<std::string> Pieces(int column, const std::string& text) const;
    // The head of the text that fits the width, cut between characters.
    std::string Fitting(const std::string& text, int width) const;
    void Report(const char* japanese, const char* english) const;

    int language_;
    int bodyTop_ = 0;
    int columnCount_ = 0;
    int widths_[kMaxColumns + 1] = {};
    int alignments_[kMaxColumns + 1] = {};
    std::string head1_[kMaxColumns + 1];
    std::string head2_[kMaxColumns + 1];
    int lineHeight_ = 0;
    int logPixelsY_ = 0;
    int leftMargin_ = 0;
    int pageNumber_ = 0;
    int pad_ = 0;
    int TakeCopies();

    bool collate_ = false;
    int copies_ = 1;
    int rowsPerPage_ = 0;
    int bodyBottom_ = 0;
    std::unique_ptr<TPrintProgress> progress_;
    std::unique_ptr<TPrintTarget> ownedTarget_;
    int cancel_ = 0;
    bool started_ = false;
};

// The printer of a sheet type (1 information, 2 depth adjustment, 3
// direction adjustment, 4 widths, 5 discontinuities) on that target; null
// for any other type.
std::unique_ptr<TSheetPrint> MakeSheetPrinter(int sheetType, TOrinManager& manager, TPrintTarget& target);
