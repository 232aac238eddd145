#pragma once
// Freezes the player core's rendering for the life of the object, so that a
// batch of scene changes is presented whole: one refresh pass follows the
// unfreeze. Nothing happens without a player.
struct IVideoPlayerCOM;

class OvRenderFreeze
{
public:
    OvRenderFreeze();
    ~OvRenderFreeze();
    OvRenderFreeze(const OvRenderFreeze &) = delete;
    OvRenderFreeze &operator=(const OvRenderFreeze &) = delete;

private:
    IVideoPlayerCOM *m_player;
};
