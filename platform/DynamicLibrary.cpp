/*
 * Wraps dlopen and dlsym around one handle at a time. Load first frees what the object held, maps
 * the name through NativeName, tries the executable's folder for bare names and then leaves the
 * search to the loader; Symbol and Contains work on the handle this leaves behind. Free and
 * Release both empty the handle, but only Free closes the library, and the destructor goes through
 * Free. Failed loads and lookups put their reason in error_.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

namespace {
bool EndsWithNoCase(const std::string& s, const std::string& tail)
{
    // Without this test the start iterator below would lie before the beginning of s.
    if (s.size() < tail.size())
        return false;
    return std::equal(tail.begin(), tail.end(), s.end() - tail.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
}

DynamicLibrary::~DynamicLibrary()
{
    Free();
}

std::string DynamicLibrary::NativeName(const std::string& name)
{
    const auto slash = name.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // The second test catches versioned names such as "libz.so.1". Only the last component is
    // examined, so a folder with ".so." in its name has no effect.
    if (EndsWithNoCase(base, ".so") || base.find(".so.") != std::string::npos)
        return name;
    if (EndsWithNoCase(base, ".dll"))
        base.resize(base.size() - 4);
    // "plugins/Foo.DLL" has become "plugins/" and "Foo" by now; the prefix and suffix make it
    // "plugins/libFoo.so".
    if (base.rfind("lib", 0) != 0)
        base = "lib" + base;
    return dir + base + ".so";
}

std::string DynamicLibrary::ExecutableDir()
{
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string path(buf, static_cast<std::size_t>(n));
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool DynamicLibrary::Load(const std::string& name)
{
    Free();
    error_.clear();
    if (name.empty()) {
        error_ = "no library name";
        return false;
    }
    const std::string native = NativeName(name);
    std::string tried;
    if (native.find('/') == std::string::npos) {
        const std::string local = ExecutableDir() + "/" + native;
        if (access(local.c_str(), F_OK) == 0) {
            handle_ = dlopen(local.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle_ != nullptr) {
                path_ = local;
                return true;
            }
            tried = dlerror();
        }
    }
    handle_ = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* e = dlerror();
        // When a copy beside the executable exists but did not load, its message wins over that of
        // the later system search.
        error_ = tried.empty() ? (e != nullptr ? e : "cannot load " + native) : tried;
        return false;
    }
    path_ = native;
    return true;
}

void DynamicLibrary::Free()
{
    if (handle_ != nullptr)
        dlclose(handle_);
    handle_ = nullptr;
    path_.clear();
}

bool DynamicLibrary::Contains(const void* address) const
{
    if (handle_ == nullptr || address == nullptr)
        return false;
    Dl_info info {};
    link_map* map = nullptr;
    if (dladdr(address, &info) == 0 || dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return false;
    // l_addr is a load offset, equal to the base address for a library linked at address 0; the
    // file names decide where the two differ.
    return reinterpret_cast<std::uintptr_t>(info.dli_fbase) == map->l_addr
        || std::string(info.dli_fname ? info.dli_fname : "") == (map->l_name ? map->l_name : "");
}

void DynamicLibrary::Release()
{
    handle_ = nullptr;
    path_.clear();
}

void* DynamicLibrary::Symbol(const char* name)
{
    if (handle_ == nullptr || name == nullptr) {
        error_ = "library not loaded";
        return nullptr;
    }
    // Clears an older loader message, so that text read after a null dlsym belongs to this lookup.
    dlerror();
    void* p = dlsym(handle_, name);
    if (p == nullptr) {
        const char* e = dlerror();
        error_ = e != nullptr ? e : std::string("no export ") + name;
    }
    return p;
}
