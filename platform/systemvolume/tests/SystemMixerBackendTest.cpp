#include "systemvolume/AlsaMixerBackend.h"
#include "systemvolume/NullMixerBackend.h"

#include <gtest/gtest.h>

TEST(SystemMixerBackend, AMixerDeviceThatDoesNotExistCannotBeOpenedNorSet)
{
    AlsaMixerBackend missing("hw:97");
    EXPECT_FALSE(missing.Open());
    SystemMixerBackend::Range range;
    EXPECT_FALSE(missing.FindVolume(SystemMixerBackend::LINE_SPEAKERS, &range));
    EXPECT_FALSE(missing.SetVolume(SystemMixerBackend::LINE_SPEAKERS, 10));
    missing.Close();
}

TEST(SystemMixerBackend, WithoutASoundCardTheDefaultBackendHasNoMixerDevice)
{
    std::unique_ptr<SystemMixerBackend> backend = SystemMixerBackend::CreateDefault();
    ASSERT_TRUE(backend);
    if (AlsaMixerBackend::HasSoundCard())
        GTEST_SKIP() << "this machine has a sound card";
    EXPECT_NE(dynamic_cast<NullMixerBackend*>(backend.get()), nullptr);
    EXPECT_FALSE(backend->Open());
}
