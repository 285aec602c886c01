// The in-memory workbook a benchmark runs on: the default workbook with the cells the benchmark
// puts, handed to the library by connect (other benchmarks may have connected their own).
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

namespace zel::bench {

struct BenchWorkbook {
    BenchWorkbook() : host(zel::standin::makeDefaultHost()) {}
    void connect() {
        zel::standin::connect(*host, {zel_RegisterDocument, zel_RegisterService, SetThisWorkbook, TearDown});
    }
    // Numbers into cells of one sheet, by address.
    void putNumbers(const char* sheet, std::initializer_list<std::pair<const char*, double>> cells) {
        auto& s = host->workbook->sheet(sheet);
        for (const auto& [a1, v] : cells) s.put(a1, host::CellValue::ofNumber(v));
    }
    // A gear of the given teeth and tip diameter, module 2, 20°, spur, no profile shift, cut by the
    // standard rack of module 2 (the fixture gear of the tests has 20 teeth and a tip of 44).
    void putSpurGear(double teeth, double tipDiameter) {
        putNumbers("wsHobGeneration", {{"C5", teeth},
                                       {"C6", 2},
                                       {"C7", 20},
                                       {"C8", 0},
                                       {"C10", 0},
                                       {"C12", 0},
                                       {"C13", tipDiameter},
                                       {"C19", 2.5},
                                       {"C20", 3.14159265358979}});
        host->workbook->sheet("wsHobGeneration").put("C9", host::CellValue::ofText("歯直転位係数"));
    }
    std::unique_ptr<zel::standin::Host> host;
};

}  // namespace zel::bench
