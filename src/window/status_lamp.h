#pragma once
// The state light of the status bar: a red or a green lamp, 47 x 20 pixels.

#include <QPixmap>

namespace vantrix {

// green: an image has been read; red: none yet, or a read is under way.
QPixmap LampPixmap(bool green);

} // namespace vantrix
