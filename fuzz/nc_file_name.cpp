// Fuzz target: the NC file's name and path from a program's first line, a prefix flag, an
// extension and a folder. Whatever the texts, a path that is given lies directly in the folder,
// its name is the name + "." + the extension (neither part holding "..": the joined name may, as
// in "O1..nc", and stays in the folder), and it holds no separator and no control character.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "nc/nc_file_output.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    namespace out = zel::nc::NcFileOutput;
    FuzzedDataProvider in(data, size);
    const bool prefix = in.ConsumeBool();
    const std::string folder = in.ConsumeBool() ? "/tmp/book/nc" : in.ConsumeRandomLengthString(64);
    const std::string extension = in.ConsumeRandomLengthString(16);
    const std::string first = in.ConsumeRandomLengthString(4096);

    std::string name = out::programFileName(first);
    if (prefix) name = "O" + name;
    const auto path = out::ncFilePath(folder, name, extension);
    if (!path) return 0;
    fs::path dir = fs::path(folder).lexically_normal();
    if (!dir.has_filename() && dir.has_parent_path() && dir != dir.root_path()) dir = dir.parent_path();
    if (path->parent_path() != dir) std::abort();
    const std::string file = path->filename().string();
    if (file != name + "." + extension) std::abort();
    if (file.find('/') != std::string::npos || file == "." || file == "..") std::abort();
    for (unsigned char c : file)
        if (c < 0x20 || c == 0x7F) std::abort();
    return 0;
}
