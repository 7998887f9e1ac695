#include "files/regular_file.h"
#include "srecord/buffered_output.h"
#include "srecord/hex_text.h"
#include "srecord/s3_convert.h"
#include "srecord/s3_writer.h"

#include <algorithm>
#include <vector>

namespace vantrix {

namespace {

// A multiple of 16, so that cutting the range into blocks cuts it between records.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

ConvertResult Failure(ConvertStatus status, std::string detail) {
    return {status, 0, std::move(detail)};
}

// Writes the range start..end block by block: fileBytes bytes read from input, the rest the
// fill byte. The writer drops the output when it fails or is stopped.
ConvertResult WriteBlocks(S3Writer& writer, int input, std::uint64_t fileBytes, std::uint32_t start,
                          std::uint32_t end, std::uint8_t fill, const ProgressFn& progress) {
    const std::uint64_t total = std::uint64_t{end} - start + 1;
    std::vector<std::uint8_t> block(kBlockSize);
    bool filled = false; // block holds only fill bytes
    for (std::uint64_t done = 0; done < total;) {
        const std::size_t length =
            static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, total - done));
        if (done < fileBytes) {
            const std::size_t fromFile =
                static_cast<std::size_t>(std::min<std::uint64_t>(length, fileBytes - done));
            if (std::string error; !ReadFully(input, block.data(), fromFile, error)) {
                return Failure(ConvertStatus::CannotRead, error);
            }
            std::fill(block.begin() + static_cast<std::ptrdiff_t>(fromFile), block.end(), fill);
        } else if (!filled) {
            std::fill(block.begin(), block.end(), fill);
            filled = true;
        }
        const auto address = static_cast<std::uint32_t>(start + done);
        const auto last = static_cast<std::uint32_t>(address + length - 1);
        if (writer.writeRange(block, address, last) != S3WriteStatus::Ok) {
            return Failure(ConvertStatus::CannotWrite, writer.error());
        }
        done += length;
        if (!reportProgress(progress, static_cast<std::int64_t>(done),
                            static_cast<std::int64_t>(total)) &&
            done < total) {
            return Failure(ConvertStatus::Stopped, "stopped");
        }
    }
    if (writer.finish() != S3WriteStatus::Ok) {
        return Failure(ConvertStatus::CannotWrite, writer.error());
    }
    return {};
}

} // namespace

ConvertResult BinToS3(const std::string& inPath, const std::string& outPath,
                      const BinToS3Options& options, const ProgressFn& progress) {
    std::uint32_t start = options.start;
    std::uint32_t end = options.end;
    if (options.mode != BinToS3Mode::AllAddresses) {
        if (end <= start) {
            return Failure(ConvertStatus::BadRange, "the end address " + HexPad(end, 8) +
                                                        " is not above the start " +
                                                        HexPad(start, 8));
        }
        if (end > kMaxS3Address) {
            return Failure(ConvertStatus::AddressTooBig,
                           "the end address " + HexPad(end, 8) + " is above 7FFFFFFF");
        }
    }

    OpenedFile input;
    std::uint64_t fileBytes = 0;
    if (options.mode != BinToS3Mode::FillData) {
        input = OpenRegularFile(inPath);
        if (!input) {
            return Failure(ConvertStatus::CannotRead, input.error);
        }
        const auto size = static_cast<std::uint64_t>(input.size);
        if (size == 0) {
            return Failure(ConvertStatus::EmptyInput, inPath + " is empty");
        }
        if (IsSameFile(inPath, outPath)) {
            return Failure(ConvertStatus::CannotWrite, "the output would replace the input");
        }
        if (options.mode == BinToS3Mode::AllAddresses) {
            if (size > std::uint64_t{kMaxS3Address} + 1) {
                return Failure(ConvertStatus::AddressTooBig,
                               inPath + " reaches beyond address 7FFFFFFF");
            }
            start = 0;
            end = static_cast<std::uint32_t>(size - 1);
        }
        // A file longer than a partial range gives only its first bytes.
        fileBytes = std::min<std::uint64_t>(size, std::uint64_t{end} - start + 1);
    }

    S3Writer writer;
    if (writer.open(outPath) != S3WriteStatus::Ok) {
        return Failure(ConvertStatus::CannotWrite, writer.error());
    }
    writer.expectData(std::uint64_t{end} - start + 1);
    return WriteBlocks(writer, input.fd.get(), fileBytes, start, end, options.fill, progress);
}

} // namespace vantrix
