#pragma once

#include "platform/Registry.h"
#include "tests/addons/TestAddOnControl.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The test add-ons built beside the test programs.
inline std::string AddOnPath(const char* name)
{
    return std::string(ORIN_BINARY_DIR) + "/lib" + name + ".so";
}

// One log for every test add-on: "A: can new", "B: before", ...
inline std::vector<std::string>& AddOnLog()
{
    static std::vector<std::string> lines;
    return lines;
}

inline void AddOnLogSink(const char* addOn, const char* event)
{
    AddOnLog().push_back(std::string(addOn) + ": " + event);
}

// A test add-on opened by the test as well, before the host loads it, so
// that its control exports are at hand and its log starts with the load.
// While the test holds it, the host's unloading leaves it in memory.
class TestAddOnLibrary {
public:
    explicit TestAddOnLibrary(const char* name)
        : path_(AddOnPath(name))
        , handle_(dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        EXPECT_NE(handle_, nullptr) << dlerror();
        if (auto sink = Fn<TestAddOnSetSinkFn>("TestAddOnSetSink"))
            sink(AddOnLogSink);
    }
    ~TestAddOnLibrary() { Close(); }
    TestAddOnLibrary(const TestAddOnLibrary&) = delete;
    TestAddOnLibrary& operator=(const TestAddOnLibrary&) = delete;

    const std::string& Path() const { return path_; }
    template <class F> F Fn(const char* name) const
    {
        return handle_ ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
    }
    // Lets go of the test's own hold.
    void Close()
    {
        if (!handle_)
            return;
        if (auto sink = Fn<TestAddOnSetSinkFn>("TestAddOnSetSink"))
            sink(nullptr);
        dlclose(handle_);
        handle_ = nullptr;
    }
    static bool InMemory(const std::string& path)
    {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }

private:
    std::string path_;
    void* handle_;
};

// Writes the add-on list of the machine registry: one subkey per entry
// with its "Execute" and "Version" values (a value left out when empty).
struct ListedAddOn {
    std::string key;
    std::string execute;
    std::string version = "1.0";
};

inline void ListAddOns(const std::vector<ListedAddOn>& addOns)
{
    TRegistry registry(RegistryRoot::LocalMachine);
    registry.DeleteKey("\\Software\\Vorn\\OrinW\\AddOn");
    for (const ListedAddOn& a : addOns) {
        ASSERT_TRUE(registry.OpenKey("\\Software\\Vorn\\OrinW\\AddOn\\" + a.key, true))
            << registry.LastError();
        if (!a.execute.empty()) {
            ASSERT_TRUE(registry.WriteString("Execute", a.execute));
        }
        if (!a.version.empty()) {
            ASSERT_TRUE(registry.WriteString("Version", a.version));
        }
        registry.CloseKey();
    }
}
