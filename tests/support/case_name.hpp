// Names for the cases of a parameterised suite: one readable name per case, made of the words of
// the case's description ("left machined" → LeftMachined), as the test runner lists and filters
// them.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <tuple>

namespace zel::test {

// The words of `text` capitalised and joined; characters a test name cannot hold (blanks,
// punctuation, anything beyond ASCII) only separate words.
inline std::string caseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80 && std::isalnum(c)) {
            name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "Unnamed" : name;
}

// The name generator of a suite whose cases carry a `name`.
struct ByCaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.name);
    }
};

// The name generator of a suite over sheet rows: Row29.
struct ByRow {
    std::string operator()(const ::testing::TestParamInfo<int>& info) const {
        return "Row" + std::to_string(info.param);
    }
};

// The name generator of a suite over named cases and sheet rows: LeftRow29.
struct ByCaseNameAndRow {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<std::tuple<Case, int>>& info) const {
        return caseName(std::get<0>(info.param).name) + "Row" + std::to_string(std::get<1>(info.param));
    }
};

}  // namespace zel::test
