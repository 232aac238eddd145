#include "process/OvV4l2Devices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(OvV4l2Devices, NodesThatAreNotCaptureDevicesAreLeftOut)
{
    QTemporaryDir dev;
    for (const char* name : {"video0", "video1", "videoX"}) {
        QFile file(dev.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(OvV4l2Devices::list(dev.path()).isEmpty());
    OvCaptureDeviceInfo found;
    EXPECT_FALSE(OvV4l2Devices::find("video0", &found, dev.path()));
    EXPECT_FALSE(OvV4l2Devices::find(dev.filePath("video0"), &found, dev.path()));
}

TEST(OvV4l2Devices, MissingFolderGivesEmptyList)
{
    EXPECT_TRUE(OvV4l2Devices::list("/nonexistent-dev").isEmpty());
}

TEST(OvV4l2Devices, RealDevicesHaveNamesAndNodes)
{
    for (const OvCaptureDeviceInfo& device : OvV4l2Devices::list()) {
        EXPECT_TRUE(device.path.startsWith("/dev/video"));
        EXPECT_FALSE(device.driver.isEmpty());
    }
}
