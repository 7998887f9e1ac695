/*
 * Gives the tab, its two frames and their controls the names that the panels create them under.
 * The names are more than labels: captions are looked up by them, so a changed string can cost a
 * control its translated text. No two strings here are the same.
 */
#pragma once
// The control names of the S-record tab (see window/main_window_controls.h for what a control
// name is).

namespace vantrix {

inline constexpr char kSRecordTab[] = "SRecordTab";

// S-record file to binary file.
inline constexpr char kS3ToBinFrame[] = "Frame18";
inline constexpr char kOpenS3Button[] = "OpenS3File";
inline constexpr char kS3PathBox[] = "Text1";
// Close to the names of the other frame's options, AllAddressOption and PartAddressOption, but
// separate controls.
inline constexpr char kWithFillOption[] = "AllAdd";
inline constexpr char kDataOnlyOption[] = "PartAdd";
inline constexpr char kFillByteCaption[] = "Label2";
inline constexpr char kFillBytePrefix[] = "Label3";
inline constexpr char kFillByteBox[] = "Text3";
// Also the key of the caption the button shows while a conversion runs.
inline constexpr char kS3ToBinButton[] = "ComS3ToBin";
inline constexpr char kS3ToBinProgress[] = "ProgressBar3";
inline constexpr char kLastAddressBox[] = "Text2";
inline constexpr char kS3ToBinStatus[] = "S3ToBinStatus";

// Binary file or fill range to S-record file.
inline constexpr char kBinToS3Frame[] = "Frame19";
inline constexpr char kOpenBinButton[] = "OpenBinFile";
inline constexpr char kBinPathBox[] = "Text19";
inline constexpr char kAllAddressesOption[] = "AllAddressOption";
inline constexpr char kPartialAddressesOption[] = "PartAddressOption";
inline constexpr char kFillDataOption[] = "FillDataOption";
inline constexpr char kRangeStartCaption[] = "Label35";
inline constexpr char kRangeStartPrefix[] = "Label5";
// The numbers do not follow the order on screen: the start is Text18, the end Text17.
inline constexpr char kRangeStartBox[] = "Text18";
inline constexpr char kRangeEndCaption[] = "Label36";
inline constexpr char kRangeEndPrefix[] = "Label33";
inline constexpr char kRangeEndBox[] = "Text17";
inline constexpr char kRangeFillCaption[] = "Label37";
inline constexpr char kRangeFillPrefix[] = "Label34";
inline constexpr char kRangeFillBox[] = "Text20";
inline constexpr char kBinToS3Button[] = "ComBinToS3";

} // namespace vantrix
