/*
 * Keeps a tree of named keys and values in a JSON file and works from a fresh load in each
 * operation. Reads load and check the whole file without a lock, then walk down to the open key;
 * changes go through Modify, which locks the folder, loads, edits the tree and replaces the file.
 * No tree outlives the call that loaded it, so the open key is held as a list of names and looked
 * up again. Load's shape check must come first, because the helpers index into nodes without
 * testing their types.
 */
#include "platform/Registry.h"

#include "platform/FileReplace.h"
#include "platform/Sjis.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using Json = nlohmann::ordered_json;

// ordered_json keeps members in insertion order, which is what gives GetValueNames its order of
// creation.
struct TRegistry::Tree {
    Json root = Json::object();
};

namespace {

const char* const kKeys = "keys";
const char* const kValues = "values";
const char* const kHex = "hex";

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Compares unsigned bytes, so names with bytes from 0x80 up sort after ASCII ones whether or not
// plain char is signed.
bool LessName(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
    });
}

// Length of the valid UTF-8 sequence at s[i], 0 when there is none.
std::size_t Utf8Length(const std::string& s, std::size_t i)
{
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80)
        return 1;
    std::size_t n;
    // min is the smallest code point that needs n bytes; a smaller result is an overlong form and
    // is refused below.
    unsigned min;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for n = 2, 3 or 4. E3
    // 81 82 gives 3, then 3 * 64 + 1 = 193, then 193 * 64 + 2 = 12354 (U+3042).
    unsigned cp = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Surrogates are refused although their bytes have the right pattern, because the JSON library
    // does not accept them as UTF-8 either.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool IsUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = Utf8Length(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// Limits the Windows registry has too: key depth, and a sane file size.
const std::size_t kMaxDepth = 512;
// 64 << 20 is 67108864 bytes, or 64 MiB.
const off_t kMaxFileBytes = 64 << 20;

const char kHexDigits[] = "0123456789abcdef";

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// An odd length leaves out untouched, but a bad digit leaves the bytes decoded so far in it, so
// out means nothing after false.
bool FromHex(const std::string& hex, std::string& out)
{
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

std::string ToHex(const std::string& bytes)
{
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        out.push_back(kHexDigits[b >> 4]);
        out.push_back(kHexDigits[b & 15]);
    }
    return out;
}

// Names become JSON object keys, which must be UTF-8.
std::string EncodeName(const std::string& name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        std::size_t n = Utf8Length(name, i);
        // '%' is escaped too, or a name that really contains "%41" would come back as "A". "50%"
        // is stored as "50%25", and a lone byte 0x83 as "%83".
        if (n == 0 || name[i] == '%') {
            auto b = static_cast<unsigned char>(name[i]);
            out += '%';
            out += kHexDigits[b >> 4];
            out += kHexDigits[b & 15];
            ++i;
        } else {
            out.append(name, i, n);
            i += n;
        }
    }
    return out;
}

std::string DecodeName(const std::string& stored)
{
    std::string out;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        int hi, lo;
        // A '%' without two hex digits after it stands for itself, so a hand-written "100%" still
        // decodes to "100%".
        if (stored[i] == '%' && i + 2 < stored.size() && (hi = HexValue(stored[i + 1])) >= 0
            && (lo = HexValue(stored[i + 2])) >= 0) {
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(stored[i]);
        }
    }
    return out;
}

bool ValidValue(const Json& v)
{
    // Integers parsed without a minus sign are held unsigned and must be compared that way:
    // 18446744073709551615 read as int64_t would become -1 and pass.
    if (v.is_number_integer())
        return v.is_number_unsigned() ? v.get<uint64_t>() <= UINT32_MAX
                                      : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= UINT32_MAX;
    if (v.is_string())
        return true;
    std::string bytes;
    return v.is_object() && v.size() == 1 && v.contains(kHex) && v[kHex].is_string()
        && FromHex(v[kHex].get<std::string>(), bytes);
}

bool ValidNode(const Json& node, int depth)
{
    // The root is depth 0, so a key 512 levels down passes and one at 513 is refused. OpenKey
    // applies the same limit before creating; otherwise it could write a file that Load then
    // rejects.
    if (!node.is_object() || depth > static_cast<int>(kMaxDepth))
        return false;
    for (const auto& [name, member] : node.items()) {
        if (name == kKeys) {
            if (!member.is_object())
                return false;
            for (const auto& [keyName, child] : member.items())
                if (!ValidNode(child, depth + 1))
                    return false;
        } else if (name == kValues) {
            if (!member.is_object())
                return false;
            for (const auto& [valueName, value] : member.items())
                if (!ValidValue(value))
                    return false;
        } else {
            return false;
        }
    }
    return true;
}

// The member of group (node's "keys" or "values") whose decoded name matches.
Json* FindIn(Json& node, const char* group, const std::string& name)
{
    // The returned pointer may dangle once a member is added to or erased from an enclosing
    // object, since ordered_json stores members in a vector.
    auto g = node.find(group);
    if (g == node.end())
        return nullptr;
    // The search is linear because the stored name may differ from the wanted one in case and
    // escaping, so a direct lookup could miss it. If two stored names differ in case alone, the
    // first in the file wins.
    for (auto it = g->begin(); it != g->end(); ++it)
        if (SameName(DecodeName(it.key()), name))
            return &it.value();
    return nullptr;
}

bool EraseIn(Json& node, const char* group, const std::string& name)
{
    auto g = node.find(group);
    if (g == node.end())
        return false;
    for (auto it = g->begin(); it != g->end(); ++it)
        if (SameName(DecodeName(it.key()), name)) {
            g->erase(it);
            return true;
        }
    return false;
}

// An empty path yields the root itself. The result points into the tree and must not outlive it.
Json* Walk(Json& root, const std::vector<std::string>& path)
{
    Json* node = &root;
    for (const std::string& part : path) {
        node = FindIn(*node, kKeys, part);
        if (!node)
            return nullptr;
    }
    return node;
}

// Fills spelled with the stored names along path; false when a key is missing.
bool Spell(Json& root, const std::vector<std::string>& path, std::vector<std::string>& spelled)
{
    spelled.clear();
    Json* node = &root;
    for (const std::string& part : path) {
        auto g = node->find(kKeys);
        if (g == node->end())
            return false;
        auto it = g->begin();
        while (it != g->end() && !SameName(DecodeName(it.key()), part))
            ++it;
        if (it == g->end())
            return false;
        spelled.push_back(DecodeName(it.key()));
        node = &it.value();
    }
    return true;
}

std::string Join(const std::vector<std::string>& path)
{
    std::string text;
    for (const std::string& part : path)
        text += "\\" + part;
    return text.empty() ? "\\" : text;
}

// Sets a value of the key at path, keeping the spelling of an existing name.
int Store(
    Json& root, const std::vector<std::string>& path, const std::string& name, Json value, std::string& error)
{
    // The key is looked up again because another object or process may have deleted it since it
    // was opened.
    Json* node = Walk(root, path);
    if (!node) {
        error = "key " + Join(path) + " no longer exists";
        return -1;
    }
    // Overwriting in place keeps the value's position as well as its spelling. A new name goes to
    // the end, and operator[] creates the "values" object if the key has none yet.
    if (Json* existing = FindIn(*node, kValues, name))
        *existing = std::move(value);
    else
        (*node)[kValues][EncodeName(name)] = std::move(value);
    return 1;
}

std::string Folder(const std::string& file)
{
    return file.substr(0, file.rfind('/'));
}

bool MakeFolders(const std::string& dir, std::string& error)
{
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Each round cuts one folder further, and starting at pos + 1 skips a leading slash:
        // "/etc/Vorn" gives "/etc", then "/etc/Vorn". When no slash is left, pos is npos and
        // substr takes the whole text for the last round.
        pos = dir.find('/', pos + 1);
        std::string part = dir.substr(0, pos);
        if (part.empty())
            continue;
        // EEXIST also covers another process creating the same folder at this moment.
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            error = "cannot create folder " + part + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// Holds an exclusive lock on a folder while it lives.
class FolderLock {
public:
    // The folder is locked, not the file, because saving replaces the file: a lock on it would
    // stay with the old one and not hold back a writer that opens the new one.
    explicit FolderLock(const std::string& dir)
        : fd_(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ >= 0)
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) { }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    // A copy would close the same descriptor a second time and drop the lock early.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

// Missing is separate from Failed because Load takes an absent file as an empty tree, while an
// unreadable one must stop the operation before anything is saved over it.
enum class FileRead { Ok, Missing, Failed };

FileRead ReadFile(const std::string& file, std::string& text, std::string& error)
{
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return FileRead::Missing;
        error = "cannot read " + file + ": " + std::strerror(errno);
        return FileRead::Failed;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) {
        close(fd);
        error = "damaged registry file " + file + " (not a plain file of a sensible size; left unchanged)";
        return FileRead::Failed;
    }
    text.clear();
    char buffer[16384];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = "cannot read " + file + ": " + std::strerror(errno);
            close(fd);
            return FileRead::Failed;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > static_cast<std::size_t>(kMaxFileBytes))
            break;
    }
    close(fd);
    return FileRead::Ok;
}

bool SaveFile(const std::string& file, const Json& root, std::string& error)
{
    // dump throws on strings that are not UTF-8, so names must have gone through EncodeName and
    // values through the hex form of WriteString.
    return ReplaceFileContents(file, root.dump(2) + "\n", 0644, error);
}

}

TRegistry::TRegistry(RegistryRoot root)
    : root_(root)
{
}

TRegistry::~TRegistry() = default;

void TRegistry::SetRoot(RegistryRoot root)
{
    root_ = root;
    // The open path was looked up in the old root's file, so it is dropped together with the
    // read-only flag.
    CloseKey();
}

std::string TRegistry::CurrentPath() const
{
    return Join(current_);
}

std::string TRegistry::FileOf(RegistryRoot root)
{
    const char* name = "machine";
    switch (root) {
    case RegistryRoot::CurrentUser:
        name = "user";
        break;
    case RegistryRoot::LocalMachine:
        break;
    case RegistryRoot::ClassesRoot:
        name = "classes";
        break;
    case RegistryRoot::Users:
        name = "users";
        break;
    }
    const char* dir = std::getenv("ORIN_REGISTRY_DIR");
    // An empty variable counts as unset; otherwise the file would land directly under "/".
    if (dir && dir[0] != '\0')
        return std::string(dir) + "/" + name;
    if (root == RegistryRoot::CurrentUser)
        return ConfigHomeFolder() + "/Vorn/registry";
    if (root == RegistryRoot::LocalMachine)
        return "/etc/Vorn/registry";
    return std::string("/etc/Vorn/") + name;
}

std::vector<std::string> TRegistry::Resolve(const std::string& key) const
{
    std::vector<std::string> path;
    // An empty key therefore resolves to the open key itself.
    if (key.empty() || key[0] != '\\')
        path = current_;
    // A Shift-JIS trail byte may be a backslash; only UTF-8 paths split on
    // every one.
    bool sjis = !IsUtf8(key);
    std::string part;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '\\') {
            // Empty parts are dropped, so doubled or trailing backslashes change nothing: "\A\\B\"
            // gives A and B.
            if (!part.empty())
                path.push_back(part);
            part.clear();
            continue;
        }
        part.push_back(key[i]);
        // The trail byte is taken along unexamined, so the pair 0x83 0x5C stays inside one name. A
        // lead byte at the very end is kept alone.
        if (sjis && IsSjisLeadByte(static_cast<unsigned char>(key[i])) && i + 1 < key.size())
            part.push_back(key[++i]);
    }
    if (!part.empty())
        path.push_back(part);
    return path;
}

bool TRegistry::Load(Tree& tree)
{
    std::string file = FileOf(root_);
    std::string text;
    switch (ReadFile(file, text, error_)) {
    case FileRead::Missing:
        tree.root = Json::object();
        return true;
    case FileRead::Failed:
        return false;
    case FileRead::Ok:
        break;
    }
    // With false as the third argument, parse reports bad text through is_discarded instead of
    // throwing. An existing but empty file does not parse, so it counts as damaged, unlike a
    // missing one.
    tree.root = Json::parse(text, nullptr, false);
    if (tree.root.is_discarded() || !ValidNode(tree.root, 0)) {
        error_ = "damaged registry file " + file + " (left unchanged)";
        return false;
    }
    return true;
}

// change edits the loaded tree and returns a negative number to fail, having set error_ itself,
// zero to succeed without saving, or a positive number to have the file saved.
template <class Change> bool TRegistry::Modify(Change change)
{
    if (readOnly_) {
        error_ = "key " + CurrentPath() + " is open read-only";
        return false;
    }
    std::string file = FileOf(root_);
    if (!MakeFolders(Folder(file), error_))
        return false;
    FolderLock lock(Folder(file));
    if (!lock.ok()) {
        error_ = "cannot lock " + Folder(file) + ": " + std::strerror(errno);
        return false;
    }
    Tree tree;
    // Loading has to wait for the lock: a tree read earlier could lack another writer's change,
    // and saving it would undo that change.
    if (!Load(tree))
        return false;
    int outcome = change(tree.root);
    if (outcome < 0)
        return false;
    if (outcome > 0 && !SaveFile(file, tree.root, error_))
        return false;
    error_.clear();
    return true;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    std::vector<std::string> path = Resolve(key);
    Tree tree;
    if (!Load(tree))
        return false;
    std::vector<std::string> spelled;
    if (!Spell(tree.root, path, spelled)) {
        if (!canCreate) {
            error_ = "key " + Join(path) + " not found";
            return false;
        }
        if (path.size() > kMaxDepth) {
            error_ = "key " + Join(path) + " is nested too deeply";
            return false;
        }
        // Modify refuses while the read-only flag is set. The flag still describes the key open
        // until now, so it is lifted for the creation and put back if that fails.
        bool wasReadOnly = readOnly_;
        readOnly_ = false;
        bool ok = Modify([&](Json& root) {
            Json* node = &root;
            for (const std::string& part : path) {
                // This tree was loaded anew under the lock, so a part that another process created
                // since the first Load is found and reused.
                Json* next = FindIn(*node, kKeys, part);
                node = next ? next : &((*node)[kKeys][EncodeName(part)] = Json::object());
            }
            // Read back while the changed tree still exists, so that current_ gets the stored
            // spelling of parts that were already there.
            Spell(root, path, spelled);
            return 1;
        });
        if (!ok) {
            readOnly_ = wasReadOnly;
            return false;
        }
    }
    // A failed open returns before this point and leaves the previously open key in place.
    current_ = std::move(spelled);
    readOnly_ = false;
    error_.clear();
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key)
{
    std::vector<std::string> path = Resolve(key);
    Tree tree;
    if (!Load(tree))
        return false;
    std::vector<std::string> spelled;
    if (!Spell(tree.root, path, spelled)) {
        error_ = "key " + Join(path) + " not found";
        return false;
    }
    current_ = std::move(spelled);
    readOnly_ = true;
    error_.clear();
    return true;
}

void TRegistry::CloseKey()
{
    current_.clear();
    readOnly_ = false;
}

bool TRegistry::KeyExists(const std::string& key)
{
    Tree tree;
    if (!Load(tree))
        return false;
    // After a false result, an empty LastError means the key is absent; a text there means the
    // file could not be loaded.
    error_.clear();
    return Walk(tree.root, Resolve(key)) != nullptr;
}

bool TRegistry::DeleteKey(const std::string& key)
{
    std::vector<std::string> path = Resolve(key);
    // DeleteKey("") deletes the open key, since Resolve returns its path. At the root that path is
    // empty, and refusing it also keeps path.end() - 1 and path.back() valid below.
    if (path.empty()) {
        error_ = "the root cannot be deleted";
        return false;
    }
    // Deleting changes the file even when this object has a key open read-only.
    bool wasReadOnly = readOnly_;
    readOnly_ = false;
    bool ok = Modify([&](Json& root) {
        std::vector<std::string> parent(path.begin(), path.end() - 1);
        Json* node = Walk(root, parent);
        if (!node || !EraseIn(*node, kKeys, path.back())) {
            error_ = "key " + Join(path) + " not found";
            return -1;
        }
        return 1;
    });
    // current_ is left alone: if it lay in the deleted branch, later reads return NotFound until
    // another key is opened or the branch is created again.
    readOnly_ = wasReadOnly;
    return ok;
}

// read receives the stored JSON value, copies it out for the caller and returns false when the
// type does not fit.
template <class Read> TRegistry::Result TRegistry::ReadValue(const std::string& name, Read read)
{
    Tree tree;
    if (!Load(tree))
        return Result::Failed;
    Json* node = Walk(tree.root, current_);
    if (!node) {
        error_ = "key " + CurrentPath() + " no longer exists";
        return Result::NotFound;
    }
    Json* value = FindIn(*node, kValues, name);
    if (!value) {
        error_ = "value " + name + " not found";
        return Result::NotFound;
    }
    if (!read(*value)) {
        error_ = "value " + name + " has another type";
        return Result::WrongType;
    }
    error_.clear();
    return Result::Ok;
}

bool TRegistry::ValueExists(const std::string& name)
{
    return ReadValue(name, [](const Json&) { return true; }) == Result::Ok;
}

// A stored 4294967295 comes back as -1 and 2147483648 as INT32_MIN. value is set only when the
// result is Ok.
TRegistry::Result TRegistry::ReadInteger(const std::string& name, int32_t& value)
{
    return ReadValue(name, [&](const Json& v) {
        if (!v.is_number_integer())
            return false;
        // Values above INT32_MAX are unsigned double words; keep their bits.
        value = static_cast<int32_t>(static_cast<uint32_t>(v.get<int64_t>()));
        return true;
    });
}

TRegistry::Result TRegistry::ReadString(const std::string& name, std::string& value)
{
    return ReadValue(name, [&](const Json& v) {
        if (v.is_string()) {
            value = v.get<std::string>();
            return true;
        }
        // Indexing a const object with an absent key is undefined in the JSON library. This relies
        // on ValidValue having checked, during Load, that an object has "hex" with proper digits.
        return v.is_object() && FromHex(v[kHex].get<std::string>(), value);
    });
}

bool TRegistry::WriteInteger(const std::string& name, int32_t value)
{
    return Modify([&](Json& root) { return Store(root, current_, name, Json(value), error_); });
}

bool TRegistry::WriteString(const std::string& name, const std::string& value)
{
    // The bytes 0x83 0x5C are not UTF-8 and become {"hex": "835c"}. The nested braces build an
    // object with one member, not an array.
    Json stored = IsUtf8(value) ? Json(value) : Json { { kHex, ToHex(value) } };
    // stored can be moved out because Modify runs the change at most once.
    return Modify([&](Json& root) { return Store(root, current_, name, std::move(stored), error_); });
}

bool TRegistry::DeleteValue(const std::string& name)
{
    return Modify([&](Json& root) {
        Json* node = Walk(root, current_);
        if (!node || !EraseIn(*node, kValues, name)) {
            error_ = "value " + name + " not found";
            return -1;
        }
        return 1;
    });
}

std::vector<std::string> TRegistry::NamesIn(const char* branch)
{
    std::vector<std::string> names;
    Tree tree;
    if (!Load(tree))
        return names;
    // An empty list with an empty LastError means that there are no names or that the open key is
    // gone; a failed load leaves its reason there.
    error_.clear();
    Json* node = Walk(tree.root, current_);
    if (node && node->contains(branch))
        for (const auto& item : (*node)[branch].items())
            names.push_back(DecodeName(item.key()));
    return names;
}

std::vector<std::string> TRegistry::GetKeyNames()
{
    std::vector<std::string> names = NamesIn(kKeys);
    std::stable_sort(names.begin(), names.end(), LessName);
    return names;
}

std::vector<std::string> TRegistry::GetValueNames()
{
    return NamesIn(kValues);
}
