/*
 * Runs the image forms behind the window factory's hooks. AttachImageDialogs installs the
 * functions, and each call makes its form, runs it and discards it, so no state is kept between
 * calls.
 */
#include "core/ui/ImageDialogs.h"

#include "core/OrinManager.h"
#include "core/StandInDocumentSide.h"
#include "core/ui/ImageWindowFrame.h"
#include "images/ui/Capture.h"
#include "images/ui/PropDlg.h"
#include "images/ui/SelImg.h"

#include <QPointer>
#include <QString>

namespace {

int Language()
{
    const TOrinManager* manager = TOrinManager::Current();
    return manager ? manager->GetLanguage() : 9;
}

// Null for a window that is not a TQtChildForm; the capture calls pass that null on.
QWidget* FormOf(TChildFormSeam& window)
{
    auto* form = dynamic_cast<TQtChildForm*>(&window);
    return form ? &form->Form() : nullptr;
}

} // namespace

int RunImagePropertyDialog(tagLumImageHeader& header, int language, QWidget* parent)
{
    TPropertyDlg dialog(language, parent);
    // The dialog edits its own copy, so the caller's header changes only on OK. The result is 1
    // for OK and 2 otherwise, the same 2 the factory gives without a hook.
    dialog.Header = header;
    if (dialog.exec() != QDialog::Accepted)
        return 2;
    header = dialog.Header;
    return 1;
}

int RunImageChoice(const std::vector<TImageChoiceRow>& rows, QWidget* parent)
{
    TImageSelectFrm form(Language(), parent);
    form.ClearList();
    for (const TImageChoiceRow& row : rows)
        form.AddImage(QString::fromStdString(row.path), row.top, row.bottom);
    // A cancelled choice gives -1, as the factory does when no form is attached.
    if (form.exec() != QDialog::Accepted)
        return -1;
    return form.SelectedImage();
}

void PrintChildCapture(
    TChildFormSeam& window, const std::string& caption, int left, int top, int width, int height)
{
    TImgCaptureWnd(Language())
        .PrintImage(FormOf(window), QString::fromStdString(caption), left, top, width, height);
}

int SaveChildCapture(TChildFormSeam& window, int left, int top, int width, int height)
{
    return TImgCaptureWnd(Language()).SaveImage(FormOf(window), left, top, width, height);
}

void AttachImageDialogs(TStandInWindowFactory& factory, QWidget* parent)
{
    // A QPointer turns null when the widget is destroyed, so a late call gets no parent instead of
    // a dangling one.
    const QPointer<QWidget> owner(parent);
    factory.chooseImage
        = [owner](const std::vector<TImageChoiceRow>& rows) { return RunImageChoice(rows, owner); };
    factory.showImageProperties = [owner](tagLumImageHeader& header, int language) {
        return RunImagePropertyDialog(header, language, owner);
    };
    factory.printImageCapture = PrintChildCapture;
    factory.saveImageCapture = SaveChildCapture;
}
