/*
 * Forwards the trace edits made in a Lum window to the document manager. Each call asks
 * TOrinManager::Current() afresh and keeps no pointer, so a manager that is replaced or closed
 * between two edits is noticed at the next one. With no manager, a call answers false, 0 or 0.0,
 * and those that give no answer do nothing.
 */
#include "core/ui/LumTraceManagerLink.h"

#include "core/OrinManager.h"

void TLumTraceManagerLink::StrikeDipOfTrace(
    const double depth[2], double phase, double amplitude, int attitude[2])
{
    // Without a manager attitude is not written, so it still holds whatever the caller put there.
    if (TOrinManager* m = TOrinManager::Current())
        m->StrikeDipOfTrace(depth, phase, amplitude, attitude);
}

bool TLumTraceManagerLink::ConvertDepth(int mode, double depth[2])
{
    TOrinManager* m = TOrinManager::Current();
    // The null test comes first and stops the call, so depth stays untouched when false comes from
    // a lacking manager.
    return m != nullptr && m->ConvertDepth(mode, depth);
}

double TLumTraceManagerLink::WallDistance(
    const double depth1[2], const double depth2[2], double azimuth1, double azimuth2)
{
    TOrinManager* m = TOrinManager::Current();
    return m != nullptr ? m->WallDistance(depth1, depth2, azimuth1, azimuth2) : 0.0;
}

int TLumTraceManagerLink::EditDiscontinuity(int command, int& n, const tagDiscontinuityFixed& record)
{
    TOrinManager* m = TOrinManager::Current();
    return m != nullptr ? m->EditDiscontinuity(command, n, record) : 0;
}

int TLumTraceManagerLink::EditWidth(int command, int& n, tagWidthRecord& record)
{
    TOrinManager* m = TOrinManager::Current();
    return m != nullptr ? m->EditWidth(command, n, record) : 0;
}

int TLumTraceManagerLink::EditComment(int command, int& n, const tagCommentRecord& record)
{
    TOrinManager* m = TOrinManager::Current();
    return m != nullptr ? m->EditComment(command, n, record) : 0;
}

int TLumTraceManagerLink::EditAttachedComment(int command, int ownerKind, int& owner, const char* text)
{
    TOrinManager* m = TOrinManager::Current();
    return m != nullptr ? m->EditAttachedComment(command, ownerKind, owner, text) : 0;
}

bool TLumTraceManagerLink::LinkWidth(int discontinuity, int width)
{
    TOrinManager* m = TOrinManager::Current();
    return m != nullptr && m->LinkWidth(discontinuity, width);
}

bool TLumTraceManagerLink::UnlinkWidth(int discontinuity)
{
    TOrinManager* m = TOrinManager::Current();
    return m != nullptr && m->UnlinkWidth(discontinuity);
}

void TLumTraceManagerLink::SetCaptureRect(int left, int top, int right, int bottom)
{
    TOrinManager* m = TOrinManager::Current();
    if (m == nullptr)
        return;
    // A negative left sends -1 in all four places, whatever the other edges hold. Otherwise edges
    // 10, 20, 110, 70 go on as left 10, top 20, width 100, height 50.
    if (left < 0)
        m->SetCaptureRect(-1, -1, -1, -1);
    else
        m->SetCaptureRect(left, top, right - left, bottom - top);
}
