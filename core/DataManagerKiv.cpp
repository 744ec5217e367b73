// The side data of the linked KIV images: widths and memos.
#include "core/DataManager.h"

#include "core/FileManager.h"
#include "files/ImageLinkInfo.h"
#include "files/KivDatFile.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumImageHeader.h"
#include "model/WidthManager.h"
#include "platform/Sjis.h"

namespace {

constexpr int32_t kKindKiv = 1;
// Half the picture's height and angle span this many pixels.
constexpr double kHalfPixels = 256.0;

// Corrects by one turn at most: -10 gives 350 and 360 gives 0, but 725 would give 365. The input
// must therefore lie above -360 and below 720.
double WallAzimuth(double azimuth)
{
    if (azimuth < 0.0)
        return azimuth + 360.0;
    return azimuth >= 360.0 ? azimuth - 360.0 : azimuth;
}

} // namespace

// Adds the widths and memos of every KIV link to the document. An image whose files cannot be read
// is passed over and the others go on; the result is true when at least one was imported.
bool TDataManager::ImportKivData()
{
    double halfHeight = 0.0;
    double halfAngle = 0.0;
    KivHalfExtent(diameter_, halfHeight, halfAngle);
    // Pixel offsets count from the centre of the picture. With a half height of 0.128 m a pixel is
    // 0.0005 m, so an offset of 100 lies 0.05 m below the centre depth.
    const double metresPerPixel = halfHeight / kHalfPixels;
    const double degreesPerPixel = halfAngle / kHalfPixels;
    bool imported = false;
    for (int32_t i = 0; i < linkCount_; ++i) {
        const tagImageLinkInfo& link = links_[i];
        if (link.Kind != kKindKiv)
            continue;
        const NativePath path = LinkNativePath(link);
        int widthCount = 0;
        int memoCount = 0;
        tagKivWidthData widths[kKivMaxWidths] {};
        std::string memo;
        tagLumImageHeader header {};
        // Both the side data and the image header must be readable; the header serves only as this
        // check.
        if (ReadKivDatFile(path, widthCount, widths, memoCount, memo) == 0
            || ReadLumImageHeader(path, &header) != 8)
            continue;
        imported = true;
        const double centreDepth = link.Values[0];
        const double centreAzimuth = link.Values[2];
        for (int k = widthCount - 1; k >= 0; --k) {
            const tagKivWidthData& w = widths[k];
            tagWidthRecord width {};
            // Values 0 and 2 are the depth offsets of the two ends, 4 and 5 their azimuth offsets,
            // and 6 is the width, taken over unscaled.
            width.recordedDepth1 = centreDepth + w.Value[0] * metresPerPixel;
            width.recordedDepth2 = centreDepth + w.Value[2] * metresPerPixel;
            width.adjustedDepth1 = depthAdjust_->RecordedToAdjusted(width.recordedDepth1);
            width.adjustedDepth2 = depthAdjust_->RecordedToAdjusted(width.recordedDepth2);
            width.azimuth1 = WallAzimuth(centreAzimuth + w.Value[4] * degreesPerPixel);
            width.azimuth2 = WallAzimuth(centreAzimuth + w.Value[5] * degreesPerPixel);
            width.widthValue = w.Value[6];
            width.lineType = 0;
            width.lineWidth = 1;
            width.colour = kDefaultRecordColour;
            const int32_t n = widths_->InsertRecord(width);
            // As for a width measured on the image: links at or past it move on.
            if (n != 0)
                discontinuities_->ShiftWidthLinksUp(n);
        }
        // All memos of an image arrive as one text and make one comment at the image's centre,
        // with both ends on the same point.
        if (memoCount > 0) {
            tagCommentRecord comment {};
            comment.recordedDepth1 = comment.recordedDepth2 = centreDepth;
            comment.adjustedDepth1 = comment.adjustedDepth2 = depthAdjust_->RecordedToAdjusted(centreDepth);
            comment.azimuth1 = comment.azimuth2 = centreAzimuth;
            comment.lineType = 0;
            comment.lineWidth = 1;
            comment.colour = 0xFF;
            Sjis::CopyToBuffer(comment.text, sizeof comment.text, memo.c_str());
            comments_->AddRecord(comment);
        }
    }
    return imported;
}
