// DefaultPostSettings: the three ready-made post-processor settings that a new settings database
// receives on request, one row of POST_PROGRAM_ZEL each, added only when no row has its name.
#pragma once

#include <string_view>

namespace zel::db::DefaultPostSettings {

struct MasterPostSetting {
    std::string_view name;
    bool flags;                  // PHeadPercent, PEndPercent and outputfileO
    std::string_view extension;  // MPextension
    std::string_view coordSet;
};

inline constexpr MasterPostSetting kFiveAxisLathe{"5軸(4軸)NC旋盤_左軸（マスター）", true, "txt",
                                                  "X,Y,Z,C,＋,＋,＋,＋,True"};
inline constexpr MasterPostSetting kMillTurn{"インテグレックス_MELDAS（マスター）", false, "EIA",
                                             "X,Y,Z,C,＋,＋,＋,＋,True"};
inline constexpr MasterPostSetting kLatheNoY{"NC旋盤_左軸_Y軸なし（マスター）", true, "txt",
                                             "X,－,Z,C,＋,＋,＋,＋,True"};

// The macro-variable list of every master setting: 31 items, item 10 empty.
inline constexpr std::string_view kMasterMacroVariables =
    "#500,#501,#502,#503,#504,#510,#511,#512,#513,#517,,#521,#522,#523,#524,#525,#526,#533,#540,#541,#560,"
    "#561,#562,#563,#564,#565,#566,#567,#568,#569,#570";
inline constexpr std::string_view kMasterController = "FANUC MELDAS";

// Adds the setting's row in one transaction (insert of the name, then two updates); the database
// error handler of the changes undoes all of it on a failure.
void addMasterPost(const MasterPostSetting& setting);
void addMasterPostFiveAxisLathe();
void addMasterPostMillTurn();
void addMasterPostLatheNoY();

}  // namespace zel::db::DefaultPostSettings
