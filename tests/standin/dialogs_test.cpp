// The stand-in's dialogs (recorded, answered from a script, loud when unscripted), debug output
// and the connection of a host to a library.
#include <gtest/gtest.h>

#include <vector>

#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

namespace zel::standin {
namespace {

// OK-only boxes answer kAnswerOk without using the script. Questions take the scripted answers
// first in, first out. With nothing scripted, the answer is kAnswerCancel and onUnscripted
// receives the box. Every box, answered or not, is appended to shown.
TEST(Dialogs, RecordEveryBoxAndAnswerQuestionsFromTheScript) {
    Dialogs d;
    std::vector<std::string> unscripted;
    d.onUnscripted = [&](const MessageBox& box) { unscripted.push_back(box.prompt); };
    int32_t answer = 0;

    ASSERT_EQ(d.msgBox("計算を中止します。", host::kOkOnly, "", answer), 0);
    EXPECT_EQ(answer, host::kAnswerOk);
    // Buttons and icon are added into one value. An icon alone does not turn the box into a
    // question.
    ASSERT_EQ(d.msgBox("注意", host::kOkOnly + host::kExclamation, "確認", answer), 0);  // icon only: still OK
    EXPECT_EQ(answer, host::kAnswerOk);

    d.scriptAnswer(host::kAnswerYes);
    d.scriptAnswer(host::kAnswerNo);
    EXPECT_EQ(d.pendingAnswers(), 2u);
    ASSERT_EQ(d.msgBox("保存しますか？", host::kYesNo + host::kQuestion, "確認", answer), 0);
    EXPECT_EQ(answer, host::kAnswerYes);
    ASSERT_EQ(d.msgBox("続けますか？", host::kYesNoCancel, "", answer), 0);
    EXPECT_EQ(answer, host::kAnswerNo);
    EXPECT_TRUE(unscripted.empty());

    ASSERT_EQ(d.msgBox("もう一度？", host::kYesNo, "", answer), 0);  // nothing scripted
    EXPECT_EQ(answer, host::kAnswerCancel);
    EXPECT_EQ(unscripted, (std::vector<std::string>{"もう一度？"}));

    // Five entries: the two OK boxes, the two scripted questions and the unscripted one, each with
    // its buttons, title, prompt and answer.
    ASSERT_EQ(d.shown.size(), 5u);
    EXPECT_EQ(d.shown[1].buttons, host::kOkOnly + host::kExclamation);
    EXPECT_EQ(d.shown[1].title, "確認");
    EXPECT_EQ(d.shown[2].prompt, "保存しますか？");
    EXPECT_EQ(d.shown[2].buttons, host::kYesNo + host::kQuestion);
    EXPECT_EQ(d.shown[2].answer, host::kAnswerYes);
    EXPECT_EQ(d.shown[4].answer, host::kAnswerCancel);
}

// A scripted nullopt is a cancel: chosen is false and onUnscripted is not called. The third call
// finds the queue empty, so it is also unchosen but counts as unscripted. fileTitles records all
// three calls, and file choices never reach shown.
TEST(Dialogs, FileAndFolderChoicesComeFromTheScript) {
    Dialogs d;
    int unscripted = 0;
    d.onUnscripted = [&](const MessageBox&) { ++unscripted; };
    d.scriptFile(std::string("/data/settings.db"));
    d.scriptFile(std::nullopt);
    std::string path;
    bool chosen = false;
    ASSERT_EQ(d.chooseFile("DB選択", "/data", "*.db", path, chosen), 0);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(path, "/data/settings.db");
    ASSERT_EQ(d.chooseFile("DB選択", "/data", "*.db", path, chosen), 0);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(d.pendingFiles(), 0u);
    EXPECT_EQ(unscripted, 0);
    ASSERT_EQ(d.chooseFile("DB選択", "/data", "*.db", path, chosen), 0);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(unscripted, 1);
    EXPECT_EQ(d.fileTitles.size(), 3u);
    EXPECT_TRUE(d.shown.empty());

    // FolderChoice keeps its own script, hook and records, apart from Dialogs. titles and roots
    // grow on every call.
    FolderChoice f;
    std::vector<std::string> unscriptedFolders;
    f.onUnscripted = [&](std::string_view title) { unscriptedFolders.emplace_back(title); };
    f.scriptFolder(std::string("/work/out"));
    std::string folder;
    ASSERT_EQ(f.chooseFolder("出力先", "/work", folder, chosen), 0);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(folder, "/work/out");
    ASSERT_EQ(f.chooseFolder("出力先2", "/work", folder, chosen), 0);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(unscriptedFolders, (std::vector<std::string>{"出力先2"}));
    EXPECT_EQ(f.titles, (std::vector<std::string>{"出力先", "出力先2"}));
    EXPECT_EQ(f.roots, (std::vector<std::string>{"/work", "/work"}));
}

// The dialog shows the root folder and the folders below it only: a scripted folder anywhere else
// is refused and the choice answers as cancelled.
TEST(FolderChoice, RefusesAFolderOutsideItsRoot) {
    // Worked cases: a trailing slash is dropped, and ".." is resolved before the check, so
    // /zelroot/a/../b becomes /zelroot/b while /zelroot/../out leaves the root. /zelrootshop fails
    // because a shared text prefix is not a parent folder.
    struct Case {
        const char* folder;
        bool inside;
        const char* chosenAs;
    };
    const Case cases[] = {
        {"/zelroot", true, "/zelroot"},
        {"/zelroot/", true, "/zelroot"},
        {"/zelroot/a/b", true, "/zelroot/a/b"},
        {"/zelroot/a/../b", true, "/zelroot/b"},
        {"/out", false, ""},
        {"/zelrootshop", false, ""},
        {"/zelroot/../out", false, ""},
        {"/", false, ""},
        {"zelroot", false, ""},  // relative to the current directory, which is not below /zelroot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        FolderChoice f;
        std::vector<std::string> refused;
        // The hook receives the scripted folder and the root exactly as given, trailing slash
        // included.
        f.onRefused = [&](std::string_view folder, std::string_view root) {
            refused.push_back(std::string(folder) + " | " + std::string(root));
        };
        f.scriptFolder(std::string(c.folder));
        // Both outputs start with values a refusal must overwrite, to "" and false.
        std::string folder = "x";
        bool chosen = true;
        ASSERT_EQ(f.chooseFolder("出力先", "/zelroot/", folder, chosen), 0);
        EXPECT_EQ(chosen, c.inside);
        EXPECT_EQ(folder, c.chosenAs);
        EXPECT_EQ(refused, c.inside ? std::vector<std::string>{}
                                    : std::vector<std::string>{std::string(c.folder) + " | /zelroot/"});
    }
    // an empty root (the desktop of the shell) allows every folder
    EXPECT_TRUE(FolderChoice::isInside("/anything", ""));
}

// Without onRefused, the refusal ends the process with the scripted folder in its message.
TEST(DialogsDeathTest, AFolderOutsideTheRootWithoutAHookFailsLoudly) {
    FolderChoice f;
    f.scriptFolder(std::string("/elsewhere"));
    std::string folder;
    bool chosen = false;
    EXPECT_DEATH(f.chooseFolder("フォルダ", "/zelroot", folder, chosen), "/elsewhere");
}

// Without an onUnscripted hook, an unscripted question ends the process with its prompt in the
// message, and an unscripted folder choice ends it with its title.
TEST(DialogsDeathTest, AnUnscriptedQuestionWithoutAHookFailsLoudly) {
    Dialogs d;
    int32_t answer = 0;
    EXPECT_DEATH(d.msgBox("未設定の質問", host::kYesNo, "", answer), "未設定の質問");
    FolderChoice f;
    std::string folder;
    bool chosen = false;
    EXPECT_DEATH(f.chooseFolder("フォルダ", "", folder, chosen), "フォルダ");
}

TEST(DebugOutput, KeepsTheLines) {
    DebugOutput out;
    out.print("SELECT * FROM ALL_DATA_ZEL ;");
    out.print("");
    // Lines are kept in order, and an empty line is kept too.
    EXPECT_EQ(out.lines, (std::vector<std::string>{"SELECT * FROM ALL_DATA_ZEL ;", ""}));
    FormFactory forms;
    // Asked for this name, the factory gives no form.
    EXPECT_EQ(forms.form("UserForm1"), nullptr);
}

// ---- connect -----------------------------------------------------------------------------------

struct Recorder {
    // Each call to the three functions is recorded here. order numbers the calls, so the position
    // of the workbook call can be checked.
    std::vector<std::pair<int32_t, void*>> documents, services;
    std::vector<void*> workbooks;
    int order = 0, workbookSetAt = 0;
};
// A global, because LibraryEntries takes plain function pointers, which cannot capture a recorder.
Recorder rec;

int32_t recordDocument(int32_t n, void* p) {
    rec.documents.emplace_back(n, p);
    ++rec.order;
    return 1;
}
int32_t recordService(int32_t n, void* p) {
    rec.services.emplace_back(n, p);
    ++rec.order;
    return 1;
}
void recordWorkbook(void* p) {
    rec.workbooks.push_back(p);
    // Stores the call's sequence number after counting it.
    rec.workbookSetAt = ++rec.order;
}

TEST(Connect, RegistersEveryDocumentAndServiceThenTheWorkbook) {
    // The global outlives each test, so it is reset first.
    rec = Recorder{};
    auto host = makeDefaultHost();
    connect(*host, LibraryEntries{recordDocument, recordService, recordWorkbook, nullptr});

    // Document numbers run from 1 to ZEL_DOC_COUNT and are registered in that order.
    // ThisWorkbook's number carries the workbook, and every other number carries the sheet with
    // that document's code name.
    ASSERT_EQ(rec.documents.size(), static_cast<size_t>(ZEL_DOC_COUNT));
    for (int32_t n = 1; n <= ZEL_DOC_COUNT; ++n) {
        const auto& [number, pointer] = rec.documents[static_cast<size_t>(n - 1)];
        EXPECT_EQ(number, n);
        if (n == ZEL_DOC_ThisWorkbook) {
            // The comparison is made as interface pointers, so both sides point at the same
            // base-class subobject.
            EXPECT_EQ(static_cast<host::IWorkbook*>(pointer), static_cast<host::IWorkbook*>(host->workbook.get()));
        } else {
            auto* sheet = static_cast<host::ISheet*>(pointer);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->codeName(), documentCodeName(n));
            EXPECT_EQ(sheet, static_cast<host::ISheet*>(&host->workbook->sheet(documentCodeName(n))));
        }
    }
    ASSERT_EQ(rec.services.size(), 4u);
    EXPECT_EQ(rec.services[0].first, ZEL_SERVICE_FORM_FACTORY);
    EXPECT_EQ(static_cast<host::IFormFactory*>(rec.services[0].second), &host->forms);
    EXPECT_EQ(rec.services[1].first, ZEL_SERVICE_DEBUG_OUTPUT);
    EXPECT_EQ(static_cast<host::IDebugOutput*>(rec.services[1].second), &host->debug);
    EXPECT_EQ(rec.services[2].first, ZEL_SERVICE_DIALOGS);
    EXPECT_EQ(static_cast<host::IDialogs*>(rec.services[2].second), &host->dialogs);
    EXPECT_EQ(rec.services[3].first, ZEL_SERVICE_FOLDER_CHOICE);
    EXPECT_EQ(static_cast<host::IFolderChoice*>(rec.services[3].second), &host->folders);
    ASSERT_EQ(rec.workbooks.size(), 1u);
    EXPECT_EQ(static_cast<host::IWorkbook*>(rec.workbooks[0]), static_cast<host::IWorkbook*>(host->workbook.get()));
    // With D documents, calls 1 to D are documents, D+1 to D+4 are services, and the workbook is
    // call D+5.
    EXPECT_EQ(rec.workbookSetAt, ZEL_DOC_COUNT + 4 + 1);  // last
}

}  // namespace
}  // namespace zel::standin
