// The window's project update between test hosts on 127.0.0.1, each a
// station of its own (the master does not see the control end's folder, as
// on another machine): the control end, related with the master, takes the
// window's update entry (F6); its project reaches the master, which opens
// it, the media files it lacks move through the station network into the
// master's media cache, the control end's update dialog shows each file
// done and says "完成", and the project the master opened names local
// copies that agree with the control end's files by md5sum.
#include "HostStationScene.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

#include <cstdio>

#include <gtest/gtest.h>

namespace ProjectSyncScene {

// A picture of its own content and size for each index.
bool makePicture(const QString &path, int index)
{
    QImage picture(320 + 16 * index, 180 + 9 * index, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((index * 97) % 360, 200, 220));
    QPainter painter(&picture);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("picture %1").arg(index));
    painter.end();
    return QDir().mkpath(QFileInfo(path).absolutePath()) && picture.save(path);
}

QString md5Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable ") + path;
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace ProjectSyncScene

TEST(HostProjectSyncScene, TheWindowsUpdateEntryBringsTheProjectAndItsFilesToTheMaster)
{
    if (const QString why = StationScene::whyNoHiddenFolders(); !why.isEmpty())
        GTEST_SKIP() << qPrintable(why);
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station control{QStringLiteral("SyncControl"), QStringLiteral("sync-control"), 1};
    StationScene::Station master{QStringLiteral("SyncMaster"), QStringLiteral("sync-master"), 2};
    StationScene::giveFreePorts({&control, &master});
    // Each station's project folder, which the master writes the project it
    // receives into.
    for (StationScene::Station *station : {&control, &master})
        ASSERT_TRUE(QDir().mkpath(station->home->filePath(QStringLiteral("project"))));
    QStringList pictures;
    for (int i = 0; i < 3; ++i) {
        pictures << control.home->filePath(QStringLiteral("media/shots/picture%1.png").arg(i));
        ASSERT_TRUE(ProjectSyncScene::makePicture(pictures.last(), i));
        control.more << QStringLiteral("--project") << QStringLiteral("media=") + pictures.last();
    }
    // Once the pictures are ready in the library.
    control.more << QStringLiteral("--project") << QStringLiteral("digest");
    const QString masterCache = master.home->filePath(QStringLiteral("cache"));
    master.extraSettings = QStringList{QStringLiteral("CachePath=%1").arg(masterCache)};
    master.hiddenFolder = control.home->path();
    // The master makes a project of its own as it starts; the update goes
    // once that is surely done, as an operator's would.
    control.commands = QStringList{"autobuild=2", "store=2:" + master.key(), "related=2:1:60000", "wait=3000"};
    control.transfers = QStringList{"sync=180000"};
    master.commands = QStringList{"key"};
    master.transfers = QStringList{"projectmedia=3:180000"};
    for (StationScene::Station *station : {&control, &master})
        station->quitAfterMs = 240000;
    QString why;
    ASSERT_TRUE(StationScene::runTogether(display, {&control, &master}, &why)) << qPrintable(why);

    std::printf("update dialog: %s\nmaster's project: %s\n", qPrintable(StationScene::transferSaid(control, "sync")),
                qPrintable(StationScene::transferSaid(master, "projectmedia")));
    ASSERT_EQ(StationScene::said(control, "related"), master.key()) << qPrintable(control.out);
    EXPECT_EQ(StationScene::transferSaid(control, "sync"),
              QStringLiteral("%1=传输完成 done=3/3 button=完成").arg(master.key()))
        << qPrintable(control.out) << qPrintable(StationScene::errors(control));
    const QString media = StationScene::transferSaid(master, "projectmedia");
    ASSERT_TRUE(media.startsWith(QStringLiteral("jobs=3 "))) << qPrintable(media) << qPrintable(master.out)
                                                            << qPrintable(StationScene::errors(master));
    const QStringList copies = media.section(QLatin1Char(' '), 1).split(QLatin1Char('|'));
    ASSERT_EQ(copies.size(), 3) << qPrintable(media);
    QStringList wanted, found;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(copies[i].startsWith(masterCache + QLatin1Char('/'))) << qPrintable(copies[i]);
        wanted << ProjectSyncScene::md5Of(pictures[i]);
        found << ProjectSyncScene::md5Of(copies[i]);
    }
    wanted.sort();
    found.sort();
    EXPECT_EQ(found, wanted) << "the master's project names local copies of the control end's files";
}
