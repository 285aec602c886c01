// Message boxes and debug output.
#include "host/workbook.hpp"

#include "core/runtime.hpp"
#include "host/detail.hpp"

namespace zel::wb {

using core::raise;
using detail::check;
using detail::reg;

// ---- dialogs and output --------------------------------------------------------------------

int32_t msgBox(std::string_view prompt, int32_t buttons, std::string_view title) {
    if (!reg.dialogs) raise(core::kErrObjectRequired);
    int32_t answer = host::kAnswerOk;
    check(reg.dialogs->msgBox(prompt, buttons, title, answer));
    return answer;
}

void debugPrint(std::string_view line) {
    if (reg.debug) reg.debug->print(line);
}

}  // namespace zel::wb
