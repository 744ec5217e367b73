/*
 * Builds the new contents in a temporary file and switches it in by rename, with WriteAllBytes as
 * the writing loop.
 */
#include "platform/FileReplace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool WriteAllBytes(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // write may take only part: 4 of 10 bytes leaves 6 to go from data + 4.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplaceFileContents(const std::string& file, const std::string& bytes, unsigned mode, std::string& error)
{
    // Staying in the same folder keeps the rename within one file system; mkstemp fills in the X's
    // in place.
    std::string temp = file + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteAllBytes(fd, bytes.data(), bytes.size())
        && ::fsync(fd) == 0;
    int saved = errno;
    // close stands first in the expression, so the descriptor is closed even when an earlier step
    // failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), file.c_str()) == 0)
        return true;
    if (ok)
        saved = errno;
    ::unlink(temp.c_str());
    error = "cannot write " + file + ": " + std::strerror(saved);
    return false;
}
