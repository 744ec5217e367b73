#pragma once

#include <QString>

#include <memory>
#include <string>

class QPainter;
class QPrinter;
class QWidget;

// The program's one printer: the system's default printer when the print
// system lists one, else a PDF file that the user names (through Prompts)
// when a job begins. Sheets and image captures print on it; the printer
// set-up dialog changes it for every later job.
//
// A PDF job writes a temporary file beside the file named and renames it
// into place when the job ends; an aborted job removes it, so a cancelled
// job leaves an earlier file of that name as it was. (A PDF run cannot be
// aborted by the printer itself: it always completes its file.)
//
// Made on first use by Instance() and kept until the program ends; jobs run
// one at a time on the user-interface thread.
class TProgramPrinter {
public:
    enum class BeginResult { Started, Cancelled, Failed };

    static TProgramPrinter& Instance();
    ~TProgramPrinter();
    TProgramPrinter(const TProgramPrinter&) = delete;
    TProgramPrinter& operator=(const TProgramPrinter&) = delete;

    QPrinter& Printer() { return *printer_; }
    bool IsPdf() const;
    // The printer's name and location, or "PDF" and the file last named.
    QString DeviceName() const;
    QString Location() const;
    // The system's print set-up dialog on this printer; true on OK.
    bool RunSetupDialog(QWidget* parent);

    // Begins a job of that title. A PDF first asks for its file with this
    // caption (UTF-8); Cancelled when the user declines.
    BeginResult BeginDoc(const QString& title, const std::string& fileCaption);
    // The painter of the running job, null outside one.
    QPainter* Painter() const { return painter_.get(); }
    bool Printing() const { return painter_ != nullptr; }
    bool NewPage();
    // Ends the job; false when its output could not be completed.
    bool EndDoc();
    // Ends the job without output.
    void Abort();
    bool Aborted() const { return aborted_; }

    int Copies() const;
    void SetCopies(int copies);
    bool SupportsMultipleCopies() const;

private:
    TProgramPrinter();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString pdfTarget_;
    QString pdfPart_;
    bool aborted_ = false;
};
