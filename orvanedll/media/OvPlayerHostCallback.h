#pragma once
// The main library's answer to the player core's callback table. The player
// binding hands it to the player object (IVideoPlayerCOM::SetCallback) once it
// has started the player. It answers the memory-picture inputs' requests for
// pictures from the items that draw them: the core object that asks is looked
// up in the media manager's core registry, and its creator, when it produces
// pictures, fills the request on the asking input's thread.
//
// The core calls it from its render thread, its status thread and the inputs'
// own threads: it keeps no state of its own.
#include "interfaces/IVideoPlayerCallback.h"

struct IVideoPlayerCOM;

class OvPlayerHostCallback : public IVideoPlayerCallback
{
public:
    static OvPlayerHostCallback *instance();
    // Hands this callback to the player object, or takes it back (null);
    // false when the player has no callback interface.
    static bool attach(IVideoPlayerCOM *player);
    static bool detach(IVideoPlayerCOM *player);

    // Draw properties are left as the core made them.
    void OnRenderObjectNotify(IOrvaneRenderItem *item, int32_t reserved, int64_t engineClock,
                              void *geometry) override;
    // A file's play state reaches the creator of its core object as a core
    // state message; other kinds are the binding's own business.
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT *event) override;
    // A request goes to the item that made the file's core; for a file no item
    // made, to the image makers (the warp manager's window and output cores).
    // A request nobody takes is left unanswered: the input asks again a
    // little later.
    void OnFileImageRequest(IOrvaneFile *file, void *timeRecord, void *sample) override;
    void OnLog(int32_t level, const wchar_t *text) override;

    // The image makers' answer for a file no media item made: true when a
    // maker took the request. Set by the displays area when the library
    // loads (null takes it back); the core's source threads call it.
    using ImageMakerAnswer = bool (*)(IOrvaneFile *file, void *timeRecord, void *sample);
    static void setImageMakerAnswer(ImageMakerAnswer answer);

    virtual ~OvPlayerHostCallback() = default;
};
