#pragma once

#include "sheets/PrintTarget.h"

#include <QFont>
#include <QPointer>

#include <memory>

class QWidget;
class TOrinManager;
class TProgramPrinter;
class TSheetPrintSeam;

// The printed sheets' target on the program's printer: its canvas in
// device pixels with a font that has Japanese glyphs (IPA Gothic, 10
// points at the start of every job), and the progress window over the
// given parent. Made for one job; the printer outlives it.
class TQtPrintTarget final : public TPrintTarget {
public:
    TQtPrintTarget(TProgramPrinter& printer, int language, QWidget* progressParent);
    ~TQtPrintTarget() override;

    int PageWidth() const override;
    int PageHeight() const override;
    int LogPixelsY() const override;
    int FontSize() const override;
    void SetFontSize(int points) override;
    bool TextWidth(const std::string& text, int& width) const override;
    long FitBytes(const std::string& text, int width) const override;
    void TextOut(int x, int y, const std::string& text, TTextAlign align) override;
    void Line(int x1, int y1, int x2, int y2) override;
    BeginResult BeginDoc(const std::string& title) override;
    bool NewPage() override;
    bool EndDoc() override;
    void Abort() override;
    bool Printing() const override;
    int Copies() const override;
    void SetCopies(int copies) override;
    bool SupportsMultipleCopies() const override;
    std::unique_ptr<TPrintProgress> CreateProgress() override;

private:
    TProgramPrinter& printer_;
    int language_;
    QPointer<QWidget> progressParent_;
    QFont font_;
};

// The printer of a sheet type on the program's printer, for the document
// of that manager; null for a type that has none.
std::unique_ptr<TSheetPrintSeam> CreateProgramSheetPrinter(
    int sheetType, TOrinManager& manager, QWidget* progressParent);
