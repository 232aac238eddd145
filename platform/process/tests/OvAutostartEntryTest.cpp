#include "process/OvAutostartEntry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(OvAutostartEntry, ExecLineQuotesWhatTheFormatReserves)
{
    const struct { QStringList args; QString exec; } cases[] = {
        {{"/opt/ov/OvDaemon"}, "/opt/ov/OvDaemon"},
        {{"/opt/My App/run", "--x"}, "\"/opt/My App/run\" --x"},
        {{"/p", "100%"}, "/p 100%%"},
        {{"/p", "a\"b$c`d\\e"}, "/p \"a\\\"b\\$c\\`d\\\\e\""},
        {{"/p", ""}, "/p \"\""},
        {{"/p", "two\nlines"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OvAutostartEntry::execLine(c.args.first(), c.args.mid(1)), c.exec) << c.exec.toStdString();
}

TEST(OvAutostartEntry, InstallReplacesAndRemoves)
{
    QTemporaryDir root;
    ASSERT_TRUE(OvAutostartEntry::install("OvDaemon_Orvane Y4", "/opt/ov/OvDaemon", {}, nullptr, root.path()));
    ASSERT_TRUE(OvAutostartEntry::install("OvDaemon_Orvane Y4", "/opt/ov/OvDaemon", {"--tray"}, nullptr, root.path()));
    const QString path = OvAutostartEntry::entryPath("OvDaemon_Orvane Y4", root.path());
    EXPECT_EQ(path, root.path() + "/autostart/OvDaemon_Orvane_Y4.desktop");
    EXPECT_EQ(QDir(root.path() + "/autostart").entryList(QDir::Files).size(), 1);
    const QString text = readText(path);
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nExec=/opt/ov/OvDaemon --tray\n"));
    EXPECT_TRUE(text.contains("\nName=OvDaemon_Orvane Y4\n"));

    EXPECT_TRUE(OvAutostartEntry::exists("OvDaemon_Orvane Y4", root.path()));
    EXPECT_TRUE(OvAutostartEntry::remove("OvDaemon_Orvane Y4", root.path()));
    EXPECT_FALSE(OvAutostartEntry::exists("OvDaemon_Orvane Y4", root.path()));
    EXPECT_TRUE(OvAutostartEntry::remove("OvDaemon_Orvane Y4", root.path())) << "a missing entry is no failure";
}

TEST(OvAutostartEntry, RefusesWhatCouldNotStartSafely)
{
    QTemporaryDir root;
    QString error;
    EXPECT_FALSE(OvAutostartEntry::install("x", "relative/program", {}, &error, root.path()));
    EXPECT_FALSE(OvAutostartEntry::install("x", "/p", {"a\nExec=/bin/evil"}, &error, root.path()));
    EXPECT_FALSE(OvAutostartEntry::install("", "/p", {}, &error, root.path()));
    EXPECT_EQ(OvAutostartEntry::entryPath("../../etc/x", root.path()), root.path() + "/autostart/_.._etc_x.desktop");
}
