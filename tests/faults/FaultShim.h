#pragma once

// The controls of the fault shim (libfault_shim.so, loaded with
// LD_PRELOAD): it makes chosen system calls of the program fail, or kills
// the program at one of them, so the tests can see what a save leaves
// behind at every step. The functions are weak: without the shim loaded
// they are null and the tests that need them skip.

enum FaultKind {
    kFaultNone = -1,
    kFaultOpen, // open, openat, mkstemps, opendir
    kFaultStat, // stat, lstat, fstat, fstatat
    kFaultRead,
    kFaultWrite,
    kFaultFsync,
    kFaultClose,
    kFaultLink,
    kFaultRename,
    kFaultUnlink,
    kFaultFchmod,
    kFaultKinds
};

extern "C" {
// Counts the calls of every kind from now on and fails the nth call of
// kind (1-based), and with persistent every later one of that kind too.
// kind kFaultNone only counts.
void orin_fault_arm(int kind, long nth, int persistent) __attribute__((weak));
// Every call of kind fails while armed, whatever else is chosen.
void orin_fault_always(int kind, int on) __attribute__((weak));
// Kills the process with SIGKILL at the nth call counted from now (of any
// kind), before the call or, with after, once it returned.
void orin_fault_kill_at(long nth, int after) __attribute__((weak));
// Stops counting and failing; the counts stay readable.
void orin_fault_disarm() __attribute__((weak));
long orin_fault_count(int kind) __attribute__((weak));
}

inline bool FaultShimLoaded()
{
    return orin_fault_arm != nullptr && orin_fault_always != nullptr && orin_fault_kill_at != nullptr
        && orin_fault_disarm != nullptr && orin_fault_count != nullptr;
}
