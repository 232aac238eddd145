#pragma once
// An NDI backend that carries frames inside this process: a test publishes
// sources by name and address and pushes frames into them (or a sender of the
// program publishes and sends); finders list the
// published sources and receivers connected to a source take its frames in
// the order they were pushed. It also counts what the callers did, so tests
// can tell whether discovery ran.
#include "ndi/OvNdiBackend.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class OvNdiLoopback : public OvNdiBackend {
public:
    OvNdiLoopback();
    ~OvNdiLoopback() override;

    // Adds a source (two sources may share a name at different addresses);
    // finders see the list change.
    void publish(const std::string& name, const std::string& address);
    void withdraw(const std::string& name);
    // Queue a frame for the receivers of the first source of that name; the data is copied.
    void pushVideo(const std::string& name, const NDIlib_video_frame_v2_t& frame);
    // Planar float audio: no_channels planes of no_samples values.
    void pushAudio(const std::string& name, const NDIlib_audio_frame_v2_t& frame);
    void pushMetadata(const std::string& name, const std::string& text, int64_t timecode);
    // Makes the next capture on the source's receivers answer an error.
    void pushError(const std::string& name);
    // Caps every wait of the finders and receivers at this many milliseconds.
    // A caller that pushes all its frames before it reads (a fuzz target on
    // one thread) has nothing to wait for: an empty source answers at once.
    void setWaitLimit(uint32_t milliseconds);

    int findersCreated() const;
    int waitsForSources() const;
    int initialiseCalls() const;
    int destroyCalls() const;
    int receiversAlive() const;
    // The source the last receiver connected to, as it was asked for.
    std::string lastConnectedName() const;
    std::string lastConnectedAddress() const;
    bool lastAllowVideoFields() const;
    bool lastTallyOnProgram() const;
    int sendersAlive() const;
    std::string lastSenderName() const;
    bool lastSenderClocksVideo() const;
    // Video frames the program's senders have sent.
    int framesSent() const;

    // A source holds at most this many frames no receiver has taken; older ones go.
    static constexpr size_t kMaxQueuedFrames = 32;

    bool initialize() override;
    void destroy() override;
    NDIlib_find_instance_t findCreate(const NDIlib_find_create_t* settings) override;
    bool findWait(NDIlib_find_instance_t finder, uint32_t timeoutMs) override;
    const NDIlib_source_t* findSources(NDIlib_find_instance_t finder, uint32_t* count) override;
    void findDestroy(NDIlib_find_instance_t finder) override;
    NDIlib_recv_instance_t recvCreate(const NDIlib_recv_create_t* settings) override;
    bool recvSetTally(NDIlib_recv_instance_t receiver, const NDIlib_tally_t* tally) override;
    NDIlib_frame_type_e recvCapture(NDIlib_recv_instance_t receiver, NDIlib_video_frame_v2_t* video,
                                    NDIlib_audio_frame_v2_t* audio, NDIlib_metadata_frame_t* metadata,
                                    uint32_t timeoutMs) override;
    void recvFreeVideo(const NDIlib_video_frame_v2_t* video) override;
    void recvFreeAudio(const NDIlib_audio_frame_v2_t* audio) override;
    void recvFreeMetadata(const NDIlib_metadata_frame_t* metadata) override;
    void recvDestroy(NDIlib_recv_instance_t receiver) override;
    NDIlib_send_instance_t sendCreate(const NDIlib_send_create_t* settings) override;
    void sendVideo(NDIlib_send_instance_t sender, const NDIlib_video_frame_v2_t* video) override;
    void sendDestroy(NDIlib_send_instance_t sender) override;

private:
    struct Frame {
        NDIlib_frame_type_e type = NDIlib_frame_type_none;
        NDIlib_video_frame_v2_t video;
        NDIlib_audio_frame_v2_t audio;
        std::vector<uint8_t> data;
        std::string text;
        int64_t timecode = 0;
    };
    struct Source {
        std::string name;
        std::string address;
        std::deque<Frame> frames;
    };
    void pushFrame(const std::string& name, Frame frame);
    Source* sourceNamed(const std::string& name);

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Source> m_sources;
    uint64_t m_generation = 0;
    uint32_t m_waitLimitMs = UINT32_MAX;
    int m_findersCreated = 0;
    int m_waits = 0;
    int m_initialiseCalls = 0;
    int m_destroyCalls = 0;
    int m_receivers = 0;
    std::string m_lastName;
    std::string m_lastAddress;
    bool m_lastAllowFields = false;
    bool m_lastOnProgram = false;
    int m_senders = 0;
    int m_framesSent = 0;
    std::string m_lastSenderName;
    bool m_lastSenderClocked = false;
};
