#pragma once

#include <cstdint>
#include <memory>

class IRecordStoreOwner;
class TStaticListSortDouble;
struct tagDepthAdjustPoint;
struct tagDirectionPoint;

// Depth adjustment points: pairs of recorded and adjusted depth, both
// strictly increasing from point to point. Converts any depth between
// recorded and adjusted, piecewise linearly between the points and anchored
// at the document's top and bottom, or with one mean slope in uniform mode.
// Owned by the data manager; owns its point list.
//
// The edit operations report the depth range whose records map differently
// afterwards; it reaches back to the point before the changed one (and, for a
// moved point, over its old neighbourhood), so the callers recompute every
// record the change affects.
class TDepthAdjustManager {
public:
    static constexpr double kEmptyTop = 99999.999;
    static constexpr double kEmptyBottom = -99999.999;

    explicit TDepthAdjustManager(IRecordStoreOwner* owner);
    ~TDepthAdjustManager();
    TDepthAdjustManager(const TDepthAdjustManager&) = delete;
    TDepthAdjustManager& operator=(const TDepthAdjustManager&) = delete;

    void SetRange(double top, double bottom);
    int32_t GetCount() const;
    int32_t GetPoint(int32_t n, tagDepthAdjustPoint& point) const;

    // 1 on success, 0 when refused (points unchanged).
    int32_t InsertPoint(int32_t& position, double& start, double& end, double recorded, double adjusted);
    int32_t ModifyPoint(int32_t& position, double& start, double& end, const tagDepthAdjustPoint& point);
    int32_t DeletePoint(int32_t position, double& start, double& end);

    double RecordedToAdjusted(double recorded) const;
    double AdjustedToRecorded(double adjusted) const;
    // After loading: flags points lying exactly on the ends.
    void MarkEnds();

    // The point list itself, which the document reader and writer fill and
    // walk; the reader calls MarkEnds afterwards.
    TStaticListSortDouble& PointList() { return *points_; }

    void SetUniform(bool uniform) { uniform_ = uniform; }
    bool IsUniform() const { return uniform_; }
    double Slope() const { return slope_; }
    double Top() const { return top_; }
    double Bottom() const { return bottom_; }
    double AdjustedTop() const { return adjustedTop_; }
    double AdjustedBottom() const { return adjustedBottom_; }
    bool OnTop() const { return onTop_; }
    bool OnBottom() const { return onBottom_; }

private:
    tagDepthAdjustPoint PointAt(int32_t n) const;
    // Where a new point would go, or 0 when the order forbids it.
    int32_t PlaceFor(double recorded, double adjusted) const;
    void UpdateSlope();
    // Recorded depth of the point before n, or the top.
    double StartBefore(int32_t n) const;
    // Recorded depth of the point after n, or the bottom.
    double EndAfter(int32_t n) const;

    IRecordStoreOwner* owner_;
    double slope_ = 0;
    double top_ = kEmptyTop;
    double bottom_ = kEmptyBottom;
    bool onTop_ = false;
    bool onBottom_ = false;
    double adjustedTop_ = kEmptyTop;
    double adjustedBottom_ = 0;
    std::unique_ptr<TStaticListSortDouble> points_;
    bool uniform_ = false;
};

// The owner's adjusted depth of a recorded depth; the depth itself when the
// owner or its depth adjustment is missing.
double ConvertToAdjusted(IRecordStoreOwner* owner, double recorded);

// Direction points: the hole's azimuth and inclination from a recorded depth
// downward. Owned by the data manager; owns its point list. Edit ranges are
// reported as for the depth points.
class TDirectionAdjustManager {
public:
    explicit TDirectionAdjustManager(IRecordStoreOwner* owner);
    ~TDirectionAdjustManager();
    TDirectionAdjustManager(const TDirectionAdjustManager&) = delete;
    TDirectionAdjustManager& operator=(const TDirectionAdjustManager&) = delete;

    void SetRange(double top, double bottom);
    int32_t GetCount() const;
    int32_t GetPoint(int32_t n, tagDirectionPoint& point) const;

    // Appends while a document or sensor data is read; Sort afterwards.
    int32_t AddPoint(const tagDirectionPoint& point);
    void Sort();
    int32_t InsertPoint(int32_t& position, double& start, double& end, const tagDirectionPoint& point);
    int32_t ModifyPoint(int32_t& position, double& start, double& end, const tagDirectionPoint& point);
    int32_t DeletePoint(int32_t position, double& start, double& end);

    // Adjusted depths of the points from the start depth to the end depth.
    int32_t UpdateAdjustedDepths(
        int32_t reason, int32_t& first, int32_t& last, double endDepth, double startDepth);
    void DirectionAtDepth(double depth, int32_t& azimuth, int32_t& inclination) const;
    void MarkEnds();

    TStaticListSortDouble& PointList() { return *points_; }
    double Top() const { return top_; }
    double Bottom() const { return bottom_; }
    bool OnTop() const { return onTop_; }
    bool OnBottom() const { return onBottom_; }

private:
    tagDirectionPoint PointAt(int32_t n) const;
    double SnapToTop(double recorded) const;
    int32_t PlaceFor(const tagDirectionPoint& point) const;
    double StartBefore(int32_t n) const;
    double EndAfter(int32_t n) const;

    double top_ = TDepthAdjustManager::kEmptyTop;
    double bottom_ = TDepthAdjustManager::kEmptyBottom;
    bool onTop_ = false;
    bool onBottom_ = false;
    IRecordStoreOwner* owner_;
    std::unique_ptr<TStaticListSortDouble> points_;
};
