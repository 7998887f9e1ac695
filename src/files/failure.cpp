/*
 * Turns failures into English text. A single table pairs each Reason with a key and an English
 * sentence that may hold numbered placeholders; a compile-time check ties a row's position to its
 * enum value, which lets WordsOf find a row by plain indexing. SystemFailure maps an errno value
 * onto a Reason, keeping the number and the system's message as values when no named reason fits.
 * EnglishReason looks the sentence up and fills in the failure's values, and EnglishText puts the
 * file and line in front. The table is constant and the functions keep no state of their own
 * between calls.
 */
#include "files/failure.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace vantrix {
namespace {

// One row per reason, in the order of the enum; the shipped English language file holds these
// very texts (a test keeps the two in step).
constexpr ReasonWords kReasonWords[] = {
    {Reason::None, "", ""},
    {Reason::NotFound, "ReasonNotFound", "there is no such file or folder"},
    {Reason::AccessDenied, "ReasonAccessDenied", "the system denies access (permission denied)"},
    {Reason::ReadOnlyFileSystem, "ReasonReadOnlyFileSystem", "the drive is read-only"},
    {Reason::DiskFull, "ReasonDiskFull", "there is no space left on the drive"},
    {Reason::FileTooLargeForDisk, "ReasonFileTooLargeForDisk",
     "the file is too large for the drive"},
    {Reason::NameTooLong, "ReasonNameTooLong", "the file name is too long"},
    {Reason::InputOutputError, "ReasonInputOutputError",
     "the drive reported an input/output error"},
    {Reason::SystemError, "ReasonSystemError", "%2 (system error %1)"},
    {Reason::IsFolder, "ReasonIsFolder", "it is a folder, not a file"},
    {Reason::IsPipe, "ReasonIsPipe", "it is a pipe (FIFO), not a file"},
    {Reason::IsDevice, "ReasonIsDevice", "it is a device, not a file"},
    {Reason::IsSocket, "ReasonIsSocket", "it is a socket, not a file"},
    {Reason::NotRegularFile, "ReasonNotRegularFile", "it is not a regular file"},
    {Reason::FileEmpty, "ReasonFileEmpty", "the file is empty"},
    {Reason::FileLongerThan, "ReasonFileLongerThan", "the file is longer than %1 bytes"},
    {Reason::FileShrank, "ReasonFileShrank", "the file shrank while it was read"},
    {Reason::OutOfMemory, "ReasonOutOfMemory", "there is not enough memory"},
    {Reason::OutputIsInput, "ReasonOutputIsInput",
     "it is %1, which this job reads or the workbench has open: an output never replaces it"},
    {Reason::OutputIsItsOwnInput, "ReasonOutputIsItsOwnInput",
     "this job reads the file, or the workbench has it open: an output never replaces it"},
    {Reason::OutputWriteProtected, "ReasonOutputWriteProtected",
     "the file is write-protected, so it is kept as it is"},
    {Reason::FolderNotWritable, "ReasonFolderNotWritable",
     "the folder %1 does not allow new files"},
    {Reason::NoTemporaryName, "ReasonNoTemporaryName",
     "no free name for a temporary file in its folder"},
    {Reason::Stopped, "ReasonStopped", "stopped; nothing was written"},
    {Reason::NothingToWrite, "ReasonNothingToWrite", "there is nothing to write"},
    {Reason::ReplacementOutsideImage, "ReasonReplacementOutsideImage",
     "%1 lies outside the image (%2 to %3; the image ends before %4)"},
    {Reason::ReplacementsOverlap, "ReasonReplacementsOverlap",
     "%1 and %2 both write the byte at %3; only one value can go there"},
    {Reason::S3LineTooLong, "ReasonS3LineTooLong", "the line is longer than %1 characters"},
    {Reason::S3NotARecord, "ReasonS3NotARecord", "the line does not start with 'S'"},
    {Reason::S3NoRecordType, "ReasonS3NoRecordType", "the line is too short for a record type"},
    {Reason::S3UnknownType, "ReasonS3UnknownType", "unknown record type 'S%1'"},
    {Reason::S3NoCount, "ReasonS3NoCount", "the line is too short for a record count"},
    {Reason::S3ShortLine, "ReasonS3ShortLine", "the count %1 needs %2 characters, the line has %3"},
    {Reason::S3CountTooSmall, "ReasonS3CountTooSmall",
     "the count %1 is too small for a %2-byte address and checksum"},
    {Reason::S3NotHexDigit, "ReasonS3NotHexDigit", "column %1 is not a hex digit"},
    {Reason::S3ChecksumMismatch, "ReasonS3ChecksumMismatch", "checksum %1 found, %2 expected"},
    {Reason::S3AfterChecksum, "ReasonS3AfterChecksum", "%1 characters after the checksum"},
    {Reason::S3AddressAboveLimit, "ReasonS3AddressAboveLimit",
     "the address %1 is above 7FFFFFFF, the highest one that can be converted"},
    {Reason::S3RecordOutOfOrder, "ReasonS3RecordOutOfOrder",
     "the record at %1 is out of order or overlaps the previous one, which ends at %2"},
    {Reason::S3CountMismatch, "ReasonS3CountMismatch",
     "the record count says %1 data records, the file holds %2 before it"},
    {Reason::S3NoTermination, "ReasonS3NoTermination",
     "the file ends without a termination record (S7, S8 or S9) or a record count"},
    {Reason::S3NoData, "ReasonS3NoData", "the file holds no data record"},
    {Reason::EndNotAboveStart, "ReasonEndNotAboveStart",
     "the end address %1 is not above the start address %2"},
    {Reason::AddressAboveLimit, "ReasonAddressAboveLimit",
     "the address %1 is above 7FFFFFFF, the highest one allowed"},
    {Reason::FileBeyondAddressLimit, "ReasonFileBeyondAddressLimit",
     "the file's bytes would reach beyond address 7FFFFFFF"},
    {Reason::VersionPastImageEnd, "ReasonVersionPastImageEnd",
     "the version text after the marker \"VersionString:\" at %1 runs past the end of the image"},
    {Reason::VersionBeforeImageStart, "ReasonVersionBeforeImageStart",
     "the version text before the marker \"Rev S\" at %1 starts before the image"},
    {Reason::OpenedForViewingOnly, "ReasonOpenedForViewingOnly",
     "the file was opened for viewing only: its name ends neither in n (a raw image such as "
     ".bin) nor in f (an ARM image such as .axf), so no change can be written back"},
    {Reason::PictureTableTooManyRows, "ReasonPictureTableTooManyRows",
     "the table has more rows than the %1 a list holds"},
    {Reason::PictureLineTooFewFields, "ReasonPictureLineTooFewFields",
     "the line has %1 fields separated by single spaces; eleven are needed (number, name, start, "
     "then a label before each of frames, bytes, size and depth)"},
    {Reason::PictureLabelInValueField, "ReasonPictureLabelInValueField",
     "\"%1\" stands where a value belongs: a name or column caption with a space shifts the "
     "fields, so names and captions must be single words"},
    {Reason::PictureStartNotHex, "ReasonPictureStartNotHex",
     "the start offset \"%1\" is not a hexadecimal number (an optional 0x, then one to eight hex "
     "digits, at most 7FFFFFFF)"},
    {Reason::PictureSizeNotComputable, "ReasonPictureSizeNotComputable",
     "the bytes per frame cannot be computed from the size \"%1\" (width*height) and the depth "
     "\"%2\", or come out above 7FFFFFFF"},
    {Reason::PictureCaptionHasSpace, "ReasonPictureCaptionHasSpace",
     "the column caption \"%1\" holds a space, so the saved lines would not read back; give it "
     "a one-word caption in the language file"},
    {Reason::PictureAddressOffsetNotHex, "ReasonPictureAddressOffsetNotHex",
     "the address offset \"%1\" is not a hexadecimal number (an optional 0x, then one to eight "
     "hex digits, at most 7FFFFFFF)"},
    {Reason::PictureTextNotInCodePage, "ReasonPictureTextNotInCodePage",
     "row %1 (%2): a text of its line has no code in the code page %3"},
    {Reason::PictureOffsetSumTooLarge, "ReasonPictureOffsetSumTooLarge",
     "row %1 (%2): the start offset %3 plus the address offset %4 exceeds 7FFFFFFF"},
    {Reason::PictureCellsUnreadable, "ReasonPictureCellsUnreadable",
     "row %1 (%2): its start, bytes per frame or size (width*height) cannot be read"},
    {Reason::PictureNoFrames, "ReasonPictureNoFrames",
     "row %1 (%2): the frame count \"%3\" is not a positive number, so the row has no frame"},
    {Reason::PictureTooManyFrames, "ReasonPictureTooManyFrames",
     "row %1 (%2): the frame count \"%3\" is too large for a 16-bit count (at most 32767)"},
    {Reason::PictureDepthUnsupported, "ReasonPictureDepthUnsupported",
     "row %1 (%2): pictures of depth \"%3\" cannot be drawn; the depth must be 1, 4, 8, 12, 16 "
     "or 24"},
    {Reason::PictureSizeRefused, "ReasonPictureSizeRefused",
     "row %1 (%2): the size \"%3\" is zero, negative or too large (at most 16384 pixels a side "
     "and 256 MiB a picture)"},
    {Reason::PictureNameLeavesFolder, "ReasonPictureNameLeavesFolder",
     "row %1 (%2): the name holds a path separator or \"..\", so its files would leave the "
     "chosen folder"},
    {Reason::PictureFileWrittenTwice, "ReasonPictureFileWrittenTwice",
     "rows %1 (%2) and %3 (%4) would both write %5; give the rows different names"},
    {Reason::PictureNoBytes, "ReasonPictureNoBytes",
     "row %1 (%2): its frames cover no byte of the image (frame count \"%3\", bytes per frame "
     "\"%4\")"},
    {Reason::PictureRegionOutsideImage, "ReasonPictureRegionOutsideImage",
     "row %1 (%2): its frames (%3 to %4) reach past the end of the image, which ends before %5"},
    {Reason::PictureRegionAboveLimit, "ReasonPictureRegionAboveLimit",
     "row %1 (%2): its frames would end above 7FFFFFFF"},
    {Reason::PictureTableNoRows, "ReasonPictureTableNoRows", "the table holds no picture rows"},
    {Reason::NotAFolder, "ReasonNotAFolder", "it is not a folder"},
    {Reason::PictureFileNotPicture, "ReasonPictureFileNotPicture",
     "the file is not a PNG, BMP or GIF picture"},
    {Reason::PictureFileTooLarge, "ReasonPictureFileTooLarge",
     "the picture is too large to read (%1 pixels, frames to read: %2; at most 16384 pixels a "
     "side and 67108864 pixels in all the frames)"},
    {Reason::PictureFileDamaged, "ReasonPictureFileDamaged",
     "frame %1 of the picture cannot be decoded: the file is damaged or cut short"},
    {Reason::PictureRowNotFound, "ReasonPictureRowNotFound", "the table has no row numbered %1"},
    {Reason::PictureSizeMismatch, "ReasonPictureSizeMismatch",
     "row %1 (%2): the picture is %3 pixels, the row's are %4; give a picture of that size, or "
     "have it fitted"},
    {Reason::PicturePixelsMissing, "ReasonPicturePixelsMissing",
     "row %1 (%2): the picture of %3 pixels holds %4 pixel values"},
    {Reason::PictureFrameTooSmall, "ReasonPictureFrameTooSmall",
     "row %1 (%2): a picture of %3 pixels in depth %4 takes %5 bytes, more than the row's %6 "
     "bytes per frame"},
    {Reason::PictureFrameTooLarge, "ReasonPictureFrameTooLarge",
     "row %1 (%2): frames of %3 bytes are larger than any picture (at most 256 MiB)"},
    {Reason::PictureFrameNotInRow, "ReasonPictureFrameNotInRow",
     "row %1 (%2): it has no frame %3; its frames are 1 to %4"},
    {Reason::PictureFileFramesMismatch, "ReasonPictureFileFramesMismatch",
     "row %1 (%2): the file holds %3 frames, the row %4; a file of several frames fills every "
     "frame of the row, or the frames from the one chosen"},
    {Reason::PictureFramesPastRow, "ReasonPictureFramesPastRow",
     "row %1 (%2): the file's %3 frames from frame %4 on reach past the row's last frame, %5"},
    {Reason::PictureNoReplacementTicked, "ReasonPictureNoReplacementTicked",
     "no replaced picture is ticked: replace a picture with Replace picture... and tick its row "
     "first"},
    {Reason::StringOddLength, "ReasonStringOddLength",
     "the string at %1 holds %2 bytes, an odd number: the 16-bit form takes two bytes per "
     "character, so no new text fills it exactly"},
    {Reason::StringTextTooLong, "ReasonStringTextTooLong",
     "%1: the new text needs at least %2 bytes, the string holds %3"},
    {Reason::StringTextTooShort, "ReasonStringTextTooShort",
     "%1: the new text gives %2 bytes, fewer than the %3 of the string, whose last bytes would "
     "stay as they are; choose the output form the string was found in"},
    {Reason::StringOffsetOutsideImage, "ReasonStringOffsetOutsideImage",
     "the offset %1 lies outside the image, which ends before %2"},
    {Reason::StringNotEnded, "ReasonStringNotEnded",
     "no zero byte follows the offset %1 before the end of the image, so no string ends there"},
    {Reason::StringAtZeroByte, "ReasonStringAtZeroByte",
     "the byte at %1 is a zero byte, so no string starts there"},
    {Reason::StringNoRowTicked, "ReasonStringNoRowTicked",
     "no row of the replacement list is ticked; tick the rows to write first"},
    {Reason::ToneTableLineBad, "ReasonToneTableLineBad",
     "the line does not fit the layout of a tone table line: a space, the number, \" : \", the "
     "start, \" - \", the end, two spaces, the size column's caption and \": \", the size, a "
     "space, a tab, the note"},
    {Reason::ToneTableFull, "ReasonToneTableFull", "the tone table is full at %1 rows"},
    {Reason::ToneStartNotHex, "ReasonToneStartNotHex",
     "the start \"%1\" is not a hexadecimal number (0x and one to eight digits, at most "
     "7FFFFFFF)"},
    {Reason::ToneEndNotHex, "ReasonToneEndNotHex",
     "the end \"%1\" is not a hexadecimal number (0x and one to eight digits, at most 7FFFFFFF)"},
    {Reason::ToneSizeNotDecimal, "ReasonToneSizeNotDecimal",
     "the size \"%1\" is not a decimal number (one to ten digits, at most 2147483647)"},
    {Reason::ToneRowNotInCodePage, "ReasonToneRowNotInCodePage",
     "row %1 holds a character that the code page %2 cannot write"},
    {Reason::ToneCaptionNotInCodePage, "ReasonToneCaptionNotInCodePage",
     "the size column's caption \"%1\" holds a character that the code page %2 cannot write"},
    {Reason::NoToneRows, "ReasonNoToneRows", "it holds no ringtone, so nothing was written"},
    {Reason::NoToneNumbered, "ReasonNoToneNumbered", "no ringtone row is numbered %1"},
    {Reason::ToneNumberNotFileName, "ReasonToneNumberNotFileName",
     "the number %1 of a row cannot be part of a file name: it would lead out of the chosen "
     "folder"},
    {Reason::ToneOutsideImage, "ReasonToneOutsideImage",
     "ringtone %1 (%2 to %3) does not lie inside the image, which ends before %4"},
    {Reason::ToneExportedTwice, "ReasonToneExportedTwice",
     "rows %1 and %2 of the tone table are both numbered %3, so both would be exported to one "
     "file; nothing was written"},
    {Reason::ExportStopped, "ReasonExportStopped",
     "the export stopped after %1 of %2 files; the files written so far were kept"},
    {Reason::SlotEntryCut, "ReasonSlotEntryCut", "%1: the slot entry lacks its start, end or size"},
    {Reason::SlotCellsUnreadable, "ReasonSlotCellsUnreadable",
     "%1: the slot's start %2, end %3 and size %4 do not all read as numbers (start and end "
     "hexadecimal, at most 7FFFFFFF; the size decimal)"},
    {Reason::SlotCellsDisagree, "ReasonSlotCellsDisagree",
     "%1: the slot's start %2, end %3 and size %4 do not agree (the end must be the start plus "
     "the size minus 1), so the slot is not written"},
    {Reason::SlotEmpty, "ReasonSlotEmpty",
     "%1: the slot's size is 0, so there is nothing to write"},
    {Reason::ReplacementLargerThanSlot, "ReasonReplacementLargerThanSlot",
     "the file holds %1 bytes, more than the %3 bytes of slot %2"},
    // Requests a second start hands to the running workbench.
    {Reason::RequestNotARequest, "ReasonRequestNotARequest",
     "its first line is not \"%1\", so it is no request of a second start of the workbench"},
    {Reason::RequestLineBad, "ReasonRequestLineBad",
     "the line is neither \"open=\" followed by a whole path nor \"language=\" followed by a "
     "name"},
    // Images read a piece at a time.
    {Reason::FileLengthChanged, "ReasonFileLengthChanged",
     "the file's length changed while it was read (%1 bytes when it was opened, %2 bytes now); "
     "read it again once nothing writes to it"},
    // Change sets.
    {Reason::ChangeSizesDiffer, "ReasonChangeSizesDiffer",
     "%1: %2 original bytes and %3 new ones; a change holds as many of each, and at least one"},
    {Reason::ChangeLineTooLong, "ReasonChangeLineTooLong", "the line is longer than %1 bytes"},
    {Reason::ChangeLineNotUtf8, "ReasonChangeLineNotUtf8", "the line is not UTF-8 text"},
    {Reason::ChangeLineNotExact, "ReasonChangeLineNotExact", "the line should read \"%1\""},
    {Reason::ChangeKeyMissing, "ReasonChangeKeyMissing", "the line should begin with \"%1\""},
    {Reason::ChangeNumberNotDecimal, "ReasonChangeNumberNotDecimal",
     "\"%1\" is not a decimal number (one to ten digits, at most 2147483647)"},
    {Reason::ChangeAddressNotHex, "ReasonChangeAddressNotHex",
     "the address \"%1\" is not a hexadecimal number (an optional 0x, then one to eight hex "
     "digits, at most 7FFFFFFF)"},
    {Reason::ChangeDigestNotHex, "ReasonChangeDigestNotHex",
     "\"%1\" is not a SHA-256 digest (64 hex digits)"},
    {Reason::ChangeEmpty, "ReasonChangeEmpty", "a change holds at least one byte"},
    {Reason::ChangePastImageEnd, "ReasonChangePastImageEnd",
     "the change at %1 of %2 bytes reaches past the end of the image, which is %3 bytes long"},
    {Reason::ChangeNotAfterPrevious, "ReasonChangeNotAfterPrevious",
     "the change at %1 does not start after the one before it, which ends before %2: changes "
     "are listed in ascending order, no two on one byte"},
    {Reason::ChangeLabelBadEscape, "ReasonChangeLabelBadEscape",
     "the label is empty, or holds a control character or a backslash that is none of the "
     "escapes %1"},
    {Reason::ChangeHexLineBad, "ReasonChangeHexLineBad",
     "the line should hold %1 bytes, each as two hex digits, separated by single spaces"},
    {Reason::ChangeEmptyLineMissing, "ReasonChangeEmptyLineMissing",
     "an empty line should stand here, before the next change"},
    {Reason::ChangeSetCut, "ReasonChangeSetCut",
     "the file ends after %1 of the %2 changes its header announces"},
    {Reason::ChangeBeyondCount, "ReasonChangeBeyondCount",
     "the header announces %1 changes, and more follow"},
    {Reason::ChangeOriginalDiffers, "ReasonChangeOriginalDiffers",
     "%1 (%2 to %3): the image holds other bytes there than the change's original ones, from "
     "%4 on"},
    {Reason::ChangeNewDiffers, "ReasonChangeNewDiffers",
     "%1 (%2 to %3): the image holds other bytes there than the change's new ones, from %4 on"},
    {Reason::ChangesRefused, "ReasonChangesRefused",
     "%1 of the %2 changes do not find the bytes they expect in the image, so none was made "
     "and nothing was written"},
    {Reason::ImagesDifferInLength, "ReasonImagesDifferInLength",
     "it is %1 bytes long and %2 is %3 bytes: only images of one length are compared"},
    // The window's view of every tab's pending changes.
    {Reason::NoPendingChanges, "ReasonNoPendingChanges",
     "no tab holds a change to write: tick rows of the replacement plan, the string list or the "
     "replaced pictures, or apply a change set"},
};

// Compares each row's enum value with its index. With AccessDenied (2) and ReadOnlyFileSystem (3)
// swapped, index 2 would hold the value 3 and the result would be false. A row left out in the
// middle or entered twice shifts the rows behind it and is caught the same way. The loop runs over
// the rows and not over the enum, so a reason appended to the end of the enum must be given its
// row in the same change.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(kReasonWords); ++i)
        if (static_cast<std::size_t>(kReasonWords[i].reason) != i)
            return false;
    return true;
}
// WordsOf indexes the table by enum value, so a table in another order would give wrong texts
// without any error at run time; this stops the build instead. It also fixes None at value 0, the
// row WordsOf falls back on.
static_assert(InEnumOrder(), "one row per reason, in the order of the enum");

// Replaces %1 to %9 by the values in one pass from left to right. The number picks the value, so a
// text may use them in another order than they are passed, as ReplacementLargerThanSlot does with
// %1, %3, %2, or more than once. Inserted values are not scanned again: a file name holding %2
// comes out as it is. A placeholder without a value stays as written, so "%1 of %2" with the
// single value 3 gives "3 of %2".
std::string Fill(std::string_view text, std::span<const std::string_view> values) {
    std::string out;
    // Only a starting size: values longer than their two-character placeholders can make the
    // string grow.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At the last character next is a zero, which is no digit, so a '%' that ends the text is
        // copied like any other character and nothing is read past the end.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // One digit is taken and no more: %10 means the value of %1 followed by a 0. %0 is no
        // placeholder, and doubling the sign does not escape it: in %%1 the first '%' is copied
        // and the %1 behind it is filled in.
        if (text[i] == '%' && next >= '1' && next <= '9') {
            // Placeholders count from 1 and values from 0: for '3' the index is 2.
            const auto index = static_cast<std::size_t>(next - '1');
            // Without a value for it the '%' falls through to the plain copy below, and the digit
            // follows on the next turn.
            if (index < values.size()) {
                out += values[index];
                // Steps over the digit; the loop's own increment steps over the '%'. Going
                // straight on to the next turn keeps the '%' itself out of the result.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

// Starts from the general SystemError and narrows it when the error has a named reason. The named
// reasons used here have texts without placeholders, so values stays empty for them and just the
// default case fills it. error is an errno value, which the caller must take before another
// library call can change it. line is left at 0, so EnglishText prints no line number.
Failure SystemFailure(int error, std::string file) {
    Failure failure{Reason::SystemError, std::move(file), 0, {}};
    switch (error) {
    case ENOENT:
    // ENOTDIR comes up when a part of the path that should be a folder is not one, as in
    // a.txt/b.bin with a.txt an ordinary file; the path names nothing then, so it reads the same
    // as a missing file.
    case ENOTDIR:
        failure.reason = Reason::NotFound;
        break;
    case EACCES:
    case EPERM:
        failure.reason = Reason::AccessDenied;
        break;
    case EROFS:
        failure.reason = Reason::ReadOnlyFileSystem;
        break;
    case ENOSPC:
#ifdef EDQUOT // Windows has no disk quotas in errno
    // A used-up quota stops a write as a full drive does and shares its reason. The label needs
    // the macro to exist, hence the condition around it.
    case EDQUOT:
#endif
        failure.reason = Reason::DiskFull;
        break;
    case EFBIG:
        failure.reason = Reason::FileTooLargeForDisk;
        break;
    case ENAMETOOLONG:
        failure.reason = Reason::NameTooLong;
        break;
    case EIO:
        failure.reason = Reason::InputOutputError;
        break;
    case EISDIR:
        failure.reason = Reason::IsFolder;
        break;
    case ENOMEM:
        failure.reason = Reason::OutOfMemory;
        break;
    default:
        // reason is still SystemError from the top. Its text, "%2 (system error %1)", fixes the
        // order here: the number first and the message second, so 22 and Invalid argument read as
        // "Invalid argument (system error 22)". strerror may reuse its buffer on a later call, so
        // the message is copied into a string at once.
        failure.values = {std::to_string(error), std::strerror(error)};
        break;
    }
    return failure;
}

// The table has static storage, so the span and its rows stay valid for the whole run. Row i
// belongs to the reason of value i. Row 0 is None with two empty strings, which a caller walking
// all the rows meets first.
std::span<const ReasonWords> AllReasonWords() {
    return kReasonWords;
}

// Finds the row by position, without a search, which the order check above makes correct. The
// result refers into the constant table, so a caller may keep the reference.
const ReasonWords& WordsOf(Reason reason) {
    const auto index = static_cast<std::size_t>(reason);
    // A value beyond the table gets the row of None, whose texts are empty, instead of a read
    // outside the array. A negative value would become a huge one in the cast to size_t and end up
    // there too.
    return index < std::size(kReasonWords) ? kReasonWords[index] : kReasonWords[0];
}

// Takes the values as strings, the form in which EnglishReason passes a failure's values, and
// lends Fill views of them. The views point into the caller's strings, which must live for the
// length of the call; the result is a string of its own.
std::string FillPlaceholders(std::string_view text, std::span<const std::string> values) {
    // An array of strings cannot be seen as an array of string_view, so the views are built one by
    // one.
    std::vector<std::string_view> views(values.begin(), values.end());
    return Fill(text, views);
}

// For values written out at the call, without making strings of them. The list's array lives until
// the end of the expression that holds the call, which is enough, because Fill copies the values
// into its result. The text "%1 of %2" with 3 and 5 gives "3 of 5".
std::string FillPlaceholders(std::string_view text,
                             std::initializer_list<std::string_view> values) {
    return Fill(text, std::span<const std::string_view>(values.begin(), values.size()));
}

// Gives the reason alone, without file or line. The values must stand in the order in which the
// reason's text numbers them: FileLengthChanged takes the length at opening first and the present
// one second, so 100 and 80 give "100 bytes when it was opened, 80 bytes now". Their count is not
// checked: one too few leaves its placeholder visible in the message, and one too many is ignored.
std::string EnglishReason(const Failure& failure) {
    return FillPlaceholders(WordsOf(failure.reason).english, failure.values);
}

std::string EnglishText(const Failure& failure) {
    std::string text = failure.file;
    // A line of 0 means none, as in what SystemFailure returns. The separator belongs only behind
    // a file name, hence the test for an empty text.
    if (failure.line > 0)
        text += (text.empty() ? "line " : ": line ") + std::to_string(failure.line);
    // This test sees text after the line was added, so a line without a file still gets its ": "
    // before the reason.
    return text + (text.empty() ? "" : ": ") + EnglishReason(failure);
}

} // namespace vantrix
