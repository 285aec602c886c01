// zelwork reaching the library's host layer instead of the writer of whole files: refused.
#include "fileio/whole_file.hpp"
#include "host/files.hpp"
