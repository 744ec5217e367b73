/*
 * Gives a test a private directory that lives as long as its object, plus two helpers that read
 * and write whole files as raw bytes.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// A fresh directory under TMPDIR for one test, removed with its contents.
class TempDir {
public:
    TempDir()
    {
        const char* base = std::getenv("TMPDIR");
        // mkdtemp replaces the six trailing X characters in place, so the pattern must end with
        // them and be writable.
        std::string pattern
            = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/orin-images-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir()
    {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
