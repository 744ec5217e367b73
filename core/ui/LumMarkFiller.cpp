#include "core/ui/LumMarkFiller.h"

#include "core/CommentManager.h"
#include "core/DataManager.h"
#include "core/DiscontinuityManager.h"
#include "core/DocumentSeams.h"
#include "core/OrinManager.h"
#include "core/WidthManager.h"
#include "files/ImageLinkInfo.h"
#include "images/DrawLines.h"

#include <algorithm>

namespace {

void AttachComment(TDrawLines& overlay, TCommentManager& comments, int slot, int commentLink)
{
    tagCommentRecord comment {};
    if (slot > 0 && commentLink > 0 && comments.GetRecord(commentLink, comment) != 0)
        overlay.AddAttachedComment(slot, commentLink, comment);
}

// Record numbers [first, last] of a store's range answer, empty when none.
bool RangeOf(int32_t found, int32_t& first, int32_t& last, int32_t count)
{
    if (found == 0 || count <= 0)
        return false;
    first = std::max<int32_t>(first, 1);
    last = std::min<int32_t>(last, count);
    return first <= last;
}

} // namespace

void FillLumMarks(TDrawLines& overlay)
{
    TOrinManager* manager = TOrinManager::Current();
    TDocumentDataSeam* side = manager ? manager->DataSide() : nullptr;
    TDataManager* store = side ? side->DataStore() : nullptr;
    if (!store)
        return;
    const double top = std::min(overlay.TopDepth(), overlay.BottomDepth());
    const double bottom = std::max(overlay.TopDepth(), overlay.BottomDepth());
    TCommentManager& comments = *store->Comments();

    // The stores' ranges may run one record past the view; each kind keeps
    // only what reaches it.
    auto inView = [top, bottom](double depth) { return top <= depth && depth < bottom; };
    int32_t first = 0;
    int32_t last = 0;
    // Widths first, so that their discontinuities can link them.
    TWidthManager& widths = *store->Widths();
    if (RangeOf(widths.GetRangeIndexes(top, bottom, first, last), first, last, widths.GetCount())) {
        for (int32_t n = first; n <= last; ++n) {
            tagWidthRecord record {};
            if (widths.GetRecord(n, record) != 0
                && (inView(record.recordedDepth1) || inView(record.recordedDepth2)))
                AttachComment(overlay, comments, overlay.AddWidthMark(n, record), record.commentLink);
        }
    }
    first = last = 0;
    TDiscontinuityManager& cracks = *store->Discontinuities();
    if (RangeOf(cracks.GetRangeIndexes(top, bottom, first, last), first, last, cracks.GetCount())) {
        for (int32_t n = first; n <= last; ++n) {
            tagDiscontinuityRecord record {};
            if (cracks.GetRecord(n, record) == 0)
                continue;
            // A negative amplitude marks a plane along the hole.
            const double reach = std::max(record.traceAmplitude, 0.0);
            if (record.recordedDepth + reach >= top && record.recordedDepth - reach < bottom)
                AttachComment(overlay, comments, overlay.AddCrackMark(n, record), record.commentLink);
            if (record.widthLink > 0)
                overlay.LinkWidthMark(n, record.widthLink);
        }
    }
    first = last = 0;
    if (RangeOf(comments.GetRangeIndexes(top, bottom, first, last), first, last, comments.GetCount())) {
        for (int32_t n = first; n <= last; ++n) {
            tagCommentRecord record {};
            // Attached comments came with their owners above; their owner
            // number is not stored in the file, so their type tells them.
            if (comments.GetRecord(n, record) != 0 && record.type != CommentOfWidth
                && record.type != CommentOfDiscontinuity && record.text[0] != '\0'
                && (inView(record.recordedDepth1) || inView(record.recordedDepth2)))
                overlay.AddCommentMark(n, record);
        }
    }
    // Frames of the linked KIV images, by link number, when one of their ends is in view.
    tagImageLinkInfo link {};
    for (int32_t n = 1; store->GetImageLink(n, link); ++n) {
        double frameTop = 0.0;
        double frameBottom = 0.0;
        double left = 0.0;
        double right = 0.0;
        if (store->GetKivFrame(n, frameTop, frameBottom, left, right) == 0)
            continue;
        const auto inView = [&](double depth) { return depth >= top && depth < bottom; };
        if (inView(frameTop) || inView(frameBottom))
            overlay.AddRangeBox(n, right, left, frameBottom, frameTop);
    }
}
