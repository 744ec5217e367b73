#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The last two exist for installer scripts that name them.
enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot, Users };

// A key/value tree in the manner of the Windows registry, one JSON text file
// per root, written atomically (temporary file, then rename) under a lock on
// its folder, so several objects and processes see each other's changes.
//
// Files: current user $XDG_CONFIG_HOME/Vorn/registry (default
// ~/.config), local machine /etc/Vorn/registry, classes root and users
// /etc/Vorn/classes and /etc/Vorn/users; when ORIN_REGISTRY_DIR
// is set, <dir>/user, machine, classes and users.
//
// Keys are paths like "\Software\Vorn\OrinW\2.0": a leading backslash starts
// at the root, otherwise the path is relative to the open key. A path that
// is not valid UTF-8 is taken as Shift-JIS, whose trail bytes may be 0x5C
// without separating keys. Names of keys
// and values are compared without ASCII case and kept as first spelled.
// Values are 32-bit integers or strings of bytes (Shift-JIS allowed): a
// string that is valid UTF-8 is stored as a JSON string, any other as
// {"hex": "<two hex digits per byte>"}, so the bytes come back exact. Names
// that are not valid UTF-8 are stored with each such byte (and '%') as %XX.
//
// A file that cannot be read or parsed, or does not have this shape, is
// reported through LastError and every operation on it fails; it is never
// written over. Each object remembers only its root, the open key and its
// last error; it is for one thread at a time.
class TRegistry {
public:
    enum class Result { Ok, NotFound, WrongType, Failed };

    explicit TRegistry(RegistryRoot root = RegistryRoot::CurrentUser);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    RegistryRoot Root() const { return root_; }
    // Changing the root closes the open key.
    void SetRoot(RegistryRoot root);
    // The open key as spelled in the file ("\A\B"), "\" for the root.
    std::string CurrentPath() const;
    // The file behind a root, after ORIN_REGISTRY_DIR and XDG_CONFIG_HOME.
    static std::string FileOf(RegistryRoot root);

    bool OpenKey(const std::string& key, bool canCreate);
    bool OpenKeyReadOnly(const std::string& key);
    // Back to the root, writable.
    void CloseKey();
    bool KeyExists(const std::string& key);
    // Deletes the key with all its subkeys and values.
    bool DeleteKey(const std::string& key);

    bool ValueExists(const std::string& name);
    Result ReadInteger(const std::string& name, int32_t& value);
    Result ReadString(const std::string& name, std::string& value);
    bool WriteInteger(const std::string& name, int32_t value);
    bool WriteString(const std::string& name, const std::string& value);
    bool DeleteValue(const std::string& name);

    // Subkeys sorted without case; values in the order they were created.
    std::vector<std::string> GetKeyNames();
    std::vector<std::string> GetValueNames();

    // Why the last failing operation failed; empty after a success.
    const std::string& LastError() const { return error_; }

private:
    struct Tree;
    std::vector<std::string> Resolve(const std::string& key) const;
    bool Load(Tree& tree);
    // Decoded names under the current key's "keys" or "values" branch.
    std::vector<std::string> NamesIn(const char* branch);
    // Loads under the folder lock, applies change and saves when it says so.
    template <class Change> bool Modify(Change change);
    template <class Read> Result ReadValue(const std::string& name, Read read);

    RegistryRoot root_;
    std::vector<std::string> current_;
    bool readOnly_ = false;
    std::string error_;
};
