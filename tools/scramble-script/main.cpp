// scramble-script PLAIN STORED: turns a plain UTF-8 setup script into the
// stored form the setup program reads beside itself ("setup.IN_").
#include "setup/ScriptText.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Scripts written on this system end their lines with LF alone; the reader
// wants CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

}

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: scramble-script PLAIN STORED\n"
                     "Writes the plain setup script PLAIN (UTF-8; LF or CR LF line ends, a line\n"
                     "without its line end is not read) scrambled to STORED.\n";
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "scramble-script: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream plain;
    plain << in.rdbuf();
    const std::string stored = ScrambleScriptText(WithCrLf(plain.str()));
    if (stored.size() > kMaxScriptFileBytes) {
        std::cerr << "scramble-script: " << argv[1] << " is too large for the setup program\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << stored;
    out.close();
    if (!out) {
        std::cerr << "scramble-script: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
