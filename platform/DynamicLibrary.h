#pragma once

#include <string>

// A shared library loaded by name for as long as the object lives (or until
// Free). Windows-style names map to the native file name: "LumoLogo.DLL"
// becomes "libLumoLogo.so". The folder of the running executable is searched
// first, then the system search. A missing library or export is a plain
// failure with the loader's message in Error().
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    explicit DynamicLibrary(const std::string& name) { Load(name); }
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool Load(const std::string& name);
    void Free();
    // Forgets the library without closing it: it stays loaded until the
    // process ends (for code that may still be called).
    void Release();
    bool IsLoaded() const { return handle_ != nullptr; }
    void* Symbol(const char* name);
    template <class F> F Function(const char* name) { return reinterpret_cast<F>(Symbol(name)); }
    const std::string& Error() const { return error_; }
    // The code or data at the address belongs to this library.
    bool Contains(const void* address) const;
    // The file that was loaded, empty when nothing is.
    const std::string& Path() const { return path_; }

    static std::string NativeName(const std::string& name);
    static std::string ExecutableDir();

private:
    void* handle_ = nullptr;
    std::string error_;
    std::string path_;
};
