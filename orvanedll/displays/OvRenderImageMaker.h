#pragma once
// Answers a player-core file's picture requests on the core's source thread,
// with the arguments of the host callback's file-image request.
struct IOrvaneFile;

class OvRenderImageMaker
{
public:
    virtual ~OvRenderImageMaker() = default;
    virtual void answerImageRequest(IOrvaneFile *file, void *timeRecord, void *sample) = 0;
};
