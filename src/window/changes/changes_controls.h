#pragma once
// The control names of the changes view and its menu (see window/main_window_controls.h for
// what a control name is).

namespace vantrix {

// The view: a dock of the main window holding one list.
inline constexpr char kChangesView[] = "ChangesView";
inline constexpr char kChangesList[] = "ListView6";

// The Changes menu of the menu bar.
inline constexpr char kChangesMenu[] = "menuchanges";
inline constexpr char kShowChangesEntry[] = "showchanges";
inline constexpr char kWriteChangesEntry[] = "writechanges";
inline constexpr char kSaveChangeSetEntry[] = "savechangeset";
inline constexpr char kApplyChangeSetEntry[] = "applychangeset";

// The list's popup menu.
inline constexpr char kChangesPopup[] = "menufile7";
inline constexpr char kRemoveAppliedEntry[] = "removechanges";

} // namespace vantrix
