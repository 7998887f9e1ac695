#pragma once
// The control names of the main window: menus, toolbar, status bar and the tab widget. Each
// is the objectName the window gives the control where it makes it, the key of its caption in
// the language files where it has one, and the name tests and screenshots find it by.

#include <string>

namespace vantrix {

inline constexpr char kMainWindow[] = "Form1";

inline constexpr char kFileMenu[] = "file";
inline constexpr char kOpenEntry[] = "menuopen";
inline constexpr char kRecentMenu[] = "menurecent";
inline constexpr char kClearRecentEntry[] = "menuclearrecent";
inline constexpr char kLanguageMenu[] = "menulanguage";
inline constexpr char kExitEntry[] = "menuexit";
inline constexpr char kHelpMenu[] = "menuhelp";
inline constexpr char kHelpEntry[] = "help";
inline constexpr char kHomepageEntry[] = "homepage";

inline constexpr char kToolbar[] = "Toolbar1";
inline constexpr char kOpenButton[] = "Open";
inline constexpr char kSaveButton[] = "Save";
inline constexpr char kExitButton[] = "Exit";

inline constexpr char kStatusBar[] = "StatusBar1";
inline constexpr char kTimeCaptionPanel[] = "StatusBarPanel1";
inline constexpr char kTimePanel[] = "StatusBarPanel2";
inline constexpr char kVersionCaptionPanel[] = "StatusBarPanel3";
inline constexpr char kVersionPanel[] = "StatusBarPanel4";
inline constexpr char kFileCaptionPanel[] = "StatusBarPanel5";
inline constexpr char kFilePanel[] = "StatusBarPanel6";
inline constexpr char kLampPanel[] = "StatusBarPanel7";
// The panels in the order the status bar shows them, panel n at index n - 1.
inline constexpr const char* kStatusPanels[] = {
    kTimeCaptionPanel, kTimePanel, kVersionCaptionPanel, kVersionPanel, kFileCaptionPanel,
    kFilePanel,        kLampPanel};

inline constexpr char kTabs[] = "SSTab1";

// The Recent images menu's entry for the image opened index-th last (from 1).
inline std::string RecentEntryName(int index) {
    return "menurecent" + std::to_string(index);
}

// The Language menu's entry for the language file listed index-th (from 1).
inline std::string LanguageEntryName(int index) {
    return "languagNum" + std::to_string(index);
}

} // namespace vantrix
