/*
 * Passes the main window's print commands on to the manager and the printer services, and does
 * nothing when the one it needs is not set. Printing data first looks at the active window to
 * choose between an add-on's form and the sheets, and the sheets wait for the dialog to be
 * accepted.
 */
#include "core/ui/Main.h"

#include "core/OrinManager.h"
#include "platform/Prompts.h"

#include <exception>

void TAppMain::fmPrintDataClick()
{
    if (!manager_)
        return;
    TChildFormSeam* form = nullptr;
    // An add-on's form is printed by the add-ons; the pole diagram, like
    // no window at all, prints the sheets.
    if (manager_->GetActiveWindow(form) == 0 && form && !form->InheritsFrom("TPaiDiagramFrm")) {
        manager_->PrintAddOnForm();
        return;
    }
    TSheetPrintRequest request;
    if (!services_.sheetPrintDialog || !services_.sheetPrintDialog(language_, request))
        return;
    // A failed sheet print ends as an error box here instead of leaving the click handler.
    try {
        manager_->PrintSheet(request.sheetType, request.title, request.subtitle, request.firstRow,
            request.lastRow, request.shortNames, request.collate, request.startPage, request.rowsPerPage);
    } catch (const std::exception& e) {
        Prompts::Current().Message(
            language_ == 17 ? "印刷" : "Print", e.what(), PromptButtons::Ok, PromptIcon::Error);
    }
}

void TAppMain::fmPrintImageClick()
{
    if (manager_)
        manager_->PrintImageCapture();
}

void TAppMain::fmSetupPrinterClick()
{
    if (services_.setupPrinter)
        services_.setupPrinter();
}

void TAppMain::wmnPaiDiagramClick()
{
    if (manager_)
        manager_->ShowPaiDiagram();
}
