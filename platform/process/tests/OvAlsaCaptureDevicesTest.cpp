#include "process/OvAlsaCaptureDevices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(OvAlsaCaptureDevices, OnlyPcmsWithACaptureSideAreListedUnderTheirHardwareName)
{
    QTemporaryDir dir;
    QFile listing(dir.filePath("pcm"));
    ASSERT_TRUE(listing.open(QIODevice::WriteOnly));
    listing.write("00-00: ALC892 Analog : ALC892 Analog : playback 1 : capture 1\n"
                  "00-03: HDMI 0 : HDMI 0 : playback 1\n"
                  "01-00: USB Audio : USB Audio : capture 1\n"
                  "garbage line\n"
                  "x1-00: Bad : Bad : capture 1\n");
    listing.close();
    const QList<OvCaptureDeviceInfo> devices = OvAlsaCaptureDevices::list(listing.fileName());
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].path, "hw:0,0");
    EXPECT_EQ(devices[0].name, "ALC892 Analog");
    EXPECT_EQ(devices[1].path, "hw:1,0");
    EXPECT_EQ(devices[1].name, "USB Audio");
}

TEST(OvAlsaCaptureDevices, MissingListingGivesEmptyList)
{
    EXPECT_TRUE(OvAlsaCaptureDevices::list("/nonexistent/pcm").isEmpty());
}
