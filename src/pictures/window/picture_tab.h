#pragma once
// The pictures tab: picture table, preview with frame stepping and animation controls, and
// the table's popup menu.

#include "app/language_texts.h"
#include "app/window/dialogs.h"
#include "app/window/shell_access.h"
#include "image/image_state.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QTreeWidget;

namespace vantrix {

class PictureTab : public QWidget {
    Q_OBJECT
public:
    PictureTab(ImageState& state, Dialogs& dialogs, ShellAccess& shell, QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);

private:
    QWidget* buildPreview();

    ImageState& state_;
    Dialogs& dialogs_;
    ShellAccess& shell_;

    QGroupBox* Frame16 = nullptr;
    QTreeWidget* ListView5 = nullptr;
    QPushButton* OpenPicTable = nullptr;
    QPushButton* SavePicTable = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label25 = nullptr;   // caption of Text21
    QLineEdit* Text21 = nullptr; // address offset added to the start offsets of a saved table
    QLabel* Picture2 = nullptr;  // preview
    QLabel* Label28 = nullptr;
    QLineEdit* Text15 = nullptr; // offset of the shown frame
    QLabel* Label30 = nullptr;
    QLineEdit* Text16 = nullptr; // number of the shown frame
    QSlider* Slider1 = nullptr;
    QCheckBox* RepeatPlay = nullptr;
    QPushButton* PlayPicture = nullptr;
    QPushButton* PausePlay = nullptr;
    QPushButton* StopPlay = nullptr;
    QPushButton* nextpicture = nullptr;
    QPushButton* PreviousPicture = nullptr;

    QMenu* menufile5 = nullptr;
};

} // namespace vantrix
