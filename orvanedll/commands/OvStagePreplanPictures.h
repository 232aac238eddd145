#pragma once
// The pictures a new pre-plan of a stage carries, taken without the window
// waiting for the player core's render thread: the still pictures of the
// live sources (for a picture KV) and the thumbnail of the stage. They come
// once, on the main thread; what does not come within a few seconds is left
// out, so a lost answer never holds the pre-plan back for good.
#include "library/OvPrePlanIds.h"

#include <QList>
#include <QPixmap>

#include <functional>

class OvProgramItem;

class OvStagePreplanPictures
{
public:
    static constexpr int waitMs = 10000;
    using Done = std::function<void(const OvPrePlanIds::PictureMap &pictures, const QPixmap &thumbnail)>;

    // `kvOf`: the programs whose live sources get pictures (none: no
    // pictures); `thumbnail`: whether the stage's picture is taken. `done`
    // may run before this returns, when nothing is to be waited for.
    static void take(const QList<OvProgramItem *> &kvOf, bool thumbnail, Done done);
};
