// An LMS sensor data file: its Lum header and the packet stream of
// direction readings.
#include "files/LmsData.h"
#include "model/DataRecords.h"
#include "model/RecordLists.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFile("sensor.LMS", data, size);
    TStaticListSortDouble points(sizeof(tagDirectionPoint), 32000, 10, 10, 0);
    RLmsData reader;
    if (reader.SetFileName(NativePath(path)) == 0)
        return 0;
    try {
        reader.ReadSensorRecords(0, 0, 0, points);
    } catch (const int) {
        // A full list is the reader's documented refusal.
    }
    return 0;
}
