// The list objects (tables) of the in-memory host's sheets: the data body, resizing and sorting.
// A resize outside the sheet or one that moves the header row, and a sort by a column outside
// the table or over locked cells of a protected sheet, answer 1004; a sort of more than
// kMaxCells rows answers 7.
#pragma once

#include <cstdint>
#include <string>

#include "zelcore/host.hpp"

namespace zel::standin {

class Sheet;

// A table of a sheet: its range holds the header row and the data body below it.
class ListObject : public host::IListObject {
public:
    ListObject(Sheet& sheet, std::string name, const host::CellRange& range);
    std::string name() const noexcept override { return name_; }
    int32_t dataBodyRange(host::CellRange& out, bool& hasBody) const noexcept override;
    // The new range (header row included) keeps the header row where it is.
    int32_t resize(const host::CellRange& range) noexcept override;
    // Sorts the data body's rows by one sheet column of the table (stable; blanks last).
    int32_t sort(int64_t column, bool ascending) noexcept override;

    const host::CellRange& range() const noexcept { return range_; }

private:
    Sheet& sheet_;
    std::string name_;
    host::CellRange range_;
};

}  // namespace zel::standin
