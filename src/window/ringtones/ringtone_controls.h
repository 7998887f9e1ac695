#pragma once
// The control names of the ringtones tab (see window/main_window_controls.h for what a control
// name is).

namespace vantrix {

inline constexpr char kRingtoneTab[] = "RingtoneTab";

// The tone table panel.
inline constexpr char kToneTableFrame[] = "Frame5";
inline constexpr char kToneTable[] = "ListView4";
inline constexpr char kNoteEditor[] = "Text5";
inline constexpr char kScanButton[] = "GetTone";
inline constexpr char kSaveToneTableButton[] = "SaveToneTable";
inline constexpr char kOpenToneTableButton[] = "OpenToneTable";
inline constexpr char kToneProgress[] = "ProgressBar1";

// The ringtone file browser.
inline constexpr char kBrowserFrame[] = "Frame7";
inline constexpr char kFolderTree[] = "ET1";
inline constexpr char kRingtoneFileList[] = "ListView1";
inline constexpr char kBrowserSplitter[] = "RingtoneSplitter";

// The splitters between the tone table and the rest, and between the browser and the plan.
inline constexpr char kRingtoneTabSplitter[] = "RingtoneTabSplitter";
inline constexpr char kRingtoneSideSplitter[] = "RingtoneSideSplitter";

// The replacement plan.
inline constexpr char kPlanFrame[] = "Frame8";
inline constexpr char kPlanList[] = "ListView3";

// The tone table's popup menu.
inline constexpr char kToneTableMenu[] = "menufile1";
inline constexpr char kExportSelectedTonesEntry[] = "outputselect";
inline constexpr char kExportAllTonesEntry[] = "outputall";
inline constexpr char kAddSlotsEntry[] = "addaddress";

// The file list's popup menu.
inline constexpr char kRingtoneFileMenu[] = "menufile2";
inline constexpr char kAddFilesEntry[] = "addmmf";

// The plan's popup menu.
inline constexpr char kPlanMenu[] = "menufile3";
inline constexpr char kRemovePlanRowEntry[] = "moveone";
inline constexpr char kRemoveAllPlanRowsEntry[] = "moveall";
inline constexpr char kRemovePlanFileEntry[] = "movemmf";
inline constexpr char kRemoveAllPlanFilesEntry[] = "moveallmmf";
inline constexpr char kRemovePlanSlotEntry[] = "moveaddress";
inline constexpr char kRemoveAllPlanSlotsEntry[] = "movealladdress";
inline constexpr char kPlanS3Entry[] = "outputs3";
inline constexpr char kPlanArmEntry[] = "outputaxf";

} // namespace vantrix
