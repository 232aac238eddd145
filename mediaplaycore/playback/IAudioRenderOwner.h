#pragma once
// What the per-file audio render asks of the file that owns it.
class IAudioRenderOwner {
public:
    // The file plays a video stream.
    virtual bool HasVideoStream() = 0;
    // The file is a local one whose sound can wait for its picture (not live, not a URL).
    virtual bool IsSync() = 0;

protected:
    ~IAudioRenderOwner() = default;
};
