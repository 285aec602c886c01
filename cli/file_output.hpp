// Files that zelwork writes for the user (pictures, saved workbooks): put in place whole or not
// at all by the one writer of whole files that the library's NC file output uses as well
// (fileio::WholeFileWriter): the name keeps what it held until the finished file is renamed over it
// and after any failure, a link standing at the name is replaced, never written through, and
// nothing but a regular file or a link is replaced (a folder, a named pipe or a device at the name
// is refused without being opened, so a pipe never holds zelwork up). A regular file that may not
// be written is not replaced; a replaced file keeps its permissions. zelwork's temporary files are
// hidden (".zelwork-", twelve hexadecimal digits, ".tmp"); those that a killed zelwork left in the
// folder go at the next write there, never the live file of another write.
#pragma once

#include <string>
#include <string_view>

namespace zel::cli {

// Writes `contents` as the file `path`; throws std::runtime_error("cannot write PATH: reason").
void writeFileWhole(const std::string& path, std::string_view contents);

}  // namespace zel::cli
