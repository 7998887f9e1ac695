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
    S3BadRecord,            // %1 what is wrong with the record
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
};

struct Failure {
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
