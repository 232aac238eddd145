// A prize draw's data in the project file: saving writes it into the
// "Serialization" pack of a well-formed main file, and opening the file
// again gives the draw its pool, records, winners and current prize back
// exactly, whatever happened to the draw in between.
#include "project/OvProject.h"
#include "project/OvProjectManager.h"

#include "OvProjectTestSupport.h"

#include "media/OvLotteryMediaItem.h"

#include <QProcess>
#include <QStandardPaths>

using OvLotteryProjectTest = ProjectTest;

TEST_F(OvLotteryProjectTest, TheDrawIsSavedWithTheProjectAndOpensExactlyAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(path("photos")));
    QStringList files;
    for (int i = 0; i < 12; ++i) {
        files.append(QStringLiteral("p%1.png").arg(i));
        QImage photo(40 + i, 60, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 30, 200, 200));
        ASSERT_TRUE(photo.save(path("photos/" + files.last())));
    }
    OvLotteryMediaItem draw(QStringLiteral("{5A1B2C3D-0000-4000-8000-00000000D4A5}"));
    st_LotterySetting setting;
    setting.name = QStringLiteral("年会");
    setting.folder = path("photos");
    setting.loadPersons(files);
    setting.prizes = {{QStringLiteral("一等奖"), 2, 0}, {QStringLiteral("二等奖"), 3, 0}};
    draw.applySetting(setting);
    const QVector<QString> pool = draw.pool();
    draw.finishOnce(pool.at(3));
    draw.finishOnce(pool.at(7));
    draw.giveUp(pool.at(3));
    ASSERT_TRUE(draw.changePrize(QStringLiteral("二等奖")));
    draw.finishOnce(pool.at(0));
    const QByteArray saved = draw.drawData().toBytes();

    OvProjectManager manager;
    manager.createProject(path("show.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (!xmllint.isEmpty()) {
        QProcess lint;
        lint.start(xmllint, {QStringLiteral("--noout"), path("show.y4")});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
        QProcess serialization;
        serialization.start(xmllint, {QStringLiteral("--xpath"), QStringLiteral("string(//Serialization/@data)"),
                                      path("show.y4")});
        ASSERT_TRUE(serialization.waitForFinished(30000));
        const QVariantMap map =
            OvProject::readSerializationMap(QByteArray::fromBase64(serialization.readAllStandardOutput().trimmed()));
        EXPECT_EQ(map.value(draw.safeId()).toByteArray(), saved) << "the draw's data in the Serialization pack";
    }
    manager.closeProject();

    // The draw goes on after the save: a reset and a new setting.
    draw.reset();
    setting.prizes = {{QStringLiteral("特等奖"), 1, 0}};
    draw.applySetting(setting);
    ASSERT_NE(draw.drawData().toBytes(), saved);

    ASSERT_TRUE(manager.openProjectFile(path("show.y4")));
    const OvLotteryDrawData opened = draw.drawData();
    EXPECT_EQ(opened.toBytes(), saved);
    EXPECT_EQ(opened.pool, pool.mid(1, 2) + pool.mid(4, 3) + pool.mid(8));
    EXPECT_EQ(opened.currentPrize, QStringLiteral("二等奖"));
    EXPECT_EQ(draw.records(true).size(), 3);
    EXPECT_TRUE(draw.records(true).at(0).givenUp);
    EXPECT_EQ(opened.setting.persons.find(pool.at(5))->photo.size(), QImage(path("photos/" + pool.at(5))).size())
        << "the photos are read from the folder again";
}
