#pragma once

#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataModelInterfaces.h"
#include "model/DiscontinuityManager.h"
#include "model/WidthManager.h"

#include <cmath>
#include <memory>

// A data manager stand-in owning real record managers. The trace attitude
// and wall distance are simple functions the tests can predict.
class FakeRecordOwner : public IRecordStoreOwner {
public:
    FakeRecordOwner()
        : depth(std::make_unique<TDepthAdjustManager>(this))
        , discontinuities(std::make_unique<TDiscontinuityManager>(this))
        , widths(std::make_unique<TWidthManager>(this))
        , comments(std::make_unique<TCommentManager>(this))
    {
    }

    TDepthAdjustManager* DepthAdjust() override { return depth.get(); }
    TDiscontinuityManager* Discontinuities() override { return discontinuities.get(); }
    TWidthManager* Widths() override { return widths.get(); }
    TCommentManager* Comments() override { return comments.get(); }

    // Dip direction from the phase, dip from the amplitude and the
    // direction epoch, so tests see which records were recomputed.
    void StrikeDipOfTrace(
        double depth, int32_t& dipDirection, int32_t& dip, double phase, double amplitude) override
    {
        dipDirection = static_cast<int32_t>(phase) + epoch;
        dip = static_cast<int32_t>(amplitude * 100);
    }
    double WallDistance(double depth1, double depth2, double azimuth1, double azimuth2) override
    {
        return std::fabs(depth2 - depth1) * 1000 * scale;
    }
    double BoreholeDiameter() const override { return diameter; }
    void SetBoreholeDiameter(double millimetres) override { diameter = millimetres; }
    void RecordsRecomputed() override { ++recomputedCalls; }

    int32_t epoch = 0;
    double scale = 1;
    double diameter = 70;
    int recomputedCalls = 0;
    std::unique_ptr<TDepthAdjustManager> depth;
    std::unique_ptr<TDiscontinuityManager> discontinuities;
    std::unique_ptr<TWidthManager> widths;
    std::unique_ptr<TCommentManager> comments;
};
