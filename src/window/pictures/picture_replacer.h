#pragma once
// Replacing pictures in the window: the replace panel's buttons and the list's popup entries
// that replace frames of the current row with a picture file's, undo the row's replacements,
// and write the ticked replacements out: an S-record file of the replaced frames for a raw
// image, a patch of an ARM image that Save writes back. The file is read and encoded as
// vantrix-cli replace-picture does it (window/picture_files/picture_file_replacement.h); the
// replacements are held by the engine's list (pictures/picture_replacement_list.h), each
// replaced row marked in the list. Every check that needs no file name runs before a dialog
// asks for one.

#include "image/image_state.h"
#include "pictures/bmp_writer.h"
#include "pictures/picture_replacement_list.h"
#include "settings/language_texts.h"
#include "window/dialogs.h"
#include "window/shell_access.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace vantrix {

struct WorkbenchSettings;

class PictureReplacePanel;
class PictureTablePanel;

class PictureReplacer : public QObject {
    Q_OBJECT
public:
    // The rows are table's, the options panel's; the entries join popup. shownFrame tells the
    // frame (from 0) the preview shows of the current row.
    PictureReplacer(ImageState& state, WorkbenchSettings& settings, Dialogs& dialogs,
                    ShellAccess& shell, const Palette& palette, PictureTablePanel& table,
                    PictureReplacePanel& panel, QMenu& popup,
                    std::function<std::int64_t()> shownFrame, QObject* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);

    // Replace picture...: the file's frames into the current row from the frame shown on.
    void replaceShownFrame();
    // Replace all frames...: a file of as many frames as the current row, into all of them.
    void replaceAllFrames();
    void undoReplacement();
    // The ticked replacements as an S-record file (raw image) or into the image (ARM image).
    void writeS3File();
    void patchArmImage();

    // The rows are replaced by those of another table: their replacements go with them.
    void clear();
    // The buttons and entries follow the current row, the replacements and the image type.
    void updateControls();

    // The bytes frame of row goes out with, to be shown in its place; nullptr when none.
    const std::vector<std::uint8_t>* tickedFrame(std::size_t row, std::int64_t frame) const {
        return list_.tickedFrame(row, frame);
    }
    const PictureReplacementList& replacements() const { return list_; }

signals:
    // The replacements changed: what the preview shows of the current row may differ.
    void changed();

private:
    void replaceFrames(std::optional<std::int64_t> frame);
    void showMark(std::size_t row);
    void changedRow(std::size_t row);
    // The ticked replacements after every check an output makes before a file is chosen;
    // false, with the message shown, when one fails.
    bool takeTicked(PictureReplacementList::Ticked& ticked);

    ImageState& state_;
    WorkbenchSettings& settings_; // the folders the dialogs start in
    Dialogs& dialogs_;
    ShellAccess& shell_;
    const Palette& palette_;
    PictureTablePanel& table_;
    PictureReplacePanel& panel_;
    std::function<std::int64_t()> shownFrame_;
    PictureReplacementList list_;

    QAction* replaceEntry_ = nullptr;
    QAction* replaceFramesEntry_ = nullptr;
    QAction* undoEntry_ = nullptr;
    QAction* s3Entry_ = nullptr;
    QAction* armEntry_ = nullptr;

    QString pictureFilter_; // Filter8
    QString s3Filter_;      // Filter1
    LanguageTexts texts_;   // of the language applied last
};

} // namespace vantrix
