#pragma once
// What the text commands of a show-control system ask of the protocol of
// the device they arrive on: play or pause the stages a selector names, and
// go to a cue: the current stage's play state becomes 1 and the pre-plan of
// that number is called. Implemented by the central-control protocol; main
// thread only.
class OvShowControlTarget
{
public:
    virtual ~OvShowControlTarget() = default;
    virtual bool playStages(int selector) = 0;
    virtual bool pauseStages(int selector) = 0;
    virtual void gotoControlCue(int cue) = 0;
};
