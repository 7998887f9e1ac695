#pragma once
// The control names of the strings tab (see window/main_window_controls.h for what a control
// name is).

namespace vantrix {

inline constexpr char kStringTab[] = "StringTab";

// Between the search above and the replacement list below.
inline constexpr char kStringSplitter[] = "StringSplitter";

// The search.
inline constexpr char kSearchFrame[] = "Frame10";
inline constexpr char kSearchTextCaption[] = "Label4";
inline constexpr char kSearchTextBox[] = "Text11";
inline constexpr char kHandsetSearchOption[] = "Option1";
inline constexpr char kSingleByteSearchOption[] = "Option2";
inline constexpr char kFromStartBox[] = "SearchBegin";
inline constexpr char kSearchButton[] = "SeachString";
inline constexpr char kFoundCountCaption[] = "Label14";
inline constexpr char kFoundCountBox[] = "Text4";

// The string found and its new text.
inline constexpr char kFoundFrame[] = "Frame11";
inline constexpr char kFoundCaption[] = "Label8";
inline constexpr char kFoundStartCaption[] = "Label9";
inline constexpr char kFoundStartBox[] = "Text10";
inline constexpr char kFoundEndCaption[] = "Label10";
inline constexpr char kFoundEndBox[] = "Text9";
inline constexpr char kFoundSizeCaption[] = "Label11";
inline constexpr char kFoundSizeBox[] = "Text8";
inline constexpr char kNewTextCaption[] = "Label12";
inline constexpr char kNewTextBox[] = "Text7";
inline constexpr char kNewTextRoom[] = "NewTextRoom";
inline constexpr char kAddToListButton[] = "Add2List";

// The replacement list and its popup menu.
inline constexpr char kReplacementFrame[] = "Frame13";
inline constexpr char kReplacementList[] = "ListView2";
inline constexpr char kOutputCaption[] = "Label13";
inline constexpr char kHandsetOutputOption[] = "Option3";
inline constexpr char kSingleByteOutputOption[] = "Option4";
inline constexpr char kReplacementMenu[] = "menufile4";
inline constexpr char kRemoveReplacementsEntry[] = "Removeone";
inline constexpr char kRemoveAllReplacementsEntry[] = "Removeall";
inline constexpr char kStringsS3Entry[] = "outputStrS3";
inline constexpr char kStringsArmEntry[] = "outputStraxf";

} // namespace vantrix
