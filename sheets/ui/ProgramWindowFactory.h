#pragma once

#include "core/StandInDocumentSide.h"
#include "sheets/LumDataWindowControl.h"

#include <QMdiArea>
#include <QPointer>
#include <QWidget>

// The window factory of the program: the image-window controls of the
// stand-in, and the real data-window control, whose sheets it makes as MDI
// children of the main window's area, one form per member at a time. It
// also makes each document manager's fonts. Made and owned by the
// program's start-up for the program's lifetime; the area is the main
// window's and outlives every document.
class TProgramWindowFactory : public TStandInWindowFactory, private TDataWindowForms {
public:
    void AttachArea(QMdiArea* area) { area_ = area; }

    std::unique_ptr<TLumDataWindowControlSeam> CreateDataWindowControl() override;
    std::unique_ptr<TProgramFontsSeam> CreateFonts() override;

private:
    bool CreateDataWindow(int member, int kind) override;
    TDataSheetSeam* DataWindow(int member) override;
    int MdiChildCount() override;
    TChildFormSeam* MdiChild(int index) override;
    void ReleaseMdiChild(int index) override;
    TChildFormSeam* ActiveMdiChild() override;
    void Reactivate(TChildFormSeam* child) override;
    // The area's children that are not on their way out.
    QList<QWidget*> Children() const;

    QPointer<QMdiArea> area_;
    QPointer<QWidget> forms_[6];
};
