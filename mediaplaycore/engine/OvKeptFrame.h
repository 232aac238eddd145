#pragma once
// What the last composition drew into, kept so that an idle redraw can tell
// whether composing again would draw the same pictures: the render targets
// with their surfaces and sizes, the renderer, the count of frame changes
// (OvFrameDrawChanges) it read, and whether it drew anything that moves with
// time (effects, statistics, clock overlays, live thumbnails). When all of it
// is as it was, presenting the kept pictures again shows what a composition
// would; a wall of thousands of rectangles is then not drawn anew once a
// second. Render thread only.
#include "interfaces/RenderTypes.h"

#include <cstdint>
#include <vector>

class OvKeptFrame {
public:
    struct Surface {
        const void* target = nullptr;
        int32_t kind = 0;
        RenderObjectId texture = 0;
        RenderObjectId windowTexture = 0;
        int32_t width = 0;
        int32_t height = 0;
        // A window's display target: its picture lives in a swap chain.
        bool display = false;
        bool operator==(const Surface& other) const;
    };
    using Surfaces = std::vector<Surface>;

    struct Composition {
        const void* renderer = nullptr;
        Surfaces surfaces;
        uint64_t frameChanges = 0;
        // The renderer keeps a presented picture in its display targets.
        bool presentKeepsPicture = false;
        bool movesWithTime = false;
    };

    // A composition was drawn; what it drew may be presented again while
    // replayable() says so.
    void keep(Composition composition);
    // The kept pictures are gone or no longer trusted (a lost device).
    void drop() { m_kept = false; }
    // Whether presenting the kept pictures shows what composing now would:
    // the same renderer, surfaces and frame changes, nothing drawn that
    // moves with time, and display targets only where presents keep them.
    bool replayable(const void* renderer, const Surfaces& surfaces, uint64_t frameChanges) const;

private:
    bool m_kept = false;
    Composition m_composition;
};
