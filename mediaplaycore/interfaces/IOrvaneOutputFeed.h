#pragma once
// The engine's side of an encoding output: what the render loop reads to feed
// it pictures and to run an encoding. Outputs offer it next to IOrvaneOutput;
// the engine finds it by casting.
#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneRenderObject.h"
#include "interfaces/RenderTypes.h"

#include <memory>
#include <vector>

// One canvas or window shown by the output, and where it goes in the picture.
// The region holds a reference on its input, so the output may change its
// settings on another thread while the render thread draws it.
struct OUTPUT_REGION {
    std::shared_ptr<IOrvaneRenderObject> input;
    PointRect source{};
    PointRect destination{};
};

class IOrvaneOutputFeed {
public:
    // Takes over the settings written from other threads (render thread).
    virtual void ApplyPendingSettings() = 0;
    // Encode parameters: the media whose playback sets the length (may be
    // null; held for the caller), the encode duration in ms and the frame rate.
    virtual void GetEncodeParams(std::shared_ptr<IOrvaneMedia>* reference, int64_t* durationMs,
                                 double* frameRate) = 0;
    virtual int64_t FrameTime() = 0;
    virtual void SetFrameTime(int64_t ms) = 0;
    virtual bool IsStarted() = 0;
    virtual void GetPictureSize(int32_t* width, int32_t* height) = 0;
    virtual std::vector<OUTPUT_REGION> Regions() = 0;
    // Pictures waiting for the encoder.
    virtual int32_t QueuedPictures() = 0;
    // A staging texture handed back for reuse, or 0.
    virtual RenderObjectId TakeRecycledTexture() = 0;
    // Appends a downloaded picture; the output owns the texture from now on.
    virtual void PushPicture(RenderObjectId texture, int64_t timeMs) = 0;

protected:
    ~IOrvaneOutputFeed() = default;
};
