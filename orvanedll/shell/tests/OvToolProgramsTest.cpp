// The tool programs beside the program: found with or without the Windows
// suffix their menu entries name, and started detached in their folder.
#include "shell/OvToolPrograms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(ToolPrograms, ToolProgramsAreFoundWithOrWithoutTheirWindowsSuffix)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("tools/VNC"));
    QDir(dir.path()).mkpath(QStringLiteral("tools/AMCap.exe"));  // a folder is not a program
    for (const char *file : {"/OvAssistant.exe", "/tools/VNC/vncviewer", "/tools/GPU-Z"}) {
        QFile f(dir.path() + QString::fromLatin1(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const std::pair<const char *, const char *> rows[] = {
        {"/OvAssistant.exe", "/OvAssistant.exe"},
        {"/tools/VNC/vncviewer.exe", "/tools/VNC/vncviewer"},
        {"/tools/GPU-Z.exe", "/tools/GPU-Z"},
        {"/tools/AMCap.exe", nullptr},
        {"/tools/NDI.ScanConverter.exe", nullptr},
    };
    for (const auto &row : rows) {
        const QString found = OvToolPrograms::toolProgramPath(dir.path(), QString::fromLatin1(row.first));
        EXPECT_EQ(found, row.second ? dir.path() + QString::fromLatin1(row.second) : QString()) << row.first;
    }
}

TEST(ToolPrograms, AToolProgramStartsDetachedInTheProgramFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("tools"));
    const QString script = dir.filePath(QStringLiteral("tools/GPU-Z"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Records its working folder and its argument count.
    file.write("#!/bin/sh\necho \"$(pwd) $#\" > started.txt\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);

    EXPECT_FALSE(OvToolPrograms::startToolProgram(dir.path(), QStringLiteral("/tools/AMCap.exe")));
    ASSERT_TRUE(OvToolPrograms::startToolProgram(dir.path(), QStringLiteral("/tools/GPU-Z.exe")));
    const QString marker = dir.filePath(QStringLiteral("started.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QFile out(marker);
        return out.open(QIODevice::ReadOnly) && out.readAll().endsWith('\n');
    }, 10000));
    QFile out(marker);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(out.readAll()).trimmed(), QDir(dir.path()).canonicalPath() + QStringLiteral(" 0"));
}
