#include "platform/Sjis.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

// One conversion descriptor per call: iconv state is not shareable between
// threads and opening one is cheap next to the text handled here.
class Converter {
public:
    Converter(const char* to, const char* from)
        : cd_(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts in; on a sequence iconv refuses, appends replacement and skips
    // skip(rest) bytes of input.
    template <class Skip> std::string Run(std::string_view in, std::string_view replacement, Skip skip)
    {
        std::string out;
        out.reserve(in.size() * 2);
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char buffer[256];
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, dst - buffer);
            if (r != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (truncated at the end): replace and go on.
            out.append(replacement);
            std::size_t n = skip(std::string_view(src, left));
            src += n;
            left -= n;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &room);
        out.append(buffer, dst - buffer);
        return out;
    }

    // Converts in whole; false at the first sequence iconv refuses.
    bool RunExact(std::string_view in, std::string& out)
    {
        bool refused = false;
        out = Run(in, "", [&refused](std::string_view rest) {
            refused = true;
            return rest.size();
        });
        return !refused;
    }

private:
    iconv_t cd_;
};

std::size_t SkipSjis(std::string_view rest)
{
    // A lead byte with a valid trail byte is one unmappable character; else
    // drop the single bad byte and resynchronise on the next.
    auto lead = static_cast<unsigned char>(rest[0]);
    if (IsSjisLeadByte(lead) && rest.size() >= 2) {
        auto trail = static_cast<unsigned char>(rest[1]);
        if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F)
            return 2;
    }
    return 1;
}

std::size_t SkipUtf8(std::string_view rest)
{
    auto b = static_cast<unsigned char>(rest[0]);
    std::size_t want = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 1;
    if (want == 1)
        return 1;
    std::size_t n = 1;
    while (n < want && n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

std::string AsciiOnly(std::string_view in, char replacement)
{
    std::string out(in);
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = replacement;
    return out;
}

// The whole text converted, or nothing. Without a converter only ASCII,
// which both forms share, is certain.
std::optional<std::string> ConvertExactly(const char* to, const char* from, std::string_view in)
{
    Converter c(to, from);
    std::string out;
    if (c.ok())
        return c.RunExact(in, out) ? std::optional<std::string>(std::move(out)) : std::nullopt;
    for (char ch : in)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return std::nullopt;
    return std::string(in);
}

}

namespace Sjis {

std::string ToUtf8(std::string_view sjis)
{
    Converter c("UTF-8", "CP932");
    if (!c.ok())
        return AsciiOnly(sjis, '?');
    return c.Run(sjis, "\xEF\xBF\xBD", SkipSjis);
}

std::string FromUtf8(std::string_view utf8)
{
    Converter c("CP932", "UTF-8");
    if (!c.ok())
        return AsciiOnly(utf8, '?');
    return c.Run(utf8, "?", SkipUtf8);
}

std::optional<std::string> ExactToUtf8(std::string_view sjis)
{
    return ConvertExactly("UTF-8", "CP932", sjis);
}

std::optional<std::string> ExactFromUtf8(std::string_view utf8)
{
    return ConvertExactly("CP932", "UTF-8", utf8);
}

std::size_t CutLength(const char* text, std::size_t maxBytes)
{
    if (!text)
        return 0;
    std::size_t i = 0;
    while (i < maxBytes && text[i] != '\0') {
        if (IsSjisLeadByte(static_cast<unsigned char>(text[i]))) {
            // A lead byte before the NUL or past the limit is not a whole character.
            if (i + 1 >= maxBytes || text[i + 1] == '\0')
                break;
            i += 2;
        } else {
            ++i;
        }
    }
    return i;
}

std::size_t CopyToBuffer(char* dest, std::size_t destSize, const char* source)
{
    if (!dest || destSize == 0)
        return 0;
    std::size_t n = CutLength(source, destSize - 1);
    if (n > 0)
        std::memcpy(dest, source, n);
    dest[n] = '\0';
    return n;
}

}
