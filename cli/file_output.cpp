/*
 * Writes a whole file for zelwork through fileio's WholeFileWriter, under a hidden temporary name
 * with kTemporaryPrefix, and commits it. Name checks and every fileio::Failure end in one
 * std::runtime_error of the form "cannot write PATH: reason".
 */
#include "cli/file_output.hpp"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "fileio/whole_file.hpp"

namespace zel::cli {

namespace {

// The hidden temporary names of zelwork's writes: this prefix, twelve hexadecimal digits, ".tmp".
constexpr std::string_view kTemporaryPrefix = ".zelwork-";

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
    throw std::runtime_error("cannot write " + path + ": " + reason);
}

// The writer's failure in zelwork's words.
std::string reasonOf(const fileio::Failure& failure) {
    if (failure.notAFile()) return "it is not a regular file (a named pipe, a device or a socket is never written)";
    if (failure.osError() == EISDIR) return "it is a folder";
    return std::generic_category().message(failure.osError());
}

}  // namespace

void writeFileWhole(const std::string& path, std::string_view contents) {
    namespace fs = std::filesystem;
    if (path.empty()) fail("\"\"", "no file name");
    const fs::path p(path);
    const std::string name = p.filename().string();
    // For example "out/" has an empty filename and "a/.." has "..", so both are refused before any
    // folder is opened.
    if (name.empty() || name == "." || name == "..") fail(path, "not a file name");
    const fs::path parent = p.parent_path();
    try {
        // A bare name such as "O1234.txt" has no parent, so it is written into ".".
        const fileio::Folder folder(parent.empty() ? fs::path(".") : parent, fileio::FolderName::LinkFollowed);
        fileio::WholeFileWriter file(folder, name, kTemporaryPrefix);
        file.write(contents);
        file.commit();
    } catch (const fileio::Failure& failure) {
        // A failure from opening the folder, writing or committing is reported here with its
        // reason.
        fail(path, reasonOf(failure));
    }
}

}  // namespace zel::cli
