// The prize-draw panels' models and the records export: what each row
// shows, the newest winner first, the export's lines and its file.
#include "features/lottery/OvLotteryComboBoxModel.h"
#include "features/lottery/OvLotteryRecordExport.h"
#include "features/lottery/OvLotteryWinnerModel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace LotteryModelsTest {

const QVector<st_LotteryRecord> exampleRecords{
    {QStringLiteral("张三.jpg"), QStringLiteral("一等奖"), false},
    {QStringLiteral("李四.png"), QStringLiteral("二等奖"), false},
    {QStringLiteral("王五.b.jpg"), QStringLiteral("二等奖"), true},
};

TEST(OvLotteryComboBoxModel, ShowsEachPrizeWithThePlacesLeft)
{
    OvLotteryComboBoxModel model;
    model.setPrizes({{QStringLiteral("一等奖"), 3, 1}, {QStringLiteral("二等奖"), 5, 5}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("一等奖[剩余2名]"));
    EXPECT_EQ(model.index(1, 0).data(OvLotteryComboBoxModel::NameRole).toString(), QStringLiteral("二等奖"));
    EXPECT_EQ(model.index(1, 0).data(OvLotteryComboBoxModel::RemainingRole).toInt(), 0);
    EXPECT_FALSE(model.index(2, 0).data().isValid());
    EXPECT_EQ(model.rowOf(QStringLiteral("二等奖")), 1);
    EXPECT_EQ(model.rowOf(QStringLiteral("三等奖")), -1);
}

TEST(OvLotteryComboBoxModel, NewCountsKeepTheRowsAnotherListRebuildsThem)
{
    OvLotteryComboBoxModel model;
    model.setPrizes({{QStringLiteral("一等奖"), 3, 0}});
    int resets = 0;
    int changes = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    model.updatePrizes({{QStringLiteral("一等奖"), 3, 2}});
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model.index(0, 0).data(OvLotteryComboBoxModel::RemainingRole).toInt(), 1);
    model.updatePrizes({{QStringLiteral("特等奖"), 1, 0}});
    EXPECT_EQ(resets, 1);
}

TEST(OvLotteryWinnerModel, ListsTheNewestWinnerFirstAndNoGivenUpRecord)
{
    OvLotteryWinnerModel model;
    model.setRecords(exampleRecords);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("二等奖"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("李四"));
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("张三"));
    EXPECT_EQ(model.index(0, 2).data(Qt::UserRole).toString(), QStringLiteral("李四.png"));
    EXPECT_FALSE(model.index(0, 2).data().isValid());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("中奖奖项"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("姓名"));
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
}

TEST(OvLotteryWinnerModel, NamesUpToTheFirstDot)
{
    const struct {
        const char *person;
        const char *shown;
    } cases[] = {{"Li.Ming.jpg", "Li"}, {"NoDot", "NoDot"}, {".jpg", ""}};
    for (const auto &c : cases) {
        OvLotteryWinnerModel model;
        model.setRecords({{QString::fromUtf8(c.person), QStringLiteral("一等奖"), false}});
        EXPECT_EQ(model.index(0, 1).data().toString(), QString::fromUtf8(c.shown)) << c.person;
    }
}

TEST(OvLotteryRecordExport, WritesThePrizesInTurnWithTheirWinners)
{
    const QStringList lines = OvLotteryRecordExport::text(exampleRecords).split(QStringLiteral("\r\n"));
    const QString hyphens(26, QLatin1Char('-'));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("一等奖"), hyphens, QStringLiteral("张三"), QString(), QString(),
                                  QStringLiteral("二等奖"), hyphens, QStringLiteral("李四"),
                                  QStringLiteral("王五(已放弃)"), QString()}));
    EXPECT_EQ(OvLotteryRecordExport::text({}), QString());
}

TEST(OvLotteryRecordExport, TheFileIsUtf8WithAByteOrderMarkAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(OvLotteryRecordExport::fileName(QDateTime(QDate(2024, 5, 1), QTime(19, 30, 5))));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/抽奖纪录24-05-01 19-30-05.txt"))) << qPrintable(path);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(1000, 'x'));
    }
    QString error;
    ASSERT_TRUE(OvLotteryRecordExport::write(path, exampleRecords, &error)) << qPrintable(error);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), OvLotteryRecordExport::text(exampleRecords));
}

TEST(OvLotteryRecordExport, AFolderThatCannotTakeTheFileIsReported)
{
    QString error;
    EXPECT_FALSE(OvLotteryRecordExport::write(QStringLiteral("/proc/no-such-folder/x.txt"), exampleRecords, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace LotteryModelsTest
