// Output streams and input bindings of the audio mixer (mixer thread, inside a cycle).
#include "playback/CAudioMixer.h"

#include "comlite/OvBstr.h"
#include "engine/PlayerCoreLog.h"
#include "playback/AudioDeviceList.h"
#include "playback/CAudioRender.h"
#include "playback/CSDLAudioRender.h"
#include "playback/ChannelMapText.h"

#include <algorithm>

namespace {
AudioDeviceRecord descriptorOf(CSDLAudioRender& sink, const AudioDeviceRecord& device, bool isDefault)
{
    AudioDeviceInfo info{};
    sink.GetInfo(&info);
    AudioDeviceRecord descriptor;
    descriptor.identifier = device.identifier;
    descriptor.name = isDefault ? device.name : (info.name ? std::wstring(info.name) : std::wstring());
    SysFreeString(info.name);
    descriptor.formatTag = info.formatTag;
    descriptor.channels = info.channels;
    descriptor.samplesPerSecond = info.samplesPerSecond;
    descriptor.averageBytesPerSecond = info.averageBytesPerSecond;
    descriptor.blockAlign = info.blockAlign;
    descriptor.bitsPerSample = 16;
    descriptor.extraSize = info.extraSize;
    descriptor.isDefault = isDefault;
    return descriptor;
}
} // namespace

// The device is opened on the calling thread; the stream joins the mixer on its thread.
int32_t CAudioMixer::openOutputStream(int32_t device, int32_t channels, bool withChannels)
{
    {
        std::lock_guard<std::mutex> lock(m_dispatchLock);
        if (!m_running) {
            PlayerCoreLog::errorLog("Audio mixer: output stream %d cannot open while the mixer is not running", device);
            return 1;
        }
    }
    AudioDeviceRecord record;
    if (!AudioDeviceList::Find(device, &record))
        return 1;
    if (withChannels)
        record.channels = static_cast<uint16_t>(channels);
    auto stream = std::make_shared<AudioOutputStream>(this, device);
    stream->lastPullTime.store(now());
    auto sink = std::make_unique<CSDLAudioRender>();
    sink->SetOwner(this);
    const bool opened = sink->Open(device == kDefaultDevice ? nullptr : record.name.c_str(),
                                   static_cast<int64_t>(AudioParams::DefaultLayout(record.channels)), record.channels,
                                   static_cast<int32_t>(record.samplesPerSecond), &CAudioMixer::devicePull,
                                   stream.get());
    if (!opened || sink->Channels() > AudioOutputStream::kMaxChannels) {
        PlayerCoreLog::errorLog("Audio mixer: output stream %d could not be opened", device);
        return 1;
    }
    stream->SetDescriptor(descriptorOf(*sink, record, device == kDefaultDevice));
    stream->deviceBufferSize = sink->DeviceBufferSize();
    stream->sink = std::move(sink);
    postToMixer("CAudioMixer::OutputStreamOpen",
                [this, stream, stampPull = !withChannels] { registerStream(stream, stampPull); });
    return 0;
}

// Runs inside a cycle: the new stream is locked like every other one, and the
// cycle's end unlocks it. Its device starts only after that: a device pull
// holds SDL's device lock while it takes the stream's lock, so the mixer
// never asks for the device lock while it holds a stream's. The first pull
// then mixes what the cycle bound to the stream, from its first sample.
void CAudioMixer::registerStream(const std::shared_ptr<AudioOutputStream>& stream, bool stampPull)
{
    if (!onMixerThread()) {
        logLine("output stream " + std::to_string(stream->deviceIndex) + " opened as the mixer stopped; closed again");
        return;  // the stream closes its sink when the last reference goes
    }
    stream->lock.lock();
    if (stampPull)
        stream->lastPullTime.store(now());
    stream->feedsEncoders = findStream(stream->deviceIndex) == nullptr;
    m_streams.push_back(stream);
    m_unstartedStreams.push_back(stream);
}

// Outside a cycle, with no stream locked. A stream closed in the cycle that
// opened it has no sink left and stays silent.
void CAudioMixer::startNewDevices()
{
    for (const auto& stream : m_unstartedStreams)
        if (stream->sink)
            stream->sink->Play();
    m_unstartedStreams.clear();
}

void CAudioMixer::closeStream(int32_t device)
{
    auto found = std::find_if(m_streams.begin(), m_streams.end(),
                              [device](const auto& stream) { return stream->deviceIndex == device; });
    if (found == m_streams.end())
        return;
    std::shared_ptr<AudioOutputStream> stream = *found;
    m_streams.erase(found);
    // A device pull waiting for the lock, or running, can finish: closing the
    // sink waits for it.
    if (onMixerThread())
        stream->lock.unlock();
    stream->sink->Close();
    stream->sink.reset();
    handOverEncodeFeed(*stream);
    // Files mixed here go on being taken at the real-time pace, so their
    // renders keep their position until they are bound again.
    const std::vector<AudioInputBinding*> inputs = stream->inputs;
    for (AudioInputBinding* input : inputs)
        moveToIdle(input);
}

// The closed stream no longer pulls. The next stream open on its device
// feeds the encoders from its next pull on, and their stamps go on where the
// closed one left them. Inside a cycle the mixer holds that stream's lock;
// without a mixer thread its device may be pulling, so the lock is taken.
void CAudioMixer::handOverEncodeFeed(AudioOutputStream& closed)
{
    if (!closed.feedsEncoders)
        return;
    closed.feedsEncoders = false;
    AudioOutputStream* next = findStream(closed.deviceIndex);
    if (!next)
        return;
    if (onMixerThread()) {
        next->feedsEncoders = true;
        return;
    }
    std::lock_guard<std::mutex> lock(next->lock);
    next->feedsEncoders = true;
}

void CAudioMixer::closeAllStreams()
{
    if (!m_streams.empty())
        logLine(std::to_string(m_streams.size()) + " output stream(s) still open at close are closed by the mixer");
    while (!m_streams.empty())
        closeStream(m_streams.front()->deviceIndex);
}

AudioOutputStream* CAudioMixer::findStream(int32_t device) const
{
    for (const auto& stream : m_streams)
        if (stream->deviceIndex == device)
            return stream.get();
    return nullptr;
}

AudioInputBinding* CAudioMixer::findBinding(IOrvaneMedia* file) const
{
    for (const auto& binding : m_bindings)
        if (binding->file == file)
            return binding.get();
    return nullptr;
}

void CAudioMixer::moveInto(AudioInputBinding* input, AudioOutputStream* stream)
{
    if (input->stream && input->stream != stream) {
        auto& inputs = input->stream->inputs;
        inputs.erase(std::remove(inputs.begin(), inputs.end(), input), inputs.end());
    }
    if (stream && input->stream != stream)
        stream->inputs.push_back(input);
    input->stream = stream;
}

// Idle bindings keep their source's rate; bound ones take their stream's.
void CAudioMixer::configure(AudioInputBinding* input, bool onIdle)
{
    int32_t format = 0;
    int64_t layout = 0;
    int32_t channels = 0;
    int32_t rate = 0;
    input->render->GetSourceFormat(&format, &layout, &channels, &rate);
    input->onIdle = onIdle;
    input->channels = channels;
    input->sampleRate = onIdle || !input->stream ? rate : input->stream->SampleRate();
    input->render->SetTargetFormat(kSampleFormatS16, static_cast<int64_t>(AudioParams::DefaultLayout(channels)),
                                   channels, input->sampleRate);
}

void CAudioMixer::moveToIdle(AudioInputBinding* input)
{
    moveInto(input, m_idle.get());
    configure(input, true);
    input->render->SetDevice(std::wstring(), kIdleDevice);
}

void CAudioMixer::openInput(IOrvaneMedia* file, CAudioRender* render)
{
    auto binding = std::make_unique<AudioInputBinding>();
    binding->render = render;
    binding->file = file;
    AudioInputBinding* input = binding.get();
    m_bindings.push_back(std::move(binding));
    moveInto(input, m_idle.get());
    configure(input, true);
    render->SetDevice(std::wstring(), render->DeviceIndex());
}

void CAudioMixer::bindInput(IOrvaneMedia* file, int32_t device, const Weights& weights)
{
    AudioInputBinding* input = findBinding(file);
    AudioOutputStream* stream = findStream(device);
    if (!input || !stream)
        return;
    moveInto(input, stream);
    configure(input, false);
    for (size_t in = 0; in < 32; ++in)
        for (size_t out = 0; out < 32; ++out)
            input->weights[out][in] = weights[in][out];
    const BSTR name = stream->NameText();
    input->render->SetDevice(name ? std::wstring(name) : std::wstring(), stream->deviceIndex);
    input->render->SetChannelMapText(ChannelMapText::Compose(input->weights));
}

int32_t CAudioMixer::cancelBind(IOrvaneMedia* file)
{
    AudioInputBinding* input = findBinding(file);
    if (!input)
        return 1;
    moveToIdle(input);
    return 0;
}

int32_t CAudioMixer::closeInput(IOrvaneMedia* file)
{
    auto found = std::find_if(m_bindings.begin(), m_bindings.end(),
                              [file](const auto& binding) { return binding->file == file; });
    if (found == m_bindings.end())
        return 1;
    moveInto(found->get(), nullptr);
    m_bindings.erase(found);
    return 0;
}
