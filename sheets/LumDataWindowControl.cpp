/*
 * Tracks which data windows are open and passes the document's changes on to them. A member number
 * selects both a bit in openWindows_ and a window kind; the kind in turn finds the MDI child and
 * the menu check. OpenDataWindow sets the bit and CloseDataWindow clears it. The notifying methods
 * reach a window through Open, which gives null while the bit is clear, so a change meant for a
 * closed window is dropped.
 */
#include "sheets/LumDataWindowControl.h"

#include "core/OrinManager.h"
#include "model/MainCommandCodes.h"

namespace {

constexpr int kMembers = 6;
constexpr int kKindDiscontinuity = 1;
constexpr int kKindWidth = 2;
constexpr int kDepthsChanged = 31;
constexpr int kAttitudesChanged = 32;

unsigned Bit(int member)
{
    return 1u << member;
}

} // namespace

TLumDataWindowControl::TLumDataWindowControl(TOrinManager& manager, TDataWindowForms& forms)
    : manager_(manager)
    , forms_(forms)
{
}

// Closing works through forms_ and manager_, so both must still exist when this runs.
TLumDataWindowControl::~TLumDataWindowControl()
{
    for (int member = 0; member < kMembers; ++member)
        if (IsDataWindowOpen(member))
            CloseDataWindow(member);
}

int TLumDataWindowControl::KindOfMember(int member)
{
    static constexpr int kKinds[kMembers]
        = { wkDepthSheet, wkDirectionSheet, wkDiscontinuitySheet, wkWidthSheet, 6, wkAnalysisInfo };
    return member >= 0 && member < kMembers ? kKinds[member] : 0;
}

bool TLumDataWindowControl::IsDataWindowOpen(int member)
{
    return member >= 0 && member < kMembers && (openWindows_ & Bit(member)) != 0;
}

// Answers 1 on every path, also when creation fails, so IsDataWindowOpen is what tells whether the
// window came up.
int TLumDataWindowControl::OpenDataWindow(int member, const std::string&)
{
    if (member < 0 || member >= kMembers || IsDataWindowOpen(member))
        return 1;
    const int kind = KindOfMember(member);
    if (member != dwNone) {
        if (!forms_.CreateDataWindow(member, kind))
            return 1;
        // The lowest bit carries the check state: kind 6 sends 13 here and 12 when it closes.
        manager_.SendMainCommand(mccWindowMenuCheck, kind * 2 + 1);
    }
    // Set last, so a failed creation leaves the member closed, and a notice that arrives during
    // creation finds no window.
    openWindows_ |= Bit(member);
    return 1;
}

bool TLumDataWindowControl::CloseDataWindow(int member)
{
    // A window that is not open counts as closed successfully.
    if (!IsDataWindowOpen(member))
        return true;
    const int kind = KindOfMember(member);
    const int count = forms_.MdiChildCount();
    for (int i = 0; i < count; ++i) {
        // Children are matched by kind, not by member. When none matches, the answer is false and
        // the bit stays set.
        if (manager_.GetWindowKind(forms_.MdiChild(i)) != kind)
            continue;
        // The search ends with the release, since the count was taken before it.
        forms_.ReleaseMdiChild(i);
        openWindows_ &= ~Bit(member);
        manager_.SendMainCommand(mccWindowMenuCheck, kind * 2);
        return true;
    }
    return false;
}

TDataSheetSeam* TLumDataWindowControl::Open(int member)
{
    return IsDataWindowOpen(member) ? forms_.DataWindow(member) : nullptr;
}

void TLumDataWindowControl::CommitInformationWindow()
{
    if (TDataSheetSeam* window = Open(dwAnalysisInfo))
        window->CommitPage();
}

void TLumDataWindowControl::RefreshInformationOptions()
{
    if (TDataSheetSeam* window = Open(dwAnalysisInfo))
        window->RefreshOptions();
}

void TLumDataWindowControl::NotifyImageLinksChanged()
{
    if (TDataSheetSeam* window = Open(dwAnalysisInfo))
        window->ImageLinksChanged();
}

void TLumDataWindowControl::ShowRecordInSheet(int kind, int number)
{
    // Noted before ShowRow, so that the child active until then can be given back the activation.
    TChildFormSeam* active = forms_.ActiveMdiChild();
    const int member = kind == kKindDiscontinuity ? dwDiscontinuitySheet
        : kind == kKindWidth                      ? dwWidthSheet
                                                  : -1;
    TDataSheetSeam* sheet = member >= 0 ? Open(member) : nullptr;
    if (!sheet)
        return;
    sheet->ShowRow(number);
    forms_.Reactivate(active);
}

// An addition has only a number after the change and a deletion only one before it. An update
// passes both, since the record's number may differ. Other commands are ignored.
void TLumDataWindowControl::RouteRecordChange(int member, int command, int numberBefore, int numberAfter)
{
    TDataSheetSeam* sheet = Open(member);
    if (!sheet)
        return;
    switch (command) {
    case rcAdd:
        sheet->RecordAdded(numberAfter);
        break;
    case rcUpdate:
        sheet->RecordChanged(numberBefore, numberAfter);
        break;
    case rcDelete:
        sheet->RecordDeleted(numberBefore);
        break;
    default:
        break;
    }
}

void TLumDataWindowControl::NotifyRecordChanged(
    int recordKind, int command, int numberBefore, int numberAfter, const void*, const char*)
{
    // Comments (kind 4) show in no data window.
    if (recordKind == kKindDiscontinuity) {
        // Redrawn whether or not the discontinuity sheet is open; a width change does not touch
        // the diagram.
        forms_.RedrawPoleDiagram();
        RouteRecordChange(dwDiscontinuitySheet, command, numberBefore, numberAfter);
    } else if (recordKind == kKindWidth) {
        RouteRecordChange(dwWidthSheet, command, numberBefore, numberAfter);
    }
}

void TLumDataWindowControl::NotifyAdjustmentChanged(int member, int reason, int, int)
{
    TDataSheetSeam* sheet = Open(member);
    if (!sheet)
        return;
    // The direction and width sheets react to depth changes alone. For the discontinuity sheet a
    // depth change refreshes depths first and then attitudes, while an attitude change leaves its
    // depths as they are.
    switch (member) {
    case dwDirectionSheet:
    case dwWidthSheet:
        if (reason == kDepthsChanged)
            sheet->DepthsRecomputed();
        break;
    case dwDiscontinuitySheet:
        if (reason == kDepthsChanged) {
            sheet->DepthsRecomputed();
            sheet->AttitudesRecomputed();
        } else if (reason == kAttitudesChanged) {
            sheet->AttitudesRecomputed();
        }
        break;
    default:
        break;
    }
}

bool TLumDataWindowControl::RefreshDiscontinuitySheet(int)
{
    TDataSheetSeam* sheet = Open(dwDiscontinuitySheet);
    // A closed sheet has nothing to refresh and counts as success, so false can come only from the
    // sheet itself.
    return sheet ? sheet->RefreshRows() : true;
}

bool TLumDataWindowControl::NotifyWidthLinked(int, int, double)
{
    TDataSheetSeam* sheet = Open(dwDiscontinuitySheet);
    return sheet ? sheet->WidthLinked() : true;
}

bool TLumDataWindowControl::NotifyTemplateChanged(const TLumTemplate& source)
{
    if (TDataSheetSeam* sheet = Open(dwDiscontinuitySheet))
        sheet->TemplateChanged(source);
    return true;
}
