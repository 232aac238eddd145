#include "playback/AudioOutputStream.h"

#include "comlite/OvBstr.h"

AudioOutputStream::AudioOutputStream(CAudioMixer* mixer, int32_t device) : owner(mixer), deviceIndex(device)
{
    for (double& gain : limiterGain)
        gain = 1.0;
}

AudioOutputStream::~AudioOutputStream()
{
    if (sink)
        sink->Close();
    SysFreeString(m_nameText);
}

void AudioOutputStream::SetDescriptor(const AudioDeviceRecord& descriptor)
{
    m_descriptor = descriptor;
    SysFreeString(m_nameText);
    m_nameText = SysAllocString(m_descriptor.name.c_str());
}
