#pragma once
// The demo pictures: recognisable drawings, one or more in every handset colour depth,
// so that a preview shows at a glance whether a decoder is right.

#include "canvas.h"

#include <string>
#include <vector>

namespace vantrix::demo {

struct DemoPicture {
    std::string name;           // UTF-8, no spaces (picture table files split at spaces)
    int depth = 0;              // bits per pixel: 1, 4, 8, 12, 16 or 24
    std::vector<Canvas> frames; // all of one size; more than one is an animation
};

std::vector<DemoPicture> MakeDemoPictures();

} // namespace vantrix::demo
