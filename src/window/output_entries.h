#pragma once
// The image-output entries of a popup menu follow the opened image's type: S-record output
// for a raw binary image, in-memory patching for an ARM image, neither for any other file.

#include "image/image_state.h"

#include <QAction>

#include <string_view>

namespace vantrix {

inline void ShowOutputEntries(QAction* s3Entry, QAction* armEntry, std::string_view imageType) {
    s3Entry->setVisible(imageType == kTypeBin);
    armEntry->setVisible(imageType == kTypeArm);
}

} // namespace vantrix
