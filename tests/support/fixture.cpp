#include "support/fixture.hpp"

#include "zelcore/zelcore.h"

namespace zel::test {

void WorkbookTest::SetUp() {
    host = standin::makeDefaultHost();
    host->dialogs.onUnscripted = [](const standin::MessageBox& box) {
        ADD_FAILURE() << "unscripted question: " << box.prompt;
    };
    standin::connect(*host, standin::LibraryEntries{zel_RegisterDocument, zel_RegisterService, SetThisWorkbook,
                                                    ::TearDown});
}

void WorkbookTest::TearDown() {
    ::TearDown();
    for (int32_t n = 1; n <= ZEL_DOC_COUNT; ++n) zel_RegisterDocument(n, nullptr);
    for (int32_t k = 1; k <= 4; ++k) zel_RegisterService(k, nullptr);
    host.reset();
}

}  // namespace zel::test
