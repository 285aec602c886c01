// How the process table of wsMakeProgram is painted, read back as text: each cell of a row from
// C to P as two letters, interior and font — g green, b blue, r red, y grey, k black,
// l light grey, - never painted — separated by spaces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sheets/make_program_sheet.hpp"
#include "standin/standin.hpp"

namespace zel::test {

inline const std::string kUnpaintedRow = "-- -- -- -- -- -- -- -- -- -- -- -- -- --";

inline char paintLetter(std::optional<int32_t> colour) {
    namespace mps = sheets::wsMakeProgram;
    if (!colour) return '-';
    switch (*colour) {
        case mps::kGreen: return 'g';
        case mps::kBlue: return 'b';
        case mps::kRed: return 'r';
        case mps::kGrey: return 'y';
        case mps::kBlack: return 'k';
        case mps::kLightGrey: return 'l';
        default: return '?';
    }
}

// Row `r` of the table (columns C to P) of `program`.
inline std::string paintedRow(standin::Sheet& program, int64_t r) {
    std::string out;
    for (int64_t c = 3; c <= 16; ++c) {
        if (c > 3) out += ' ';
        out += paintLetter(program.interiorColor(r, c));
        out += paintLetter(program.fontColor(r, c));
    }
    return out;
}

}  // namespace zel::test
