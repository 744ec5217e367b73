#pragma once

#include "images/ui/LumTraceController.h"

// The current document manager as the edits' document; without one every
// edit is refused. Its capture rectangle takes a width and height where the
// edits give the right and bottom edges. Holds no state; one serves every
// window.
class TLumTraceManagerLink : public TLumTraceDocument {
public:
    void StrikeDipOfTrace(const double depth[2], double phase, double amplitude, int attitude[2]) override;
    bool ConvertDepth(int mode, double depth[2]) override;
    double WallDistance(
        const double depth1[2], const double depth2[2], double azimuth1, double azimuth2) override;
    int EditDiscontinuity(int command, int& n, const tagDiscontinuityFixed& record) override;
    int EditWidth(int command, int& n, tagWidthRecord& record) override;
    int EditComment(int command, int& n, const tagCommentRecord& record) override;
    int EditAttachedComment(int command, int ownerKind, int& owner, const char* text) override;
    bool LinkWidth(int discontinuity, int width) override;
    bool UnlinkWidth(int discontinuity) override;
    void SetCaptureRect(int left, int top, int right, int bottom) override;
};
