// Files of this machine as the workbook's code reaches them: the existence of a file, and text
// files written line by line. The shell's folder choice is wb::chooseFolder (host/workbook.hpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zel::wb {

// Run-time errors of the file statements.
inline constexpr int32_t kErrDeviceIo = 57;    // "Device I/O error"
inline constexpr int32_t kErrFileAccess = 75;  // "Path/File access error"

// Whether anything (a file, a folder, a link, even a broken one) stands at exactly this path.
// The path is taken as it is: no wildcards.
bool pathExists(const std::filesystem::path& path);

// A text file opened for output: a new file, or an existing one replaced from its start (a link
// standing at the path is replaced by the file, never written through). Each line ends with
// CR LF; its bytes are written as they are (UTF-8 text gives a UTF-8 file without a byte-order
// mark). A file that cannot be created is run-time error 75, a failed write error 57.
class TextFileWriter {
public:
    explicit TextFileWriter(const std::filesystem::path& path);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void printLine(std::string_view line);
    void close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace zel::wb
