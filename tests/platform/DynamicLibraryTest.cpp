/*
 * Checks loading a shared library under its Windows name: the mapping to a native file name, the
 * search beside the executable and then in the system, symbol lookup, and the ways a library is
 * given up. Free unloads and makes later lookups return null, while Release lets go of the library
 * but leaves its code in the process. The loading tests need libOrinTestAddOn.so in the
 * executable's folder.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

TEST(DynamicLibrary, WindowsNamesMapToNativeFiles)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "LumoLogo.DLL", "libLumoLogo.so" },
        { "lumimghd.dll", "liblumimghd.so" },
        { "Addon", "libAddon.so" },
        { "libm.so.6", "libm.so.6" },
        { "libx.so", "libx.so" },
        { "/opt/a/Tool.dll", "/opt/a/libTool.so" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DynamicLibrary::NativeName(c.in), c.out) << c.in;
}

TEST(DynamicLibrary, LoadsFromTheExecutableFolderAndCallsAnExport)
{
    DynamicLibrary lib("OrinTestAddOn.DLL");
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    EXPECT_EQ(lib.Path(), DynamicLibrary::ExecutableDir() + "/libOrinTestAddOn.so");
    auto answer = lib.Function<int (*)(int)>("TestAddOnAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(20), 41);
    // A missing export gives null and an error text, but the library stays loaded.
    EXPECT_EQ(lib.Symbol("NoSuchExport"), nullptr);
    EXPECT_FALSE(lib.Error().empty());
    lib.Free();
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(lib.Symbol("TestAddOnAnswer"), nullptr);
}

TEST(DynamicLibrary, MissingLibraryIsAPlainFailure)
{
    DynamicLibrary lib;
    EXPECT_FALSE(lib.Load("NoSuchLibrary.DLL"));
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(lib.Error().empty());
    EXPECT_FALSE(lib.Load(""));
}

TEST(DynamicLibrary, SystemSearchIsUsedWhenNotBesideTheProgram)
{
    DynamicLibrary lib("libm.so.6");
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    EXPECT_NE(lib.Symbol("cos"), nullptr);
}

TEST(DynamicLibrary, KnowsTheAddressesOfItsOwnCode)
{
    DynamicLibrary lib("OrinTestAddOn.DLL");
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    void* answer = lib.Symbol("TestAddOnAnswer");
    EXPECT_TRUE(lib.Contains(answer));
    DynamicLibrary other("libm.so.6");
    EXPECT_FALSE(lib.Contains(other.Symbol("cos")));
    // This address lies in code outside the add-on, so it must not count as part of it.
    EXPECT_FALSE(lib.Contains(reinterpret_cast<void*>(&DynamicLibrary::NativeName)));
    EXPECT_FALSE(lib.Contains(nullptr));
    lib.Free();
    EXPECT_FALSE(lib.Contains(answer));
}

TEST(DynamicLibrary, AReleasedLibraryStaysLoaded)
{
    const std::string path = DynamicLibrary::ExecutableDir() + "/libOrinTestAddOn.so";
    {
        DynamicLibrary lib(path);
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        lib.Release();
        EXPECT_FALSE(lib.IsLoaded());
    }
    // Its code can still be called: nothing unloaded it.
    void* again = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    // With RTLD_NOLOAD, dlopen returns a handle just for a library already in the process; null
    // would mean that the release had unloaded it.
    ASSERT_NE(again, nullptr);
    auto answer = reinterpret_cast<int (*)(int)>(dlsym(again, "TestAddOnAnswer"));
    EXPECT_EQ(answer(1), 3);
    // Gives back the reference taken by the dlopen above.
    dlclose(again);
}
