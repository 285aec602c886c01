// The in-memory workbook the fuzz targets run the entries against: started once, never torn
// down (entries do nothing before SetThisWorkbook). Questions are answered without a script and
// message boxes are forgotten after each input.
#pragma once

#include <cstdlib>
#include <memory>

#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

namespace zel::fuzz {

inline standin::Host& host() {
    static standin::Host* h = [] {
        auto made = standin::makeDefaultHost();
        made->dialogs.onUnscripted = [](const standin::MessageBox&) {};
        made->folders.onUnscripted = [](std::string_view) {};
        standin::connect(*made, standin::LibraryEntries{zel_RegisterDocument, zel_RegisterService, SetThisWorkbook,
                                                        ::TearDown, zel_EventCatalog, zel_ReleaseValue});
        return made.release();
    }();
    return *h;
}

// A broken invariant: stop here, so that libFuzzer keeps the input.
[[noreturn]] inline void broken() { std::abort(); }

}  // namespace zel::fuzz
