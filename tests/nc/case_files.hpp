// The files of a case folder under tests/nc/cases/ (and tests/nc/writer_cases/): their lines,
// the words of an input line and the cell values they stand for.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "zelcore/host.hpp"

namespace zel::test::cases {

namespace fs = std::filesystem;

inline fs::path casesFolder() { return fs::path(ZEL_TEST_SOURCE_DIR) / "nc" / "cases"; }
// The cases that hand the writer a process list directly, which no user's step does.
inline fs::path writerCasesFolder() { return fs::path(ZEL_TEST_SOURCE_DIR) / "nc" / "writer_cases"; }

inline std::vector<std::string> fileLines(const fs::path& p) {
    std::vector<std::string> out;
    std::ifstream f(p, std::ios::binary);
    for (std::string line; std::getline(f, line);) out.push_back(line);
    return out;
}

inline std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) w += line[i];
            ++i;
        } else {
            for (; i < line.size() && line[i] != ' '; ++i) w += line[i];
        }
        out.push_back(w);
    }
    return out;
}

inline zel::host::CellValue cellValue(const std::string& w) {
    if (w.empty()) return {};
    if (w == "=TRUE" || w == "=FALSE") return zel::host::CellValue::ofBoolean(w == "=TRUE");
    if (w[0] == '\'') return zel::host::CellValue::ofText(w.substr(1));
    if (auto n = zel::core::parseNumber(w)) return zel::host::CellValue::ofNumber(*n);
    return zel::host::CellValue::ofText(w);
}

// The lines that make a case's input.txt a script that zelwork replays (`zelwork run
// tests/nc/cases/X/input.txt`, a ctest test per case): the include of the start workbook
// (cases/start.txt), the creation button's entry (after expect-refusal where the case refuses) and
// the print of the program. A test binary sets the same workbook up through its fixture and
// presses the button itself.
inline bool isReplayLine(const std::vector<std::string>& w) {
    return !w.empty() && (w[0] == "include" || w[0] == "call" || w[0] == "print" || w[0] == "expect-refusal");
}

inline std::string oneLine(std::string prompt) {
    for (size_t k; (k = prompt.find("\r\n")) != std::string::npos;) prompt.replace(k, 2, " / ");
    return prompt;
}

}  // namespace zel::test::cases
