#include "files/native_path.h"
#include "files/regular_file.h"
#include "srecord/buffered_output.h"
#include "srecord/line_reader.h"
#include "srecord/s3_convert.h"
#include "srecord/s3_record.h"
#include "text/hex_text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vantrix {

namespace {

constexpr std::int64_t kProgressStep = 64 * 1024;
// The DOS end-of-file mark some writers put after the last line.
constexpr char kDosEndOfFile = '\x1A';

ConvertResult Failed(ConvertStatus status, Failure failure) {
    return {status, std::move(failure)};
}

class S3ToBinRun {
public:
    S3ToBinRun(const S3ToBinOptions& options, const S3ToBinProgressFn& progress, std::int64_t total,
               const std::string& path)
        : options_(options), progress_(progress), total_(total), path_(path) {}

    ConvertResult run(LineReader& in, BufferedOutput& out);

private:
    // False when the progress callback asks to stop.
    bool tick(std::int64_t done) {
        if (done < nextReport_) {
            return true;
        }
        nextReport_ = done + kProgressStep;
        return report(done);
    }
    bool report(std::int64_t done) const {
        return !progress_ || progress_(done, total_, lastAddress_);
    }
    // Checks the record's place in the output and fills the hole before it.
    ConvertResult placeWithFill(const S3Record& record, std::int64_t line, BufferedOutput& out,
                                std::int64_t consumed);

    const S3ToBinOptions& options_;
    const S3ToBinProgressFn& progress_;
    std::int64_t total_;
    const std::string& path_; // the input, named in failures
    std::optional<std::uint32_t> lastAddress_;
    std::int64_t nextReport_ = kProgressStep;
    std::int64_t expected_ = 0; // next address of the output (with fill)
    std::int64_t dataRecords_ = 0;
    // The file is known to be whole: it has a termination record, or a record count (S5, S6)
    // that matches the data records before it (some writers end with the count alone).
    bool sawEnd_ = false;
};

char TypeOf(std::string_view line) {
    return line.size() >= 2 ? line[1] : '\0';
}

ConvertResult S3ToBinRun::placeWithFill(const S3Record& record, std::int64_t line,
                                        BufferedOutput& out, std::int64_t consumed) {
    const std::int64_t address = record.address;
    if (address > kMaxS3Address) {
        return Failed(ConvertStatus::AddressTooBig,
                      {Reason::S3AddressAboveLimit, path_, line, {HexPad(record.address, 8)}});
    }
    if (address < expected_) {
        return Failed(
            ConvertStatus::BadRecord,
            {Reason::S3RecordOutOfOrder,
             path_,
             line,
             {HexPad(record.address, 8), HexPad(static_cast<std::uint32_t>(expected_ - 1), 8)}});
    }
    // A hole goes out in buffer-sized pieces, asking about a stop between them.
    while (expected_ < address) {
        const std::int64_t piece =
            std::min<std::int64_t>(address - expected_, BufferedOutput::kBufferSize);
        if (!out.appendFill(options_.fill, static_cast<std::uint64_t>(piece))) {
            return Failed(ConvertStatus::CannotWrite, out.failure());
        }
        expected_ += piece;
        if (expected_ < address && !report(consumed)) {
            return Failed(ConvertStatus::Stopped, {Reason::Stopped, path_});
        }
    }
    return {};
}

// A record's data in whole pieces: a copy of a length known only at run time costs a call or a
// slow string instruction, more than the rest of placing the record. The last piece reads into
// the record's spare room and writes into room of the output that the next data overwrite.
bool AppendData(const S3Record& record, BufferedOutput& out) {
    const std::span<const std::uint8_t> data = record.data();
    const std::size_t pieces = (data.size() + S3Record::kPiece - 1) / S3Record::kPiece;
    char* const to = out.reserve(pieces * S3Record::kPiece);
    if (to == nullptr) {
        return false;
    }
    for (std::size_t k = 0; k < pieces * S3Record::kPiece; k += S3Record::kPiece) {
        std::memcpy(to + k, data.data() + k, S3Record::kPiece);
    }
    out.advance(data.size());
    return true;
}

ConvertResult S3ToBinRun::run(LineReader& in, BufferedOutput& out) {
    const bool withFill = options_.mode == S3ToBinMode::WithFill;
    S3Record record;
    for (;;) {
        const LineReader::Next next = in.next();
        const std::int64_t line = in.lineNumber();
        if (next == LineReader::Next::End) {
            break;
        }
        if (next == LineReader::Next::TooLong) {
            return Failed(
                ConvertStatus::BadRecord,
                {Reason::S3LineTooLong, path_, line, {std::to_string(LineReader::kMaxLineLength)}});
        }
        if (next == LineReader::Next::ReadError) {
            Failure failure = in.failure();
            failure.line = line + 1;
            return Failed(ConvertStatus::CannotRead, std::move(failure));
        }
        std::string_view text = in.line();
        if (!text.empty() && text.back() == kDosEndOfFile && in.atEnd()) {
            text.remove_suffix(1);
        }
        if (text.empty()) {
            continue;
        }
        if (Failure problem = ParseS3Record(text, options_.verifyChecksums, record)) {
            problem.file = path_;
            problem.line = line;
            return Failed(ConvertStatus::BadRecord, std::move(problem));
        }
        const char type = TypeOf(text);
        if (record.kind == S3RecordKind::Data) {
            ++dataRecords_;
        } else if (type >= '7' && type <= '9') {
            sawEnd_ = true;
        } else if ((type == '5' || type == '6') && options_.verifyChecksums) {
            if (options_.requireComplete && record.address != dataRecords_) {
                return Failed(ConvertStatus::BadRecord,
                              {Reason::S3CountMismatch,
                               path_,
                               line,
                               {std::to_string(record.address), std::to_string(dataRecords_)}});
            }
            sawEnd_ = true;
        }
        // A data record without data bytes holds nothing to place.
        if (record.kind == S3RecordKind::Data && !record.data().empty()) {
            if (withFill) {
                // Most records go on where the one before them ended: nothing to check or fill.
                if (record.address != expected_ || record.address > kMaxS3Address) {
                    if (ConvertResult placed = placeWithFill(record, line, out, in.consumed());
                        !placed.ok()) {
                        return placed;
                    }
                }
                expected_ = record.address + static_cast<std::int64_t>(record.data().size());
            }
            if (!AppendData(record, out)) {
                return Failed(ConvertStatus::CannotWrite, out.failure());
            }
            lastAddress_ = record.address;
        }
        if (!tick(in.consumed())) {
            return Failed(ConvertStatus::Stopped, {Reason::Stopped, path_});
        }
    }
    report(in.consumed());
    if (options_.requireComplete && !sawEnd_) {
        return Failed(ConvertStatus::BadRecord, {Reason::S3NoTermination, path_, in.lineNumber()});
    }
    if (options_.requireComplete && dataRecords_ == 0) {
        return Failed(ConvertStatus::BadRecord, {Reason::S3NoData, path_, in.lineNumber()});
    }
    return {};
}

} // namespace

ConvertResult S3ToBin(const std::string& inPath, const std::string& outPath,
                      const S3ToBinOptions& options, const S3ToBinProgressFn& progress,
                      const ProtectedFiles& protect) {
    LineReader in;
    if (!in.open(inPath)) {
        return Failed(ConvertStatus::CannotRead, in.failure());
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(NativePath(inPath), error);
    const std::int64_t total = error ? 0 : static_cast<std::int64_t>(size);

    ProtectedFiles inputs = protect;
    inputs.push_back(inPath);
    BufferedOutput out;
    if (!out.open(outPath, inputs)) {
        return Failed(ConvertStatus::CannotWrite, out.failure());
    }
    ConvertResult result = S3ToBinRun(options, progress, total, inPath).run(in, out);
    // A failure, or a stop, leaves no output at all: a cut binary would look whole.
    if (!result.ok()) {
        out.discard();
    } else if (!out.commit()) {
        result = Failed(ConvertStatus::CannotWrite, out.failure());
    }
    return result;
}

} // namespace vantrix
