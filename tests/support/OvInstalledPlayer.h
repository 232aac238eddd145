#pragma once
// For benches and tests that run the displays area on a player core they
// loaded: the player binding's place taken by that player for the object's
// life, and the real stage's showing canvases as a list the caller fills.
// Header-only, so only programs that link the media and displays areas pull
// it in.
#include "displays/OvRealStageCanvases.h"
#include "media/OvVideoPlayerLoader.h"

#include <QList>

namespace OvTest {

class InstalledPlayer : public OvVideoPlayerLoader
{
public:
    explicit InstalledPlayer(IVideoPlayerCOM *player) : m_player(player) { install(this); }
    ~InstalledPlayer() override { install(nullptr); }
    IVideoPlayerCOM *player() override { return m_player; }

private:
    IVideoPlayerCOM *m_player;
};

struct StageCanvasList : OvRealStageCanvases
{
    QList<OvCanvasItem *> programCanvases() const override { return canvases; }
    QList<OvCanvasItem *> canvases;
};

} // namespace OvTest
