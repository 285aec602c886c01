// Files and folders of this machine as the workbook's code reaches them: the shell's folder
// choice, the existence of a file, and text files written line by line.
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

// The shell's folder dialog with `prompt` as its title: only `root` and the folders below it
// can be chosen. The chosen folder's path, or nothing when the user cancelled. A host without a
// folder choice is run-time error 424.
std::optional<std::string> chooseFolder(std::string_view prompt, std::string_view root);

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
