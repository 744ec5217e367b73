#pragma once

#include <cstdint>

// A latitude or longitude is held as degrees, minutes and seconds. South
// and West ride on the sign of the first of the three that is not zero, so
// that 0 degrees 30 minutes South keeps its hemisphere; a position of zero
// has none.

// True for South (latitude) or West (longitude).
bool IsSouthOrWest(const int32_t parts[3]);
// The magnitudes of the three parts, with the hemisphere on the first that
// is not zero.
void SetCoordinateParts(int32_t parts[3], int degrees, int minutes, int seconds, bool southOrWest);
// The magnitude of one part.
int CoordinateMagnitude(int32_t part);
