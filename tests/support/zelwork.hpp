// Runs the built zelwork (under the test emulator where the suites need one) with the library of
// this build, and collects its exit status and output; writes the scripts that `zelwork run` plays.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zel::test {

struct Outcome {
    int status = -1;
    std::string out;
};

// `redirect` is appended to the command line ("2>&1" by default: both streams); `folder`, where
// given, is the current directory of the run (the workbook's folder); `prefix`, shell text put
// before zelwork, holds the run to a limit ("timeout 120 ", "ulimit -f 2; ").
inline Outcome zelworkIn(const std::filesystem::path& folder, const std::string& args,
                         const std::string& redirect = "2>&1", const std::string& prefix = "") {
    const std::string cd = folder.empty() ? std::string() : "cd '" + folder.string() + "' && ";
    const std::string cmd = cd + prefix + std::string(ZEL_TEST_EMULATOR) + " '" + ZEL_ZELWORK_PATH + "' --lib '" +
                            ZEL_LIBRARY_PATH + "' " + args + " " + redirect;
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}
inline Outcome zelwork(const std::string& args, const std::string& redirect = "2>&1") {
    return zelworkIn({}, args, redirect);
}

// The lines of a text.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The demo's job as a script (`zelwork demo --script`), up to the line that starts with `cut`
// (the whole script for "").
inline std::string demoScript(const std::string& cut = "") {
    const Outcome script = zelwork("demo --script", "2>/dev/null");
    EXPECT_EQ(script.status, 0);
    if (cut.empty()) return script.out;
    const size_t at = script.out.find("\n" + cut);
    EXPECT_NE(at, std::string::npos) << cut;
    return script.out.substr(0, at + 1);
}

// A fresh folder of its own under the system's temporary folder ("zelwork-<what>-XXXXXX"),
// removed with everything in it at the end.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& what) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("zelwork-" + what + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// This process's own temporary folder, with a trailing '/': the scripts and files the suites write
// by a fixed name go here, so that suites run side by side (two builds, two checkouts) never
// overwrite each other's. Removed when the process ends.
inline std::string processTempDir() {
    static const TempFolder folder("tests");
    return folder.path.string() + "/";
}

// Writes `text` as the script `name` in this process's temporary folder; its path.
inline std::string scriptFile(const std::string& name, const std::string& text) {
    const std::string path = processTempDir() + name;
    FILE* f = std::fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr) << path;
    if (!f) return path;
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

// Plays `text` as the script `name` with `zelwork run`; both streams.
inline Outcome runScript(const std::string& name, const std::string& text) {
    return zelwork("run " + scriptFile(name, text));
}

// Script lines that print `marker` on an output line of its own, through a cell no step uses:
// the output after it belongs to the steps after it.
inline std::string markerLines(const std::string& marker) {
    return "put wsMenu ZZ1000 " + marker + "\nprint wsMenu ZZ1000\n";
}

// Plays `script` as job.txt in `folder`, which is the workbook's folder (where the demo's
// databases and NC file are made); both streams.
inline Outcome runInFolder(const std::filesystem::path& folder, const std::string& script) {
    std::ofstream(folder / "job.txt") << script;
    return zelworkIn(folder, "run job.txt");
}

// The lines of `text` after its first line that is `marker`; none when no line is.
inline std::optional<std::vector<std::string>> linesAfter(const std::string& text, const std::string& marker) {
    const std::vector<std::string> all = lines(text);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == marker)
            return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(i) + 1, all.end());
    return std::nullopt;
}

// Script lines with expect-refusal before their last line: the step that ends on a refusal, which
// the run then reports as expected and goes on after.
inline std::string expectingRefusal(const std::string& steps) {
    const size_t end = steps.ends_with('\n') ? steps.size() - 1 : steps.size();
    const size_t last = steps.rfind('\n', end == 0 ? 0 : end - 1);
    const size_t at = last == std::string::npos ? 0 : last + 1;
    return steps.substr(0, at) + "expect-refusal\n" + steps.substr(at);
}

// After `setup` (a whole calculated job), `step` (a changed cell and the button of a calculation)
// ends on a refusal, shows `box` alone and writes nothing: the done marks, the hob generation's results and the
// first rows of every coordinate table print the same before and after it, and events and screen
// updating are back on. Played in a temporary folder named after `what`.
inline void expectOneBoxAndNothingWritten(const std::string& what, const std::string& setup, const std::string& step,
                                          const std::string& box) {
    const std::string results =
        "print wsMakeProgram H6:H13\nprint wsHobGeneration S5:S11\n"
        "print wsChamferZCoordinates B8:E12\nprint wsChamferXCoordinates B8:E12\n"
        "print wsChamferBCoordinates B8:E12\nprint wsSemitopCoordinates B8:G8\n";
    const std::string before = "--before--", after = "--after--";
    TempFolder dir(what);
    ASSERT_FALSE(dir.path.empty());
    const Outcome run = runInFolder(dir.path, setup + markerLines(before) + results + expectingRefusal(step) +
                                                  markerLines(after) + results + "state app\n");
    EXPECT_EQ(run.status, 0) << run.out;
    const auto fromBefore = linesAfter(run.out, before);
    const auto fromAfter = linesAfter(run.out, after);
    ASSERT_TRUE(fromBefore && fromAfter) << run.out;
    ASSERT_GT(fromAfter->size(), 1u);
    const std::vector<std::string> printedAfter(fromAfter->begin(), fromAfter->end() - 1);
    // the results before the step, its one box, the same results after it
    std::vector<std::string> expected(fromBefore->begin(), fromBefore->begin() + printedAfter.size());
    expected.push_back(box);
    expected.push_back(after);
    expected.insert(expected.end(), printedAfter.begin(), printedAfter.end());
    EXPECT_EQ(std::vector<std::string>(fromBefore->begin(), fromBefore->end() - 1), expected);
    EXPECT_EQ(std::count(printedAfter.begin(), printedAfter.begin() + 8, "済"), 8);
    EXPECT_NE(fromAfter->back().find("\"screenUpdating\":true,\"enableEvents\":true"), std::string::npos)
        << fromAfter->back();
}

// Whether the output holds `text`.
inline bool has(const Outcome& r, const std::string& text) { return r.out.find(text) != std::string::npos; }

}  // namespace zel::test
