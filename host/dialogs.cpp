// Message boxes, the file and folder choices, and debug output.
#include "host/workbook.hpp"

#include "core/runtime.hpp"
#include "host/detail.hpp"

namespace zel::wb {

using core::raise;
using detail::check;
using detail::reg;

// ---- dialogs and output --------------------------------------------------------------------

int32_t msgBox(std::string_view prompt, int32_t buttons, std::string_view title) {
    // Without registered dialogs, the call raises object-required instead of showing anything.
    if (!reg.dialogs) raise(core::kErrObjectRequired);
    int32_t answer = host::kAnswerOk;
    // answer starts as OK and is returned as the host leaves it; check raises on any error status
    // first.
    check(reg.dialogs->msgBox(prompt, buttons, title, answer));
    return answer;
}

std::optional<std::string> chooseFile(std::string_view title, std::string_view startFolder, std::string_view filter) {
    if (!reg.dialogs) raise(core::kErrObjectRequired);
    std::string path;
    bool chosen = false;
    check(reg.dialogs->chooseFile(title, startFolder, filter, path, chosen));
    // A cancelled choice gives nullopt, which is distinct from a chosen empty path.
    if (!chosen) return std::nullopt;
    return path;
}

std::optional<std::string> chooseFolder(std::string_view title, std::string_view startFolder) {
    // Folder choice uses its own registered object, so it can be missing while file choice works.
    if (!reg.folders) raise(core::kErrObjectRequired);
    std::string folder;
    bool chosen = false;
    check(reg.folders->chooseFolder(title, startFolder, folder, chosen));
    if (!chosen) return std::nullopt;
    return folder;
}

void debugPrint(std::string_view line) {
    // With no debug output registered, lines are dropped silently instead of raising.
    if (reg.debug) reg.debug->print(line);
}

}  // namespace zel::wb
