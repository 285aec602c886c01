// The causes of file failures as the messages tell them. The writer under several writers at once
// is tested with zelwork's in tests/fileio.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "host/files.hpp"

namespace zel::test {
namespace {

// The cause of a failure is told in Japanese, as the rest of the message; an error without a text
// of its own gives the system's text with its number.
TEST(FileError, TheCauseIsToldInJapanese) {
    // clang-format off
    const struct { int error; const char* cause; } cases[] = {
        {ENOENT, "ファイルまたはフォルダが見つかりません。"},
        {EACCES, "アクセスが拒否されました。"},
        {ENOSPC, "ディスクの空き容量が足りません。"},
        {EROFS, "読み取り専用のファイルシステムには書き込めません。"},
        {ELOOP, "リンクの段数が多すぎるか、リンクを置けない所にリンクがあります。"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(wb::FileError(wb::kErrDeviceIo, c.error).reason(), c.cause) << c.error;
    EXPECT_EQ(wb::FileError(wb::kErrFileAccess, EDOM).reason(),
              std::string("システムのエラーです（") + std::strerror(EDOM) + "、errno " + std::to_string(EDOM) + "）。");
}

}  // namespace
}  // namespace zel::test
