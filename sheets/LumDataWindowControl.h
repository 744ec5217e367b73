#pragma once

#include "core/DocumentSeams.h"

#include <string>

class TChildFormSeam;
class TOrinManager;
struct TLumTemplate;

// What the data-window control asks of an open data window. Each window
// answers the calls it has; the others do nothing (and answer true).
class TDataSheetSeam {
public:
    virtual void RecordAdded(int number) { }
    virtual void RecordChanged(int numberBefore, int numberAfter) { }
    virtual void RecordDeleted(int numberBefore) { }
    // The image-and-sheet linkage selects a record's row.
    virtual void ShowRow(int row) { }
    // Adjusted depths, or strike and dip, were recomputed.
    virtual void DepthsRecomputed() { }
    virtual void AttitudesRecomputed() { }
    virtual void TemplateChanged(const TLumTemplate& source) { }
    virtual bool WidthLinked() { return true; }
    virtual bool RefreshRows() { return true; }
    // The information window: image links, width settings, its open page.
    virtual void ImageLinksChanged() { }
    virtual void RefreshOptions() { }
    virtual void CommitPage() { }

protected:
    ~TDataSheetSeam() = default;
};

// The user-interface side of the data windows: it makes a member's form as
// an MDI child of the main window, keeps the one form of each member and
// reaches the MDI children. Outlives every control.
class TDataWindowForms {
public:
    // Makes the member's form with its window kind as Tag; false when the
    // member has no form (yet), in which case nothing opens.
    virtual bool CreateDataWindow(int member, int kind) = 0;
    // The member's form while it exists.
    virtual TDataSheetSeam* DataWindow(int member) = 0;
    virtual int MdiChildCount() = 0;
    virtual TChildFormSeam* MdiChild(int index) = 0;
    // Deferred destruction of that child.
    virtual void ReleaseMdiChild(int index) = 0;
    virtual TChildFormSeam* ActiveMdiChild() = 0;
    // Makes a child the active one again (after a sheet moved to a row).
    virtual void Reactivate(TChildFormSeam* child) = 0;
    // The pole diagram window, when it exists, draws itself again.
    virtual void RedrawPoleDiagram() { }

protected:
    ~TDataWindowForms() = default;
};

// The open data windows of one document: the four sheets and the analysis
// information window, as the members 0 depth sheet, 1 direction sheet, 2
// discontinuity sheet, 3 width sheet, 4 (no window), 5 information window.
// It opens and closes them, tells the main window which are open (code
// 20118 through the manager) and passes each data change to the open
// window of that kind. Made by the window factory for the document manager,
// which owns it and deletes it with the document; deleting it closes the
// open windows.
class TLumDataWindowControl final : public TLumDataWindowControlSeam {
public:
    TLumDataWindowControl(TOrinManager& manager, TDataWindowForms& forms);
    ~TLumDataWindowControl() override;
    TLumDataWindowControl(const TLumDataWindowControl&) = delete;
    TLumDataWindowControl& operator=(const TLumDataWindowControl&) = delete;

    // The window kind of a member (2, 3, 5, 4, 6, 1); 0 outside 0..5.
    static int KindOfMember(int member);

    // The text is not used; answers 1.
    int OpenDataWindow(int member, const std::string& text) override;
    // True when the member was not open or was closed; false when no MDI
    // child of its kind was found (the member stays marked).
    bool CloseDataWindow(int member) override;
    bool IsDataWindowOpen(int member) override;
    void CommitInformationWindow() override;
    void RefreshInformationOptions() override;
    void ShowRecordInSheet(int kind, int number) override;
    void NotifyImageLinksChanged() override;
    void NotifyRecordChanged(int recordKind, int command, int numberBefore, int numberAfter,
        const void* record, const char* text) override;
    void NotifyAdjustmentChanged(int member, int reason, int firstRow, int lastRow) override;
    bool RefreshDiscontinuitySheet(int discontinuity) override;
    bool NotifyWidthLinked(int discontinuity, int width, double widthValue) override;
    bool NotifyTemplateChanged(const TLumTemplate& source) override;

private:
    // The member's window when it is open.
    TDataSheetSeam* Open(int member);
    void RouteRecordChange(int member, int command, int numberBefore, int numberAfter);

    TOrinManager& manager_;
    TDataWindowForms& forms_;
    unsigned openWindows_ = 0;
};
