#pragma once

#include <memory>
#include <string>

// The printer as the printed sheets use it: a page canvas in device
// pixels, texts as Shift-JIS bytes placed by their top, and the progress
// window of the job. The program's printer implements it over the system
// printer; tests implement it over a PDF or a recording.

// The progress window of one job. Its Cancel writes 1 into the flag it
// was given, until it closes.
class TPrintProgress {
public:
    virtual ~TPrintProgress() = default;
    virtual void SetCancelFlag(int* flag) = 0;
    // UTF-8 caption, message and button text.
    virtual void SetTexts(const std::string& caption, const std::string& message, const std::string& button)
        = 0;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void Show() = 0;
    // Also lets pending events run.
    virtual void SetProgress(int position) = 0;
    virtual void ProcessEvents() = 0;
    virtual void Close() = 0;
};

enum class TTextAlign { LeftTop, CentreTop, RightTop };

class TPrintTarget {
public:
    enum class BeginResult { Started, Cancelled, Failed };

    virtual ~TPrintTarget() = default;

    // The printable area and the vertical resolution (pixels per inch).
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int LogPixelsY() const = 0;
    // The canvas font's size in points.
    virtual int FontSize() const = 0;
    virtual void SetFontSize(int points) = 0;

    // Width of a text in the canvas font; false when it cannot be measured.
    virtual bool TextWidth(const std::string& text, int& width) const = 0;
    // Bytes of the text that fit that width (may end inside a double-byte
    // character); negative when it cannot be measured.
    virtual long FitBytes(const std::string& text, int width) const = 0;
    virtual void TextOut(int x, int y, const std::string& text, TTextAlign align) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;

    // A job titled so. Cancelled: the user declined (a file name asked).
    virtual BeginResult BeginDoc(const std::string& title) = 0;
    virtual bool NewPage() = 0;
    // false when the output could not be completed.
    virtual bool EndDoc() = 0;
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;

    virtual int Copies() const = 0;
    virtual void SetCopies(int copies) = 0;
    // false: the device prints one copy whatever its count (a PDF file).
    virtual bool SupportsMultipleCopies() const = 0;

    virtual std::unique_ptr<TPrintProgress> CreateProgress() = 0;
};
