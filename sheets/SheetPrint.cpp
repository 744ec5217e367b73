/*
 * Lays out one table job on a page canvas and runs it with page breaks, copies and cancelling. The
 * constructor turns font size and resolution into pixel measures, Setup fixes the body height and
 * begins the job, and SetColumns must follow before rows are printed, since heads and widths come
 * from it. PrintCopies then drives PrintPageHeader and PrintRow, which share currentLine_, the top
 * of the next text line. The progress window writes into cancel_, which is read after each row and
 * again in EndSheetPrint.
 */
#include "sheets/SheetPrint.h"

#include "core/OrinManager.h"
#include "platform/Prompts.h"
#include "platform/Sjis.h"
#include "sheets/PrintTarget.h"
#include "sheets/TextWrap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kJapanese = 17;

// a * b / c rounded to the nearest whole number.
int MulDiv(int a, int b, int c)
{
    // The product is formed in double, so it cannot overflow int before the division.
    return c == 0 ? -1 : static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

} // namespace

TSheetPrint::TSheetPrint(TOrinManager& manager, TPrintTarget& target)
    : manager_(manager)
    , target_(target)
    , pageWidth_(target.PageWidth())
    , pageHeight_(target.PageHeight())
    , language_(manager.GetLanguage())
{
    logPixelsY_ = target_.LogPixelsY();
    leftMargin_ = std::abs(MulDiv(50, logPixelsY_, 72));
    topMargin_ = leftMargin_;
    // pad_ keeps the plain font height, while lineHeight_ is stretched by the next statement. At
    // 600 pixels per inch a 10 point font gives a pad of 83 and, outside Japanese, a line of 116.
    lineHeight_ = pad_ = MulDiv(target_.FontSize(), logPixelsY_, 72);
    lineHeight_ = static_cast<int>(lineHeight_ * (language_ == kJapanese ? 1.0 : 1.4));
    bodyTop_ = leftMargin_ + 6 * lineHeight_;
    // Counts lines for text placed directly from the top margin, such as a legend. The table body
    // uses rowsPerPage_ instead.
    fittingRows_ = lineHeight_ > 0 ? (pageHeight_ - topMargin_ - bodyTop_) / lineHeight_ - 3 : 0;
}

TSheetPrint::~TSheetPrint()
{
    // EndDoc or Abort has normally ended the job by now; Printing() keeps a finished job from
    // being aborted. This body runs before the members are destroyed, so a target held by
    // ownedTarget_ still exists here.
    if (started_ && target_.Printing())
        target_.Abort();
    // The window holds a pointer to cancel_, so it must be closed before this object goes away.
    if (progress_)
        progress_->Close();
}

std::string TSheetPrint::Text(const char* japanese, const char* english) const
{
    return Sjis::FromUtf8(language_ == kJapanese ? japanese : english);
}

void TSheetPrint::Report(const char* japanese, const char* english) const
{
    // The prompt takes UTF-8 as it stands; canvas text has to go through Text for Shift-JIS.
    Prompts::Current().Message(language_ == kJapanese ? "印刷" : "Print",
        language_ == kJapanese ? japanese : english, PromptButtons::Ok, PromptIcon::Error);
}

void TSheetPrint::BeginSheetPrint()
{
    progress_ = target_.CreateProgress();
    cancel_ = 0;
    if (!progress_)
        return;
    progress_->SetCancelFlag(&cancel_);
    if (language_ == kJapanese)
        progress_->SetTexts("印刷", "印刷中...", "ｷｬﾝｾﾙ");
    else
        progress_->SetTexts("Print", "Now Printing...", "Cancel");
}

void TSheetPrint::Setup(
    const std::string& title, const std::string& subtitle, int startPage, int fromRow, int toRow)
{
    title_ = title;
    subtitle_ = subtitle;
    startPage_ = startPage;
    fromRow_ = fromRow;
    toRow_ = toRow;
    // Four lines stay free under the body, for the end of the grid and the page number. A
    // requested count of zero or less, or one above the fit, becomes the fit.
    const int fit = lineHeight_ > 0 ? (pageHeight_ - (bodyTop_ + 4 * lineHeight_)) / lineHeight_ : 0;
    if (rowsPerPage_ <= 0 || rowsPerPage_ > fit)
        rowsPerPage_ = fit;
    bodyBottom_ = bodyTop_ + rowsPerPage_ * lineHeight_;
    copies_ = TakeCopies();
    // A job takes its title only as it begins.
    switch (target_.BeginDoc(title_)) {
    case TPrintTarget::BeginResult::Started:
        started_ = true;
        break;
    // The user declined, so no message appears. started_ stays false and PrintCopies then prints
    // nothing.
    case TPrintTarget::BeginResult::Cancelled:
        break;
    case TPrintTarget::BeginResult::Failed:
        Report("印刷を開始できません。プリンタまたは出力先のファイルを確認してください。",
            "Printing could not start. Check the printer or the output file.");
        break;
    }
    if (started_ && progress_) {
        progress_->SetRange(fromRow_, toRow_ + 1);
        progress_->SetProgress(fromRow_);
        progress_->Show();
        progress_->ProcessEvents();
    }
}

void TSheetPrint::EndSheetPrint()
{
    // Moving the bar can let a late Cancel through, so this comes before the cancel_ test. Such a
    // job does not reach EndDoc, and the destructor aborts it if it is still printing.
    if (progress_)
        progress_->SetProgress(toRow_);
    if (started_ && target_.Printing() && cancel_ == 0 && !target_.EndDoc())
        Report("印刷を終了できませんでした。出力は完全ではありません。",
            "Printing could not be completed; the output is not complete.");
    if (progress_) {
        progress_->Close();
        progress_.reset();
    }
}

void TSheetPrint::SetColumns(int n, const std::vector<std::string>& head1,
    const std::vector<std::string>& head2, const std::vector<int>& widths, const std::vector<int>& alignments)
{
    // The arrays have kMaxColumns + 1 slots because slot 0 holds the record number.
    n = std::clamp(n, 0, kMaxColumns);
    columnCount_ = n;
    head1_[0] = Text("番号", "No.");
    head2_[0].clear();
    widths_[0] = TextWidth("88888");
    alignments_[0] = 1;
    // No column reaches past the right edge of the page.
    int x = leftMargin_ + widths_[0] + pad_;
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        // Vectors shorter than n are allowed: a missing head is empty, a missing width is 0 and a
        // missing alignment is left.
        head1_[i] = k < head1.size() ? head1[k] : std::string();
        head2_[i] = k < head2.size() ? head2[k] : std::string();
        const int room = std::max(0, pageWidth_ - 1 - x - pad_);
        widths_[i] = std::clamp(k < widths.size() ? widths[k] : 0, 0, room);
        alignments_[i] = k < alignments.size() ? alignments[k] : 0;
        x += widths_[i] + pad_;
    }
    currentLine_ = bodyTop_;
}

int TSheetPrint::TextWidth(const std::string& text) const
{
    int width = 0;
    if (target_.TextWidth(text, width))
        return width + 5;
    // Without a measurement each byte counts as half a pad, so 10 bytes at a pad of 83 give 415.
    return static_cast<int>(text.size()) * pad_ / 2;
}

void TSheetPrint::NewPage()
{
    // currentLine_ still points into the old page afterwards. PrintPageHeader resets it, so a
    // table page needs that call next.
    target_.NewPage();
    ++pageNumber_;
}

void TSheetPrint::PrintPageHeader()
{
    target_.TextOut(leftMargin_, topMargin_ + lineHeight_ + 10, subtitle_, TTextAlign::LeftTop);
    const int size = target_.FontSize();
    target_.SetFontSize(16);
    target_.TextOut(pageWidth_ / 2, topMargin_, title_, TTextAlign::CentreTop);
    // The old size must return before anything else is drawn or measured, because column widths
    // and wrapping rest on it.
    target_.SetFontSize(size);

    int x = leftMargin_;
    const int headTop = bodyTop_ - 2 * lineHeight_;
    // The last body line may start half a line above bodyBottom_, so the grid runs one line
    // further to enclose its text.
    const int gridBottom = bodyBottom_ + lineHeight_;
    target_.Line(x, headTop, x, gridBottom);
    for (int i = 0; i <= columnCount_; ++i) {
        const int w = widths_[i] + pad_;
        // A head wider than its column is cut to it, so none reaches past the page.
        if (widths_[i] > 0) {
            target_.TextOut(x + w / 2, headTop + static_cast<int>(0.1 * lineHeight_), Fitting(head1_[i], w),
                TTextAlign::CentreTop);
            target_.TextOut(x + w / 2, headTop + static_cast<int>(1.1 * lineHeight_), Fitting(head2_[i], w),
                TTextAlign::CentreTop);
        }
        target_.Line(x, headTop, x + w, headTop);
        target_.Line(x + w, headTop, x + w, gridBottom);
        target_.Line(x + w, gridBottom, x, gridBottom);
        x += w;
    }
    const int rule = bodyTop_ + static_cast<int>(0.25 * lineHeight_);
    target_.Line(leftMargin_, rule, x, rule);
    target_.TextOut(pageWidth_ / 2, pageHeight_ - lineHeight_, "- " + std::to_string(pageNumber_) + " -",
        TTextAlign::CentreTop);
    // Rows start half a line down, clear of the rule drawn at a quarter line.
    currentLine_ = bodyTop_ + static_cast<int>(0.5 * lineHeight_);
    if (progress_)
        progress_->ProcessEvents();
}

std::vector<std::string> TSheetPrint::Pieces(int column, const std::string& text) const
{
    std::vector<std::string> pieces;
    const int width = widths_[column];
    if (width <= 0 || text.empty())
        return pieces;
    // A right-aligned cell is cut to one line and never wrapped, so a number is not split over two
    // lines.
    if (alignments_[column] == 1) {
        pieces.push_back(Fitting(text, width));
        return pieces;
    }
    for (const TWrapPiece& p : WrapPrintText(
             text, [&](std::string_view rest) { return target_.FitBytes(std::string(rest), width); }))
        pieces.push_back(text.substr(p.begin, p.length));
    return pieces;
}

std::string TSheetPrint::Fitting(const std::string& text, int width) const
{
    int whole = 0;
    if (!target_.TextWidth(text, whole) || whole <= width)
        return text;
    // The fit may end inside a double-byte character, and CutLength moves the cut back: 5 fitting
    // bytes of double-byte text keep 4. A failed measurement counts as 0 and leaves nothing.
    const long fit = target_.FitBytes(text, width);
    return text.substr(0, Sjis::CutLength(text.c_str(), fit < 0 ? 0 : static_cast<std::size_t>(fit)));
}

int TSheetPrint::CountWrappedLines(int column, const std::string& text) const
{
    if (column < 0 || column > columnCount_)
        return 0;
    // An empty cell or a zero-width column counts as 0 lines, though PrintRow still gives the row
    // one line.
    return static_cast<int>(Pieces(column, text).size());
}

void TSheetPrint::BreakPageIfBelowBody()
{
    // With the half-line start, a body of 40 lines prints its last line at 39.5 and breaks at
    // 40.5. The break waits for the next line to print, so a full last page is not followed by an
    // empty one.
    if (currentLine_ > bodyBottom_) {
        NewPage();
        PrintPageHeader();
    }
}

bool TSheetPrint::PrintRow(int record, const std::vector<std::string>& cells)
{
    BreakPageIfBelowBody();
    std::vector<std::vector<std::string>> pieces(static_cast<std::size_t>(columnCount_ + 1));
    std::size_t lines = 1;
    for (int i = 1; i <= columnCount_; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (k - 1 < cells.size())
            pieces[k] = Pieces(i, cells[k - 1]);
        lines = std::max(lines, pieces[k].size());
    }
    // A row that would pass the body's end starts the next page, unless it
    // is the page's first and would not fit a page anyway.
    const int firstLine = bodyTop_ + static_cast<int>(0.5 * lineHeight_);
    if (currentLine_ > firstLine && currentLine_ + static_cast<int>(lines - 1) * lineHeight_ > bodyBottom_) {
        NewPage();
        PrintPageHeader();
    }
    for (std::size_t line = 0; line < lines; ++line) {
        // Only a row taller than a whole page gets here below the body; it continues under a new
        // header.
        if (line > 0)
            BreakPageIfBelowBody();
        int x = pad_ / 2 + leftMargin_;
        if (line == 0)
            target_.TextOut(x + widths_[0], currentLine_, std::to_string(record), TTextAlign::RightTop);
        x += widths_[0] + pad_;
        for (int i = 1; i <= columnCount_; ++i) {
            const std::vector<std::string>& cell = pieces[static_cast<std::size_t>(i)];
            if (line < cell.size()) {
                if (alignments_[i] == 1)
                    target_.TextOut(x + widths_[i], currentLine_, cell[line], TTextAlign::RightTop);
                else
                    target_.TextOut(x, currentLine_, cell[line], TTextAlign::LeftTop);
            }
            x += widths_[i] + pad_;
        }
        currentLine_ += lineHeight_;
    }
    return true;
}

int TSheetPrint::TakeCopies()
{
    if (!collate_ && target_.SupportsMultipleCopies())
        return 1;
    const int copies = std::max(1, target_.Copies());
    // The device must drop to one copy, or 3 collated copies would come out as 3 times 3.
    target_.SetCopies(1);
    return copies;
}

void TSheetPrint::Progress(int position)
{
    if (progress_)
        progress_->SetProgress(position);
}

bool TSheetPrint::PrintCopies(
    const std::function<std::vector<std::string>(int record)>& cells, const std::function<void()>& afterCopy)
{
    if (!started_)
        return false;
    for (int copy = 0; copy < copies_; ++copy) {
        if (copy > 0)
            target_.NewPage();
        // Numbering restarts for each copy, which is why the page change above calls the target
        // directly instead of NewPage.
        pageNumber_ = startPage_;
        PrintPageHeader();
        for (int n = fromRow_; n <= toRow_; ++n) {
            PrintRow(n, cells(n));
            Progress(n);
            // Cancel takes effect between rows. The job is aborted here, and afterCopy is skipped.
            if (cancel_ != 0) {
                target_.Abort();
                return false;
            }
        }
        if (afterCopy)
            afterCopy();
    }
    return true;
}
