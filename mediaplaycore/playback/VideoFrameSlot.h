#pragma once
// Records the video render keeps per uploaded frame, and the timing record of
// the render item that draws a file this output frame.
#include "interfaces/RenderTypes.h"

#include <cstdint>

// One texture of the render queue and the frame uploaded into it.
struct VideoFrameSlot {
    RenderObjectId texture = 0;  // 0 until the first upload into the slot
    int32_t width = 0;           // size the texture was made with
    int32_t height = 0;
    int64_t pts = 0;       // ms
    int64_t duration = 0;  // ms
};

// The last frame copied aside by a seek, shown until playing resumes.
struct VideoHoldSlot : VideoFrameSlot {
    uint8_t held = 0;
};

// Where an item draws its file this frame. A play list sets the transition
// flag while the file is drawn inside a switch effect; the engine sets the
// other while the item is kept on its last picture regardless of completion.
struct ItemTimingRecord {
    int64_t start = 0;
    int64_t end = 2147483647;  // open end
    bool transition = false;
    bool engineKeepsPicture = false;
};

// The passes an item runs on a file's frame before drawing it: two textures
// written in turn, the one written next, whether the frame itself is still
// the picture to draw (first), and whether passes run at all this frame (redo,
// set whenever a new frame was chosen or a redraw asked for).
struct VideoPassState {
    RenderObjectId texture[2] = {0, 0};
    int32_t width[2] = {0, 0};
    int32_t height[2] = {0, 0};
    int32_t index = 0;
    bool first = true;
    bool redo = true;
    // The passes' picture is in full levels already (stretched before the
    // effects saw it): the final draw stretches it no more.
    bool levelsStretched = false;
};
