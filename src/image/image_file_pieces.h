#pragma once
// An image file read a piece at a time, for the jobs that need not hold the image (vantrix-cli's
// scans, and its S-record output of replacements): memory stays at four pieces whatever the
// image's length. Three threads read the next pieces while the caller searches the present
// one: copying bytes out of the file system's cache costs several times what searching them
// does, and copies on several processors run side by side.
//
// The length is the file's when it was opened. A file that shrinks or grows meanwhile stops
// the bytes with FileLengthChanged; a search over pieces so never mixes two files' bytes in
// silence, and no change of the file can crash it (as it could a mapping of the file).

#include "files/failure.h"
#include "files/unique_fd.h"
#include "image/image_source.h"
#include "srecord/job_thread.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vantrix {

inline constexpr std::size_t kImagePieceBytes = 2 << 20;

class ImageFilePieces final : public ImageSource {
public:
    struct Opened;
    // Opens path as ReadImageFile does (a regular file, neither empty nor too long). Tests give
    // small pieces, to put bytes across their boundaries.
    static Opened Open(const std::string& path, std::size_t pieceBytes = kImagePieceBytes);

    ImageFilePieces(const ImageFilePieces&) = delete;
    ImageFilePieces& operator=(const ImageFilePieces&) = delete;
    ~ImageFilePieces() override = default;

    std::int64_t length() const override { return length_; }
    // From the piece at hand, with the bytes before offset that it keeps from the piece before
    // (up to a margin of 64 KiB) when offset lies there; else read afresh from offset.
    std::span<const std::uint8_t> bytesAt(std::int64_t offset, std::size_t want) override;
    const Failure& failure() const override { return failure_; }

private:
    static constexpr std::size_t kReaders = 3;

    struct Piece {
        std::vector<std::uint8_t> bytes; // margin for the bytes kept, then the piece
        std::int64_t start = 0;          // file offset of bytes[margin]
        std::size_t length = 0;
        std::size_t reader = 0; // the thread that reads it
        Failure failure;        // why it could not be read whole
    };

    ImageFilePieces(std::string path, UniqueFd fd, std::int64_t length, std::size_t pieceBytes);

    void read(Piece& piece) const;
    Failure lengthChanged() const;
    Piece& pieceAfterCurrent(std::size_t n) { return pieces_[(current_ + n) % pieces_.size()]; }
    void scheduleReads();
    void advance(std::int64_t keepFrom);
    void restart(std::int64_t offset, std::size_t need);
    void showPiece(const Piece& piece, std::int64_t from);

    const std::string path_;
    const UniqueFd fd_;
    const std::int64_t length_;
    const std::size_t pieceBytes_;
    const std::size_t margin_;

    std::array<Piece, kReaders + 1> pieces_; // the current one and those read ahead
    std::size_t current_ = 0;
    std::size_t ahead_ = 0;      // pieces after the current one given to a reader
    std::int64_t nextStart_ = 0; // where the next piece to read starts
    std::size_t nextReader_ = 0;
    bool haveWindow_ = false; // the bytes at hand: windowStart_ .. windowEnd_
    std::int64_t windowStart_ = 0;
    std::int64_t windowEnd_ = 0;
    const std::uint8_t* window_ = nullptr;
    Failure failure_;
    std::array<JobThread, kReaders> readers_; // last: they end (finishing their reads) first
};

struct ImageFilePieces::Opened {
    std::unique_ptr<ImageFilePieces> image; // null when refused
    Failure failure;                        // naming the file; none when opened
};

} // namespace vantrix
