#pragma once

#include "platform/Paths.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// An open file, standing in for the Windows file handle that the text formats
// are read and written through. The object owns its descriptor and closes it
// once: through Close or in its destructor; it is moved, never copied. Callers
// that only use a handle take it by reference and never close it.
//
// Reads are served from a buffer, so a line reader may take one byte at a time
// cheaply; the logical position (Position) is exactly after the last byte
// handed out, and every other operation (seek, write, Descriptor) first puts
// the descriptor's own offset there. Several readers may therefore take turns
// on one handle. Paths are native (platform/Paths.h).
class FileHandle {
public:
    enum class Origin { Begin, Current, End };

    FileHandle() = default;
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // An existing file for reading; not open on failure (errno in Error()).
    static FileHandle OpenRead(const NativePath& path);
    // A file created anew or emptied, for writing.
    static FileHandle Create(const NativePath& path);
    // A new, empty file with a unique name "<prefix>XXXXXX.TMP" in the folder,
    // opened for writing; its path goes to createdPath.
    static FileHandle CreateUnique(
        const NativePath& folder, const std::string& prefix, NativePath& createdPath);
    // Takes over a descriptor that the caller opened.
    static FileHandle Adopt(int fd);

    bool IsOpen() const { return fd_ >= 0; }
    // The descriptor, with its offset at Position(), for callers that hand the
    // open file on (add-ons); they must not close it. Whatever they read or
    // write through it, the handle goes on from the descriptor's offset.
    int Descriptor();

    // Bytes read (0 at the end of the file), -1 on a read error.
    std::ptrdiff_t Read(void* data, std::size_t size);
    // One byte; false at the end of the file or on a read error.
    bool ReadByte(unsigned char& byte)
    {
        if (next_ < filled_) {
            byte = buffer_[next_++];
            return true;
        }
        return RefillAndReadByte(byte);
    }
    // The bytes up to the next line end (CR, LF or CR LF, taken with the
    // line), without it; the view holds until the next call on the handle.
    // End when no byte is left or a read fails first; TooLong when the line
    // has more than limit bytes, of which limit + 1 are then taken.
    enum class LineRead { Line, End, TooLong };
    LineRead ReadLine(std::string_view& line, std::size_t limit);
    // Reads the rest of the file into memory when it holds at most limit
    // bytes, so that the reads and the seeks back within it that follow cost
    // no system call; a larger rest is read as it is needed, as before.
    // False when the file cannot be looked at or read.
    bool BufferRest(std::size_t limit);
    // True only when every byte was written.
    bool Write(const void* data, std::size_t size);
    // A failed seek leaves the handle open and its position unchanged.
    bool Seek(std::int64_t distance, Origin origin);
    std::int64_t Position() const;
    // Written data reaches the disk (fsync).
    bool Flush();
    // Gives the file the permissions of the file at path, or those of a new
    // file when there is none. False (errno in Error()) when the file at path
    // cannot be looked at or the permissions cannot be set.
    bool SetModeLike(const NativePath& path);
    // False when the system reports an error on closing (written data may be
    // lost); the handle is closed either way.
    bool Close();

    // errno of the last failed operation, 0 when none failed.
    int Error() const { return error_; }
    // Set by a read that failed (as opposed to reaching the end of the file).
    bool ReadFailed() const { return readFailed_; }

private:
    explicit FileHandle(int fd)
        : fd_(fd)
    {
    }
    bool RefillAndReadByte(unsigned char& byte);
    bool Refill();
    // Gives back the buffered bytes not yet handed out.
    bool DropReadAhead();
    // Takes the descriptor's offset after others used it.
    void Resync();

    static constexpr std::size_t kBufferSize = 64 * 1024;

    // Room for the next read-ahead.
    void Reserve(std::size_t size);

    int fd_ = -1;
    int error_ = 0;
    bool readFailed_ = false;
    bool handedOut_ = false;
    unsigned char* buffer_ = nullptr;
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    std::size_t capacity_ = 0;
    // A line that spans two read-aheads.
    std::string spill_;
    // The descriptor's own offset: the end of the read-ahead.
    std::int64_t fdOffset_ = 0;
};

// File system steps. ReplaceFile renames from over to and fills error with a
// message on failure.
bool FileExists(const NativePath& path);
// Whether something stands at path; Unknown (errno in error) when the
// system cannot tell, which is not the same as no file.
enum class FileState { Absent, Present, Unknown };
FileState StateOfFile(const NativePath& path, int& error);
bool ReplaceFile(const NativePath& from, const NativePath& to, std::string& error);
bool RemoveFile(const NativePath& path);

// A whole file written the safe way: write fills a new temporary file in the
// target's folder ("~VN" prefix), which then takes the target's permissions
// and is renamed over it. On any failure the target is left as it was and
// the temporary file is removed; error says why.
enum class TReplaceResult { Written, CannotCreate, CannotWrite };
TReplaceResult WriteReplacing(
    const NativePath& target, const std::function<bool(FileHandle&)>& write, std::string& error);
