#include "host/files.hpp"

#include <system_error>

#include "core/errors.hpp"
#include "core/runtime.hpp"
#include "host/workbook.hpp"

namespace zel::wb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDeviceIoText = "Device I/O error";
constexpr const char* kFileAccessText = "Path/File access error";
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

bool pathExists(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    return !ec && st.type() != fs::file_type::not_found && st.type() != fs::file_type::none;
}

TextFileWriter::TextFileWriter(const fs::path& path) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec)) && !fs::remove(path, ec))
        core::raise(kErrFileAccess, kFileAccessText);
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) core::raise(kErrFileAccess, kFileAccessText);
}

TextFileWriter::~TextFileWriter() {
    if (file_) std::fclose(file_);
}

void TextFileWriter::printLine(std::string_view line) {
    if (!file_) core::raise(kErrDeviceIo, kDeviceIoText);
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fwrite(kLineEnd.data(), 1, kLineEnd.size(), file_) != kLineEnd.size())
        core::raise(kErrDeviceIo, kDeviceIoText);
}

void TextFileWriter::close() {
    if (!file_) return;
    const int status = std::fclose(file_);
    file_ = nullptr;
    if (status != 0) core::raise(kErrDeviceIo, kDeviceIoText);
}

}  // namespace zel::wb
