/*
 * Turns the end-face cell text into an EndFace value and gives the process list 1-based row access
 * and a conversion to an eight-column variant table.
 */
#include "nc/process_list.hpp"

#include "core/errors.hpp"
#include "layout/make_program.hpp"

namespace zel::nc {

namespace mp = layout::make_program;

EndFace parseEndFace(std::string_view text) {
    if (text == mp::kFrontEndFace) return EndFace::Front;
    if (text == mp::kBackEndFace) return EndFace::Back;
    if (text == mp::kBothEndFaces) return EndFace::Both;
    // Any other text, including an empty cell, gives Other.
    return EndFace::Other;
}

const ProcessStep& ProcessList::row(int32_t r) const {
    // With three rows, row(0) and row(4) raise the subscript error.
    if (r < 1 || r > count()) core::raise(core::kErrSubscript);
    return rows_[static_cast<size_t>(r - 1)];
}

core::VariantArray ProcessList::toTable() const {
    core::VariantArray t;
    // No redim is done here, so an empty list stays an unallocated table.
    if (rows_.empty()) return t;
    t.redim(1, count(), 1, 8);
    for (int32_t r = 1; r <= count(); ++r) {
        const ProcessStep& s = row(r);
        t(r, 1) = core::Variant::integer(static_cast<int16_t>(s.kind));
        t(r, 2) = core::Variant::integer(s.code);
        t(r, 3) = core::Variant(s.label);
        t(r, 4) = s.tool;
        t(r, 5) = s.offset;
        t(r, 6) = s.speed;
        t(r, 7) = s.feed;
        t(r, 8) = s.approach;
    }
    return t;
}

}  // namespace zel::nc
