/*
 * Reads the hemisphere off a signed degrees-minutes-seconds triple and writes it back onto one.
 */
#include "model/GeoCoordinates.h"

#include <cstdlib>

bool IsSouthOrWest(const int32_t parts[3])
{
    for (int i = 0; i < 3; ++i)
        if (parts[i] != 0)
            return parts[i] < 0;
    return false;
}

int CoordinateMagnitude(int32_t part)
{
    // The most negative value has no positive twin; it is no coordinate anyway.
    return part == INT32_MIN ? INT32_MAX : std::abs(part);
}

void SetCoordinateParts(int32_t parts[3], int degrees, int minutes, int seconds, bool southOrWest)
{
    parts[0] = CoordinateMagnitude(degrees);
    parts[1] = CoordinateMagnitude(minutes);
    parts[2] = CoordinateMagnitude(seconds);
    if (!southOrWest)
        return;
    // For 0, 30, 0 and true the loop skips the zero degrees and leaves 0, -30, 0; three zeros stay
    // unsigned.
    for (int i = 0; i < 3; ++i)
        if (parts[i] != 0) {
            parts[i] = -parts[i];
            return;
        }
}
