// Files that zelwork writes for the user (pictures, saved workbooks): put in place whole or not
// at all, as the library puts the NC file in place. The contents go to a new temporary file of
// the same folder, which is flushed to disk and renamed over the name in one step: the name keeps
// what it held until then and after any failure (the temporary file is removed), a link standing
// at the name is replaced, never written through, and nothing but a regular file or a link is
// replaced (a folder, a named pipe or a device at the name is refused without being opened, so a
// pipe never holds zelwork up). A regular file that may not be written is not replaced; a
// replaced file keeps its permissions. The temporary file is hidden (".zelwork-", twelve
// hexadecimal digits, ".tmp") and locked while it is written; such files of the folder that no
// writer holds (zelwork killed while writing leaves one) are removed by the next write there:
// regular files only, in that folder only. A write counts its temporary file as its own only once
// it holds the lock and the name still leads to it, so writes in one folder never break each other.
#pragma once

#include <string>
#include <string_view>

namespace zel::cli {

// Writes `contents` as the file `path`; throws std::runtime_error("cannot write PATH: reason").
void writeFileWhole(const std::string& path, std::string_view contents);

}  // namespace zel::cli
