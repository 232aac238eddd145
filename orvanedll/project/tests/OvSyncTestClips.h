#pragma once
// What the synchronisation tests share: the station secret, generated clips
// made once per test program with ffmpeg, the digest `md5sum` gives of a
// file, and the event-loop wait.
#include "datapack/OvDataPack.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>

namespace SyncTest {

inline const QByteArray stationSecret = "the show's station secret";

using OvTest::turnEventsUntil;

inline QString md5sumOf(const QString &file)
{
    QProcess md5sum;
    md5sum.start(QStringLiteral("md5sum"), {file});
    md5sum.waitForFinished(30000);
    return QString::fromLatin1(md5sum.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

// The outputs of a project: one "monitor" per address.
inline OvDataPack outputLayout(std::initializer_list<const char *> addresses)
{
    OvDataPack layout;
    layout.setName(QStringLiteral("MonitorLayout"));
    for (const char *address : addresses) {
        OvDataPack monitor;
        monitor.setName(QStringLiteral("monitor"));
        monitor.setValue(QStringLiteral("address"), QLatin1String(address));
        layout.appendChild(monitor);
    }
    return layout;
}

// Five short clips, each of its own colour and length (no two alike);
// empty when ffmpeg failed.
inline const QStringList &clips()
{
    static QTemporaryDir folder;
    static const QStringList made = [] {
        const char *colours[] = {"blue", "red", "green", "yellow", "white"};
        QStringList files;
        for (int i = 0; i < 5; ++i) {
            const QString file = folder.filePath(QStringLiteral("clip%1.mp4").arg(i));
            QProcess ffmpeg;
            ffmpeg.start(QStringLiteral("ffmpeg"),
                         {"-v", "error", "-y", "-f", "lavfi", "-i",
                          QStringLiteral("color=c=%1:s=160x90:r=25:d=%2").arg(colours[i]).arg(1 + i % 2),
                          "-c:v", "mpeg4", file});
            if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
                return QStringList();
            files.append(file);
        }
        return files;
    }();
    return made;
}

} // namespace SyncTest
