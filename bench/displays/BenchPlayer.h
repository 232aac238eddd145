#pragma once
// Installs the player as the one the displays and the stage reach, for as
// long as the object lives.
#include "media/OvVideoPlayerLoader.h"
#include "support/OvPlayerCoreLibrary.h"

#include "invoker/InvokerHelper.h"

#include <cstdio>

class BenchPlayer : public OvVideoPlayerLoader
{
public:
    explicit BenchPlayer(IVideoPlayerCOM *player) : m_player(player) { install(this); }
    ~BenchPlayer() override { install(nullptr); }
    IVideoPlayerCOM *player() override { return m_player; }

private:
    IVideoPlayerCOM *m_player;
};

// The started real player core, or null after a line saying the bench is
// skipped.
inline IVideoPlayerCOM *startBenchPlayer()
{
    InvokerHelper::initOnLoad();
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player)
        std::printf("  skipped: no player core (%s)\n", qPrintable(error));
    return player;
}
