/*
 * Exercises a registry of keys and typed values that is kept in one text file per root. The
 * fixture points ORIN_REGISTRY_DIR into a fresh temporary folder, so the tests work on real files
 * without touching the user's own. Most tests write through one TRegistry and read through
 * another, which shows that the data passed through the file. Others damage the file, delete keys
 * under an open object or take away write permission, and check that the failure is reported and
 * the stored data kept.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads the file byte for byte, without line-end translation. A missing file and an empty one both
// give an empty string.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own folder and puts the environment back afterwards. The variable belongs to
// the whole process, so a leftover value would send later tests to a deleted folder.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/orin-registry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The value is copied because the setenv call below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("ORIN_REGISTRY_DIR"))
            saved_ = old;
        // The "reg" folder does not exist yet; the first successful write has to create it.
        setenv("ORIN_REGISTRY_DIR", (dir_ / "reg").c_str(), 1);
    }
    void TearDown() override
    {
        if (saved_)
            setenv("ORIN_REGISTRY_DIR", saved_->c_str(), 1);
        else
            unsetenv("ORIN_REGISTRY_DIR");
        std::error_code ec;
        // A test may leave the folder without write permission, and then remove_all could not
        // empty it. The error code absorbs the case where the folder was never created.
        fs::permissions(dir_ / "reg", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path UserFile() const { return dir_ / "reg" / "user"; }

    fs::path dir_;
    // Stays empty if the variable was not set, so that TearDown can tell "unset" from "set to an
    // empty string".
    std::optional<std::string> saved_;
};

}

TEST_F(RegistryTest, FilesFollowTheEnvironment)
{
    EXPECT_EQ(TRegistry::FileOf(RegistryRoot::CurrentUser), UserFile().string());
    EXPECT_EQ(TRegistry::FileOf(RegistryRoot::LocalMachine), (dir_ / "reg" / "machine").string());
    EXPECT_EQ(TRegistry::FileOf(RegistryRoot::ClassesRoot), (dir_ / "reg" / "classes").string());
    EXPECT_EQ(TRegistry::FileOf(RegistryRoot::Users), (dir_ / "reg" / "users").string());
    // Without the override, the user's tree follows XDG_CONFIG_HOME and the shared roots go to
    // /etc. TearDown restores this variable, but XDG_CONFIG_HOME has to be saved and restored by
    // the test itself.
    unsetenv("ORIN_REGISTRY_DIR");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::optional<std::string> savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    setenv("XDG_CONFIG_HOME", "/xdg/conf", 1);
    EXPECT_EQ(TRegistry::FileOf(RegistryRoot::CurrentUser), "/xdg/conf/Vorn/registry");
    EXPECT_EQ(TRegistry::FileOf(RegistryRoot::LocalMachine), "/etc/Vorn/registry");
    EXPECT_EQ(TRegistry::FileOf(RegistryRoot::Users), "/etc/Vorn/users");
    if (savedXdg)
        setenv("XDG_CONFIG_HOME", savedXdg->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(RegistryTest, ValuesPersistAcrossObjectsWithKeysComparedWithoutCase)
{
    {
        // This object is gone before the next one opens the key, so the values read below must
        // come from the file.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Vorn\\OrinW\\2.0", true)) << reg.LastError();
        EXPECT_EQ(reg.CurrentPath(), "\\Software\\Vorn\\OrinW\\2.0");
        EXPECT_TRUE(reg.WriteInteger("TipSize", 7));
        EXPECT_TRUE(reg.WriteInteger("BackGroundColor", static_cast<int32_t>(0xC8C8C8)));
        EXPECT_TRUE(reg.WriteInteger("Negative", -5));
        EXPECT_TRUE(reg.WriteString("LastDirectory", "/home/u/データ"));
        EXPECT_TRUE(reg.WriteString("Empty", ""));
    }
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey("\\software\\vorn\\orinw\\2.1", false));
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\vorn\\ORINW\\2.0", false)) << reg.LastError();
    // The path is reported in the spelling used when the key was created, not the one used to open
    // it.
    EXPECT_EQ(reg.CurrentPath(), "\\Software\\Vorn\\OrinW\\2.0");
    int32_t i = 0;
    EXPECT_EQ(reg.ReadInteger("tipsize", i), TRegistry::Result::Ok);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(reg.ReadInteger("BACKGROUNDCOLOR", i), TRegistry::Result::Ok);
    EXPECT_EQ(i, 0xC8C8C8);
    EXPECT_EQ(reg.ReadInteger("Negative", i), TRegistry::Result::Ok);
    EXPECT_EQ(i, -5);
    std::string s;
    EXPECT_EQ(reg.ReadString("lastdirectory", s), TRegistry::Result::Ok);
    EXPECT_EQ(s, "/home/u/データ");
    EXPECT_EQ(reg.ReadString("Empty", s), TRegistry::Result::Ok);
    EXPECT_EQ(s, "");
    // Rewriting under another spelling keeps the first one.
    EXPECT_TRUE(reg.WriteInteger("TIPSIZE", 9));
    // Value names come back in the order they were first written, and the rewrite of TipSize does
    // not move it to the end.
    EXPECT_EQ(
        (std::vector<std::string> { "TipSize", "BackGroundColor", "Negative", "LastDirectory", "Empty" }),
        reg.GetValueNames());
    EXPECT_EQ(reg.ReadInteger("TipSize", i), TRegistry::Result::Ok);
    EXPECT_EQ(i, 9);
    EXPECT_NE(Slurp(UserFile()).find("\"TipSize\": 9"), std::string::npos) << "the file is readable text";
}

TEST_F(RegistryTest, ReadsReportMissingAndWrongTypedValues)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    ASSERT_TRUE(reg.WriteInteger("Number", 1));
    ASSERT_TRUE(reg.WriteString("Text", "12"));
    // Both variables start with values that no row stores. The Number row sets i to 1 and the Text
    // row sets s to "12"; the failed reads must change neither, so exactly these remain after the
    // loop.
    int32_t i = 99;
    std::string s = "kept";
    const struct {
        const char* name;
        TRegistry::Result asInteger;
        TRegistry::Result asString;
    } cases[] = {
        { "Number", TRegistry::Result::Ok, TRegistry::Result::WrongType },
        { "Text", TRegistry::Result::WrongType, TRegistry::Result::Ok },
        { "Missing", TRegistry::Result::NotFound, TRegistry::Result::NotFound },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reg.ReadInteger(c.name, i), c.asInteger) << c.name;
        EXPECT_EQ(reg.ReadString(c.name, s), c.asString) << c.name;
        // A value of the wrong type still exists; only NotFound means that the name is absent.
        EXPECT_EQ(reg.ValueExists(c.name), c.asInteger != TRegistry::Result::NotFound);
    }
    EXPECT_EQ(i, 1);
    EXPECT_EQ(s, "12");
    EXPECT_TRUE(reg.DeleteValue("number"));
    EXPECT_FALSE(reg.DeleteValue("Number"));
    EXPECT_FALSE(reg.ValueExists("Number"));
}

TEST_F(RegistryTest, StringBytesComeBackExact)
{
    // Strings are plain bytes to the registry: text that is not UTF-8, an embedded null and a
    // percent sign must all survive the text file.
    const std::string values[] = {
        "\x83\x5c\x83\x74\x83\x67 C:\\Vorn", // Shift-JIS, not UTF-8
        std::string("a\0b", 3),
        "\xff\xfe",
        "100%",
    };
    TRegistry reg;
    // The key name is one double-byte Shift-JIS character whose second byte, 0x5C, equals the
    // backslash. Splitting the path at each 0x5C byte would cut it in two; GetKeyNames below
    // expects it whole.
    ASSERT_TRUE(reg.OpenKey("\\Bytes\\\x95\x5c", true));
    for (std::size_t k = 0; k < std::size(values); ++k)
        ASSERT_TRUE(reg.WriteString("v" + std::to_string(k) + "\x82\xa0%", values[k])) << reg.LastError();
    TRegistry again;
    ASSERT_TRUE(again.OpenKeyReadOnly("\\bytes\\\x95\x5c"));
    for (std::size_t k = 0; k < std::size(values); ++k) {
        std::string s;
        EXPECT_EQ(again.ReadString("V" + std::to_string(k) + "\x82\xa0%", s), TRegistry::Result::Ok);
        EXPECT_EQ(s, values[k]) << k;
    }
    again.CloseKey();
    // With no key open, a relative path starts at the root.
    ASSERT_TRUE(again.OpenKey("Bytes", false));
    EXPECT_EQ(again.GetKeyNames(), std::vector<std::string> { "\x95\x5c" });
}

TEST_F(RegistryTest, KeysAreCreatedEnumeratedAndDeleted)
{
    TRegistry reg(RegistryRoot::LocalMachine);
    // One call creates the missing parents as well. The names are added out of order because the
    // listing is expected sorted, unlike that of values.
    for (const char* name : { "zeta", "Alpha", "beta" })
        ASSERT_TRUE(reg.OpenKey(std::string("\\Software\\Vorn\\OrinW\\AddOn\\") + name + "\\Sub", true));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Vorn\\OrinW\\AddOn", false));
    EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string> { "Alpha", "beta", "zeta" }));
    // Relative paths start at the open key.
    EXPECT_TRUE(reg.KeyExists("BETA\\sub"));
    EXPECT_TRUE(reg.KeyExists("\\software\\VORN"));
    EXPECT_FALSE(reg.KeyExists("gamma"));
    ASSERT_TRUE(reg.OpenKey("Alpha", false));
    EXPECT_EQ(reg.CurrentPath(), "\\Software\\Vorn\\OrinW\\AddOn\\Alpha");
    EXPECT_TRUE(reg.WriteString("Execute", "/opt/a.so"));
    reg.CloseKey();
    // The key goes together with its "Sub" child, and a second attempt returns false because
    // nothing is left to delete.
    EXPECT_TRUE(reg.DeleteKey("\\software\\vorn\\orinw\\addon\\ALPHA"));
    EXPECT_FALSE(reg.DeleteKey("\\Software\\Vorn\\OrinW\\AddOn\\Alpha"));
    // The root itself cannot be deleted.
    EXPECT_FALSE(reg.DeleteKey("\\"));
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Vorn\\OrinW\\AddOn"));
    EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string> { "beta", "zeta" }));
    EXPECT_TRUE(reg.GetValueNames().empty());
    // The user's tree is a different file.
    TRegistry user;
    EXPECT_FALSE(user.KeyExists("\\Software"));
    // Asking whether a key exists must not create the file.
    EXPECT_FALSE(fs::exists(UserFile()));
}

TEST_F(RegistryTest, ReadOnlyKeysAndVanishedKeysRefuseWrites)
{
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey("\\A\\B", true));
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly("\\a\\b"));
    // The key was opened for reading, so the write is refused although the file itself is
    // writable.
    EXPECT_FALSE(reader.WriteInteger("X", 1));
    EXPECT_FALSE(reader.LastError().empty());
    EXPECT_FALSE(reader.OpenKeyReadOnly("\\a\\c"));
    EXPECT_EQ(reader.CurrentPath(), "\\A\\B") << "a failed open keeps the open key";

    // Both objects still have \A\B open when its parent is deleted. Reads must then say NotFound,
    // and a write must fail instead of bringing the key back.
    ASSERT_TRUE(writer.DeleteKey("\\A"));
    int32_t i;
    EXPECT_EQ(reader.ReadInteger("X", i), TRegistry::Result::NotFound);
    EXPECT_FALSE(writer.WriteInteger("X", 1));
    EXPECT_FALSE(writer.KeyExists("\\A"));
}

TEST_F(RegistryTest, DamagedFileIsReportedAndLeftUntouched)
{
    fs::create_directories(UserFile().parent_path());
    // In order: JSON cut short, an array at the top, a number that is not whole, hex text with
    // invalid digits, a number beyond 32 bits, and an object without "keys".
    const std::string damaged[] = {
        "{\"keys\": {\"Software\": ",
        "[1, 2]",
        "{\"keys\": {\"K\": {\"values\": {\"V\": 1.5}}}}",
        "{\"keys\": {\"K\": {\"values\": {\"V\": {\"hex\": \"zz\"}}}}}",
        "{\"keys\": {\"K\": {\"values\": {\"V\": 99999999999}}}}",
        "{\"other\": {}}",
    };
    for (const std::string& text : damaged) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the registry reads the file.
        std::ofstream(UserFile(), std::ios::binary | std::ios::trunc) << text;
        TRegistry reg;
        EXPECT_FALSE(reg.OpenKey("\\K", true)) << text;
        EXPECT_NE(reg.LastError().find("damaged"), std::string::npos) << reg.LastError();
        EXPECT_FALSE(reg.WriteInteger("V", 1));
        EXPECT_FALSE(reg.DeleteKey("\\K"));
        int32_t i;
        // Failed, not NotFound: a caller must be able to tell an unreadable file from a missing
        // value, or it might store defaults over the user's data.
        EXPECT_EQ(reg.ReadInteger("V", i), TRegistry::Result::Failed);
        EXPECT_TRUE(reg.GetKeyNames().empty());
        EXPECT_EQ(Slurp(UserFile()), text);
    }
    fs::remove(UserFile());
    // A directory in the file's place cannot be read as a file, which must be reported as an error
    // and not taken for an empty registry.
    fs::create_directory(UserFile());
    TRegistry reg;
    EXPECT_FALSE(reg.KeyExists("\\K"));
    EXPECT_FALSE(reg.LastError().empty());
    EXPECT_FALSE(reg.OpenKey("\\K", true));
    EXPECT_TRUE(fs::is_directory(UserFile()));
}

TEST_F(RegistryTest, KeysNestedDeeperThanTheRegistryAllowsAreRefused)
{
    std::string deep;
    // Builds a path of 512 nested keys, the deepest one accepted; "one-more" would be the 513th.
    for (int i = 0; i < 512; ++i)
        deep += "\\k";
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(deep, true)) << reg.LastError();
    EXPECT_FALSE(reg.OpenKey("one-more", true));
    // The refused open leaves the deep key open and writable. The second object then shows that a
    // file of this depth can also be loaded again.
    EXPECT_TRUE(reg.WriteInteger("Depth", 512));
    TRegistry again;
    ASSERT_TRUE(again.OpenKeyReadOnly(deep)) << again.LastError();
}

TEST_F(RegistryTest, WritesReplaceTheFileAtomically)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    ASSERT_TRUE(reg.WriteInteger("V", 1));
    fs::path folder = UserFile().parent_path();
    struct stat before;
    // The inode number identifies the file itself. A rewrite in place would keep it, while a
    // replacement written beside the old file has its own.
    ASSERT_EQ(stat(UserFile().c_str(), &before), 0);
    ASSERT_TRUE(reg.WriteInteger("V", 2));
    struct stat after;
    ASSERT_EQ(stat(UserFile().c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file is renamed over the old one";
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(folder))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";

    // Root bypasses permission checks, so the refused write can only be provoked as another user.
    if (geteuid() != 0) {
        // Without write permission on the folder no new file can be created in it, so the
        // replacement fails before the old file is affected and V still reads 2.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(reg.WriteInteger("V", 3));
        EXPECT_FALSE(reg.LastError().empty());
        fs::permissions(folder, fs::perms::owner_all);
        int32_t i;
        EXPECT_EQ(reg.ReadInteger("V", i), TRegistry::Result::Ok);
        EXPECT_EQ(i, 2);
    }
}
