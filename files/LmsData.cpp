/*
 * Turns the depth-stamped readings of a sensor file into direction points. ReadSensorRecords takes
 * the start depth and direction from the header, then pulls readings through NextReading, which
 * lets PacketStream find each packet and Decode unpack it. They all share one file handle, so each
 * step must leave its position at a packet boundary. SetFileName has to succeed before anything
 * can be read.
 */
#include "files/LmsData.h"

#include "files/FileHandle.h"
#include "model/CommonHelpers.h"
#include "model/DataRecords.h"
#include "model/LumImageHeader.h"
#include "model/RecordLists.h"

namespace {
constexpr unsigned char kDle = 0x10;
constexpr unsigned char kSync = 0x06;
constexpr unsigned char kReading = 0x20;
constexpr int kHeaderBytes = 512;
constexpr int kReadingBytes = 8;
constexpr int kSensorOrigin = 3;

// The packet stream after the header, read forward only except for the
// look-back of the synchronisation search.
class PacketStream {
public:
    explicit PacketStream(FileHandle& file)
        : file_(file)
    {
    }

    // The payload length of the next packet of the wanted type.
    bool FindPacket(unsigned char wanted, int& length)
    {
        // On success the payload is still unread: the caller must read or skip exactly length
        // bytes before the next call, or payload bytes would be taken for a type and a length.
        for (;;) {
            unsigned char type = 0;
            unsigned char size = 0;
            if (!Byte(type) || !Byte(size))
                return false;
            // The mark is searched for once per stream. The two bytes already read seed the
            // search, and a fresh type and length are read behind the mark.
            if (!synchronised_) {
                if (!FindSyncMark(type, size))
                    return false;
                synchronised_ = true;
                if (!Byte(type) || !Byte(size))
                    return false;
            }
            if (type == wanted && type != kDle) {
                length = size;
                return true;
            }
            if (!Skip(size))
                return false;
        }
    }

    bool Read(unsigned char* bytes, int count)
    {
        return file_.Read(bytes, static_cast<std::size_t>(count)) == count;
    }
    bool Skip(int count) { return count == 0 || file_.Seek(count, FileHandle::Origin::Current); }

private:
    bool Byte(unsigned char& byte) { return file_.ReadByte(byte); }

    // Leaves the stream after the mark's six bytes.
    bool FindSyncMark(unsigned char p, unsigned char q)
    {
        for (;;) {
            // Slides the two-byte window by one: for 0x41 0x10 0x06 the pair (0x41, 0x10) becomes
            // (0x10, 0x06).
            if (p != kDle) {
                p = q;
                if (!Byte(q))
                    return false;
            } else if (q != kSync) {
                if (!Byte(p) || !Byte(q))
                    return false;
            } else {
                unsigned char six[6];
                if (!Read(six, 6))
                    return false;
                if (six[4] == 'C' && six[5] == 'Q')
                    return true;
                // Go on right after the first two of the six, so the search
                // always moves forward.
                p = six[0];
                q = six[1];
                // Six bytes were read and two of them are now p and q, so going back four makes
                // the third the next one read.
                if (!file_.Seek(-4, FileHandle::Origin::Current))
                    return false;
            }
        }
    }

    FileHandle& file_;
    bool synchronised_ = false;
};

struct Reading {
    uint32_t counter;
    int32_t first;
    int32_t second;
};

Reading Decode(const unsigned char* p)
{
    Reading r;
    // Widened before the shift, since a top byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    r.counter = static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16
        | static_cast<uint32_t>(p[2]) << 8 | p[3];
    // The 16-bit cast restores the sign: 0xFF 0xA6 is 65446 unsigned and becomes -90.
    r.first = static_cast<int16_t>(static_cast<uint16_t>(p[4] << 8 | p[5]));
    r.second = static_cast<int16_t>(static_cast<uint16_t>(p[6] << 8 | p[7]));
    return r;
}

// The next reading; readings too short to hold one are passed over.
bool NextReading(PacketStream& stream, Reading& reading)
{
    for (;;) {
        int length = 0;
        if (!stream.FindPacket(kReading, length))
            return false;
        if (length < kReadingBytes) {
            if (!stream.Skip(length))
                return false;
            continue;
        }
        // A length comes from one byte, so 255 holds the longest payload. The whole payload is
        // read, though Decode uses only its first eight bytes, to end at the next packet.
        unsigned char payload[255];
        if (!stream.Read(payload, length))
            return false;
        reading = Decode(payload);
        return true;
    }
}
}

int RLmsData::SetFileName(const NativePath& path)
{
    // Cleared first, so a refused path also drops one taken earlier.
    path_ = NativePath();
    if (!CheckFileExists(path))
        return 0;
    path_ = path;
    return 1;
}

int RLmsData::ReadSensorRecords(int32_t, int32_t, int32_t, TStaticListSortDouble& list)
{
    if (path_.Empty())
        return 0;
    FileHandle file = FileHandle::OpenRead(path_);
    if (!file.IsOpen())
        return 0;
    tagLumImageHeader header {};
    if (ReadLumImageHeader(path_, &header) != 8)
        return 0;
    if (!file.Seek(kHeaderBytes, FileHandle::Origin::Begin))
        return 0;

    const auto direction = static_cast<uint32_t>(header.direction);
    const double start = header.topDepth;
    auto point = [&](const Reading& r) {
        tagDirectionPoint p {};
        // The product wraps modulo 2^32 and is then read as signed, which lets a negative
        // direction count upwards: direction -1 and counter 100 give -100, so the point lies 0.001
        // m above the start depth.
        p.recordedDepth = start + static_cast<int32_t>(direction * r.counter) * 0.00001;
        p.azimuth = r.first;
        p.inclination = r.second;
        p.origin = kSensorOrigin;
        return p;
    };

    PacketStream stream(file);
    Reading last {};
    if (!NextReading(stream, last))
        return 0;
    tagDirectionPoint first = point(last);
    list.Add(&first);
    Reading r {};
    while (NextReading(stream, r)) {
        // Only readings beyond the furthest counter so far count. After counters 100 and 200, one
        // of 150 is dropped, even if its angles differ.
        if (static_cast<int32_t>(r.counter) <= static_cast<int32_t>(last.counter))
            continue;
        // Advanced before the test for unchanged angles, so a reading that adds no point still
        // moves the limit for later ones.
        last.counter = r.counter;
        if (r.first == last.first && r.second == last.second)
            continue;
        last.first = r.first;
        last.second = r.second;
        tagDirectionPoint p = point(r);
        list.Add(&p);
    }
    return file.Close() ? 1 : 0;
}
