/*
 * Copies a file by way of a temporary one, choosing by its first eight bytes between a plain copy
 * and SZDD expansion with libmspack. LzCopyFile opens the source, creates the temporary file and
 * hands over to CopyPlain or Expand, which both answer a byte count or a negative code. Permission
 * bits and fsync come before the rename. TTemporaryTarget unlinks what was not renamed, so the
 * early returns need no cleanup of their own.
 */
#include "platform/LzExpand.h"

#include "platform/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mspack.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned char kSzddSignature[8] = { 'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33 };

// Closes a descriptor and removes the temporary file unless it was put in place.
class TTemporaryTarget {
public:
    explicit TTemporaryTarget(const std::string& target)
    {
        // "out/a.txt" gives "out/.lzcopy-XXXXXX", and a target without a slash puts the file in
        // the working folder. An empty path_ tells the destructor that there is nothing to unlink.
        const std::string::size_type slash = target.rfind('/');
        path_ = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".lzcopy-XXXXXX";
        fd_ = ::mkstemp(path_.data());
        if (fd_ < 0)
            path_.clear();
    }
    ~TTemporaryTarget()
    {
        Close();
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TTemporaryTarget(const TTemporaryTarget&) = delete;
    TTemporaryTarget& operator=(const TTemporaryTarget&) = delete;

    bool Created() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    bool Close()
    {
        if (fd_ < 0)
            return true;
        const bool ok = ::close(fd_) == 0;
        // Dropped even when close fails, so the descriptor is not closed twice; a second Close
        // does nothing and answers true.
        fd_ = -1;
        return ok;
    }
    bool PutInPlace(const std::string& target)
    {
        if (::rename(path_.c_str(), target.c_str()) != 0)
            return false;
        path_.clear();
        return true;
    }

private:
    std::string path_;
    int fd_ = -1;
};

// Closes its descriptor at the end of the scope; the negative result of a failed open may be held
// too and is left alone.
class TFd {
public:
    explicit TFd(int fd)
        : fd_(fd)
    {
    }
    ~TFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

ssize_t ReadSome(int fd, char* data, size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

// Copies from the current offset of in, so bytes read earlier are not in the total.
long CopyPlain(int in, int out)
{
    char buffer[65536];
    long total = 0;
    for (;;) {
        const ssize_t n = ReadSome(in, buffer, sizeof buffer);
        if (n < 0)
            return kLzErrorRead;
        if (n == 0)
            return total;
        if (!WriteAllBytes(out, buffer, static_cast<size_t>(n)))
            return kLzErrorWrite;
        total += n;
    }
}

// libmspack names its files by path; its own file system opens them with stdio.
long Expand(const std::string& source, const std::string& temporary)
{
    int selfTest = 0;
    MSPACK_SYS_SELFTEST(selfTest);
    if (selfTest != MSPACK_ERR_OK)
        return kLzErrorGlobalAlloc;
    msszdd_decompressor* lz = mspack_create_szdd_decompressor(nullptr);
    if (lz == nullptr)
        return kLzErrorGlobalAlloc;
    // Stays in force when the file cannot be opened as SZDD for a reason other than memory, and
    // when the output is too short. With a header length of 1000, 1004 written bytes are cut to
    // 1000 and pass, while 990 match no branch and leave this value.
    long result = kLzErrorRead;
    if (msszddd_header* header = lz->open(lz, source.c_str())) {
        const int error = lz->extract(lz, header, temporary.c_str());
        struct stat written { };
        if (error == MSPACK_ERR_NOMEMORY)
            result = kLzErrorGlobalAlloc;
        else if (error == MSPACK_ERR_OPEN || error == MSPACK_ERR_WRITE)
            result = kLzErrorWrite;
        else if (error != MSPACK_ERR_OK)
            result = kLzErrorRead;
        else if (::stat(temporary.c_str(), &written) != 0)
            result = kLzErrorWrite;
        // libmspack decodes to the end of the input, quietly short for a cut
        // file; the header's length is what the file holds.
        else if (written.st_size > header->length && ::truncate(temporary.c_str(), header->length) != 0)
            result = kLzErrorWrite;
        else if (written.st_size >= header->length)
            result = static_cast<long>(header->length);
        // The header belongs to the decompressor that opened it, so it is closed before that one
        // is destroyed.
        lz->close(lz, header);
    } else if (lz->last_error(lz) == MSPACK_ERR_NOMEMORY) {
        result = kLzErrorGlobalAlloc;
    }
    mspack_destroy_szdd_decompressor(lz);
    return result;
}

}

long LzCopyFile(const std::string& source, const std::string& target)
{
    TFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info { };
    // A folder can be opened for reading too, hence the test for a regular file. info also
    // supplies the permission bits further down.
    if (in.Get() < 0 || ::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return kLzErrorBadInHandle;
    TTemporaryTarget out(target);
    if (!out.Created())
        return kLzErrorBadOutHandle;

    char head[sizeof kSzddSignature] = {};
    const ssize_t got = ReadSome(in.Get(), head, sizeof head);
    if (got < 0)
        return kLzErrorRead;
    long result;
    if (got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kSzddSignature, sizeof head) == 0) {
        // Expand writes by path, so the descriptor is given up here while the file keeps its name
        // for PutInPlace.
        out.Close();
        result = Expand(source, out.Path());
        if (result < 0)
            return result;
        // Opened again only to have a descriptor for fchmod and fsync, neither of which needs
        // write access.
        TFd expanded(::open(out.Path().c_str(), O_RDONLY | O_CLOEXEC));
        if (expanded.Get() < 0 || ::fchmod(expanded.Get(), info.st_mode & 0777) != 0
            || ::fsync(expanded.Get()) != 0)
            return kLzErrorWrite;
    } else {
        // These bytes are already consumed from the source, so they are written first and added to
        // the count afterwards: a plain file of 5000 bytes gives 8 here and 4992 from CopyPlain.
        if (!WriteAllBytes(out.Fd(), head, static_cast<size_t>(got)))
            return kLzErrorWrite;
        result = CopyPlain(in.Get(), out.Fd());
        if (result < 0)
            return result;
        result += got;
        // mkstemp creates the file for its owner alone, so the source's bits are set; the mask
        // leaves out setuid, setgid and sticky. A failing close still stops the rename.
        if (::fchmod(out.Fd(), info.st_mode & 0777) != 0 || ::fsync(out.Fd()) != 0 || !out.Close())
            return kLzErrorWrite;
    }
    if (!out.PutInPlace(target))
        return kLzErrorWrite;
    return result;
}
