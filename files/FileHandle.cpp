/*
 * Reads, writes and replaces files through POSIX descriptors, with a read-ahead buffer between the
 * callers and read(). Bytes next_..filled_ of the buffer are still to be handed out, and fdOffset_
 * is where the descriptor stands, at the end of the buffered bytes. The read calls take from that
 * window and call Refill once it is empty. Operations that need the descriptor itself first call
 * Resync, in case outsiders moved its offset, and writing or handing it out also gives the unread
 * bytes back. WriteReplacing builds on this to fill a temporary file and rename it over the
 * target.
 */
#include "files/FileHandle.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// The result of Close is lost here, so a writer that must know whether its data arrived calls
// Close itself first.
FileHandle::~FileHandle()
{
    Close();
    delete[] buffer_;
}

// The source is left closed, with no buffer and an empty window, so destroying it releases
// nothing. The error state is copied, so it can still be asked for on either object.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , error_(other.error_)
    , readFailed_(other.readFailed_)
    , handedOut_(std::exchange(other.handedOut_, false))
    , buffer_(std::exchange(other.buffer_, nullptr))
    , next_(std::exchange(other.next_, 0))
    , filled_(std::exchange(other.filled_, 0))
    , capacity_(std::exchange(other.capacity_, 0))
    , fdOffset_(std::exchange(other.fdOffset_, 0))
{
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        Close();
        delete[] buffer_;
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        readFailed_ = other.readFailed_;
        handedOut_ = std::exchange(other.handedOut_, false);
        buffer_ = std::exchange(other.buffer_, nullptr);
        next_ = std::exchange(other.next_, 0);
        filled_ = std::exchange(other.filled_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        fdOffset_ = std::exchange(other.fdOffset_, 0);
    }
    return *this;
}

FileHandle FileHandle::OpenRead(const NativePath& path)
{
    FileHandle handle(::open(path.CStr(), O_RDONLY | O_CLOEXEC));
    if (!handle.IsOpen())
        handle.error_ = errno;
    return handle;
}

FileHandle FileHandle::Create(const NativePath& path)
{
    FileHandle handle(::open(path.CStr(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!handle.IsOpen())
        handle.error_ = errno;
    return handle;
}

// mkstemps replaces the six X in name itself, which is why name is a modifiable string. The 4 is
// the length of the ".TMP" suffix that follows them. It has no close-on-exec option, so that flag
// is set afterwards.
FileHandle FileHandle::CreateUnique(
    const NativePath& folder, const std::string& prefix, NativePath& createdPath)
{
    std::string name = folder.Join(prefix + "XXXXXX.TMP").Text();
    FileHandle handle(::mkstemps(name.data(), 4));
    if (!handle.IsOpen()) {
        handle.error_ = errno;
        createdPath = NativePath();
        return handle;
    }
    ::fcntl(handle.fd_, F_SETFD, FD_CLOEXEC);
    createdPath = NativePath(std::move(name));
    return handle;
}

FileHandle FileHandle::Adopt(int fd)
{
    FileHandle handle(fd);
    if (fd >= 0) {
        // Counting starts at the descriptor's present offset, not at the start of the file; one
        // that cannot seek, such as a pipe, counts from 0.
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        handle.fdOffset_ = at < 0 ? 0 : at;
    }
    return handle;
}

// Resync runs first because an earlier caller may have moved the offset since the last call. The
// mark set here lasts until the handle's next Resync, so whoever uses the descriptor again after
// that must ask for it again.
int FileHandle::Descriptor()
{
    Resync();
    DropReadAhead();
    handedOut_ = fd_ >= 0;
    return fd_;
}

void FileHandle::Resync()
{
    if (!handedOut_ || fd_ < 0)
        return;
    handedOut_ = false;
    // Others may have changed the file as well as the offset, so buffered bytes are not kept.
    next_ = filled_ = 0;
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at >= 0)
        fdOffset_ = at;
}

// The old contents are not carried over, so call this only when no unread byte is left in the
// buffer.
void FileHandle::Reserve(std::size_t size)
{
    if (buffer_ && capacity_ >= size)
        return;
    delete[] buffer_;
    buffer_ = new unsigned char[size];
    capacity_ = size;
}

// Needs an open descriptor and an empty window, which the callers check. False means the end of
// the file or a failure; only readFailed_ tells them apart.
bool FileHandle::Refill()
{
    Resync();
    Reserve(kBufferSize);
    next_ = filled_ = 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_, capacity_);
        if (n >= 0) {
            filled_ = static_cast<std::size_t>(n);
            fdOffset_ += n;
            return n > 0;
        }
        if (errno != EINTR) {
            error_ = errno;
            readFailed_ = true;
            return false;
        }
    }
}

bool FileHandle::RefillAndReadByte(unsigned char& byte)
{
    if (fd_ < 0 || !Refill())
        return false;
    byte = buffer_[next_++];
    return true;
}

bool FileHandle::BufferRest(std::size_t limit)
{
    Resync();
    if (fd_ < 0 || !DropReadAhead())
        return false;
    struct stat st { };
    if (::fstat(fd_, &st) != 0) {
        error_ = errno;
        return false;
    }
    const std::int64_t rest = st.st_size > fdOffset_ ? st.st_size - fdOffset_ : 0;
    // A rest that is too large still counts as success: nothing is buffered, and later reads
    // refill as usual.
    if (static_cast<std::uint64_t>(rest) > limit)
        return true;
    // One byte more than the file holds, so that its end is seen in the same read.
    Reserve(std::max<std::size_t>(kBufferSize, static_cast<std::size_t>(rest) + 1));
    std::size_t got = 0;
    while (got < capacity_) {
        const ssize_t n = ::read(fd_, buffer_ + got, capacity_ - got);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            readFailed_ = true;
            next_ = filled_ = 0;
            return false;
        }
        got += static_cast<std::size_t>(n);
        fdOffset_ += n;
    }
    filled_ = got;
    return true;
}

namespace {

// The first CR or LF in from..to, or to.
const unsigned char* FindLineEnd(const unsigned char* from, const unsigned char* to)
{
    const auto* lf
        = static_cast<const unsigned char*>(std::memchr(from, '\n', static_cast<std::size_t>(to - from)));
    const unsigned char* stop = lf ? lf : to;
    const auto* cr
        = static_cast<const unsigned char*>(std::memchr(from, '\r', static_cast<std::size_t>(stop - from)));
    return cr ? cr : stop;
}

} // namespace

FileHandle::LineRead FileHandle::ReadLine(std::string_view& line, std::size_t limit)
{
    spill_.clear();
    bool any = false;
    for (;;) {
        if (next_ == filled_ && (fd_ < 0 || !Refill())) {
            // Bytes gathered before the end of the file form a last line without a line end; after
            // a failed read they are dropped, so a cut line is not taken for a whole one.
            if (!any || readFailed_)
                return LineRead::End;
            line = spill_;
            return LineRead::Line;
        }
        any = true;
        const unsigned char* from = buffer_ + next_;
        const unsigned char* to = buffer_ + filled_;
        const unsigned char* end = FindLineEnd(from, to);
        const auto taken = static_cast<std::size_t>(end - from);
        if (spill_.size() + taken > limit) {
            // With limit 5 and "abcdefg" in the buffer, six bytes are taken and the next read
            // starts at "g".
            next_ += limit + 1 - spill_.size();
            return LineRead::TooLong;
        }
        if (end == to) {
            spill_.append(reinterpret_cast<const char*>(from), taken);
            next_ = filled_;
            continue;
        }
        next_ += taken + 1;
        const bool cr = *end == '\r';
        // The view may point into the buffer only if nothing below refills it. A CR as the last
        // buffered byte forces a refill to look for its LF, which overwrites the line, so it is
        // copied to spill_ first.
        if (spill_.empty() && (!cr || next_ < filled_)) {
            line = std::string_view(reinterpret_cast<const char*>(from), taken);
        } else {
            spill_.append(reinterpret_cast<const char*>(from), taken);
            line = spill_;
        }
        if (cr) {
            unsigned char after = 0;
            if (next_ < filled_) {
                next_ += buffer_[next_] == '\n';
            } else if (ReadByte(after) && after != '\n') {
                // The byte after a lone CR belongs to the next line. It was just taken from the
                // buffer, so this seek only moves next_ back.
                Seek(-1, Origin::Current);
            }
        }
        return LineRead::Line;
    }
}

std::ptrdiff_t FileHandle::Read(void* data, std::size_t size)
{
    if (fd_ < 0)
        return -1;
    auto* out = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // Bytes already copied are reported even if a later refill fails; -1 is returned only when
        // there are none.
        if (next_ == filled_ && !Refill())
            return readFailed_ && done == 0 ? -1 : static_cast<std::ptrdiff_t>(done);
        std::size_t n = filled_ - next_;
        if (n > size - done)
            n = size - done;
        for (std::size_t k = 0; k < n; ++k)
            out[done + k] = buffer_[next_ + k];
        next_ += n;
        done += n;
    }
    return static_cast<std::ptrdiff_t>(done);
}

// With no unread bytes the descriptor already stands at Position() and no seek is needed. If the
// seek fails, the window is kept.
bool FileHandle::DropReadAhead()
{
    if (next_ == filled_) {
        next_ = filled_ = 0;
        return true;
    }
    const std::int64_t at = Position();
    if (::lseek(fd_, at, SEEK_SET) < 0) {
        error_ = errno;
        return false;
    }
    fdOffset_ = at;
    next_ = filled_ = 0;
    return true;
}

bool FileHandle::Write(const void* data, std::size_t size)
{
    Resync();
    if (fd_ < 0 || !DropReadAhead())
        return false;
    const auto* in = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, in + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return false;
        }
        if (n == 0) {
            // A write that takes nothing sets no errno, and retrying could loop forever.
            error_ = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
        fdOffset_ += n;
    }
    return true;
}

bool FileHandle::Seek(std::int64_t distance, Origin origin)
{
    Resync();
    if (fd_ < 0)
        return false;
    std::int64_t offset = distance;
    int whence = SEEK_END;
    if (origin != Origin::End) {
        const std::int64_t target = origin == Origin::Begin ? distance : Position() + distance;
        // Example: with fdOffset_ 131072 and filled_ 65536 the buffer covers the file from 65536.
        // A seek to 70000 just sets next_ to 4464. A target equal to fdOffset_ empties the window,
        // so the next read refills.
        const std::int64_t bufferStart = fdOffset_ - static_cast<std::int64_t>(filled_);
        if (filled_ > 0 && target >= bufferStart && target <= fdOffset_) {
            next_ = static_cast<std::size_t>(target - bufferStart);
            return true;
        }
        if (target < 0) {
            error_ = EINVAL;
            return false;
        }
        offset = target;
        whence = SEEK_SET;
    }
    // A failed lseek leaves the offset as it was; the read-ahead stays valid.
    const off_t at = ::lseek(fd_, offset, whence);
    if (at < 0) {
        error_ = errno;
        return false;
    }
    fdOffset_ = at;
    next_ = filled_ = 0;
    return true;
}

std::int64_t FileHandle::Position() const
{
    // While the descriptor is lent out, only the system knows the offset.
    if (handedOut_ && fd_ >= 0)
        return ::lseek(fd_, 0, SEEK_CUR);
    return fdOffset_ - static_cast<std::int64_t>(filled_ - next_);
}

bool FileHandle::Flush()
{
    if (fd_ < 0)
        return false;
    // EINVAL means that this kind of descriptor, a pipe for example, cannot be synced, which is
    // not a lost write.
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        error_ = errno;
        return false;
    }
    return true;
}

bool FileHandle::SetModeLike(const NativePath& path)
{
    if (fd_ < 0)
        return false;
    struct stat st { };
    mode_t mode = 0;
    if (::stat(path.CStr(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else if (errno == ENOENT) {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    } else {
        error_ = errno;
        return false;
    }
    if (::fchmod(fd_, mode) != 0) {
        error_ = errno;
        return false;
    }
    return true;
}

bool FileHandle::Close()
{
    if (fd_ < 0)
        return true;
    // fd_ is cleared before closing, so no path closes the number twice. An interrupted close is
    // not retried, since the number may already belong to another file.
    const int fd = std::exchange(fd_, -1);
    next_ = filled_ = 0;
    if (::close(fd) != 0 && errno != EINTR) {
        error_ = errno;
        return false;
    }
    return true;
}

// False also when stat fails for another reason, such as a folder that may not be searched;
// StateOfFile tells these cases apart.
bool FileExists(const NativePath& path)
{
    struct stat st { };
    return ::stat(path.CStr(), &st) == 0;
}

FileState StateOfFile(const NativePath& path, int& error)
{
    struct stat st { };
    error = 0;
    if (::stat(path.CStr(), &st) == 0)
        return FileState::Present;
    error = errno;
    return error == ENOENT ? FileState::Absent : FileState::Unknown;
}

bool ReplaceFile(const NativePath& from, const NativePath& to, std::string& error)
{
    if (::rename(from.CStr(), to.CStr()) == 0)
        return true;
    error = "Cannot rename " + from.Text() + " to " + to.Text() + ": " + std::strerror(errno);
    return false;
}

bool RemoveFile(const NativePath& path)
{
    return ::unlink(path.CStr()) == 0;
}

TReplaceResult WriteReplacing(
    const NativePath& target, const std::function<bool(FileHandle&)>& write, std::string& error)
{
    const NativePath folder = target.Folder();
    NativePath temporary;
    // The temporary file is created beside the target because rename cannot cross file systems. A
    // target without a folder part uses the current one.
    FileHandle handle = FileHandle::CreateUnique(folder.Empty() ? NativePath(".") : folder, "~VN", temporary);
    if (!handle.IsOpen()) {
        error
            = "Cannot create a file in the folder of " + target.Text() + ": " + std::strerror(handle.Error());
        return TReplaceResult::CannotCreate;
    }
    // mkstemps creates the file for its owner alone, so without this step the replaced file would
    // lose its permissions.
    if (!handle.SetModeLike(target)) {
        error = "Cannot give the new " + target.Text() + " its permissions: " + std::strerror(handle.Error());
        handle.Close();
        RemoveFile(temporary);
        return TReplaceResult::CannotWrite;
    }
    error.clear();
    // The order matters: data is synced and closed without error before the rename, so the
    // target's name is not given to an incomplete file. The first failing step skips the rest.
    if (!write(handle) || !handle.Flush() || !handle.Close() || !ReplaceFile(temporary, target, error)) {
        // ReplaceFile has already filled error if the rename failed. EIO stands in when write
        // returned false without an error on the handle.
        if (error.empty())
            error = "Cannot write " + target.Text() + ": "
                + std::strerror(handle.Error() ? handle.Error() : EIO);
        // Does nothing if the handle was already closed above.
        handle.Close();
        RemoveFile(temporary);
        return TReplaceResult::CannotWrite;
    }
    return TReplaceResult::Written;
}
