#include "platform/ui/ProgramPrinter.h"

#include "platform/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>

TProgramPrinter& TProgramPrinter::Instance()
{
    static TProgramPrinter printer;
    return printer;
}

TProgramPrinter::TProgramPrinter()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!system.isNull()) {
        printer_->setPrinterName(system.printerName());
    } else {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setPageSize(QPageSize(QPageSize::A4));
    }
}

TProgramPrinter::~TProgramPrinter()
{
    if (painter_)
        Abort();
}

bool TProgramPrinter::IsPdf() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat;
}

QString TProgramPrinter::DeviceName() const
{
    return IsPdf() ? QStringLiteral("PDF") : printer_->printerName();
}

QString TProgramPrinter::Location() const
{
    if (IsPdf())
        return QDir::toNativeSeparators(pdfTarget_);
    return QPrinterInfo::printerInfo(printer_->printerName()).location();
}

bool TProgramPrinter::RunSetupDialog(QWidget* parent)
{
    if (painter_)
        return false;
    QPrintDialog dialog(printer_.get(), parent);
    return dialog.exec() == QDialog::Accepted;
}

TProgramPrinter::BeginResult TProgramPrinter::BeginDoc(const QString& title, const std::string& fileCaption)
{
    if (painter_)
        return BeginResult::Failed;
    aborted_ = false;
    if (IsPdf()) {
        std::string path = pdfTarget_.toStdString();
        if (!Prompts::Current().SaveFile(fileCaption, "PDF (*.pdf *.PDF)", path, path))
            return BeginResult::Cancelled;
        pdfTarget_ = QString::fromStdString(path);
        const QFileInfo target(pdfTarget_);
        pdfPart_ = target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".part"));
        printer_->setOutputFileName(pdfPart_);
    }
    printer_->setDocName(title);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
        if (IsPdf())
            QFile::remove(pdfPart_);
        return BeginResult::Failed;
    }
    painter_ = std::move(painter);
    return BeginResult::Started;
}

bool TProgramPrinter::NewPage()
{
    return painter_ && printer_->newPage();
}

bool TProgramPrinter::EndDoc()
{
    if (!painter_)
        return false;
    bool ok = painter_->end();
    painter_.reset();
    if (IsPdf()) {
        if (ok) {
            // Replaced whole: the earlier file goes only once the new one is complete.
            ok = std::rename(
                     QFile::encodeName(pdfPart_).constData(), QFile::encodeName(pdfTarget_).constData())
                == 0;
        }
        if (!ok)
            QFile::remove(pdfPart_);
    }
    return ok;
}

void TProgramPrinter::Abort()
{
    if (!painter_)
        return;
    aborted_ = true;
    if (!IsPdf())
        printer_->abort();
    painter_->end();
    painter_.reset();
    if (IsPdf())
        QFile::remove(pdfPart_);
}

int TProgramPrinter::Copies() const
{
    return printer_->copyCount();
}

void TProgramPrinter::SetCopies(int copies)
{
    printer_->setCopyCount(copies < 1 ? 1 : copies);
}

bool TProgramPrinter::SupportsMultipleCopies() const
{
    return printer_->supportsMultipleCopies();
}
