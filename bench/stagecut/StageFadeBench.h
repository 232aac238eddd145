#pragma once
// The fade part of the stage-cut bench (StageFadeBench.cpp).
#include <QtGlobal>

struct IVideoPlayerCOM;

namespace StageFadeBench {
int run(IVideoPlayerCOM *player, qint64 fadeMs);
}
