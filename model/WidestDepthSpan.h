#pragma once

#include "model/RecordLists.h"

#include <cmath>

// The widest distance between the two recorded depths of any record of a
// store (widths, comments), 0 when it has none; spans that are not numbers
// count for nothing.
template <class Record> double WidestDepthSpan(TStaticListSortDouble& list)
{
    double widest = 0;
    for (int32_t n = 1; n <= list.Count(); ++n) {
        Record record;
        list.Get(n, &record);
        const double span = std::fabs(record.recordedDepth2 - record.recordedDepth1);
        if (span > widest)
            widest = span;
    }
    return widest;
}
