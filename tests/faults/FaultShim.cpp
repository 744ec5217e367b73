// The fault shim: stands in front of the C library's file calls (see
// FaultShim.h). Preloaded after the sanitizer runtime, it passes every call
// on to the next definition, so the sanitizers still see them.
#include "tests/faults/FaultShim.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gates everything below: while it is false, calls pass through uncounted and none fails or kills.
bool armed = false;
int failKind = kFaultNone;
// Counted from 1 within failKind. With kFaultNone no call matches the kind, so nothing fails by
// number.
long failNth = 0;
bool failPersistent = false;
// Kept apart from the single chosen fault, so that one kind can be out of order for a whole run
// while another fails at one call. Arming and disarming leave it as it is.
bool always[kFaultKinds] = {};
// Compared with total, which is at least 1 after any counted call, so 0 means no kill.
long killAt = 0;
bool killAfter = false;
long total = 0;
long counts[kFaultKinds] = {};

// RTLD_NEXT finds the definition after this library in load order; calling the function by its
// plain name would come straight back here. The caller's F must match the real signature, as the
// cast checks nothing. Each wrapper keeps the result in a static, so the lookup is done once.
template <class F> F Next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// True when this call is to fail; counts it and kills when told to.
bool Fails(int kind)
{
    if (!armed)
        return false;
    // Refused calls are counted too, so up to the fault the numbers match those of a run that only
    // counts.
    const long n = ++counts[kind];
    // total runs over all kinds together. A kill before the call happens here, while the real
    // function has not yet run.
    if (++total == killAt && !killAfter)
        ::raise(SIGKILL);
    if (always[kind])
        return true;
    // With failNth 3, only the third call of the kind fails; with failPersistent, the third,
    // fourth and later ones do.
    return kind == failKind && (n == failNth || (failPersistent && n > failNth));
}

// The real call is the argument, so its effect has taken place before the kill. total still holds
// this call's number, as only Fails advances it.
template <class R> R Returned(R result)
{
    if (armed && killAfter && total == killAt)
        ::raise(SIGKILL);
    return result;
}

// Answers as the C library does, with -1 and errno set: EACCES for the open and stat kinds, EIO
// for the others.
int Refused(int kind)
{
    errno = kind == kFaultOpen || kind == kFaultStat ? EACCES : EIO;
    return -1;
}

// The mode argument exists only when a file may be created, and reading it otherwise is undefined.
// O_TMPFILE shares a bit with O_DIRECTORY, so the whole mask is compared; testing for any bit
// would take a plain directory open for one with a mode.
mode_t ModeOf(int flags, va_list args)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int))
                                                                      : 0;
}

} // namespace

extern "C" {

void orin_fault_arm(int kind, long nth, int persistent)
{
    failKind = kind;
    failNth = nth;
    failPersistent = persistent != 0;
    total = 0;
    for (long& count : counts)
        count = 0;
    // Set last, once the choice is in place and the counts are back at zero.
    armed = true;
}

void orin_fault_always(int kind, int on)
{
    // Keeps kFaultNone and other values outside the array from being used as an index.
    if (kind >= 0 && kind < kFaultKinds)
        always[kind] = on != 0;
}

// Leaves total alone: the count runs from the last orin_fault_arm, and arming keeps this choice.
// To count from a fresh start, arm after or right before this call.
void orin_fault_kill_at(long nth, int after)
{
    killAt = nth;
    killAfter = after != 0;
}

void orin_fault_disarm()
{
    armed = false;
    killAt = 0;
}

// A kind outside the range, such as kFaultNone, asks for the total over all kinds.
long orin_fault_count(int kind)
{
    return kind >= 0 && kind < kFaultKinds ? counts[kind] : total;
}

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    // The mode is passed on even when it is 0, since the real function looks at it only when
    // creating.
    return Fails(kFaultOpen) ? Refused(kFaultOpen) : Returned(next(path, flags, mode));
}

// A separate symbol in the C library, so it needs its own wrapper, but it counts in the same
// series as open.
int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    return Fails(kFaultOpen) ? Refused(kFaultOpen) : Returned(next(path, flags, mode));
}

int openat(int dir, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    return Fails(kFaultOpen) ? Refused(kFaultOpen) : Returned(next(dir, path, flags, mode));
}

int mkstemps(char* name, int suffixLength)
{
    // A refusal here leaves the name pattern unfilled, as the real function never sees it.
    if (Fails(kFaultOpen))
        return Refused(kFaultOpen);
    static const auto next = Next<int (*)(char*, int)>("mkstemps");
    return Returned(next(name, suffixLength));
}

int mkostemps(char* name, int suffixLength, int flags)
{
    if (Fails(kFaultOpen))
        return Refused(kFaultOpen);
    static const auto next = Next<int (*)(char*, int, int)>("mkostemps");
    return Returned(next(name, suffixLength, flags));
}

DIR* opendir(const char* path)
{
    if (Fails(kFaultOpen)) {
        // Called only to set errno; a failed opendir is reported by a null pointer, not by -1.
        Refused(kFaultOpen);
        return nullptr;
    }
    static const auto next = Next<DIR* (*)(const char*)>("opendir");
    return Returned(next(path));
}

int stat(const char* path, struct stat* st)
{
    // A refused stat leaves st unfilled, and the same goes for its variants below.
    if (Fails(kFaultStat))
        return Refused(kFaultStat);
    static const auto next = Next<int (*)(const char*, struct stat*)>("stat");
    return Returned(next(path, st));
}

int lstat(const char* path, struct stat* st)
{
    if (Fails(kFaultStat))
        return Refused(kFaultStat);
    static const auto next = Next<int (*)(const char*, struct stat*)>("lstat");
    return Returned(next(path, st));
}

int fstat(int fd, struct stat* st)
{
    if (Fails(kFaultStat))
        return Refused(kFaultStat);
    static const auto next = Next<int (*)(int, struct stat*)>("fstat");
    return Returned(next(fd, st));
}

int fstatat(int dir, const char* path, struct stat* st, int flags)
{
    if (Fails(kFaultStat))
        return Refused(kFaultStat);
    static const auto next = Next<int (*)(int, const char*, struct stat*, int)>("fstatat");
    return Returned(next(dir, path, st, flags));
}

ssize_t read(int fd, void* buffer, size_t size)
{
    // A read or write fails as a whole: on refusal no byte is moved, and shortened transfers are
    // not imitated.
    if (Fails(kFaultRead))
        return Refused(kFaultRead);
    static const auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    return Returned(next(fd, buffer, size));
}

ssize_t write(int fd, const void* buffer, size_t size)
{
    if (Fails(kFaultWrite))
        return Refused(kFaultWrite);
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return Returned(next(fd, buffer, size));
}

// Shares its kind and count with fdatasync, so the nth sync may be either of them.
int fsync(int fd)
{
    if (Fails(kFaultFsync))
        return Refused(kFaultFsync);
    static const auto next = Next<int (*)(int)>("fsync");
    return Returned(next(fd));
}

int fdatasync(int fd)
{
    if (Fails(kFaultFsync))
        return Refused(kFaultFsync);
    static const auto next = Next<int (*)(int)>("fdatasync");
    return Returned(next(fd));
}

// As on Linux, a failed close has still released the descriptor.
int close(int fd)
{
    static const auto next = Next<int (*)(int)>("close");
    if (Fails(kFaultClose)) {
        // Really closes first and sets errno after, so the real call cannot overwrite the reported
        // error.
        next(fd);
        return Refused(kFaultClose);
    }
    return Returned(next(fd));
}

int closedir(DIR* dir)
{
    static const auto next = Next<int (*)(DIR*)>("closedir");
    if (Fails(kFaultClose)) {
        // Frees the stream even though failure is reported, as with close.
        next(dir);
        return Refused(kFaultClose);
    }
    return Returned(next(dir));
}

// Refusing this kind always, together with linkat, stands in for a file system without hard links.
int link(const char* from, const char* to)
{
    if (Fails(kFaultLink))
        return Refused(kFaultLink);
    static const auto next = Next<int (*)(const char*, const char*)>("link");
    return Returned(next(from, to));
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    if (Fails(kFaultLink))
        return Refused(kFaultLink);
    static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return Returned(next(fromDir, from, toDir, to, flags));
}

int rename(const char* from, const char* to)
{
    // A refused rename leaves both names as they were.
    if (Fails(kFaultRename))
        return Refused(kFaultRename);
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    return Returned(next(from, to));
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    if (Fails(kFaultRename))
        return Refused(kFaultRename);
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    return Returned(next(fromDir, from, toDir, to));
}

int unlink(const char* path)
{
    if (Fails(kFaultUnlink))
        return Refused(kFaultUnlink);
    static const auto next = Next<int (*)(const char*)>("unlink");
    return Returned(next(path));
}

int unlinkat(int dir, const char* path, int flags)
{
    if (Fails(kFaultUnlink))
        return Refused(kFaultUnlink);
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    return Returned(next(dir, path, flags));
}

int fchmod(int fd, mode_t mode)
{
    if (Fails(kFaultFchmod))
        return Refused(kFaultFchmod);
    static const auto next = Next<int (*)(int, mode_t)>("fchmod");
    return Returned(next(fd, mode));
}

} // extern "C"
