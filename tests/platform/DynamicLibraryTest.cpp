#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

TEST(DynamicLibrary, WindowsNamesMapToNativeFiles)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"LumoLogo.DLL", "libLumoLogo.so"},
        {"lumimghd.dll", "liblumimghd.so"},
        {"Addon", "libAddon.so"},
        {"libm.so.6", "libm.so.6"},
        {"libx.so", "libx.so"},
        {"/opt/a/Tool.dll", "/opt/a/libTool.so"},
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
