// What the parts of the library's host layer share: the registered host objects and the check
// that turns a host call's status into a RuntimeError.
#pragma once

#include <array>
#include <cstdint>

#include "zelcore/host.hpp"
#include "zelcore/zelcore.h"

namespace zel::wb::detail {

struct Registry {
    host::IWorkbook* workbook = nullptr;
    host::IWorkbook* documentWorkbook = nullptr;
    std::array<host::ISheet*, ZEL_DOC_COUNT + 1> sheets{};
    host::IFormFactory* forms = nullptr;
    host::IDebugOutput* debug = nullptr;
    host::IDialogs* dialogs = nullptr;
    host::IFolderChoice* folders = nullptr;
};
extern Registry reg;

// Every host call goes through here: an error number becomes a RuntimeError, and a stop left by
// a nested entry is raised again.
void check(int32_t status);
host::IApplication& app();
host::ISheet* need(host::ISheet* s);

}  // namespace zel::wb::detail
