#include "image/image_state.h"
