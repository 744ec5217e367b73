/*
 * Turns stored setup scripts into text and back, and loads a script file whole before decoding it.
 * Decoder and encoder must step the key at the same points, once for each character that is not a
 * blank; otherwise the text after the first difference comes out wrong.
 */
#include "setup/ScriptText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kBlank = ' ';

}

std::string DecodeScriptBytes(std::string_view stored)
{
    std::string text;
    text.reserve(stored.size());
    uint8_t key = kScriptStartKey;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char plain = static_cast<char>(static_cast<uint8_t>(stored[i]) + key);
        if (plain != kBlank) {
            text += plain;
            --key;
            continue;
        }
        if (++i == stored.size())
            break;
        const int count = static_cast<int8_t>(stored[i]);
        if (count > 0)
            text.append(static_cast<std::size_t>(count), kBlank);
    }
    return text;
}

std::string ScrambleScriptText(std::string_view text)
{
    // With two blanks between them, "a" and "b" are stored as BC, 7C 02, BE: the key drops from A5
    // to A4 after "a" and stays there over the blanks.
    std::string stored;
    uint8_t key = kScriptStartKey;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != kBlank) {
            stored += static_cast<char>(static_cast<uint8_t>(text[i]) - key);
            --key;
            ++i;
            continue;
        }
        std::size_t run = 0;
        // The decoder reads the count as a signed byte, so 130 blanks become two pairs, 127 and 3.
        while (i + run < text.size() && text[i + run] == kBlank && run < 127)
            ++run;
        stored += static_cast<char>(static_cast<uint8_t>(kBlank) - key);
        stored += static_cast<char>(run);
        i += run;
    }
    return stored;
}

bool ReadScriptText(const std::string& path, std::string& text)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info { };
    std::string stored;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        stored.append(buffer, static_cast<std::size_t>(n));
        // Checked after each block, so an oversized file ends the loop early and text stays
        // untouched.
        ok = stored.size() <= kMaxScriptFileBytes;
    }
    ::close(fd);
    if (ok)
        text = DecodeScriptBytes(stored);
    return ok;
}
