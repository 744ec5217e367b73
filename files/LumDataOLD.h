#pragma once

#include "platform/Heap.h"
#include "platform/Paths.h"

#include <cstdint>
#include <string>

// The old data file (LMD): a text file of CR LF lines with a five-line head
// ("Lumo Ver3.1 DATA FILE", two 128-character titles, two short texts) and
// marked sections: the diameter ("@DIA@"), the hole directions ("@DIR@"), the
// depth range with the depth adjustment pairs ("@DEPTH@") and the data
// ("@DATA@": W width lines, A discontinuity lines, each A followed by the
// D line of its mark, to the end of the file). Sections may come in any
// order. A W line directly followed by an A line of the same width is a
// linked pair.
//
// RLumDataOLD holds one file's content in four record arrays (on its own
// heap) and knows nothing of the document. It serves one read or one write
// and is deleted afterwards. Every failure answers false with an error code
// (below) and a reason for the user. Depths are metres, widths and the
// diameter millimetres, whatever the program shows.

enum TOldFileError : int32_t {
    ofeOpen = 1, // cannot be opened or created
    ofeRead = 2, // cannot be read whole
    ofeWrite = 3, // cannot be written whole
    ofeFormat = 4, // not a file of this kind
    ofeMemory = 5, // out of memory (or too large to hold)
    ofeNothing = 6, // nothing to write
};

// The head of an old data file: two 128-byte titles (a full one has no
// terminator) and two 10-byte texts.
struct tagOldHeaderTexts {
    char Title1[128];
    char Title2[128];
    char Text1[10];
    char Text2[10];
};
static_assert(sizeof(tagOldHeaderTexts) == 276);

struct tagLmdDirection {
    double Depth;
    double Azimuth;
    double Inclination; // -90 straight down
};

struct tagLmdDepthPair {
    double RecordedDepth;
    double AdjustedDepth;
};

struct tagLmdWidth {
    double Depth1;
    int16_t Azimuth1; // 0..360
    double Depth2;
    int16_t Azimuth2;
    double Width;
    int32_t LinkedDiscontinuity; // 0-based, -1 none
};

struct tagLmdDiscontinuity {
    double Depth;
    int16_t Strike; // -90..90, east of north positive
    int16_t Dip; // -90..90, the sign gives the side
    int16_t Class1; // 0..11, 12 none (0..10 and 11 in old files)
    double Width;
    int16_t Class2;
    int16_t Class3;
    int16_t Class4;
    int16_t Mark; // azimuth step 0..359 of the mark; above 359 no D line
    int32_t LinkedWidth; // 0-based, -1 none
};

class RLumDataOLD {
public:
    RLumDataOLD();
    ~RLumDataOLD();
    RLumDataOLD(const RLumDataOLD&) = delete;
    RLumDataOLD& operator=(const RLumDataOLD&) = delete;

    // Replaces the content with the file's. error (when not null) gets the
    // code of a failure.
    bool ReadOldDataFile(const NativePath& path, int32_t* error = nullptr);
    // Writes through a temporary file in the target's folder, renamed over
    // the target when complete: a failure leaves the previous file as it was.
    bool WriteOldDataFile(const NativePath& path, int32_t* error = nullptr);

    // Empties the lists; the storage stays.
    void ClearAll();

    int32_t GetDirectionCount() const { return directions_.count; }
    int32_t GetDepthPairCount() const { return depthPairs_.count; }
    int32_t GetWidthCount() const { return widths_.count; }
    int32_t GetDiscontinuityCount() const { return discontinuities_.count; }
    // False for an index outside 0..count-1.
    bool GetDirection(int32_t index, tagLmdDirection& record) const;
    bool GetDepthPair(int32_t index, tagLmdDepthPair& record) const;
    bool GetWidth(int32_t index, tagLmdWidth& record) const;
    bool GetDiscontinuity(int32_t index, tagLmdDiscontinuity& record) const;

    // Every Add answers false only when memory runs out. The first direction
    // of an empty list is put onto the start depth: at it (on the 0.00001 m
    // grid) it is stored there; deeper, a straight-down direction at the start
    // depth comes first; shallower, it is dropped.
    bool AddDirection(const tagLmdDirection& record);
    bool AddDepthPair(const tagLmdDepthPair& record);
    bool AddWidth(const tagLmdWidth& record);
    bool AddDiscontinuity(const tagLmdDiscontinuity& record);
    bool AddLinkedPair(const tagLmdDiscontinuity& discontinuity, const tagLmdWidth& width);

    const NativePath& GetPath() const { return path_; }
    // Why the last read or write failed, for the user.
    const std::string& GetError() const { return error_; }

    tagOldHeaderTexts Header {};
    double StartDepth = 0.0;
    double EndDepth = 0.0;
    double Diameter = 0.0;

private:
    template <class T> struct Array {
        T* records = nullptr;
        int32_t count = 0;
        int32_t capacity = 0;
    };

    class Parser;

    bool Fail(int32_t* error, int32_t code, const std::string& reason);
    bool MakeRoom();
    template <class T> bool Append(Array<T>& array, const T& record, int32_t step);
    template <class T> bool Reserve(Array<T>& array, int32_t capacity);
    template <class T> void Release(Array<T>& array);
    // The hole direction at a depth: the last listed direction at or above it.
    void DirectionAt(double depth, double& azimuth, double& inclination) const;
    void PadTitles();
    std::string Compose();
    void ComposeData(std::string& out) const;

    Heap heap_;
    Array<tagLmdDirection> directions_;
    Array<tagLmdDepthPair> depthPairs_;
    Array<tagLmdWidth> widths_;
    Array<tagLmdDiscontinuity> discontinuities_;
    NativePath path_;
    std::string error_;
};
