/*
 * Fills a data manager in one pass: a two-item template goes in first, then discontinuities and
 * widths side by side, and comments in a second loop after them. With a positive spacing the
 * depths rise, so records reach the stores in ascending order.
 */
#pragma once

#include "core/DataManager.h"
#include "model/CommentManager.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/WidthManager.h"

#include <cstdlib>

// A document at the stores' full size: `records` discontinuities, widths
// and (when asked) comments, one of each every `spacing` metres from 10 m.
inline void FillBenchDocument(TDataManager& data, int records, double spacing, bool comments)
{
    TLumTemplate pattern;
    pattern.AddItem(REC_DEPTH, REC_DEPTH, ITEM_LENGTH, nullptr);
    pattern.AddItem(REC_DIR_DIP, REC_DIR_DIP, ITEM_DIPDIR_DIP, nullptr);
    // A refused template ends the program here, before a benchmark can time a document without its
    // items.
    if (!data.ApplyTemplate(pattern, -1))
        std::abort();
    for (int i = 0; i < records; ++i) {
        const double depth = 10.0 + i * spacing;
        tagDiscontinuityFixed crack {};
        crack.recordedDepth = crack.adjustedDepth = depth;
        crack.traceAmplitude = 0.02;
        crack.lineWidth = 1;
        data.Discontinuities()->AddFixedRecord(crack);
        tagWidthRecord width {};
        width.recordedDepth1 = width.adjustedDepth1 = depth;
        // The second depth lies 0.003 further down, so the first width runs from 10.0 to 10.003.
        width.recordedDepth2 = width.adjustedDepth2 = depth + 0.003;
        width.azimuth1 = 10;
        width.azimuth2 = 30;
        data.Widths()->InsertRecord(width);
    }
    // The flag stands in the loop condition, so false leaves the comment store as it was.
    for (int i = 0; comments && i < records; ++i) {
        const double depth = 10.0 + i * spacing;
        tagCommentRecord comment {};
        comment.recordedDepth1 = comment.adjustedDepth1 = depth;
        comment.recordedDepth2 = comment.adjustedDepth2 = depth;
        comment.text[0] = 'a';
        data.Comments()->AddRecord(comment);
    }
}
