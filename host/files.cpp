/*
 * Turns the writer's failures into the file statements' run-time errors, and wraps a folder opened
 * once and a whole-file writer for text written line by line. Each fileio::Failure from the
 * folder, a look-up or the writer is rethrown as a FileError. Its number follows the failing
 * phase, and reason() words the system error number it keeps. TextFileWriter gathers lines, each
 * ending in CR LF, in a buffer. It hands the buffer to the writer whenever it reaches the block
 * size, and at commit it writes the rest and puts the file in place.
 */
#include "host/files.hpp"

#include <cerrno>
#include <system_error>
#include <utility>

#include "core/messages.hpp"

namespace zel::wb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDeviceIoText = "Device I/O error";
constexpr const char* kFileAccessText = "Path/File access error";
constexpr std::string_view kLineEnd = "\r\n";
// The lines are handed to the system in blocks of about this size.
constexpr size_t kBlockSize = 64 * 1024;

// Runs one call of the writer, its failure told as the file statements' error.
template <class Call>
decltype(auto) told(Call call) {
    // Only fileio::Failure is converted here; any other exception passes through unchanged.
    try {
        return call();
    } catch (const fileio::Failure& failure) {
        throw FileError(failure);
    }
}

}  // namespace

// The message follows the number: 57 gets the device text, and any other number gets the access
// text.
FileError::FileError(int32_t number, int osError)
    : core::RuntimeError(number, number == kErrDeviceIo ? kDeviceIoText : kFileAccessText), osError_(osError) {}

// Only a failure in the Store phase counts as a device error (57); every other phase maps to 75.
FileError::FileError(const fileio::Failure& failure)
    : FileError(failure.phase() == fileio::Phase::Store ? kErrDeviceIo : kErrFileAccess, failure.osError()) {}

std::string FileError::reason() const {
    // Maps the kept errno to a Japanese sentence. A number without a case of its own falls to the
    // system's generic message, followed by the number itself.
    switch (osError_) {
        case ENOENT: return "ファイルまたはフォルダが見つかりません。";
        case EACCES: return "アクセスが拒否されました。";
        case EPERM: return "この操作は許可されていません。";
        case ENOSPC: return "ディスクの空き容量が足りません。";
        case EDQUOT: return "ディスクの使用量が割り当ての上限を超えました。";
        case EROFS: return "読み取り専用のファイルシステムには書き込めません。";
        case EIO: return "入出力エラーが発生しました。";
        case ENOTDIR: return "フォルダではありません。";
        case EISDIR: return "その名前はフォルダです。";
        case ELOOP: return "リンクの段数が多すぎるか、リンクを置けない所にリンクがあります。";
        case ENAMETOOLONG: return "ファイル名またはパスが長すぎます。";
        case EEXIST: return "同じ名前のものが既にあります。";
        case EMFILE:
        case ENFILE: return "開いているファイルが多すぎます。";
        case EFBIG: return "ファイルが大きすぎます。";
        case EBUSY:
        case ETXTBSY: return "ファイルまたはフォルダが使用中です。";
        case ENOMEM: return core::kOutOfMemory;
        case ESTALE: return "ネットワーク上のファイルまたはフォルダが無効になりました。";
        case EINTR: return "処理が中断されました。";
        case EAGAIN: return "ファイルが一時的に使えません。";
        case EBADF: return "ファイルが開かれていません。";
        case ENXIO:
        case ENODEV: return "デバイスがありません。";
        default:
            return "システムのエラーです（" + std::generic_category().message(osError_) + "、errno " +
                   std::to_string(osError_) + "）。";
    }
}

// A function-try-block, so a failure while opening folder_ itself also surfaces as a FileError.
OpenFolder::OpenFolder(const fs::path& folder) try : folder_(folder, fileio::FolderName::NotALink) {
} catch (const fileio::Failure& failure) {
    throw FileError(failure);
}

EntryKind OpenFolder::entryKind(const std::string& name) const { return entry(name).kind; }

FolderEntry OpenFolder::entry(const std::string& name) const {
    return told([&] { return folder_.entry(name); });
}

TextFileWriter::TextFileWriter(const OpenFolder& folder, std::string name) try
    : file_(folder.folder(), std::move(name), kTemporaryPrefix) {
} catch (const fileio::Failure& failure) {
    throw FileError(failure);
}

void TextFileWriter::printLine(std::string_view line) {
    // A writer that is no longer open, for example after commit, refuses further lines as error 57
    // with EBADF before anything is buffered.
    if (!file_.isOpen()) throw FileError(kErrDeviceIo, EBADF);
    buffer_.append(line);
    buffer_.append(kLineEnd);
    // The check comes after the append, so a block can exceed kBlockSize by up to one line.
    if (buffer_.size() >= kBlockSize) flushBuffer();
}

// The buffer is cleared only after a successful write, so a failed write keeps the pending lines.
void TextFileWriter::flushBuffer() {
    told([&] { file_.write(buffer_); });
    buffer_.clear();
}

void TextFileWriter::commit() {
    told([&] {
        // Writes whatever is still buffered, even nothing, and then commits. The whole sequence
        // runs inside told, so a failure at any step becomes a FileError.
        if (file_.isOpen()) file_.write(buffer_);
        buffer_.clear();
        file_.commit();
    });
}

}  // namespace zel::wb
