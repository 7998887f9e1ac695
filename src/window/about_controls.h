#pragma once
// The control names of the about tab (see main_window_controls.h for what a control name is).

namespace vantrix {

inline constexpr char kAboutTab[] = "AboutTab";
inline constexpr char kAboutFrame[] = "Frame3";
inline constexpr char kCreditsArea[] = "Picture1";
inline constexpr char kCreditLine[] = "Label1"; // every line of the credits
inline constexpr char kCreditsTimer[] = "Timer1";
inline constexpr char kHomepageCaption[] = "Label15";
inline constexpr char kHomepageLink[] = "Label16";

} // namespace vantrix
