#pragma once
// A medium of the engine whose asked state a program notes when it is asked
// to play, pause or stop that medium (the program's call may wait on the
// render thread until its files have loaded).
class OvAskedPlayState;

struct IAskedStateOwner {
    virtual OvAskedPlayState& AskedState() = 0;

protected:
    ~IAskedStateOwner() = default;
};
