#pragma once

#include <cstdint>
#include <string>

#include "platform/Paths.h"

class TStaticListSortDouble;

// Reader of the LMS sensor data file recorded beside a Lum image: a 512-byte
// Lum header (start depth and line direction) and a stream of framed
// packets, whose depth-stamped readings of hole azimuth and inclination
// become direction points (origin 3). Made for one import and deleted
// afterwards; holds only the path.
//
// Packets are a type byte, a length byte n and n payload bytes. Reading
// starts unsynchronised and looks for the mark 0x10 0x06 followed by six
// bytes ending in "CQ"; after it, packets of type 0x10 are framing and are
// skipped by their length like every packet that is not a reading (0x20). A
// reading's payload starts with a big-endian 32-bit counter and two signed
// 16-bit values; a reading shorter than that is skipped.
class RLmsData {
public:
    RLmsData() = default;

    // 1 when the file exists and the path was taken, else 0 (no path kept).
    int SetFileName(const NativePath& path);
    // 1 when the stream was read to its end; 0 without a path, header,
    // synchronisation mark or first reading. The three values are not used.
    // Points added before a failure stay. A full list throws its int code.
    int ReadSensorRecords(int32_t a, int32_t b, int32_t c, TStaticListSortDouble& list);

    const NativePath& FileName() const { return path_; }

private:
    NativePath path_;
};
