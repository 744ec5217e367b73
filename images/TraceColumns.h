#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// What a trace across a view takes from the view's columns alone: each
// column's offset in pixels from the view's left edge (before rounding) and,
// per phase, the sine of (column azimuth - phase). A vertical scroll leaves
// the view's azimuths as they were, so the rows one build of the overlay
// asked for are kept for the next; a row is answered again only for the
// same view and phase, bit for bit, and any other view lets every row go.
class TTraceColumns {
public:
    // Column i lies at leftAzimuth + i * (rightAzimuth - leftAzimuth) / columns.
    struct View {
        double leftAzimuth;
        double rightAzimuth;
        int columns;
        double pixelsPerDegree;
        bool mirrored; // the right azimuth at the left edge
    };

    static void FillOffsets(const View& view, double* offsets);
    static void FillSines(const View& view, double phase, double* sines);

    // Rows of `view.columns` values, valid until the next call.
    const double* Offsets(const View& view);
    const double* Sines(const View& view, double phase);
    // The sine rows not asked for since the last call are let go.
    void NextBuild();

private:
    void Select(const View& view);

    bool chosen_ = false;
    View view_ {};
    std::vector<double> offsets_;
    bool offsetsMade_ = false;
    std::unordered_map<std::uint64_t, std::vector<double>> current_;
    std::unordered_map<std::uint64_t, std::vector<double>> previous_;
};
