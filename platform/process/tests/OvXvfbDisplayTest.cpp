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

// The server never resets when its last client leaves: a program that
// probes the display and closes it (as the office does before it opens its
// own connection) would otherwise make the next one fail now and then,
// while the reset runs. What one client left on the root stays for the next.
TEST(OvXvfbDisplay, TheDisplayKeepsItsStateBetweenClients)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "Xvfb not installed";
    if (OvProcessLauncher::resolveProgram("xprop").isEmpty())
        GTEST_SKIP() << "xprop not installed";

    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(320, 240, 24)) << display.lastError().toStdString();
    OvProcessLauncher::Options options;
    options.environment = display.environment();
    const OvProcessResult set =
        OvProcessLauncher::run("xprop", {"-root", "-f", "_OV_KEPT", "8s", "-set", "_OV_KEPT", "kept"}, 10000, options);
    ASSERT_EQ(set.exitCode, 0) << set.errors.toStdString();
    for (int client = 0; client < 3; ++client) {
        const OvProcessResult read = OvProcessLauncher::run("xprop", {"-root", "_OV_KEPT"}, 10000, options);
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_TRUE(read.output.contains("\"kept\"")) << "client " << client << ": " << read.output.toStdString();
    }
}
