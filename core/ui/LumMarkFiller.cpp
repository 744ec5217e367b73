#include "core/ui/LumMarkFiller.h"

#include "core/DataManager.h"
#include "core/DocumentSeams.h"
#include "core/OrinManager.h"
#include "files/ImageLinkInfo.h"
#include "images/DrawLines.h"
#include "model/CommentManager.h"
#include "model/DiscontinuityManager.h"
#include "model/WidthManager.h"

#include <algorithm>

namespace {

void AttachComment(TDrawLines& overlay, TCommentManager& comments, int slot, int commentLink)
{
    tagCommentRecord comment {};
    if (slot > 0 && commentLink > 0 && comments.GetRecord(commentLink, comment) != 0)
        overlay.AddAttachedComment(slot, commentLink, comment);
}

} // namespace

void FillLumMarks(TDrawLines& overlay)
{
    TOrinManager* manager = TOrinManager::Current();
    TDocumentDataSeam* side = manager ? manager->DataSide() : nullptr;
    TDataManager* store = side ? side->DataStore() : nullptr;
    if (!store)
        return;
    overlay.SetNotation(manager->GetOrientationNotation());
    FillLumMarksFrom(overlay, *store);
}

void FillLumMarksFrom(TDrawLines& overlay, TDataManager& store)
{
    const double top = std::min(overlay.TopDepth(), overlay.BottomDepth());
    const double bottom = std::max(overlay.TopDepth(), overlay.BottomDepth());
    TCommentManager& comments = *store.Comments();

    // A mark shows when its span overlaps the view: a tall KIV frame or a long
    // width may have both ends outside while crossing it.
    auto inView = [top, bottom](double from, double to) {
        return std::min(from, to) < bottom && std::max(from, to) >= top;
    };
    // A record reaches into the view from at most its store's widest reach
    // beyond it, so the records looked at are those whose key lies in the
    // view widened by that reach (and a little more, for keys kept in order
    // within the stores' tolerance); each is then tested as before.
    constexpr double kMargin = 1e-6;
    int32_t first = 0;
    int32_t last = -1;
    // Widths first, so that their discontinuities can link them.
    TWidthManager& widths = *store.Widths();
    const double widthReach = widths.WidestSpan() + kMargin;
    if (widths.GetRangeIndexes(top - widthReach, bottom + widthReach, first, last) == 0)
        last = -1;
    for (int32_t n = first; n <= last; ++n) {
        tagWidthRecord record {};
        if (widths.GetRecord(n, record) != 0 && inView(record.recordedDepth1, record.recordedDepth2))
            AttachComment(overlay, comments, overlay.AddWidthMark(n, record), record.commentLink);
    }
    TDiscontinuityManager& cracks = *store.Discontinuities();
    const double traceReach = cracks.WidestTraceReach() + kMargin;
    if (cracks.GetRangeIndexes(top - traceReach, bottom + traceReach, first, last) == 0)
        last = -1;
    for (int32_t n = first; n <= last; ++n) {
        tagDiscontinuityFixed fixed {};
        if (cracks.GetFixed(n, fixed) == 0)
            continue;
        // A negative amplitude marks a plane along the hole.
        const double reach = std::max(fixed.traceAmplitude, 0.0);
        if (!(fixed.recordedDepth + reach >= top && fixed.recordedDepth - reach < bottom))
            continue;
        tagDiscontinuityRecord record {};
        if (cracks.GetRecord(n, record) == 0)
            continue;
        AttachComment(overlay, comments, overlay.AddCrackMark(n, record), record.commentLink);
        // A discontinuity outside the overlay links nothing there.
        if (record.widthLink > 0)
            overlay.LinkWidthMark(n, record.widthLink);
    }
    const double commentReach = comments.WidestSpan() + kMargin;
    if (comments.GetRangeIndexes(top - commentReach, bottom + commentReach, first, last) == 0)
        last = -1;
    for (int32_t n = first; n <= last; ++n) {
        tagCommentRecord record {};
        // Attached comments came with their owners above; their owner
        // number is not stored in the file, so their type tells them.
        if (comments.GetRecord(n, record) != 0 && record.type != CommentOfWidth
            && record.type != CommentOfDiscontinuity && record.text[0] != '\0'
            && inView(record.recordedDepth1, record.recordedDepth2))
            overlay.AddCommentMark(n, record);
    }
    // Frames of the linked KIV images, by link number.
    tagImageLinkInfo link {};
    for (int32_t n = 1; store.GetImageLink(n, link); ++n) {
        double frameTop = 0.0;
        double frameBottom = 0.0;
        double left = 0.0;
        double right = 0.0;
        if (store.GetKivFrame(n, frameTop, frameBottom, left, right) == 0)
            continue;
        if (inView(frameTop, frameBottom))
            overlay.AddRangeBox(n, right, left, frameBottom, frameTop);
    }
}
