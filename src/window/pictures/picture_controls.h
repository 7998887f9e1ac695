/*
 * Fixes the strings by which the pictures tab's controls are found at run time. The popup menu and
 * its entries take theirs through setObjectName, and captions are looked up by the same strings,
 * so changing a value here without the language files loses that caption. The values are all
 * different, which keeps each lookup unambiguous.
 */
#pragma once
// The control names of the pictures tab (see window/main_window_controls.h for what a control
// name is).

namespace vantrix {

inline constexpr char kPictureTab[] = "PictureTab";

// The picture table and its popup menu.
inline constexpr char kPictureTableFrame[] = "Frame16";
inline constexpr char kPictureList[] = "ListView5";
inline constexpr char kOpenPictureTableButton[] = "OpenPicTable";
inline constexpr char kSavePictureTableButton[] = "SavePicTable";
inline constexpr char kComputeSizeBox[] = "Check1";
inline constexpr char kAddressOffsetCaption[] = "Label25";
inline constexpr char kAddressOffsetBox[] = "Text21";
inline constexpr char kPictureExportProgress[] = "ProgressBar2";
// PictureOutputs is itself this menu and takes the name in its constructor; AddNamedAction names
// its entries.
inline constexpr char kPictureMenu[] = "menufile5";
inline constexpr char kExportSelectedPicturesEntry[] = "outputpic";
inline constexpr char kExportAllPicturesEntry[] = "outputpicall";
// Distinct from kReplacedS3Entry below: this one writes the selected table rows and shows only for
// a raw binary image with a table loaded.
inline constexpr char kPicturesS3Entry[] = "outputpics3";
inline constexpr char kReplacePictureEntry[] = "replacepic";
inline constexpr char kReplaceFramesEntry[] = "replacepicframes";
inline constexpr char kUndoReplacementEntry[] = "undoreplacepic";
inline constexpr char kReplacedS3Entry[] = "outputreplacedS3";
inline constexpr char kReplacedArmEntry[] = "outputreplacedaxf";

// Replacing pictures with picture files.
inline constexpr char kReplaceFrame[] = "FrameReplace";
// Spelled differently from the menu entry's "replacepic", so button and entry are separate names
// with separate captions.
inline constexpr char kReplacePictureButton[] = "ReplacePicture";
inline constexpr char kReplaceFramesButton[] = "ReplaceFrames";
inline constexpr char kUndoReplacementButton[] = "UndoReplace";
inline constexpr char kFitPictureBox[] = "FitPicture";
inline constexpr char kBackgroundCaption[] = "BackgroundLabel";
inline constexpr char kBackgroundButton[] = "BackgroundColour";
inline constexpr char kDitherBox[] = "DitherPicture";

// The preview and the animation.
inline constexpr char kPreviewBox[] = "Picture2";
inline constexpr char kFrameOffsetCaption[] = "Label28";
inline constexpr char kFrameOffsetBox[] = "Text15";
inline constexpr char kFrameNumberCaption[] = "Label30";
inline constexpr char kFrameNumberBox[] = "Text16";
inline constexpr char kSpeedSlider[] = "Slider1";
inline constexpr char kRepeatBox[] = "RepeatPlay";
inline constexpr char kPlayButton[] = "PlayPicture";
inline constexpr char kPauseButton[] = "PausePlay";
inline constexpr char kStopPlayButton[] = "StopPlay";
inline constexpr char kPreviousFrameButton[] = "PreviousPicture";
// Lower case, unlike "PreviousPicture"; object names are compared with case, so the spelling must
// be kept exactly.
inline constexpr char kNextFrameButton[] = "nextpicture";
inline constexpr char kAnimationTimer[] = "Timer2";

} // namespace vantrix
