/*
 * Stores the recent paths as numbered registry values and reads them back. Adding a path rewrites
 * the whole list, while the readers open the key anew on each call, so no state is held between
 * calls. The number of entries is a value of its own, written after the entries it counts.
 */
#include "core/History.h"

#include "core/OrinOptions.h"
#include "platform/Registry.h"

#include <array>

namespace {

constexpr int kMaxEntries = 5;

std::string LoadName(int n)
{
    return "Load" + std::to_string(n);
}

} // namespace

std::string HistoryFolderOf(const std::string& path)
{
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool AddToHistory(const std::string& path, std::string& error)
{
    TRegistry registry(RegistryRoot::CurrentUser);
    // Tried without creating first, because only a key that was already there has old entries to
    // read.
    const bool existed = registry.OpenKey(kOrinRegistryKey, false);
    if (!existed && !registry.OpenKey(kOrinRegistryKey, true)) {
        error = registry.LastError();
        return false;
    }
    // All old entries are read before the first write, since the writes below replace the same
    // values.
    std::array<std::string, kMaxEntries> old;
    if (existed) {
        for (int k = 0; k < kMaxEntries; ++k) {
            const auto r = registry.ReadString(LoadName(k + 1), old[k]);
            // A value of the wrong type ends the reading, so the entries after it drop out of the
            // history; another failure blanks just its own entry.
            if (r == TRegistry::Result::WrongType) {
                old[k].clear();
                break;
            }
            if (r != TRegistry::Result::Ok)
                old[k].clear();
        }
    }
    bool ok = registry.WriteString("LastDirectory", HistoryFolderOf(path))
        && registry.WriteString(LoadName(1), path);
    // Closes gaps while moving entries down. With A, B, C stored and B added, B goes to Load1, A
    // to Load2, C to Load3, and NumHistory becomes 3.
    int n = 1;
    for (const std::string& entry : old) {
        if (!ok)
            break;
        if (!entry.empty() && entry != path && n < kMaxEntries) {
            ++n;
            ok = registry.WriteString(LoadName(n), entry);
        }
    }
    // Blanks the values past the new end, so no stale path stays readable there.
    for (int k = n + 1; ok && k <= kMaxEntries; ++k)
        ok = registry.WriteString(LoadName(k), std::string());
    ok = ok && registry.WriteInteger("NumHistory", n);
    if (!ok)
        error = registry.LastError();
    return ok;
}

int ReadHistoryEntry(int number, std::string& text)
{
    text.clear();
    TRegistry registry(RegistryRoot::CurrentUser);
    if (!registry.OpenKey(kOrinRegistryKey, false))
        return 0;
    int32_t count = 0;
    if (registry.ReadInteger("NumHistory", count) != TRegistry::Result::Ok)
        return 0;
    // The number is checked against the five places, not against count; a blanked place gives
    // empty text. The count is returned even when the text cannot be read, and ReadHistoryCount
    // passes 0 to get the count alone.
    if (count != 0 && number >= 1 && number <= kMaxEntries) {
        if (registry.ReadString(LoadName(number), text) != TRegistry::Result::Ok)
            text.clear();
    }
    return count;
}

int ReadHistoryCount()
{
    std::string unused;
    return ReadHistoryEntry(0, unused);
}

bool ReadLastDirectory(std::string& folder)
{
    folder.clear();
    TRegistry registry(RegistryRoot::CurrentUser);
    if (!registry.OpenKey(kOrinRegistryKey, false))
        return false;
    if (registry.ReadString("LastDirectory", folder) != TRegistry::Result::Ok)
        folder.clear();
    return !folder.empty();
}
