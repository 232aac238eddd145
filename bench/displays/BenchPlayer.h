#pragma once
// Installs the player as the one the displays and the stage reach, for as
// long as the object lives.
#include "media/OvVideoPlayerLoader.h"
#include "support/OvPlayerCoreLibrary.h"

#include "invoker/InvokerHelper.h"

#include <cstdio>
#include <cstdlib>

class BenchPlayer : public OvVideoPlayerLoader
{
public:
    explicit BenchPlayer(IVideoPlayerCOM *player) : m_player(player) { install(this); }
    ~BenchPlayer() override { install(nullptr); }
    IVideoPlayerCOM *player() override { return m_player; }

private:
    IVideoPlayerCOM *m_player;
};

// The started real player core. Without it the bench stops with the reason
// and a failing exit code: a figure left out must not read as a run.
inline IVideoPlayerCOM *startBenchPlayer()
{
    InvokerHelper::initOnLoad();
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player) {
        std::fprintf(stderr, "no player core: %s\n", qPrintable(error));
        std::exit(1);
    }
    return player;
}
