// Files that zelwork writes for the user (pictures, saved workbooks): put in place whole or not
// at all, as the library puts the NC file in place. The contents go to a new temporary file of
// the same folder, which is flushed to disk and renamed over the name in one step: the name keeps
// what it held until then and after any failure (the temporary file is removed), a link standing
// at the name is replaced, never written through, and nothing but a regular file or a link is
// replaced (a folder, a named pipe or a device at the name is refused without being opened, so a
// pipe never holds zelwork up). A regular file that may not be written is not replaced; a
// replaced file keeps its permissions.
#pragma once

#include <string>
#include <string_view>

namespace zel::cli {

// Writes `contents` as the file `path`; throws std::runtime_error("cannot write PATH: reason").
void writeFileWhole(const std::string& path, std::string_view contents);

}  // namespace zel::cli
