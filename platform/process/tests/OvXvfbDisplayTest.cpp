#include "process/OvProcessLauncher.h"
#include "process/OvXvfbDisplay.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(OvXvfbDisplay, OnlyCookieHoldersReachThePrivateDisplay)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "Xvfb not installed";
    if (OvProcessLauncher::resolveProgram("xdpyinfo").isEmpty())
        GTEST_SKIP() << "xdpyinfo not installed";

    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(320, 240, 24)) << display.lastError().toStdString();
    ASSERT_TRUE(display.displayName().startsWith(':'));
    EXPECT_EQ(QFile(display.authorityFile()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    OvProcessLauncher::Options withCookie;
    withCookie.environment = display.environment();
    const OvProcessResult info = OvProcessLauncher::run("xdpyinfo", {}, 10000, withCookie);
    EXPECT_EQ(info.exitCode, 0) << info.errors.toStdString();
    EXPECT_TRUE(info.output.contains("320x240"));

    OvProcessLauncher::Options withoutCookie = withCookie;
    withoutCookie.environment.insert("XAUTHORITY", "/nonexistent/Xauthority");
    EXPECT_NE(OvProcessLauncher::run("xdpyinfo", {}, 10000, withoutCookie).exitCode, 0);

    const QString authority = display.authorityFile();
    display.stop();
    EXPECT_TRUE(display.displayName().isEmpty());
    EXPECT_FALSE(QFile::exists(authority));
    EXPECT_NE(OvProcessLauncher::run("xdpyinfo", {}, 10000, withCookie).exitCode, 0);
}
