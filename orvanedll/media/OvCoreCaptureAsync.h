#pragma once
// A picture of render objects taken by the player core without the window
// waiting for its render thread: the outcome comes later on the main
// thread, once, while `context` lives (nothing comes once it is gone).
#include "interfaces/PlayerTypes.h"

#include <QString>

#include <functional>
#include <vector>

class QObject;
struct IOrvaneRenderObject;

class OvCoreCaptureAsync
{
public:
    // False, with `done` never called, when there is no player or it takes
    // no request; otherwise `done(written)` follows.
    static bool capture(std::vector<IOrvaneRenderObject *> objects, std::vector<PointRect> areas, int width,
                        int height, const QString &path, QObject *context, std::function<void(bool written)> done);
};
