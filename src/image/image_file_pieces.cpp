#include "image/image_file_pieces.h"

#include "image/image_file.h"

#include "files/regular_file.h"

#include <algorithm>
#include <cstring>

namespace vantrix {

namespace {

// The bytes kept from one piece for a search that runs on into the next: the longest
// pattern less one byte that is searched without reading its bytes twice.
constexpr std::size_t kMarginBytes = 64 << 10;

} // namespace

ImageFilePieces::Opened ImageFilePieces::Open(const std::string& path, std::size_t pieceBytes) {
    OpenedImageFile opened = OpenImageFile(path);
    if (opened.status != OpenStatus::Opened)
        return {nullptr, std::move(opened.failure)};
    AdviseSequentialRead(opened.file.fd.get());
    return {std::unique_ptr<ImageFilePieces>(
                new ImageFilePieces(path, std::move(opened.file.fd), opened.file.size,
                                    std::max<std::size_t>(pieceBytes, 1))),
            {}};
}

ImageFilePieces::ImageFilePieces(std::string path, UniqueFd fd, std::int64_t length,
                                 std::size_t pieceBytes)
    : path_(std::move(path)), fd_(std::move(fd)), length_(length), pieceBytes_(pieceBytes),
      margin_(std::min(kMarginBytes, pieceBytes)) {}

Failure ImageFilePieces::lengthChanged() const {
    const std::int64_t length = OpenFileLength(fd_.get());
    const std::string now = length >= 0 ? std::to_string(length) : "?";
    return {Reason::FileLengthChanged, path_, 0, {std::to_string(length_), now}};
}

// Runs on a reader thread (or the caller's): touches the piece and the file only.
void ImageFilePieces::read(Piece& piece) const {
    piece.failure = {};
    std::uint8_t* const to = piece.bytes.data() + margin_;
    for (std::size_t done = 0; done < piece.length;) {
        const std::int64_t got =
            ReadAt(fd_.get(), to + done, piece.length - done,
                   piece.start + static_cast<std::int64_t>(done), path_, piece.failure);
        if (got < 0)
            return;
        if (got == 0) {
            piece.failure = lengthChanged(); // shrank
            return;
        }
        done += static_cast<std::size_t>(got);
    }
    if (piece.start + static_cast<std::int64_t>(piece.length) == length_) {
        std::uint8_t beyond = 0;
        if (ReadAt(fd_.get(), &beyond, 1, length_, path_, piece.failure) > 0)
            piece.failure = lengthChanged(); // grew
    }
}

// Gives the readers the next pieces, one each, in turn: the reader of a piece is done with the
// piece before it of its own, which is at most the current one.
void ImageFilePieces::scheduleReads() {
    while (ahead_ < kReaders && nextStart_ < length_) {
        Piece& piece = pieceAfterCurrent(1 + ahead_);
        piece.start = nextStart_;
        piece.length = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(pieceBytes_), length_ - nextStart_));
        if (piece.bytes.size() < margin_ + piece.length)
            piece.bytes.resize(margin_ + piece.length);
        piece.reader = nextReader_;
        nextReader_ = (nextReader_ + 1) % readers_.size();
        readers_[piece.reader].run([this, &piece] { read(piece); });
        nextStart_ += static_cast<std::int64_t>(piece.length);
        ++ahead_;
    }
}

void ImageFilePieces::showPiece(const Piece& piece, std::int64_t from) {
    haveWindow_ = true;
    windowStart_ = from;
    windowEnd_ = piece.start + static_cast<std::int64_t>(piece.length);
    window_ = piece.bytes.data() + margin_ - static_cast<std::size_t>(piece.start - from);
    if (piece.failure)
        failure_ = piece.failure;
}

// The next piece becomes current, the bytes from keepFrom to the end of the current one copied
// into its margin.
void ImageFilePieces::advance(std::int64_t keepFrom) {
    scheduleReads();
    Piece& next = pieceAfterCurrent(1);
    readers_[next.reader].wait();
    const auto kept = static_cast<std::size_t>(windowEnd_ - keepFrom);
    std::memcpy(next.bytes.data() + margin_ - kept, window_ + (keepFrom - windowStart_), kept);
    current_ = (current_ + 1) % pieces_.size();
    --ahead_;
    showPiece(next, keepFrom);
    if (!failure_)
        scheduleReads(); // into the piece that was current
}

// A piece read at once from offset, for a caller that went back, jumped ahead, or needs more
// bytes than the margin keeps; the readers start again from its end at the next advance.
void ImageFilePieces::restart(std::int64_t offset, std::size_t need) {
    for (JobThread& reader : readers_)
        reader.wait();
    ahead_ = 0;
    Piece& piece = pieces_[current_];
    piece.start = offset;
    piece.length = static_cast<std::size_t>(std::min<std::int64_t>(
        length_ - offset, static_cast<std::int64_t>(pieceBytes_ + need - 1)));
    if (piece.bytes.size() < margin_ + piece.length)
        piece.bytes.resize(margin_ + piece.length);
    read(piece);
    nextStart_ = offset + static_cast<std::int64_t>(piece.length);
    showPiece(piece, offset);
}

std::span<const std::uint8_t> ImageFilePieces::bytesAt(std::int64_t offset, std::size_t want) {
    if (failure_ || offset < 0 || offset >= length_)
        return {};
    const std::int64_t need = std::min<std::int64_t>(
        static_cast<std::int64_t>(std::max<std::size_t>(want, 1)), length_ - offset);
    for (;;) {
        if (haveWindow_ && offset >= windowStart_ && offset + need <= windowEnd_)
            return {window_ + (offset - windowStart_),
                    static_cast<std::size_t>(windowEnd_ - offset)};
        const std::int64_t kept = windowEnd_ - offset;
        const std::int64_t nextPiece =
            std::min<std::int64_t>(static_cast<std::int64_t>(pieceBytes_), length_ - windowEnd_);
        if (haveWindow_ && offset >= windowStart_ && kept >= 0 &&
            kept <= static_cast<std::int64_t>(margin_) && need <= kept + nextPiece)
            advance(offset);
        else
            restart(offset, static_cast<std::size_t>(need));
        if (failure_)
            return {};
    }
}

} // namespace vantrix
