// A file's whole content, byte for byte (empty when it cannot be read): what the tests compare
// written files with.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zel::test {

inline std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

}  // namespace zel::test
