#pragma once

#include "core/DocumentSeams.h"
#include "images/ImageWindows.h"

#include <functional>

// What the program uses while the sheet windows are not built in: data
// windows that open nothing (they refuse, as a full control does when it
// cannot). The image windows are the real controls on the frame once one is
// attached; before, none open. Made and owned by the program's start-up,
// for the program's lifetime; the frame outlives every document.
class TStandInWindowFactory : public TDocumentWindowFactory, private TImageWindowDocument {
public:
    void AttachFrame(TImageWindowFrame* frame) { frame_ = frame; }
    // The document services the controls and the Lum windows use.
    TImageWindowDocument& AsDocument() { return *this; }

    std::unique_ptr<TLumDataWindowControlSeam> CreateDataWindowControl() override;
    std::unique_ptr<TLumImageWindowControlSeam> CreateLumControl() override;
    std::unique_ptr<TLumImageWindowControlBase> CreateKivControl() override;
    std::unique_ptr<TLumImageWindowControlBase> CreateBitmapControl() override;
    // The colour adjustment dialog of the program, shown with the offsets
    // and the window number, and hidden (its tag -1).
    std::function<void(int red, int green, int blue, int windowNumber)> showColorAdjust;
    std::function<void()> hideColorAdjust;
    void HideColorAdjustDialog() override
    {
        if (hideColorAdjust)
            hideColorAdjust();
    }
    void ShowColorAdjustDialog(int red, int green, int blue, int windowNumber) override
    {
        if (showColorAdjust)
            showColorAdjust(red, green, blue, windowNumber);
    }
    // The pole diagram window and the sheet printers of the program; absent,
    // there is no diagram and nothing prints.
    std::function<bool()> showPaiDiagram;
    std::function<void()> releasePaiDiagram;
    std::function<void()> redrawPoleDiagram;
    std::function<std::unique_ptr<TSheetPrintSeam>(int sheetType)> createSheetPrinter;
    void ReleasePaiDiagram() override
    {
        if (releasePaiDiagram)
            releasePaiDiagram();
    }
    bool ShowPaiDiagram() override { return showPaiDiagram && showPaiDiagram(); }
    void RedrawPoleDiagram() override
    {
        if (redrawPoleDiagram)
            redrawPoleDiagram();
    }
    std::unique_ptr<TSheetPrintSeam> CreateSheetPrinter(int sheetType) override
    {
        return createSheetPrinter ? createSheetPrinter(sheetType) : nullptr;
    }
    // The image choice form, the image property dialog and the image
    // capture of the program; absent, nothing is chosen, edited or captured.
    std::function<int(const std::vector<TImageChoiceRow>& rows)> chooseImage;
    std::function<int(tagLumImageHeader& header, int language)> showImageProperties;
    std::function<void(
        TChildFormSeam& window, const std::string& caption, int left, int top, int width, int height)>
        printImageCapture;
    std::function<int(TChildFormSeam& window, int left, int top, int width, int height)> saveImageCapture;
    int ChooseImage(const std::vector<TImageChoiceRow>& rows) override
    {
        return chooseImage ? chooseImage(rows) : -1;
    }
    int ShowImageProperties(tagLumImageHeader& header, int language) override
    {
        return showImageProperties ? showImageProperties(header, language) : 2;
    }
    void PrintImageCapture(
        TChildFormSeam& window, const std::string& caption, int left, int top, int width, int height) override
    {
        if (printImageCapture)
            printImageCapture(window, caption, left, top, width, height);
    }
    int SaveImageCapture(TChildFormSeam& window, int left, int top, int width, int height) override
    {
        return saveImageCapture ? saveImageCapture(window, left, top, width, height) : 0;
    }

private:
    // The document services of the controls, answered by the current manager.
    int FindImageAtDepth(int windowKind, double depth) override;
    void GetDirectionAtDepth(double depth, int& azimuth, int& inclination) override;

    TImageWindowFrame* frame_ = nullptr;
};
