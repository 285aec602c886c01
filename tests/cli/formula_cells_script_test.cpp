// The workbook's cell formulas as `zelwork run` plays the user on the demo's job: the lead with its
// hand in F15 follows the gear cells and the hand into the program's #502, and a flank switched
// off on its process sheet is left out of the program exactly as when column G of the process
// table holds "なし".
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/zelwork.hpp"

namespace {

using zel::test::demoScript;
using zel::test::lines;
using zel::test::Outcome;
using zel::test::TempFolder;
using zel::test::zelwork;

const std::string kSection = "--section--";
// Lines that print the section marker: the output after it, up to the next, is one section.
const std::string kSectionLines = zel::test::markerLines(kSection);

// Plays a script in a folder of its own (the workbook's folder, where the demo's databases and NC
// file are made); the output of each section, as lines.
std::vector<std::vector<std::string>> runSections(const std::string& script) {
    TempFolder dir("formulas");
    EXPECT_FALSE(dir.path.empty());
    const Outcome run = zel::test::runInFolder(dir.path, script);
    const std::string& text = run.out;
    EXPECT_EQ(run.status, 0) << text;
    std::vector<std::vector<std::string>> sections;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line == kSection)
            sections.emplace_back();
        else if (!sections.empty())
            sections.back().push_back(line);
    }
    return sections;
}

// The lines of a section that start with `prefix`.
std::vector<std::string> linesStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

const std::string kCreate = "select wsMakeProgram\ncall createNcProgram\n";
const std::string kPrintProgram = "print wsMainNcProgram B1:B500\n";

// The demo's gear is a spur gear of 20 teeth, module 2, no hand typed: F15 "∞" and #502 0. The
// position check alone is chosen (a changed gear leaves the other processes uncalculated), then
// the helix angle, the hand (typed on the axial sheet, whose handler copies it to E15 with events
// off) and the module are typed in turn.
TEST(ZelworkCellFormulas, TheLeadFollowsTheHelixAngleTheHandAndTheModule) {
    std::string script = demoScript("# the job saved into the job database");
    script += "type wsMakeProgram B6 ―\ntype wsMakeProgram B9 ―\ntype wsMakeProgram B11 ―\ntype wsMakeProgram B13 ―\n";
    const char* steps[] = {"",
                           "type wsMakeProgram E15 LH\ntype wsHobGeneration C8 15\n",
                           "type wsChamferZ C3 RH\n",
                           "type wsHobGeneration C6 3\n",
                           "type wsHobGeneration C8 -20\n",
                           "type wsMakeProgram E15 LH\n",
                           "type wsHobGeneration C8 0\n"};
    for (const char* step : steps)
        script += kSectionLines + step + "print wsMakeProgram F15\n" + kCreate + kPrintProgram;
    const auto sections = runSections(script);
    ASSERT_EQ(sections.size(), std::size(steps));
    const char* leads[] = {"#502=0.0(LEAD SPUR=0 LH=+ RH=-)",      "#502=485.527(LEAD SPUR=0 LH=+ RH=-)",
                           "#502=-485.527(LEAD SPUR=0 LH=+ RH=-)", "#502=-728.291(LEAD SPUR=0 LH=+ RH=-)",
                           "#502=551.124(LEAD SPUR=0 LH=+ RH=-)",  "#502=-551.124(LEAD SPUR=0 LH=+ RH=-)",
                           "#502=0.0(LEAD SPUR=0 LH=+ RH=-)"};
    for (size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(steps[i]);
        ASSERT_FALSE(sections[i].empty());
        EXPECT_EQ(linesStarting(sections[i], "#502="), std::vector<std::string>{leads[i]});
        EXPECT_TRUE(linesStarting(sections[i], "[message]").empty());  // nothing refused
    }
    EXPECT_EQ(sections.front().front(), "∞");
    EXPECT_EQ(sections[1].front().substr(0, 7), "485.527");
    EXPECT_EQ(sections[2].front().substr(0, 8), "-485.527");
    EXPECT_EQ(sections.back().front(), "∞");
}

// A helical gear is machined by its hand: one that is neither "RH" nor "LH" (empty, lower case,
// another word) is refused by its cell and value and no program is written; "RH" and "LH" give the
// negative and the positive lead. The spur gear needs no hand (the demo's program: demo_test).
TEST(ZelworkCellFormulas, AHelicalGearIsMachinedOnlyWithTheHandRHOrLH) {
    std::string script = demoScript("# the job saved into the job database");
    script += "type wsMakeProgram B6 ―\ntype wsMakeProgram B9 ―\ntype wsMakeProgram B11 ―\ntype wsMakeProgram B13 ―\n";
    script += "type wsHobGeneration C8 15\n";
    const char* hands[] = {"\"\"", "rh", "右", "RH", "LH"};
    for (const char* hand : hands) {
        const bool refused = std::string_view(hand) != "RH" && std::string_view(hand) != "LH";
        script += kSectionLines + "put wsMainNcProgram B1:B500 \"\"\ntype wsMakeProgram E15 " + hand + "\n" +
                  (refused ? zel::test::expectingRefusal(kCreate) : kCreate) + kPrintProgram;
    }
    const auto sections = runSections(script);
    ASSERT_EQ(sections.size(), std::size(hands));
    const auto refusal = [](const std::string& cause) {
        return std::vector<std::string>{
            "[message] {\"kind\":\"ok\",\"icon\":\"critical\",\"title\":\"\",\"lines\":[\"" + cause +
            "\",\"はすば歯車のねじれ方向には「RH」（右ねじれ）か「LH」（左ねじれ）を入力してください。\","
            "\"見直してから、再度NCプログラムの作成を行ってください。\",\"処理を中止します。\"],\"answer\":\"ok\"}"};
    };
    const std::vector<std::string> refused[] = {
        refusal("NCプログラム作成のねじれ方向（E15）が空欄です。"),
        refusal("NCプログラム作成のねじれ方向（E15）「rh」は「RH」でも「LH」でもありません。"),
        refusal("NCプログラム作成のねじれ方向（E15）「右」は「RH」でも「LH」でもありません。")};
    for (size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(hands[i]);
        EXPECT_EQ(linesStarting(sections[i], "[message]"), refused[i]);
        EXPECT_TRUE(linesStarting(sections[i], "#502=").empty());  // no program written
        EXPECT_TRUE(linesStarting(sections[i], "M30").empty());
    }
    EXPECT_EQ(linesStarting(sections[3], "#502="), std::vector<std::string>{"#502=-485.527(LEAD SPUR=0 LH=+ RH=-)"});
    EXPECT_EQ(linesStarting(sections[4], "#502="), std::vector<std::string>{"#502=485.527(LEAD SPUR=0 LH=+ RH=-)"});
    for (size_t i = 3; i < sections.size(); ++i) {
        EXPECT_TRUE(linesStarting(sections[i], "[message]").empty());
        EXPECT_EQ(linesStarting(sections[i], "M30"), std::vector<std::string>{"M30"});
    }
}

// A flank switched to "なし" on its process sheet, by the user, and the same flank's G cell put to
// "なし" over the workbook's formula: the same program, without that flank.
TEST(ZelworkCellFormulas, AFlankSwitchedOffOnItsSheetIsLeftOutAsWithColumnG) {
    struct Flank {
        const char* sheet;
        const char* cell;
        const char* g;
    };
    const Flank flanks[] = {{"wsChamferZ", "E15", "G8"}, {"wsChamferX", "C15", "G9"}, {"wsChamferB", "D15", "G12"}};
    std::string script = demoScript("# the job saved into the job database");
    script += kSectionLines + kCreate + kPrintProgram;
    for (const Flank& f : flanks) {
        const std::string sheet = f.sheet, cell = f.cell, g = f.g;
        script += kSectionLines + "type " + sheet + " " + cell + " なし\nprint wsMakeProgram " + g + "\n" + kCreate +
                  kPrintProgram + "type " + sheet + " " + cell + " あり\n";
        script += kSectionLines + "put wsMakeProgram " + g + " なし\nprint wsMakeProgram " + g + "\n" + kCreate +
                  kPrintProgram + "put wsMakeProgram " + g + " あり\n";
    }
    const auto sections = runSections(script);
    ASSERT_EQ(sections.size(), 1 + 2 * std::size(flanks));
    const std::vector<std::string>& whole = sections[0];
    ASSERT_GE(whole.size(), 400u);
    for (size_t i = 0; i < std::size(flanks); ++i) {
        SCOPED_TRACE(flanks[i].sheet);
        const auto& onSheet = sections[1 + 2 * i];
        const auto& inG = sections[2 + 2 * i];
        ASSERT_FALSE(onSheet.empty());
        ASSERT_FALSE(inG.empty());
        EXPECT_EQ(onSheet.front(), "なし");
        EXPECT_EQ(inG.front(), "なし");
        EXPECT_EQ(onSheet, inG);
        EXPECT_NE(onSheet, whole);
    }
}

}  // namespace
