#include "ndi/OvNdiLoopback.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

struct OvNdiFinder {
    uint64_t seenGeneration = 0;
    std::vector<std::string> names;
    std::vector<std::string> addresses;
    std::vector<NDIlib_source_t> list;
};

struct OvNdiReceiver {
    std::string name;
    std::string address;
};

struct OvNdiSender {
    std::string name;
    bool clockVideo = false;
    std::chrono::steady_clock::time_point nextDue{};
};

OvNdiLoopback::OvNdiLoopback() = default;
OvNdiLoopback::~OvNdiLoopback() = default;

OvNdiLoopback::Source* OvNdiLoopback::sourceNamed(const std::string& name)
{
    for (Source& source : m_sources)
        if (source.name == name)
            return &source;
    return nullptr;
}

void OvNdiLoopback::publish(const std::string& name, const std::string& address)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Source source;
    source.name = name;
    source.address = address;
    m_sources.push_back(std::move(source));
    ++m_generation;
    m_changed.notify_all();
}

void OvNdiLoopback::setWaitLimit(uint32_t milliseconds)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_waitLimitMs = milliseconds;
}

void OvNdiLoopback::withdraw(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const size_t before = m_sources.size();
    m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(),
                                   [&](const Source& source) { return source.name == name; }),
                    m_sources.end());
    if (m_sources.size() != before) {
        ++m_generation;
        m_changed.notify_all();
    }
}

void OvNdiLoopback::pushFrame(const std::string& name, Frame frame)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Source* source = sourceNamed(name);
    if (!source)
        return;
    source->frames.push_back(std::move(frame));
    while (source->frames.size() > kMaxQueuedFrames)
        source->frames.pop_front();
    m_changed.notify_all();
}

void OvNdiLoopback::pushVideo(const std::string& name, const NDIlib_video_frame_v2_t& video)
{
    Frame frame;
    frame.type = NDIlib_frame_type_video;
    frame.video = video;
    const size_t bytes = static_cast<size_t>(video.line_stride_in_bytes) * static_cast<size_t>(video.yres);
    if (video.p_data)
        frame.data.assign(video.p_data, video.p_data + bytes);
    else
        frame.data.assign(bytes, 0);
    pushFrame(name, std::move(frame));
}

void OvNdiLoopback::pushAudio(const std::string& name, const NDIlib_audio_frame_v2_t& audio)
{
    Frame frame;
    frame.type = NDIlib_frame_type_audio;
    frame.audio = audio;
    frame.audio.channel_stride_in_bytes = audio.no_samples * static_cast<int32_t>(sizeof(float));
    const size_t bytes = static_cast<size_t>(audio.no_channels) * frame.audio.channel_stride_in_bytes;
    frame.data.assign(bytes, 0);
    // A frame of no samples has nothing to copy (and no buffer to copy into).
    if (audio.p_data && bytes > 0) {
        const auto* planes = reinterpret_cast<const uint8_t*>(audio.p_data);
        for (int32_t c = 0; c < audio.no_channels; ++c)
            std::memcpy(frame.data.data() + static_cast<size_t>(c) * frame.audio.channel_stride_in_bytes,
                        planes + static_cast<ptrdiff_t>(c) * audio.channel_stride_in_bytes,
                        static_cast<size_t>(frame.audio.channel_stride_in_bytes));
    }
    pushFrame(name, std::move(frame));
}

void OvNdiLoopback::pushMetadata(const std::string& name, const std::string& text, int64_t timecode)
{
    Frame frame;
    frame.type = NDIlib_frame_type_metadata;
    frame.text = text;
    frame.timecode = timecode;
    pushFrame(name, std::move(frame));
}

void OvNdiLoopback::pushError(const std::string& name)
{
    Frame frame;
    frame.type = NDIlib_frame_type_error;
    pushFrame(name, std::move(frame));
}

int OvNdiLoopback::findersCreated() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_findersCreated;
}

int OvNdiLoopback::waitsForSources() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_waits;
}

int OvNdiLoopback::initialiseCalls() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_initialiseCalls;
}

int OvNdiLoopback::destroyCalls() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_destroyCalls;
}

int OvNdiLoopback::receiversAlive() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_receivers;
}

std::string OvNdiLoopback::lastConnectedName() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastName;
}

std::string OvNdiLoopback::lastConnectedAddress() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastAddress;
}

bool OvNdiLoopback::lastAllowVideoFields() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastAllowFields;
}

bool OvNdiLoopback::lastTallyOnProgram() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastOnProgram;
}

bool OvNdiLoopback::initialize()
{
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_initialiseCalls;
    return true;
}

void OvNdiLoopback::destroy()
{
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_destroyCalls;
}

NDIlib_find_instance_t OvNdiLoopback::findCreate(const NDIlib_find_create_t*)
{
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_findersCreated;
    return new OvNdiFinder();
}

bool OvNdiLoopback::findWait(NDIlib_find_instance_t finder, uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    ++m_waits;
    const bool changed = m_changed.wait_for(lock, std::chrono::milliseconds(std::min(timeoutMs, m_waitLimitMs)),
                                            [&] { return m_generation != finder->seenGeneration; });
    finder->seenGeneration = m_generation;
    return changed;
}

const NDIlib_source_t* OvNdiLoopback::findSources(NDIlib_find_instance_t finder, uint32_t* count)
{
    std::lock_guard<std::mutex> lock(m_lock);
    finder->names.clear();
    finder->addresses.clear();
    for (const Source& source : m_sources) {
        finder->names.push_back(source.name);
        finder->addresses.push_back(source.address);
    }
    finder->list.resize(finder->names.size());
    for (size_t i = 0; i < finder->list.size(); ++i)
        finder->list[i] = {finder->names[i].c_str(), finder->addresses[i].c_str()};
    if (count)
        *count = static_cast<uint32_t>(finder->list.size());
    return finder->list.empty() ? nullptr : finder->list.data();
}

void OvNdiLoopback::findDestroy(NDIlib_find_instance_t finder)
{
    delete finder;
}

NDIlib_recv_instance_t OvNdiLoopback::recvCreate(const NDIlib_recv_create_t* settings)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto* receiver = new OvNdiReceiver();
    receiver->name = settings->source_to_connect_to.p_ndi_name ? settings->source_to_connect_to.p_ndi_name : "";
    receiver->address
        = settings->source_to_connect_to.p_url_address ? settings->source_to_connect_to.p_url_address : "";
    m_lastName = receiver->name;
    m_lastAddress = receiver->address;
    m_lastAllowFields = settings->allow_video_fields;
    ++m_receivers;
    return receiver;
}

bool OvNdiLoopback::recvSetTally(NDIlib_recv_instance_t, const NDIlib_tally_t* tally)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lastOnProgram = tally->on_program;
    return true;
}

NDIlib_frame_type_e OvNdiLoopback::recvCapture(NDIlib_recv_instance_t receiver, NDIlib_video_frame_v2_t* video,
                                               NDIlib_audio_frame_v2_t* audio, NDIlib_metadata_frame_t* metadata,
                                               uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    auto ready = [&] {
        const Source* source = sourceNamed(receiver->name);
        return source && !source->frames.empty();
    };
    if (!m_changed.wait_for(lock, std::chrono::milliseconds(std::min(timeoutMs, m_waitLimitMs)), ready))
        return NDIlib_frame_type_none;
    Source* source = sourceNamed(receiver->name);
    Frame frame = std::move(source->frames.front());
    source->frames.pop_front();
    lock.unlock();

    auto copy = [](const std::vector<uint8_t>& data) {
        auto* block = new uint8_t[data.empty() ? 1 : data.size()];
        std::copy(data.begin(), data.end(), block);
        return block;
    };
    switch (frame.type) {
    case NDIlib_frame_type_video:
        if (!video)
            return NDIlib_frame_type_none;
        *video = frame.video;
        video->p_data = copy(frame.data);
        return NDIlib_frame_type_video;
    case NDIlib_frame_type_audio:
        if (!audio)
            return NDIlib_frame_type_none;
        *audio = frame.audio;
        audio->p_data = reinterpret_cast<float*>(copy(frame.data));
        return NDIlib_frame_type_audio;
    case NDIlib_frame_type_metadata:
        if (!metadata)
            return NDIlib_frame_type_none;
        metadata->length = static_cast<int32_t>(frame.text.size());
        metadata->timecode = frame.timecode;
        metadata->p_data = new char[frame.text.size() + 1];
        std::memcpy(metadata->p_data, frame.text.c_str(), frame.text.size() + 1);
        return NDIlib_frame_type_metadata;
    default:
        return frame.type;
    }
}

void OvNdiLoopback::recvFreeVideo(const NDIlib_video_frame_v2_t* video)
{
    delete[] video->p_data;
}

void OvNdiLoopback::recvFreeAudio(const NDIlib_audio_frame_v2_t* audio)
{
    delete[] reinterpret_cast<uint8_t*>(audio->p_data);
}

void OvNdiLoopback::recvFreeMetadata(const NDIlib_metadata_frame_t* metadata)
{
    delete[] metadata->p_data;
}

void OvNdiLoopback::recvDestroy(NDIlib_recv_instance_t receiver)
{
    std::lock_guard<std::mutex> lock(m_lock);
    --m_receivers;
    delete receiver;
}

int OvNdiLoopback::sendersAlive() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_senders;
}

std::string OvNdiLoopback::lastSenderName() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastSenderName;
}

bool OvNdiLoopback::lastSenderClocksVideo() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastSenderClocked;
}

int OvNdiLoopback::framesSent() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_framesSent;
}

NDIlib_send_instance_t OvNdiLoopback::sendCreate(const NDIlib_send_create_t* settings)
{
    auto* sender = new OvNdiSender();
    sender->name = settings->p_ndi_name;
    sender->clockVideo = settings->clock_video;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_senders;
        m_lastSenderName = sender->name;
        m_lastSenderClocked = sender->clockVideo;
    }
    publish(sender->name, "127.0.0.1:loopback");
    return sender;
}

void OvNdiLoopback::sendVideo(NDIlib_send_instance_t sender, const NDIlib_video_frame_v2_t* video)
{
    if (sender->clockVideo && video->frame_rate_N > 0 && video->frame_rate_D > 0) {
        // A clocked sender holds each frame for its share of the frame rate.
        const auto now = std::chrono::steady_clock::now();
        if (sender->nextDue > now)
            std::this_thread::sleep_until(sender->nextDue);
        const auto period = std::chrono::microseconds(static_cast<int64_t>(video->frame_rate_D) * 1000000
                                                      / video->frame_rate_N);
        sender->nextDue = std::max(sender->nextDue, now) + period;
    }
    NDIlib_video_frame_v2_t frame = *video;
    if (frame.line_stride_in_bytes <= 0)
        frame.line_stride_in_bytes = frame.xres * 4;
    pushVideo(sender->name, frame);
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_framesSent;
}

void OvNdiLoopback::sendDestroy(NDIlib_send_instance_t sender)
{
    withdraw(sender->name);
    std::lock_guard<std::mutex> lock(m_lock);
    --m_senders;
    delete sender;
}
