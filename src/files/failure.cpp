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
     "it is %1, which this job reads: an output never replaces its input"},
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
    {Reason::S3BadRecord, "ReasonS3BadRecord", "%1"},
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
};

constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(kReasonWords); ++i)
        if (static_cast<std::size_t>(kReasonWords[i].reason) != i)
            return false;
    return true;
}
static_assert(InEnumOrder(), "one row per reason, in the order of the enum");

std::string Fill(std::string_view text, std::span<const std::string_view> values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && next >= '1' && next <= '9') {
            const auto index = static_cast<std::size_t>(next - '1');
            if (index < values.size()) {
                out += values[index];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

Failure SystemFailure(int error, std::string file) {
    Failure failure{Reason::SystemError, std::move(file), 0, {}};
    switch (error) {
    case ENOENT:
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
    case EDQUOT:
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
        failure.values = {std::to_string(error), std::strerror(error)};
        break;
    }
    return failure;
}

std::span<const ReasonWords> AllReasonWords() {
    return kReasonWords;
}

const ReasonWords& WordsOf(Reason reason) {
    const auto index = static_cast<std::size_t>(reason);
    return index < std::size(kReasonWords) ? kReasonWords[index] : kReasonWords[0];
}

std::string FillPlaceholders(std::string_view text, std::span<const std::string> values) {
    std::vector<std::string_view> views(values.begin(), values.end());
    return Fill(text, views);
}

std::string FillPlaceholders(std::string_view text,
                             std::initializer_list<std::string_view> values) {
    return Fill(text, std::span<const std::string_view>(values.begin(), values.size()));
}

std::string EnglishReason(const Failure& failure) {
    return FillPlaceholders(WordsOf(failure.reason).english, failure.values);
}

std::string EnglishText(const Failure& failure) {
    std::string text = failure.file;
    if (failure.line > 0)
        text += (text.empty() ? "line " : ": line ") + std::to_string(failure.line);
    return text + (text.empty() ? "" : ": ") + EnglishReason(failure);
}

} // namespace vantrix
