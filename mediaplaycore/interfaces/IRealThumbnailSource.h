#pragma once
// A media object that can hand its host live thumbnails. The engine asks each
// of its files once per composed frame, on the render thread; the file draws
// its current picture at the thumbnail size and reads it back there, so the
// host's thread only ever copies bytes.
struct IRealThumbnailSource {
    // Answers true when a thumbnail was drawn and queued.
    virtual bool RenderRealThumbnail() = 0;

protected:
    ~IRealThumbnailSource() = default;
};
