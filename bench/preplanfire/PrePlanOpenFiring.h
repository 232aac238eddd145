#pragma once
// Firing the same pre-plan of four full-HD clips the way the program does:
// the pre-open of the pre-plan command makes its working copy and opens its
// program on the real stage, and its push-out cuts the stage over; timed
// from the pre-open to the first picture of the stage that shows all four
// clips. With `cached`, the pre-plan cacher opened the clips ahead.
#include <QString>
#include <QStringList>

struct IVideoPlayerCOM;

namespace PrePlanOpenFiring {

// Whether a picture of the stage shows all four clips.
using ShowsAll = bool (*)(const class QImage &picture);

// Milliseconds to all shown, and the pictures read; negative when no
// picture showed them.
double fire(IVideoPlayerCOM *player, const QStringList &paths, const QString &shot, bool cached, ShowsAll showsAll,
            int canvasWidth, int canvasHeight, int *pictures);

} // namespace PrePlanOpenFiring
