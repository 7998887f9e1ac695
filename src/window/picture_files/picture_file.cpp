#include "window/picture_files/picture_file.h"

#include "files/program_location.h"
#include "files/regular_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

namespace vantrix {

namespace {

// Qt's allocation limit for one image, in MiB: the bound of our own, so Qt refuses too.
constexpr int kAllocationLimitMiB = static_cast<int>(kMaxBmpBytes >> 20);

// Some readers are plugins (GIF where Qt is built without it, as on Windows): looked for beside
// the program too, which Qt does not know of without an application object (vantrix-cli).
void FindImagePluginsBesideTheProgram() {
    static const bool added = [] {
        QCoreApplication::addLibraryPath(QString::fromStdString(ThisProgramFolder()));
        return true;
    }();
    (void)added;
}

bool IsReadFormat(const QByteArray& format) {
    return format == "png" || format == "bmp" || format == "gif";
}

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + "*" + std::to_string(size.height());
}

// Each pixel over the background by its alpha, rounded; opaque ones exactly as they are.
RgbPicture Flattened(const QImage& image, std::uint32_t background) {
    // Qt decodes most pictures straight into one of these two; others are converted first.
    const bool opaque = image.format() == QImage::Format_RGB32;
    const QImage argb = opaque || image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    const int height = argb.height();
    RgbPicture picture{width, height,
                       std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                                  static_cast<std::size_t>(height))};
    std::uint32_t* out = picture.pixels.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x, ++out) {
            const QRgb pixel = row[x];
            const unsigned alpha = opaque ? 255 : static_cast<unsigned>(qAlpha(pixel));
            if (alpha == 255) {
                *out = pixel & 0xFFFFFF;
                continue;
            }
            std::uint32_t blended = 0;
            for (const int shift : {16, 8, 0}) {
                const unsigned fore = pixel >> shift & 0xFF;
                const unsigned back = background >> shift & 0xFF;
                blended |= (fore * alpha + back * (255 - alpha) + 127) / 255 << shift;
            }
            *out = blended;
        }
    }
    return picture;
}

// Qt tells the size of a GIF's first frame but draws every frame onto the GIF's screen, whose
// size follows the signature.
QSize GifScreenSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 10)
        return {};
    return {bytes[6] | bytes[7] << 8, bytes[8] | bytes[9] << 8};
}

bool SizeWithinBounds(const QSize& size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxBmpSide &&
           size.height() <= kMaxBmpSide;
}

// Qt's image plugins warn of a damaged file on stderr; the failure says it once, so warnings
// are silenced while a picture decodes (the window's thread is the only one that decodes).
class QuietWarnings {
public:
    QuietWarnings() { previous_ = qInstallMessageHandler(&Drop); }
    ~QuietWarnings() { qInstallMessageHandler(previous_); }
    QuietWarnings(const QuietWarnings&) = delete;
    QuietWarnings& operator=(const QuietWarnings&) = delete;

private:
    static void Drop(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if ((type == QtCriticalMsg || type == QtFatalMsg) && previous_)
            previous_(type, context, text);
    }
    static inline QtMessageHandler previous_ = nullptr;
};

} // namespace

PictureFile DecodePictureFile(std::span<const std::uint8_t> bytes, const std::string& fileName,
                              const PictureReadOptions& options) {
    PictureFile file;
    const auto fail = [&](Reason reason, std::vector<std::string> values = {}) {
        file.frames.clear();
        file.failure = {reason, fileName, 0, std::move(values)};
        return file;
    };
    const QuietWarnings quiet;
    FindImagePluginsBesideTheProgram();
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // By content only: a name says nothing of what a file holds.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!IsReadFormat(format))
        return fail(Reason::PictureFileNotPicture);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(kAllocationLimitMiB);

    // A BMP stored top row first tells a negative height.
    const QSize told = reader.size();
    QSize size(static_cast<int>(std::abs(std::int64_t{told.width()})),
               static_cast<int>(std::abs(std::int64_t{told.height()})));
    if (told == QSize() || size.isEmpty())
        return fail(Reason::PictureFileDamaged, {"1"});
    if (format == "gif")
        size = size.expandedTo(GifScreenSize(bytes));
    file.frameCount = std::max(reader.imageCount(), 1);
    const std::int64_t toRead = std::clamp<std::int64_t>(options.maxFrames, 1, file.frameCount);
    const std::int64_t pixels = std::int64_t{size.width()} * size.height();
    if (!SizeWithinBounds(size) || pixels * toRead > kMaxPicturePixels)
        return fail(Reason::PictureFileTooLarge, {SizeText(size), std::to_string(toRead)});

    std::int64_t pixelsRead = 0;
    for (std::int64_t k = 0; k < toRead; ++k) {
        QImage image;
        if (!reader.read(&image) || image.isNull())
            return fail(Reason::PictureFileDamaged, {std::to_string(k + 1)});
        pixelsRead += std::int64_t{image.width()} * image.height();
        if (!SizeWithinBounds(image.size()) || pixelsRead > kMaxPicturePixels)
            return fail(Reason::PictureFileTooLarge,
                        {SizeText(image.size()), std::to_string(toRead)});
        file.frames.push_back(Flattened(image, options.background));
    }
    return file;
}

PictureFile ReadPictureFile(const std::string& path, const PictureReadOptions& options) {
    std::string bytes;
    PictureFile file;
    if (!ReadSmallFile(path, static_cast<std::size_t>(kMaxPictureFileBytes), bytes, file.failure))
        return file;
    return DecodePictureFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), path,
        options);
}

} // namespace vantrix
