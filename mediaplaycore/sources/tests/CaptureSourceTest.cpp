// The capture-device source without devices: the list is empty and every
// index fails cleanly; DEVICE and DECKLINK names fail with their reasons.
#include "sources/CVideoCaptureDecoder.h"
#include "sources/FFPlayer.h"

#include "support/OvLogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CaptureSource, NoDevicesMeansEveryIndexFails)
{
    QTemporaryDir empty;
    CVideoCaptureDecoder::SetDeviceFolder(empty.path().toStdString());
    EXPECT_TRUE(CVideoCaptureDecoder::enumerateVideoCaptureDevices().empty());
    auto* source = new CVideoCaptureDecoder();
    ASSERT_TRUE(source->Reset());
    for (int32_t index : {0, 3, -1})
        EXPECT_FALSE(source->Open(index, L"")) << index;
    EXPECT_FALSE(source->IsOpened());
    EXPECT_EQ(source->GetSourceKind(), SOURCE_KIND_LIVE);
    EXPECT_EQ(source->GetDuration(), 0);
    EXPECT_EQ(source->GetAudioQueue(), nullptr);
    EXPECT_FALSE(source->GetAudioFormat(nullptr, nullptr, nullptr, nullptr));
    source->Play();  // not opened: nothing starts
    source->Close();
    EXPECT_EQ(source->GetState(), PS_CLOSED);
    source->Release();
    CVideoCaptureDecoder::SetDeviceFolder("/dev");
}

TEST(CaptureSource, DeviceAndDecklinkNamesFailWithTheirReason)
{
    OvTest::LogCapture capture;
    FFPlayer* device = new FFPlayer();
    EXPECT_FALSE(device->Open(L"DEVICE:video=No Such Camera,video_size=640x480&framerate=30"));
    EXPECT_EQ(device->GetState(), PS_OPEN_FAILED);
    device->Close();
    device->Release();
    FFPlayer* decklink = new FFPlayer();
    EXPECT_FALSE(decklink->Open(L"DECKLINK:Intensity Pro,format_code=Hp50"));
    decklink->Close();
    decklink->Release();
    EXPECT_EQ(capture.linesContaining(QStringLiteral("no video capture device named No Such Camera")).size(), 1);
    EXPECT_EQ(capture.linesContaining(QStringLiteral("DeckLink capture is not available")).size(), 1);
}
