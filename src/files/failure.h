#pragma once
// What went wrong, in the one form every reader and writer of the engine reports it: a reason,
// the file it concerns, the line of that file where there is one, and the values its words
// need. The engine never words a failure for the user itself: the window takes the reason's
// text from the language file (section "Reason", key "Reason" + its name), vantrix-cli the
// English text of the table below. Values stand for %1, %2, ... in both.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrix {

enum class Reason {
    None,
    // Opening, reading and writing files; what the system reported (errno) where it fits.
    NotFound,           // no such file or folder
    AccessDenied,       // the system refused access (EACCES, EPERM)
    ReadOnlyFileSystem, // EROFS
    DiskFull,           // ENOSPC, EDQUOT
    FileTooLargeForDisk,
    NameTooLong,
    InputOutputError,
    SystemError, // any other errno: %1 its number, %2 the system's English words
    IsFolder,
    IsPipe,
    IsDevice,
    IsSocket,
    NotRegularFile,
    FileEmpty,
    FileLongerThan, // %1 the limit in bytes
    FileShrank,
    OutOfMemory,
    // Outputs.
    OutputIsInput,        // %1 the input it would replace
    OutputIsItsOwnInput,  // the output is named as an input of its job
    OutputWriteProtected, // an existing file the user could not write in place
    FolderNotWritable,    // %1 the folder that refuses a new file
    NoTemporaryName,      // no free temporary name in the folder
    Stopped,              // the user stopped the job; nothing was written
    NothingToWrite,       // an output of no ranges
    // Replacements written into an image or an S-record file.
    ReplacementOutsideImage, // %1 its label, %2 its first offset, %3 its last, %4 the image end
    ReplacementsOverlap,     // %1 and %2 the labels, %3 the first offset both write
    // S-record files.
    S3LineTooLong,          // %1 the longest line read
    S3NotARecord,           // the line does not start with S
    S3NoRecordType,         // the line ends before its type
    S3UnknownType,          // %1 the type character after S
    S3NoCount,              // the line ends before its count
    S3ShortLine,            // %1 the count, %2 the characters it needs, %3 those there
    S3CountTooSmall,        // %1 the count, %2 the bytes of the address
    S3NotHexDigit,          // %1 the column
    S3ChecksumMismatch,     // %1 the checksum found, %2 the one expected
    S3AfterChecksum,        // %1 the characters after the checksum
    S3AddressAboveLimit,    // %1 the address
    S3RecordOutOfOrder,     // %1 the record's address, %2 where the previous one ends
    S3CountMismatch,        // %1 the count the record gives, %2 the data records before it
    S3NoTermination,        // the file ends without a termination record or count
    S3NoData,               // the file holds no data record
    EndNotAboveStart,       // %1 the end, %2 the start
    AddressAboveLimit,      // %1 the address above 7FFFFFFF
    FileBeyondAddressLimit, // the file's bytes would reach beyond address 7FFFFFFF
    // Opening an image.
    VersionPastImageEnd,     // %1 the offset of the "VersionString:" marker
    VersionBeforeImageStart, // %1 the offset of the "Rev S" marker
    OpenedForViewingOnly,    // the name says neither raw nor ARM image: nothing is written back
    // Pictures. A row is named by %1 its number and %2 its name.
    PictureTableTooManyRows,    // %1 the most rows a list holds
    PictureLineTooFewFields,    // %1 the fields of the line
    PictureLabelInValueField,   // %1 the label-like text where a value belongs
    PictureStartNotHex,         // %1 the start cell
    PictureSizeNotComputable,   // %1 the size cell, %2 the depth cell
    PictureCaptionHasSpace,     // %1 the column caption
    PictureAddressOffsetNotHex, // %1 the address offset text
    PictureTextNotInCodePage,   // %1, %2 the row, %3 the code page
    PictureOffsetSumTooLarge,   // %1, %2 the row, %3 its start, %4 the address offset
    PictureCellsUnreadable,     // %1, %2 the row
    PictureNoFrames,            // %1, %2 the row, %3 the frame count cell
    PictureTooManyFrames,       // %1, %2 the row, %3 the frame count cell
    PictureDepthUnsupported,    // %1, %2 the row, %3 the depth cell
    PictureSizeRefused,         // %1, %2 the row, %3 the size cell
    PictureNameLeavesFolder,    // %1, %2 the row
    PictureFileWrittenTwice,    // %1, %2 one row, %3, %4 the other, %5 the file name
    PictureNoBytes,             // %1, %2 the row, %3 the frame count, %4 the bytes per frame
    PictureRegionOutsideImage, // %1, %2 the row, %3 its first offset, %4 its last, %5 the image end
    PictureRegionAboveLimit,   // %1, %2 the row
    PictureTableNoRows,        // the table file holds no row
    NotAFolder,                // the folder to export into is a file
    // Replacing pictures from PNG, BMP and GIF files. A row is named by %1 and %2 as above.
    PictureFileNotPicture,      // the file is no PNG, BMP or GIF picture
    PictureFileTooLarge,        // %1 the picture's size (width*height), %2 the frames to read
    PictureFileDamaged,         // %1 the frame (from 1) that cannot be decoded
    PictureRowNotFound,         // %1 the row number asked for
    PictureSizeMismatch,        // %1, %2 the row, %3 the picture's size, %4 the row's
    PicturePixelsMissing,       // %1, %2 the row, %3 the picture's size, %4 its pixel values
    PictureFrameTooSmall,       // %1, %2 the row, %3 size, %4 depth, %5 bytes needed, %6 held
    PictureFrameTooLarge,       // %1, %2 the row, %3 the bytes per frame
    PictureFrameNotInRow,       // %1, %2 the row, %3 the frame asked for, %4 the row's frames
    PictureFileFramesMismatch,  // %1, %2 the row, %3 the file's frames, %4 the row's
    PictureFramesPastRow,       // %1, %2 the row, %3 the file's frames, %4 the first, %5 the row's
    PictureNoReplacementTicked, // no replaced picture's row is ticked
    // Strings.
    StringOddLength,    // %1 the string's start, %2 its byte count
    StringTextTooLong,  // %1 the row's label, %2 the bytes its new text needs, %3 the string's
    StringTextTooShort, // %1 the row's label, %2 the bytes its new text gives, %3 the string's
    StringOffsetOutsideImage, // %1 the offset, %2 the image's length
    StringNotEnded,           // %1 the offset: no zero byte follows it
    StringAtZeroByte,         // %1 the offset: it holds a zero byte
    StringNoRowTicked,        // the replacement list has no ticked row
    // Ringtones.
    ToneTableLineBad,          // the line does not fit the layout of a tone table line
    ToneTableFull,             // %1 the most rows a table holds
    ToneStartNotHex,           // %1 the start cell as it stands
    ToneEndNotHex,             // %1 the end cell
    ToneSizeNotDecimal,        // %1 the size cell
    ToneRowNotInCodePage,      // %1 the row's number, %2 the code page
    ToneCaptionNotInCodePage,  // %1 the caption of the size column, %2 the code page
    NoToneRows,                // a scan or a table without a ringtone
    NoToneNumbered,            // %1 the number asked for
    ToneNumberNotFileName,     // %1 the row's number, which would lead out of the folder
    ToneOutsideImage,          // %1 the row's number, %2 its start, %3 its end, %4 the image end
    ToneExportedTwice,         // %1 and %2 the table's rows, %3 the number both hold
    ExportStopped,             // %1 the files written, %2 the files asked for
    SlotEntryCut,              // %1 the replacement's label
    SlotCellsUnreadable,       // %1 the label, %2 the slot's start, %3 its end, %4 its size
    SlotCellsDisagree,         // %1 the label, %2 the slot's start, %3 its end, %4 its size
    SlotEmpty,                 // %1 the label
    ReplacementLargerThanSlot, // %1 the file's bytes, %2 the slot's number, %3 its bytes
    // Images read a piece at a time.
    FileLengthChanged, // %1 the length when it was opened, %2 its length now
    // Change sets: their files, applying and reverting them, the diff of two images.
    ChangeSizesDiffer,      // %1 the label, %2 its original bytes, %3 its new bytes
    ChangeLineTooLong,      // %1 the longest line read
    ChangeLineNotUtf8,      // the line is not UTF-8 text
    ChangeLineNotExact,     // %1 the text the line must be
    ChangeKeyMissing,       // %1 the text the line must begin with
    ChangeNumberNotDecimal, // %1 the text where a decimal number belongs
    ChangeAddressNotHex,    // %1 the address as it stands
    ChangeDigestNotHex,     // %1 the text where the SHA-256 digest belongs
    ChangeEmpty,            // a change of no bytes
    ChangePastImageEnd,     // %1 its address, %2 its length, %3 the image's length
    ChangeNotAfterPrevious, // %1 its address, %2 where the one before ends
    ChangeLabelBadEscape,   // a backslash of the label starts no escape, or the label is empty
    ChangeHexLineBad,       // %1 the bytes the line must hold
    ChangeEmptyLineMissing, // no empty line before a change
    ChangeSetCut,           // %1 the changes read, %2 the changes the header announces
    ChangeBeyondCount,      // %1 the changes the header announces
    ChangeOriginalDiffers,  // %1 the label, %2 its first offset, %3 its last, %4 the first that
                            // differs
    ChangeNewDiffers, // %1 the label, %2 its first offset, %3 its last, %4 the first that differs
    ChangesRefused,   // %1 the changes refused, %2 all changes of the set
    ImagesDifferInLength, // %1 this image's length, %2 the other image, %3 its length
};

struct Failure {
    Failure() = default;
    Failure(Reason reason, std::string file = {}, std::int64_t line = 0,
            std::vector<std::string> values = {})
        : reason(reason), file(std::move(file)), line(line), values(std::move(values)) {}

    Reason reason = Reason::None;
    std::string file;                // the file it concerns ('/'-separated); empty when none
    std::int64_t line = 0;           // 1-based line in that file; 0 when none
    std::vector<std::string> values; // %1, %2, ... of the reason's words

    explicit operator bool() const { return reason != Reason::None; }
};

// The reason an errno value stands for; values carry what SystemError needs.
Failure SystemFailure(int error, std::string file);

// The reason's words of the language file: its key ("ReasonNotFound"), and its English text.
struct ReasonWords {
    Reason reason;
    const char* key;
    const char* english;
};
std::span<const ReasonWords> AllReasonWords();
const ReasonWords& WordsOf(Reason reason);

// text with each %1..%9 replaced by the value of that number, in one pass: a value holding a
// '%' is never read again, and a marker without a value (or a text that leaves some value
// out) stays as it is.
std::string FillPlaceholders(std::string_view text, std::span<const std::string> values);
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

// The reason in English with its values: "the file is write-protected".
std::string EnglishReason(const Failure& failure);
// The whole failure in English, the file named once: "fw.bin: line 12: no such file".
std::string EnglishText(const Failure& failure);

} // namespace vantrix
