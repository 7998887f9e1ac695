#pragma once
// The preview box: shows a BMP file held in memory, as large as the room it is given. Fitted
// (the default), a picture larger than the box is scaled down to fit (aspect kept) and a
// smaller one enlarged by the largest whole factor that fits; a chosen zoom of 1, 2, 4 or 8
// draws it at that factor, and the scroll area around the box scrolls what does not fit.
// Every handset pixel stays a sharp block (nearest neighbour). The zoom is chosen from the
// box's popup menu or with Ctrl and the mouse wheel.

#include "settings/language_texts.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <span>

class QMenu;

namespace vantrix {

class PicturePreview : public QWidget {
    Q_OBJECT
public:
    // The zoom that fits the picture to the box; the others are their factor.
    static constexpr int kFit = 0;

    explicit PicturePreview(QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);

    // Shows the BMP file's picture; false, keeping the picture shown before, when Qt cannot
    // read the bytes.
    bool showBmp(std::span<const std::uint8_t> bmp);

    const QImage& picture() const { return picture_; }
    // How much the picture is enlarged (a whole number) or reduced (below 1); 0 when empty.
    double scale() const;

    int zoom() const { return zoom_; }
    // kFit, 1, 2, 4 or 8; any other value is ignored.
    void setZoom(int zoom);
    // One step of the wheel: to the next factor above or below the one the picture is drawn
    // at; below 1 comes back to fitting.
    void zoomIn();
    void zoomOut();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QRect target() const;

    QImage picture_;
    int zoom_ = kFit;
    int wheelTurn_ = 0;         // of the wheel with Ctrl held, not yet a whole step
    QMenu* zoomMenu_ = nullptr; // menufile6
};

} // namespace vantrix
