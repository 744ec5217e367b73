/*
 * Carries out the drawing, measuring and job control of a sheet printout on the program's shared
 * printer. Text is measured and drawn with one stored font, so computed positions match the
 * output. A job starts with BeginDoc, which prepares the painter, and finishes with EndDoc or
 * Abort; text and lines are dropped while there is no painter. CreateProgramSheetPrinter joins
 * such a target to the printer for a sheet type.
 */
#include "sheets/ui/PrinterTarget.h"

#include "controls/ui/PrgrsDlg.h"
#include "core/OrinManager.h"
#include "platform/ui/ProgramPrinter.h"
#include "platform/ui/SjisQt.h"
#include "sheets/SheetPrint.h"
#include "sheets/ui/VnDrawing.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr int kJapanese = 17;

// The progress window of one job over TProgressDlg; deleted with it.
class TQtPrintProgress final : public TPrintProgress {
public:
    explicit TQtPrintProgress(QWidget* parent)
        : dialog_(new TProgressDlg(parent))
    {
    }
    ~TQtPrintProgress() override { delete dialog_; }
    void SetCancelFlag(int* flag) override { dialog_->SetCancelFlag(flag); }
    void SetTexts(const std::string& caption, const std::string& message, const std::string& button) override
    {
        dialog_->SetTexts(
            QString::fromStdString(caption), QString::fromStdString(message), QString::fromStdString(button));
    }
    void SetRange(int minimum, int maximum) override { dialog_->SetRange(minimum, maximum); }
    void Show() override { dialog_->show(); }
    void SetProgress(int position) override { dialog_->SetProgress(position); }
    // Lets waiting repaints and button clicks be handled between the steps of a job; without it
    // the progress window would not react while the job holds the thread.
    void ProcessEvents() override { QCoreApplication::processEvents(); }
    void Close() override { dialog_->close(); }

private:
    TProgressDlg* dialog_;
};

QFont PrinterFont()
{
    QFont font(QStringLiteral("IPAGothic"));
    // If the named font is not installed, the hint steers Qt towards a sans serif substitute.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(10);
    return font;
}

} // namespace

TQtPrintTarget::TQtPrintTarget(TProgramPrinter& printer, int language, QWidget* progressParent)
    : printer_(printer)
    , language_(language)
    , progressParent_(progressParent)
    , font_(PrinterFont())
{
}

TQtPrintTarget::~TQtPrintTarget() = default;

int TQtPrintTarget::PageWidth() const
{
    return printer_.Printer().width();
}

int TQtPrintTarget::PageHeight() const
{
    return printer_.Printer().height();
}

int TQtPrintTarget::LogPixelsY() const
{
    return printer_.Printer().logicalDpiY();
}

int TQtPrintTarget::FontSize() const
{
    return font_.pointSize();
}

void TQtPrintTarget::SetFontSize(int points)
{
    // The painter holds its own copy of the font, so both must change. Otherwise text would be
    // measured in the new size and drawn in the old one. Without a painter the size is kept for
    // the next BeginDoc.
    font_.setPointSize(points);
    if (QPainter* painter = printer_.Painter())
        painter->setFont(font_);
}

bool TQtPrintTarget::TextWidth(const std::string& text, int& width) const
{
    // Measuring against the printer gives widths in its own pixels: a 10 point font is about 83
    // pixels high at 600 dpi but only 13 at 96 dpi.
    const QFontMetrics metrics(font_, &printer_.Printer());
    width = metrics.horizontalAdvance(SjisToQString(text));
    return true;
}

long TQtPrintTarget::FitBytes(const std::string& text, int width) const
{
    // The leading colons select the free function; without them the name would resolve to this
    // method.
    return ::FitBytes(QFontMetrics(font_, &printer_.Printer()), text, width);
}

void TQtPrintTarget::TextOut(int x, int y, const std::string& text, TTextAlign align)
{
    QPainter* painter = printer_.Painter();
    if (!painter || text.empty())
        return;
    const QString shown = SjisToQString(text);
    const QFontMetrics metrics(font_, &printer_.Printer());
    const int width = metrics.horizontalAdvance(shown);
    // The given x is the anchor of the text. With x 500 and a width of 120, centred text starts at
    // 440, right-aligned text at 380 and other text at 500.
    if (align == TTextAlign::CentreTop)
        x -= width / 2;
    else if (align == TTextAlign::RightTop)
        x -= width;
    // The given y is the top of the text, but drawText expects the baseline, so the ascent is
    // added: y 100 with an ascent of 70 draws at 170.
    painter->drawText(x, y + metrics.ascent(), shown);
}

void TQtPrintTarget::Line(int x1, int y1, int x2, int y2)
{
    if (QPainter* painter = printer_.Painter())
        painter->drawLine(x1, y1, x2, y2);
}

TPrintTarget::BeginResult TQtPrintTarget::BeginDoc(const std::string& title)
{
    const char* caption = language_ == kJapanese ? "印刷先のPDFファイル" : "Print to PDF file";
    // Only a started job goes on past the switch; the other results return before the painter is
    // used.
    switch (printer_.BeginDoc(SjisToQString(title), caption)) {
    case TProgramPrinter::BeginResult::Started:
        break;
    case TProgramPrinter::BeginResult::Cancelled:
        return BeginResult::Cancelled;
    case TProgramPrinter::BeginResult::Failed:
        return BeginResult::Failed;
    }
    QPainter* painter = printer_.Painter();
    // Applies the stored font, including a size set before the job began.
    painter->setFont(font_);
    QPen pen(Qt::black);
    // A cosmetic pen keeps its width in device pixels whatever scaling the painter applies.
    pen.setCosmetic(true);
    painter->setPen(pen);
    return BeginResult::Started;
}

bool TQtPrintTarget::NewPage()
{
    return printer_.NewPage();
}

bool TQtPrintTarget::EndDoc()
{
    return printer_.EndDoc();
}

void TQtPrintTarget::Abort()
{
    printer_.Abort();
}

bool TQtPrintTarget::Printing() const
{
    return printer_.Printing();
}

int TQtPrintTarget::Copies() const
{
    return printer_.Copies();
}

void TQtPrintTarget::SetCopies(int copies)
{
    printer_.SetCopies(copies);
}

bool TQtPrintTarget::SupportsMultipleCopies() const
{
    return printer_.SupportsMultipleCopies();
}

// The caller owns the result, and destroying it also deletes the dialog.
std::unique_ptr<TPrintProgress> TQtPrintTarget::CreateProgress()
{
    return std::make_unique<TQtPrintProgress>(progressParent_.data());
}

std::unique_ptr<TSheetPrintSeam> CreateProgramSheetPrinter(
    int sheetType, TOrinManager& manager, QWidget* progressParent)
{
    // The target is made first because the sheet printer is built on a reference to it. Moving the
    // pointer afterwards does not move the object, so that reference stays valid.
    auto target = std::make_unique<TQtPrintTarget>(
        TProgramPrinter::Instance(), manager.GetLanguage(), progressParent);
    std::unique_ptr<TSheetPrint> printer = MakeSheetPrinter(sheetType, manager, *target);
    // With no printer for the sheet type, the target is freed here and the caller gets null.
    if (printer)
        printer->KeepTarget(std::move(target));
    return printer;
}
