#pragma once
// What the host last asked of a file, play list or program, whether or not
// the render thread has carried it out yet: a file told to play whose core
// has not started (still opening, or its program's call held until its files
// loaded) reports paused through GetPlayStatus but playing here. Hosts that
// take a medium's state over to another core carry this one. The player
// core's files, play lists and programs implement it beside their own
// interface.
#include "comlite/OvComTypes.h"

#include <cstdint>

struct IOrvaneAskedState {
    // state: PS_PLAYING, PS_PAUSED or PS_STOPED as last asked by Play, Pause
    // or Stop (a program's PlayFile, PauseFile and StopFile ask it of the
    // files they list, and not of the program: a program's own ask is one
    // that every file it holds takes); PS_READY when nothing was asked. position: the target of
    // the newest seek asked until it lands (a file's renders found the new
    // position; before that the file still reports the frame from before
    // the seek), else -1. order: grows with every state asked of any object of the
    // engine, so the later of two asks (a file's and its program's) is the
    // one with the greater order.
    virtual HRESULT GetAskedState(int32_t* state, int64_t* position, int64_t* order) = 0;

protected:
    ~IOrvaneAskedState() = default;
};
