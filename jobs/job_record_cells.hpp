// The fourteen lists of a saved job: for each, the column of ALL_DATA_ZEL, the sheet and the
// input cells whose values it joins with ",", in the order of the stored text. Saving joins them
// in this order and loading writes the items back in the same order, so this table is the one
// definition of the format.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace zel::jobs {

struct RecordList {
    std::string_view column;    // the column of ALL_DATA_ZEL
    std::string_view codeName;  // the sheet
    std::span<const std::string_view> cells;
};

namespace record_cells {

inline constexpr std::string_view kHobGeneration[] = {"C9",  "C10", "C11", "C12", "C13", "C14", "C17",
                                                      "C18", "C19", "C20", "C21", "C22", "C23", "C24",
                                                      "C25", "C26", "C27", "C28", "C29", "S17", "S18"};
inline constexpr std::string_view kAxisAppLeft[] = {"C15", "C7",  "C8",  "C9",  "C10", "C16", "C17", "C19", "C20",
                                                    "C21", "C22", "C23", "C24", "C32", "C33", "C34", "C35"};
inline constexpr std::string_view kAxisAppRight[] = {"E15", "E7",  "E8",  "E9",  "E10", "E16", "E17", "E19", "E20",
                                                     "E21", "E22", "E23", "E24", "E32", "E33", "E34", "E35"};
inline constexpr std::string_view kAxisAppRoot[] = {"D15", "D7",  "D8",  "D9",  "D10", "D16", "D17", "C26",
                                                    "C27", "C28", "C30", "D26", "D27", "D29", "E26", "E27",
                                                    "E28", "E30", "D32", "D33", "D34", "D35"};
inline constexpr std::string_view kDiaAppLeft[] = {"C15", "C7",  "C8",  "C9",  "C10", "C16", "C17", "C18", "C19",
                                                   "C20", "C21", "C22", "C23", "C24", "C25", "C26", "C27", "C29",
                                                   "C30", "C31", "C32", "C33", "C34", "C35", "C36"};
inline constexpr std::string_view kDiaAppRight[] = {"D15", "D7",  "D8",  "D9",  "D10", "D16", "D17", "D18", "D19",
                                                    "D20", "D21", "D22", "D23", "D24", "D25", "D26", "D27", "D29",
                                                    "D30", "D31", "D32", "D33", "D34", "D35", "D36"};
inline constexpr std::string_view kBallDeburrLeft[] = {"C15", "C7",  "C8",  "C9",  "C10", "C16", "C17",
                                                       "C18", "C19", "C20", "C21", "C23", "C24", "C25",
                                                       "C26", "C27", "C28", "C29", "C30"};
inline constexpr std::string_view kBallDeburrRight[] = {"D15", "D7",  "D8",  "D9",  "D10", "D16", "D17",
                                                        "D18", "D19", "D20", "D21", "D23", "D24", "D25",
                                                        "D26", "D27", "D28", "D29", "D30"};
inline constexpr std::string_view kSemitop[] = {"C4",  "C5",  "C6",  "C7",  "C8",  "C14", "C15", "C17", "C18", "C19",
                                                "C20", "C22", "C23", "C24", "C25", "C26", "C27", "C28", "C29"};
inline constexpr std::string_view kMakeProgram[] = {"E15", "E17", "J17", "E19", "J19"};
inline constexpr std::string_view kIsUse[] = {"B5", "B6", "B9", "B11", "B13"};
inline constexpr std::string_view kToolN[] = {"I5", "I6", "I7", "I8", "I9", "I10", "I11", "I12", "I13"};
inline constexpr std::string_view kOffsetN[] = {"J5", "J6", "J7", "J8", "J9", "J10", "J11", "J12", "J13"};
inline constexpr std::string_view kApproach[] = {"P5", "P6", "P9", "P11", "P13"};

}  // namespace record_cells

inline constexpr size_t kRecordListCount = 14;

// In the order of the table's columns (and of the second update statement).
inline constexpr std::array<RecordList, kRecordListCount> kRecordLists{{
    {"HobGeneration", "wsHobGeneration", record_cells::kHobGeneration},
    {"axisApp_L", "wsChamferZ", record_cells::kAxisAppLeft},
    {"axisApp_R", "wsChamferZ", record_cells::kAxisAppRight},
    {"axisApp_Root", "wsChamferZ", record_cells::kAxisAppRoot},
    {"diaApp_L", "wsChamferX", record_cells::kDiaAppLeft},
    {"diaApp_R", "wsChamferX", record_cells::kDiaAppRight},
    {"ballDeburr_L", "wsChamferB", record_cells::kBallDeburrLeft},
    {"ballDeburr_R", "wsChamferB", record_cells::kBallDeburrRight},
    {"semitop", "wsSemitopGeneration", record_cells::kSemitop},
    {"makeProgram", "wsMakeProgram", record_cells::kMakeProgram},
    {"isUse", "wsMakeProgram", record_cells::kIsUse},
    {"toolN", "wsMakeProgram", record_cells::kToolN},
    {"offsetN", "wsMakeProgram", record_cells::kOffsetN},
    {"approach", "wsMakeProgram", record_cells::kApproach},
}};

// Positions in kRecordLists.
inline constexpr size_t kMakeProgramList = 9;  // the first list of wsMakeProgram
inline constexpr size_t kToolNList = 11;
inline constexpr size_t kOffsetNList = 12;

// The single values read from the gear/hob sheet and the NC-program sheet.
inline constexpr std::string_view kMachineCell = "J15";  // wsMakeProgram: the post-processor setting's name

// The separator of the list items; an item cannot hold it.
inline constexpr std::string_view kListSeparator = ",";

}  // namespace zel::jobs
