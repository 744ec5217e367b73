#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

// The readers load the header library around each call and free it again.
// Under libFuzzer an unloaded library takes its coverage counters with it,
// so the harness holds it loaded for the life of the process.
void PinHeaderLibrary()
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string library = (program.parent_path() / "libLumImgHd.so").string();
    ::dlopen(library.c_str(), RTLD_NOW | RTLD_NODELETE);
}

class Folder {
public:
    Folder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern
            = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/orin-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder for the harness");
        path_ = pattern;
        owner_ = ::getpid();
        PinHeaderLibrary();
    }
    ~Folder()
    {
        // A forked child leaves the folder to its parent.
        if (::getpid() != owner_)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    pid_t owner_ = 0;
};

} // namespace

const std::string& FuzzFolder()
{
    static const Folder folder;
    return folder.Path();
}

std::string FuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzFolder() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error("cannot write " + path);
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::vector<std::string> SplitAtZeros(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    return parts;
}
