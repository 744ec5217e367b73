/*
 * Carries out the steps around a document save: naming scratch files, clearing old ones, making
 * the backup and flushing the folder. The backup is first built under a stage name and then
 * renamed over the old one, so an earlier backup stays until its successor is complete. SyncFolder
 * belongs after the renames, as it makes them durable. The cleanup recognises files by the same
 * prefix that SaveScratchPrefix builds and by the tail lengths and endings checked here, so names
 * and checks must change together.
 */
#include "files/SaveSteps.h"

#include "files/FileHandle.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds the scratch name: 3 bytes for "~VN", at most 96 of the document's name, 1 for the dot and
// 10 for the tail make 110.
constexpr std::size_t kNameInScratch = 96;
// "XXXXXX.TMP" after the prefix.
constexpr std::size_t kUniqueTail = 10;

std::string Reason(int error)
{
    // Copied into a string at once, because a later strerror call may overwrite the text.
    return std::strerror(error);
}

// When the running program started, in seconds of the real-time clock; 0
// when the system does not say, so that nothing counts as older.
double ProgramStart()
{
    const int fd = ::open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0.0;
    char text[1024];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return 0.0;
    // The read left one byte free for this terminator, which the string functions below need.
    text[n] = '\0';
    // The fields after the program's name, which may hold blanks and ")".
    const char* at = std::strrchr(text, ')');
    if (at == nullptr)
        return 0.0;
    unsigned long long ticks = 0;
    // The ")" closes field 2 and each blank starts the next field, so the first blank leads to
    // field 3. Field 22 is the start time in clock ticks since boot.
    int field = 2;
    for (const char* p = at + 1; *p != '\0' && field < 22; ++p) {
        if (*p == ' ' && ++field == 22)
            ticks = std::strtoull(p + 1, nullptr, 10);
    }
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    timespec real {}, boot {};
    if (ticks == 0 || perSecond <= 0 || ::clock_gettime(CLOCK_REALTIME, &real) != 0
        || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return 0.0;
    // 12345 ticks at 100 per second are 123.45 seconds after boot. The real-time clock less the
    // time since boot gives the moment of booting, and the sum of both is comparable with file
    // times.
    const double sinceBoot = static_cast<double>(ticks) / static_cast<double>(perSecond);
    const double bootedAt = (real.tv_sec - boot.tv_sec) + (real.tv_nsec - boot.tv_nsec) / 1e9;
    return bootedAt + sinceBoot;
}

bool IsUniqueTail(const char* tail)
{
    // A tail that is too short fails here at its terminator, so the comparisons below never start
    // beyond the end of the text.
    for (std::size_t i = 0; i < 6; ++i) {
        const char c = tail[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return std::strcmp(tail + 6, ".TMP") == 0 || std::strcmp(tail + 6, ".BAK") == 0;
}

// The head of a UTF-8 text of at most size bytes, never splitting a character.
std::string Utf8Head(const std::string& text, std::size_t size)
{
    if (text.size() <= size)
        return text;
    // text[cut] is the first byte left out. While it is a continuation byte the cut moves back to
    // the lead byte: with size 96 and a three-byte character at 95 to 97, the cut becomes 95 and
    // the character is dropped whole.
    std::size_t cut = size;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

bool SameFile(const NativePath& a, const NativePath& b)
{
    // Device and inode together identify a file, whatever its names. If either path cannot be
    // examined the answer is false, so a document without a backup yet goes on to the normal
    // steps.
    struct stat first {
    }, second {};
    return ::stat(a.CStr(), &first) == 0 && ::stat(b.CStr(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

// The document copied byte for byte to stage, with its permissions, on disk.
bool CopyDocument(const NativePath& document, const NativePath& stage, std::string& error)
{
    // On failure a partly written stage may remain; BackUpDocument removes it.
    FileHandle from = FileHandle::OpenRead(document);
    if (!from.IsOpen()) {
        error = "Cannot read " + document.Text() + " to back it up: " + Reason(from.Error());
        return false;
    }
    FileHandle to = FileHandle::Create(stage);
    if (!to.IsOpen()) {
        error = "Cannot create the backup copy " + stage.Text() + ": " + Reason(to.Error());
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const std::ptrdiff_t n = from.Read(buffer, sizeof buffer);
        if (n < 0) {
            error = "Cannot read " + document.Text() + " to back it up: " + Reason(from.Error());
            return false;
        }
        if (n == 0)
            break;
        if (!to.Write(buffer, static_cast<std::size_t>(n))) {
            error = "Cannot write the backup copy " + stage.Text() + ": " + Reason(to.Error());
            return false;
        }
    }
    // The permissions are set before the flush, so that they reach the disk with the contents.
    if (!to.SetModeLike(document)) {
        error = "Cannot give the backup copy " + stage.Text() + " the permissions of " + document.Text()
            + ": " + Reason(to.Error());
        return false;
    }
    // Close is checked as well, since some file systems report a failed write only then.
    if (!to.Flush() || !to.Close()) {
        error = "Cannot write the backup copy " + stage.Text() + ": " + Reason(to.Error());
        return false;
    }
    return true;
}

} // namespace

std::string SaveScratchPrefix(const NativePath& documentPath)
{
    return "~VN" + Utf8Head(documentPath.FileName(), kNameInScratch) + ".";
}

NativePath BackupStageOf(const NativePath& temporaryPath)
{
    // The last four bytes are cut without a check, so the path must end in ".TMP". The six unique
    // characters stay and tie both scratch files to one save.
    const std::string& text = temporaryPath.Text();
    return NativePath(text.substr(0, text.size() - 4) + ".BAK");
}

void RemoveStaleScratchFiles(const NativePath& documentPath)
{
    const NativePath folder = documentPath.Folder();
    // A bare file name has no folder part and lies in the current directory.
    const std::string nativeFolder = folder.Empty() ? std::string(".") : folder.Text();
    const std::string nativePrefix = SaveScratchPrefix(documentPath);
    // Scratch files newer than this moment may belong to a save that is still running. Without a
    // known start time nothing is removed.
    const double start = ProgramStart();
    if (start <= 0.0)
        return;
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (dir == nullptr)
        return;
    // The descriptor belongs to dir and is closed with it. Examining and deleting relative to it
    // stays within the folder being listed.
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        // The exact length is tested first, so the tail begins inside the name and is ten bytes
        // long.
        if (std::strlen(name) != nativePrefix.size() + kUniqueTail
            || std::strncmp(name, nativePrefix.c_str(), nativePrefix.size()) != 0
            || !IsUniqueTail(name + nativePrefix.size()))
            continue;
        struct stat st { };
        // Links are not followed: a symbolic link with a matching name is not a regular file and
        // stays.
        if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const double modified = st.st_mtim.tv_sec + st.st_mtim.tv_nsec / 1e9;
        if (modified < start)
            ::unlinkat(dirFd, name, 0);
    }
    ::closedir(dir);
}

bool RemoveScratchFile(const NativePath& path, std::string& error)
{
    // A missing file counts as removed, so callers can clean up without knowing whether the stage
    // was ever created.
    if (::unlink(path.CStr()) == 0 || errno == ENOENT)
        return true;
    error = "The file " + path.Text() + " is left behind (" + Reason(errno) + ").";
    return false;
}

bool BackUpDocument(
    const NativePath& document, const NativePath& backup, const NativePath& stage, std::string& error)
{
    // A save stopped between its renames may have left the backup as a
    // second name of the document; a rename between two names of one file
    // does nothing, so there is nothing to do.
    if (SameFile(document, backup))
        return true;
    // Vfat, exFAT and many shares know no hard links: there the copy serves.
    if (::link(document.CStr(), stage.CStr()) != 0 && !CopyDocument(document, stage, error)) {
        // The cleanup has its own message, so that the first cause in error is kept and the
        // leftover file is only added to it.
        std::string left;
        if (!RemoveScratchFile(stage, left))
            error += " " + left;
        return false;
    }
    // After a hard link the stage is the document's own file under another name, so this rename
    // alone turns it into the backup.
    if (!ReplaceFile(stage, backup, error)) {
        std::string left;
        if (!RemoveScratchFile(stage, left))
            error += " " + left;
        return false;
    }
    return true;
}

bool SyncFolder(const NativePath& folder, std::string& error)
{
    const std::string shown = folder.Empty() ? std::string(".") : folder.Text();
    const int fd = ::open(shown.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "Cannot open the folder " + shown + " to flush it to the disk: " + Reason(errno);
        return false;
    }
    // EINVAL: a file system that has nothing to flush for folders.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    // Saved before close, which may change errno.
    const int reason = errno;
    ::close(fd);
    if (!synced) {
        error = "Cannot flush the folder " + shown + " to the disk: " + Reason(reason);
        return false;
    }
    return true;
}
