#pragma once
// Freezes the player core's rendering for the life of the object, so that a
// batch of scene changes is presented whole: one refresh pass follows the
// unfreeze. Nothing happens without a player. The core's freeze does not
// nest: inside a batch that is already frozen the object leaves the freeze
// to its owner, so an inner batch never thaws the outer one early.
struct IVideoPlayerCOM;

class OvRenderFreeze
{
public:
    OvRenderFreeze();
    ~OvRenderFreeze();
    OvRenderFreeze(const OvRenderFreeze &) = delete;
    OvRenderFreeze &operator=(const OvRenderFreeze &) = delete;
    // Whether it was frozen here (any batch is frozen while this is true).
    bool isFrozenHere() const { return m_frozeHere; }

private:
    IVideoPlayerCOM *m_player;
    bool m_frozeHere = false;
};
