#include "ndi/OvNdiApi.h"

#include "ndi/OvNdiBackend.h"

#include <algorithm>
#include <cmath>
#include <mutex>

Q_LOGGING_CATEGORY(lcNdi, "Orvane.Ndi")

namespace {
std::mutex g_lock;
OvNdiBackend* g_backend = nullptr;
int g_initialised = 0;

OvNdiBackend* backend()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_initialised > 0 ? g_backend : nullptr;
}
} // namespace

bool OvNdiBackend::install(OvNdiBackend* backend)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_initialised > 0)
        return false;
    g_backend = backend;
    return true;
}

OvNdiBackend* OvNdiBackend::installed()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_backend;
}

int OvNdiBackend::initialiseCount()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_initialised;
}

bool NDIlib_initialize()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_backend) {
        qCWarning(lcNdi, "NDI runtime not available");
        return false;
    }
    if (g_initialised == 0 && !g_backend->initialize())
        return false;
    ++g_initialised;
    return true;
}

void NDIlib_destroy()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_initialised == 0)
        return;
    if (--g_initialised == 0 && g_backend)
        g_backend->destroy();
}

NDIlib_find_instance_t NDIlib_find_create2(const NDIlib_find_create_t* settings)
{
    OvNdiBackend* b = backend();
    return b ? b->findCreate(settings) : nullptr;
}

bool NDIlib_find_wait_for_sources(NDIlib_find_instance_t finder, uint32_t timeoutMs)
{
    OvNdiBackend* b = backend();
    return b && finder ? b->findWait(finder, timeoutMs) : false;
}

const NDIlib_source_t* NDIlib_find_get_current_sources(NDIlib_find_instance_t finder, uint32_t* count)
{
    if (count)
        *count = 0;
    OvNdiBackend* b = backend();
    return b && finder ? b->findSources(finder, count) : nullptr;
}

void NDIlib_find_destroy(NDIlib_find_instance_t finder)
{
    if (OvNdiBackend* b = backend(); b && finder)
        b->findDestroy(finder);
}

NDIlib_recv_instance_t NDIlib_recv_create(const NDIlib_recv_create_t* settings)
{
    OvNdiBackend* b = backend();
    return b && settings ? b->recvCreate(settings) : nullptr;
}

bool NDIlib_recv_set_tally(NDIlib_recv_instance_t receiver, const NDIlib_tally_t* tally)
{
    OvNdiBackend* b = backend();
    return b && receiver && tally ? b->recvSetTally(receiver, tally) : false;
}

NDIlib_frame_type_e NDIlib_recv_capture(NDIlib_recv_instance_t receiver, NDIlib_video_frame_v2_t* video,
                                        NDIlib_audio_frame_v2_t* audio, NDIlib_metadata_frame_t* metadata,
                                        uint32_t timeoutMs)
{
    OvNdiBackend* b = backend();
    if (!b || !receiver)
        return NDIlib_frame_type_error;
    return b->recvCapture(receiver, video, audio, metadata, timeoutMs);
}

void NDIlib_recv_free_video(NDIlib_recv_instance_t, const NDIlib_video_frame_v2_t* video)
{
    if (OvNdiBackend* b = backend(); b && video)
        b->recvFreeVideo(video);
}

void NDIlib_recv_free_audio(NDIlib_recv_instance_t, const NDIlib_audio_frame_v2_t* audio)
{
    if (OvNdiBackend* b = backend(); b && audio)
        b->recvFreeAudio(audio);
}

void NDIlib_recv_free_metadata(NDIlib_recv_instance_t, const NDIlib_metadata_frame_t* metadata)
{
    if (OvNdiBackend* b = backend(); b && metadata)
        b->recvFreeMetadata(metadata);
}

void NDIlib_recv_destroy(NDIlib_recv_instance_t receiver)
{
    if (OvNdiBackend* b = backend(); b && receiver)
        b->recvDestroy(receiver);
}

NDIlib_send_instance_t NDIlib_send_create(const NDIlib_send_create_t* settings)
{
    OvNdiBackend* b = backend();
    if (!b || !settings || !settings->p_ndi_name || !*settings->p_ndi_name)
        return nullptr;
    return b->sendCreate(settings);
}

void NDIlib_send_send_video_v2(NDIlib_send_instance_t sender, const NDIlib_video_frame_v2_t* video)
{
    if (OvNdiBackend* b = backend(); b && sender && video && video->p_data && video->xres > 0 && video->yres > 0)
        b->sendVideo(sender, video);
}

void NDIlib_send_destroy(NDIlib_send_instance_t sender)
{
    if (OvNdiBackend* b = backend(); b && sender)
        b->sendDestroy(sender);
}

void NDIlib_util_audio_to_interleaved_16s(const NDIlib_audio_frame_v2_t* source,
                                          NDIlib_audio_frame_interleaved_16s_t* destination)
{
    if (!source || !destination || !destination->p_data || !source->p_data)
        return;
    destination->sample_rate = source->sample_rate;
    destination->no_channels = source->no_channels;
    destination->no_samples = source->no_samples;
    destination->timecode = source->timecode;
    const double scale = 32767.0 * std::pow(10.0, destination->reference_level / 20.0);
    const auto* planes = reinterpret_cast<const uint8_t*>(source->p_data);
    for (int32_t s = 0; s < source->no_samples; ++s) {
        for (int32_t c = 0; c < source->no_channels; ++c) {
            const auto* plane = reinterpret_cast<const float*>(planes + static_cast<ptrdiff_t>(c)
                                                                            * source->channel_stride_in_bytes);
            const double value = std::clamp(static_cast<double>(plane[s]) * scale, -32768.0, 32767.0);
            destination->p_data[static_cast<ptrdiff_t>(s) * source->no_channels + c]
                = static_cast<int16_t>(std::lrint(value));
        }
    }
}
