#pragma once
// What moves between the threads of a playing media item: a decoded frame, a
// compressed packet, or a marker (seek, loop restart, stream change, end).
#include "interfaces/IMediaSampleCreater.h"

#include <cstdint>
#include <memory>

struct AVFrame;
struct AVPacket;

enum SampleKind : int32_t {
    SAMPLE_NONE = -1,
    SAMPLE_VIDEO = 0,
    SAMPLE_AUDIO = 1,
    SAMPLE_SUBTITLE = 3,
};

// Control values of a control marker.
enum ControlValue : int32_t {
    CONTROL_SEEK = 0,
    CONTROL_LOOP = 1,  // the read position jumped back without the queues being emptied
};

class CMediaSample : public IMediaSampleCreater {
public:
    // An empty sample: no payload, kind -1, every flag false.
    CMediaSample();
    virtual ~CMediaSample();

    // Take over the references of the caller's frame or packet (left empty).
    static std::unique_ptr<CMediaSample> fromFrame(AVFrame* frame, int32_t kind);
    static std::unique_ptr<CMediaSample> fromPacket(AVPacket* packet, int32_t kind);
    // End of input; endCode 0 for a normal end, else a negative FFmpeg error.
    // Its empty packet drains a decoder.
    static std::unique_ptr<CMediaSample> endMarker(int32_t endCode);
    static std::unique_ptr<CMediaSample> controlMarker(bool flush, int32_t controlValue, int64_t seekPosition);
    static std::unique_ptr<CMediaSample> streamChangedMarker(int32_t newStreamIndex);

    // Frees the payload, then takes over the frame's references.
    bool refill(AVFrame* frame, int32_t kind);
    void swap(CMediaSample& other) noexcept;

    AVFrame* frame() const { return m_isFrame ? m_frame : nullptr; }
    AVPacket* packet() const { return m_isFrame ? nullptr : m_packet; }
    bool isFrame() const { return m_isFrame; }
    bool isMarker() const { return endOfStream || control; }
    // Bytes the payload accounts for in a queue's byte total.
    int64_t payloadSize() const;

    bool CreateFromPixels(int32_t width, int32_t stride, int32_t height, int32_t colourType,
                          const uint8_t* pixels) override;
    bool AllocatePixels(int32_t width, int32_t* lineSize, int32_t height, const int32_t* colourType,
                        uint8_t** pixels) override;

    int64_t duration = 0;      // ms; set for decoded frames
    int64_t position = 0;      // ms; media time at which the payload starts
    bool flush = false;        // control marker: the queue downstream was already emptied
    bool endOfStream = false;
    bool control = false;      // seek or loop marker
    int64_t seekPosition = 0;  // control marker: the reader's new read position
    int32_t kind = SAMPLE_NONE;
    int32_t controlValue = CONTROL_SEEK;
    bool streamChanged = false;
    int32_t newStreamIndex = -1;
    int32_t endCode = 0;

    CMediaSample(const CMediaSample&) = delete;
    CMediaSample& operator=(const CMediaSample&) = delete;

private:
    void releasePayload();
    bool allocatePicture(int32_t width, int32_t height, int32_t colourType);

    bool m_isFrame = false;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
};

using SamplePtr = std::unique_ptr<CMediaSample>;

// Owns an FFmpeg packet (the packet a codec refused, kept for the next pass).
struct PacketDeleter {
    void operator()(AVPacket* packet) const;
};
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
PacketPtr allocPacket();
