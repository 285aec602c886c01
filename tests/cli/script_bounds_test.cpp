// What `zelwork run` reads as scripts stays within its bounds: a stream without end (/dev/zero as
// the script, its standard input or an included script) stops at the bound of a line with an
// error that names the file, in little memory and time; the scripts of a run together stop at the
// bound of their bytes; `modal` blocks stop at the bound of their nesting; a named pipe is still
// read as a stream.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/build_kind.hpp"
#include "support/zelwork.hpp"

namespace zel::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLineTooLong = "the line is too long: a line may hold at most 1048576 bytes";
constexpr const char* kScriptTooLong =
    "the script is too long: the run's scripts (this one and those it includes) may hold at most 8388608 bytes";

// The run held to a time and to a memory far below what an unbounded read would take: natively
// by its address space; under AddressSanitizer, which reserves terabytes of address space for its
// shadow, by its resident memory; under the emulator of the other build (which needs more address
// space than that for itself) by the time alone.
std::string bounded() {
    if (kAddressSanitizer) return "ASAN_OPTIONS=\"$ASAN_OPTIONS:hard_rss_limit_mb=1500\" timeout 60 ";
    return kEmulated ? "timeout 60 " : "ulimit -v 400000; timeout 60 ";
}

// A comment line of `bytes` bytes, its line feed not counted.
std::string commentLine(size_t bytes) { return "#" + std::string(bytes - 1, 'x') + "\n"; }

TEST(ZelworkScriptBounds, AStreamWithoutEndStopsAtTheBoundOfALine) {
    TempFolder dir("bounds");
    ASSERT_FALSE(dir.path.empty());
    std::ofstream(dir.path / "inc.zel") << "put wsMenu ZZ1000 before\ninclude /dev/zero\nprint wsMenu ZZ1000\n";
    const struct {
        const char* what;
        std::string args;
        std::string message;
    } cases[] = {
        {"the script", "run /dev/zero", std::string("/dev/zero:1: ") + kLineTooLong},
        {"the standard input", "run - < /dev/zero", std::string("stdin:1: ") + kLineTooLong},
        {"an included script", "run inc.zel", std::string("inc.zel:2: /dev/zero:1: ") + kLineTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = zelworkIn(dir.path, c.args, "2>&1", bounded());
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_EQ(r.out, c.message + "\n");
    }
}

// A line of the bound's length is read; one byte more is refused. The scripts of a run count
// together: a script included twice counts twice.
TEST(ZelworkScriptBounds, TheBoundsOfALineAndOfTheRunsScripts) {
    TempFolder dir("bounds");
    ASSERT_FALSE(dir.path.empty());
    std::ofstream(dir.path / "longest.zel") << commentLine(1048576) << markerLines("read");
    Outcome r = zelworkIn(dir.path, "run longest.zel", "2>&1", bounded());
    EXPECT_EQ(r.status, 0) << r.out.substr(0, 500);
    EXPECT_EQ(r.out, "read\n");
    std::ofstream(dir.path / "longer.zel") << commentLine(1048577) << markerLines("read");
    r = zelworkIn(dir.path, "run longer.zel", "2>&1", bounded());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, std::string("longer.zel:1: ") + kLineTooLong + "\n");
    // a carriage return that ends a line (before its line feed, or the script's last line) is no
    // part of it; one inside a line is
    const std::string longest = commentLine(1048576);
    const std::string longestText = longest.substr(0, longest.size() - 1);
    const struct {
        const char* what;
        std::string script;
        int status;
        std::string out;
    } endings[] = {
        {"CR LF", longestText + "\r\n" + markerLines("read"), 0, "read\n"},
        {"CR at the end", markerLines("read") + longestText + "\r", 0, "read\n"},
        {"CR inside", longestText + "\rx\n" + markerLines("read"), 1,
         std::string("ending.zel:1: ") + kLineTooLong + "\n"},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.what);
        std::ofstream(dir.path / "ending.zel", std::ios::binary | std::ios::trunc) << e.script;
        r = zelworkIn(dir.path, "run ending.zel", "2>&1", bounded());
        EXPECT_EQ(r.status, e.status) << r.out.substr(0, 500);
        EXPECT_EQ(r.out, e.out);
    }

    // 5 MiB of comments: read once, then once more beyond the run's 8 MiB
    {
        std::ofstream big(dir.path / "big.zel");
        for (int i = 0; i < 5 * 1024; ++i) big << commentLine(1023);
    }
    std::ofstream(dir.path / "once.zel") << "include big.zel\n" << markerLines("once");
    r = zelworkIn(dir.path, "run once.zel", "2>&1", bounded());
    EXPECT_EQ(r.status, 0) << r.out.substr(0, 500);
    EXPECT_EQ(r.out, "once\n");
    std::ofstream(dir.path / "twice.zel") << "include big.zel\ninclude big.zel\n" << markerLines("twice");
    r = zelworkIn(dir.path, "run twice.zel", "2>&1", bounded());
    EXPECT_EQ(r.status, 1);
    // the second include stops in its 3072nd line: with the including script's own bytes, 5120 and
    // 3072 lines of 1024 bytes pass 8 MiB
    EXPECT_EQ(r.out, std::string("twice.zel:2: big.zel:3072: ") + kScriptTooLong + "\n");
}

// `modal` blocks nest at most 100 deep: the 101st is refused by its line before anything runs,
// however many follow (400,000 nested lines of 3.2 MB, inside the bounds of a run's scripts, end
// in that error, quickly and in little memory); 100 are read (the run then fails only because
// the form is never shown modal).
TEST(ZelworkScriptBounds, ModalBlocksNestAtMostAHundredDeep) {
    TempFolder dir("bounds");
    ASSERT_FALSE(dir.path.empty());
    const auto nested = [](size_t levels, const std::string& form, bool closed) {
        std::string script = markerLines("before");
        for (size_t i = 0; i < levels; ++i) script += "modal " + form + "\n";
        for (size_t i = 0; closed && i < levels; ++i) script += "end\n";
        return script;
    };
    const std::string tooDeep = "`modal` blocks nest too deep: at most 100 may nest one inside another\n";
    const struct {
        std::string script;
        std::string out;
    } cases[] = {
        {nested(400'000, "f", false), "deep.zel:103: " + tooDeep},
        {nested(101, "CalendarForm", true), "deep.zel:103: " + tooDeep},
        {nested(100, "CalendarForm", true), "before\ndeep.zel:3: the form 'CalendarForm' was never shown modal\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.size());
        std::ofstream(dir.path / "deep.zel", std::ios::trunc) << c.script;
        const Outcome r = zelworkIn(dir.path, "run deep.zel", "2>&1", bounded());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, c.out);
    }
}

// Another program feeds zelwork through a named pipe, as the script and as an included one.
TEST(ZelworkScriptBounds, ANamedPipeIsStillReadAsAStream) {
    TempFolder dir("bounds");
    ASSERT_FALSE(dir.path.empty());
    ASSERT_EQ(mkfifo((dir.path / "fed.zel").c_str(), 0600), 0);
    // the feeding program waits for zelwork to open the pipe; it gives up after a while
    const std::string feed =
        "(timeout 60 sh -c 'printf \"put wsMenu ZZ1000 fed\\nprint wsMenu ZZ1000\\n\" > fed.zel' >/dev/null 2>&1 &); "
        "timeout 60 ";
    Outcome r = zelworkIn(dir.path, "run fed.zel", "2>&1", feed);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "fed\n");
    std::ofstream(dir.path / "main.zel") << "include fed.zel\n" << markerLines("after");
    r = zelworkIn(dir.path, "run main.zel", "2>&1", feed);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "fed\nafter\n");
}

}  // namespace
}  // namespace zel::test
