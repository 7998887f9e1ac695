/*
 * Turns a binary file, part of one with fill bytes behind it, or fill bytes alone into an S-record
 * file. BinToS3 settles the address range, inclusive at both ends, and opens the input if the mode
 * needs one; WriteBlocks then feeds the range to the writer and finishes it. The range and the
 * input's size are checked before the output is opened, so a request refused there never touches
 * the output path.
 */
#include "files/regular_file.h"
#include "srecord/buffered_output.h"
#include "srecord/s3_convert.h"
#include "srecord/s3_writer.h"
#include "text/hex_text.h"

#include <algorithm>
#include <vector>

namespace vantrix {

namespace {

// A multiple of 16, so that cutting the range into blocks cuts it between records.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

ConvertResult Failed(ConvertStatus status, Failure failure) {
    return {status, std::move(failure)};
}

// Writes the range start..end block by block: fileBytes bytes read from input, the rest the
// fill byte. The writer drops the output when it fails or is stopped.
ConvertResult WriteBlocks(S3Writer& writer, const OpenedFile& input, const std::string& inPath,
                          std::uint64_t fileBytes, std::uint32_t start, std::uint32_t end,
                          std::uint8_t fill, const ProgressFn& progress,
                          const std::string& outPath) {
    // Counted in 64 bits because both ends belong to the range: 0 to 0xFFFFFFFF would be 2^32
    // bytes, which wraps to 0 in 32 bits.
    const std::uint64_t total = std::uint64_t{end} - start + 1;
    std::vector<std::uint8_t> block(kBlockSize);
    bool filled = false; // block holds only fill bytes
    // With 70000 file bytes in a range of 200000, the first block is 65536 file bytes, the second
    // 4464 file bytes and then fill, the third all fill, and the fourth the remaining 3392 bytes
    // from the same filled block.
    for (std::uint64_t done = 0; done < total;) {
        const std::size_t length =
            static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, total - done));
        if (done < fileBytes) {
            const std::size_t fromFile =
                static_cast<std::size_t>(std::min<std::uint64_t>(length, fileBytes - done));
            if (Failure failure;
                !ReadFully(input.fd.get(), block.data(), fromFile, inPath, failure)) {
                return Failed(ConvertStatus::CannotRead, std::move(failure));
            }
            // Fills to the end of the block even when length is shorter; the surplus lies past the
            // last address and is not part of the range written.
            std::fill(block.begin() + static_cast<std::ptrdiff_t>(fromFile), block.end(), fill);
        } else if (!filled) {
            std::fill(block.begin(), block.end(), fill);
            filled = true;
        }
        // Neither cast loses anything: done is below total, so address and last stay within
        // start..end.
        const auto address = static_cast<std::uint32_t>(start + done);
        const auto last = static_cast<std::uint32_t>(address + length - 1);
        if (writer.writeRange(block, address, last) != S3WriteStatus::Ok) {
            return Failed(ConvertStatus::CannotWrite, writer.failure());
        }
        done += length;
        // A stop asked for after the last block is ignored, since all the data has been written
        // and only finish is left.
        if (!reportProgress(progress, static_cast<std::int64_t>(done),
                            static_cast<std::int64_t>(total)) &&
            done < total) {
            return Failed(ConvertStatus::Stopped, {Reason::Stopped, outPath});
        }
    }
    if (writer.finish() != S3WriteStatus::Ok) {
        return Failed(ConvertStatus::CannotWrite, writer.failure());
    }
    return {};
}

} // namespace

ConvertResult BinToS3(const std::string& inPath, const std::string& outPath,
                      const BinToS3Options& options, const ProgressFn& progress,
                      const ProtectedFiles& protect) {
    std::uint32_t start = options.start;
    std::uint32_t end = options.end;
    // AllAddresses ignores the options' range and takes its own from the file size further down.
    if (options.mode != BinToS3Mode::AllAddresses) {
        // Equal ends are refused too, so these modes write at least two bytes. Passing this test
        // also keeps end - start from wrapping, and makes the limit check on end cover start as
        // well.
        if (end <= start) {
            return Failed(ConvertStatus::BadRange,
                          {Reason::EndNotAboveStart, "", 0, {HexPad(end, 8), HexPad(start, 8)}});
        }
        if (end > kMaxS3Address) {
            return Failed(ConvertStatus::AddressTooBig,
                          {Reason::AddressAboveLimit, "", 0, {HexPad(end, 8)}});
        }
    }

    OpenedFile input;
    std::uint64_t fileBytes = 0;
    if (options.mode != BinToS3Mode::FillData) {
        input = OpenRegularFile(inPath);
        if (!input) {
            return Failed(ConvertStatus::CannotRead, input.failure);
        }
        const auto size = static_cast<std::uint64_t>(input.size);
        // Has to come before size - 1 below, which would wrap for an empty file.
        if (size == 0) {
            return Failed(ConvertStatus::EmptyInput, {Reason::FileEmpty, inPath});
        }
        if (options.mode == BinToS3Mode::AllAddresses) {
            // The last address is size - 1, so a file may hold one byte more than the highest
            // address.
            if (size > std::uint64_t{kMaxS3Address} + 1) {
                return Failed(ConvertStatus::AddressTooBig,
                              {Reason::FileBeyondAddressLimit, inPath});
            }
            start = 0;
            end = static_cast<std::uint32_t>(size - 1);
        }
        // A file longer than a partial range gives only its first bytes.
        fileBytes = std::min<std::uint64_t>(size, std::uint64_t{end} - start + 1);
    }

    // The input joins the caller's protected files, so that the writer knows of it when it opens
    // the output. FillData reads no input and has none to add.
    ProtectedFiles inputs = protect;
    if (options.mode != BinToS3Mode::FillData) {
        inputs.push_back(inPath);
    }
    S3Writer writer;
    if (writer.open(outPath, inputs) != S3WriteStatus::Ok) {
        return Failed(ConvertStatus::CannotWrite, writer.failure());
    }
    // Counts the whole range, fill bytes included, not just the bytes taken from the file.
    writer.expectData(std::uint64_t{end} - start + 1);
    return WriteBlocks(writer, input, inPath, fileBytes, start, end, options.fill, progress,
                       outPath);
}

} // namespace vantrix
