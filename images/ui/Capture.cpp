/*
 * Captures part of a window as an image and either prints it or saves it as a BMP or TIFF file.
 * Both paths clip the rectangle to the window, settle the user's choices in dialogs, and only then
 * grab the pixels. Printing scales the image to its physical size on screen and fits it on the
 * page; saving copies it into a bitmap that is written through a temporary file. Both return 0 on
 * failure, after a message if there is a window, and 1 on success or when the user backs out.
 */
#include "images/ui/Capture.h"

#include "images/CapturePlacement.h"
#include "images/DIBitmap.h"
#include "platform/Heap.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "platform/ui/ProgramPrinter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kJapanese = 17;
constexpr double kMarginMillimetres = 20;

QRect CaptureRect(const QWidget& window, int left, int top, int width, int height)
{
    // Parts beyond the window are cut off, and a rectangle wholly outside comes out empty, which
    // both callers treat as a failure.
    return QRect(left, top, width, height).intersected(window.rect());
}

bool Exists(const std::string& path)
{
    struct stat st { };
    // Any failure of stat counts as absent, not just a missing file.
    return ::stat(path.c_str(), &st) == 0;
}

// Writes through a temporary file beside the target, which replaces the
// target only once complete.
bool WriteBitmapFile(const RDIBitmap& bitmap, const std::string& target, bool tiff)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // For "/a/b.bmp" the pattern is "/a/.b.bmp.XXXXXX". Staying in the target's folder keeps both
    // names on one file system, which rename needs.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    // mkstemp writes the chosen name into the string itself and creates the file. The descriptor
    // is not needed, as the bitmap writers take the path.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    ::close(fd);
    int status = 0;
    const int written = tiff ? bitmap.WriteTiffFile(NativePath(temporary), status)
                             : bitmap.WriteBmpFile(NativePath(temporary), status);
    // The target is untouched until the rename, so a failed write leaves an earlier file of that
    // name as it was.
    if (written == 0 || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

TImgCaptureWnd::TImgCaptureWnd(int language)
    : language_(language)
{
}

QImage TImgCaptureWnd::Grab(QWidget& window, const QRect& rect)
{
    // Repainting and running the pending events lets the window redraw areas that a closed dialog
    // had covered before its pixels are taken.
    window.repaint();
    QCoreApplication::processEvents();
    // Three bytes per pixel in red, green, blue order; the copy loop in SaveImage depends on this
    // layout.
    QImage image = window.grab(rect).toImage().convertToFormat(QImage::Format_RGB888);
    // On a scaled screen the grab carries a larger ratio; resetting it makes later drawing count
    // plain pixels.
    image.setDevicePixelRatio(1);
    return image;
}

void TImgCaptureWnd::Fail(QWidget& window, bool printing) const
{
    const bool jp = language_ == kJapanese;
    const char* text = printing ? (jp ? "ビットマップの印刷に失敗しました。" : "Failed to print bitmap.")
                                : (jp ? "ビットマップの保存に失敗しました。" : "Failed to save bitmap.");
    Prompts::Current().Message(
        window.windowTitle().toStdString(), text, PromptButtons::Ok, PromptIcon::Information);
}

int TImgCaptureWnd::PrintImage(
    QWidget* window, const QString& caption, int left, int top, int width, int height)
{
    if (window == nullptr)
        return 0;
    const QRect rect = CaptureRect(*window, left, top, width, height);
    if (rect.isEmpty()) {
        Fail(*window, true);
        return 0;
    }
    TProgramPrinter& printer = TProgramPrinter::Instance();
    // Output to PDF skips the printer setup. Backing out of the dialog returns 1, because the
    // user's own choice calls for no failure message.
    if (!printer.IsPdf() && !printer.RunSetupDialog(window))
        return 1;
    const bool jp = language_ == kJapanese;
    const TProgramPrinter::BeginResult begun
        = printer.BeginDoc(QStringLiteral("LUMO_Image_print"), jp ? "画像印刷" : "Print Graphic");
    if (begun == TProgramPrinter::BeginResult::Cancelled)
        return 1;
    if (begun != TProgramPrinter::BeginResult::Started) {
        Fail(*window, true);
        return 0;
    }
    // Taken after the setup dialog and BeginDoc, so that neither can still cover the window.
    const QImage image = Grab(*window, rect);
    QPrinter& device = printer.Printer();
    // The size goes through millimetres because screen and printer resolutions differ: 960 pixels
    // at 96 per inch are 254 mm wide. Each axis uses its own resolution.
    const double millimetresWide = rect.width() * 25.4 / window->logicalDpiX();
    const double millimetresHigh = rect.height() * 25.4 / window->logicalDpiY();
    const int margin = MillimetresToPixels(kMarginMillimetres, device.logicalDpiX());
    const TCapturePlacement place = PlaceCaptureOnPage(device.width(), device.height(), margin,
        MillimetresToPixels(millimetresWide, device.logicalDpiX()),
        MillimetresToPixels(millimetresHigh, device.logicalDpiY()));
    QPainter& painter = *printer.Painter();
    // Without smoothing, enlarged pixels keep hard edges instead of blending into their
    // neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(place.x, place.y, place.width, place.height), image);
    if (!caption.isEmpty()) {
        // Measured against the printer, since the font's height in pixels depends on the device's
        // resolution.
        const QFontMetrics metrics(painter.font(), &device);
        const int lineHeight = metrics.height();
        // The caption starts one and a half lines above the image, leaving half a line between
        // them: with a height of 40 it begins 60 above and ends 20 above.
        painter.drawText(QRect(0, place.y - lineHeight * 3 / 2, device.width(), lineHeight),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption);
    }
    // The job can still fail when it is closed, so success is reported only after this.
    if (!printer.EndDoc()) {
        Fail(*window, true);
        return 0;
    }
    return 1;
}

int TImgCaptureWnd::SaveImage(QWidget* window, int left, int top, int width, int height)
{
    if (window == nullptr)
        return 0;
    const QRect rect = CaptureRect(*window, left, top, width, height);
    // Declared before the bitmap, so it is destroyed after it; the bitmap's memory comes from this
    // heap.
    Heap heap;
    RDIBitmap bitmap;
    int status = 0;
    // The bitmap is made before the file dialog, so a lack of memory is reported before the user
    // has picked a name.
    if (rect.isEmpty() || bitmap.CreateInHeap(&heap, rect.width(), rect.height(), 24, 400, status) == 0) {
        Fail(*window, false);
        return 0;
    }
    const bool jp = language_ == kJapanese;
    const std::string filter = jp ? "ﾋﾞｯﾄﾏｯﾌﾟ ﾌｧｲﾙ (*.BMP *.bmp);;ﾀｸﾞｲﾒｰｼﾞ ﾌｧｲﾙ (*.TIF *.tif)"
                                  : "Bitmap file (*.BMP *.bmp);;Tag image file (*.TIF *.tif)";
    std::string path;
    if (!Prompts::Current().SaveFile(jp ? "名前を付けて保存" : "Save As", filter, "", path) || path.empty())
        return 1;
    const QFileInfo chosen(QString::fromStdString(path));
    const QString extension = chosen.suffix().toUpper();
    const bool tiff = extension == QLatin1String("TIF");
    // Any extension but TIF and BMP, in either case, is replaced by .BMP: "scan" and "scan.tiff"
    // both become "scan.BMP", and "a.b.png" becomes "a.b.BMP". The changed name may belong to an
    // existing file, hence the second question.
    if (!tiff && extension != QLatin1String("BMP")) {
        // The file dialog asked about the name as typed, not this one.
        const QString base = extension.isEmpty()
            ? chosen.filePath()
            : chosen.path() + QLatin1Char('/') + chosen.completeBaseName();
        path = (base + QStringLiteral(".BMP")).toStdString();
        if (Exists(path)
            && Prompts::Current().Message(window->windowTitle().toStdString(),
                   (jp ? path + " は既に存在します。上書きしますか?"
                       : path + " already exists. Do you replace it?"),
                   PromptButtons::YesNo, PromptIcon::Question)
                != PromptAnswer::Yes)
            return 1;
    }
    // Grabbed once the prompts are closed, so that they do not end up in the picture.
    const QImage image = Grab(*window, rect);
    // Bounded by both sizes, as the grabbed image need not match the rectangle pixel for pixel.
    // Rows are addressed one at a time because the two formats may pad them differently.
    for (int y = 0; y < bitmap.Height() && y < image.height(); ++y) {
        const uchar* from = image.constScanLine(y);
        std::uint8_t* to = bitmap.RowPointer(y);
        for (int x = 0; x < bitmap.Width() && x < image.width(); ++x) {
            // Swaps red and blue, since the bitmap stores blue first.
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    if (!WriteBitmapFile(bitmap, path, tiff)) {
        Fail(*window, false);
        return 0;
    }
    return 1;
}
