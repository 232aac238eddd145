// The click-to-play settings as the store keeps them: the fallbacks of an
// empty or malformed store, the cell groups of the per-user settings, and a
// save that replaces the whole store.
#include "ClickPlayTestSupport.h"

#include "features/clickplay/OvDemandPassword.h"
#include "features/clickplay/OvDemandStore.h"

#include "support/OvScopedSetting.h"

#include "ovconfig/OvConfiger.h"
#include "ovconfig/OvDemandKeys.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace OvDemandStoreTests {

// Each test starts from an empty store and leaves one.
class DemandStore : public ::testing::Test
{
protected:
    void SetUp() override { ClickPlayTest::wipeStore(); }
    void TearDown() override { ClickPlayTest::wipeStore(); }
};

OvDemandFiles cellOf(int row, int col, int files)
{
    OvDemandFiles cell;
    cell.row = row;
    cell.col = col;
    for (int i = 0; i < files; ++i)
        cell.files.append({i + 1, QStringLiteral("/c/%1-%2-%3.png").arg(row).arg(col).arg(i),
                           QStringLiteral("/m/%1-%2-%3.mp4").arg(row).arg(col).arg(i)});
    return cell;
}

TEST_F(DemandStore, EmptyStoreGivesTheFallbacks)
{
    const OvDemandData data = OvDemandStore::load();
    EXPECT_TRUE(data.mgrPwd.isEmpty());
    EXPECT_TRUE(data.bgImg.isEmpty());
    EXPECT_EQ(QList<int>({data.marginTop, data.marginBottom, data.marginLeft, data.marginRight}),
              QList<int>({10, 10, 10, 10}));
    EXPECT_EQ(data.stayTime, 0);
    EXPECT_EQ(data.layoutRow, 2);
    EXPECT_EQ(data.layoutCol, 3);
    EXPECT_TRUE(data.layoutCellData.isEmpty());
}

TEST_F(DemandStore, MarginTextsReadAsFourNumbersOrTheFallback)
{
    struct Case { const char *text; QList<int> margins; };
    const Case cases[] = {
        {"5|6|7", {10, 10, 10, 10}},
        {"5|x|7|8", {5, 0, 7, 8}},
        {"1|2|3|4", {1, 2, 3, 4}},
        {"1|2|3|4|5", {10, 10, 10, 10}},
        {"", {10, 10, 10, 10}},
    };
    for (const Case &c : cases) {
        OvScopedSetting margins(OvDemandKeys::margins(), QString::fromLatin1(c.text));
        const OvDemandData data = OvDemandStore::load();
        EXPECT_EQ(QList<int>({data.marginTop, data.marginBottom, data.marginLeft, data.marginRight}), c.margins)
            << c.text;
    }
}

TEST_F(DemandStore, LayoutTextsReadAsRowsAndColumnsWithinTheGrid)
{
    struct Case { const char *text; int rows; int cols; };
    const Case cases[] = {
        {"4", 2, 3}, {"4|5", 4, 5}, {"x|5", 1, 5}, {"0|0", 1, 1}, {"99|-4", 9, 1}, {"2147483647|9", 9, 9},
    };
    for (const Case &c : cases) {
        OvScopedSetting layout(OvDemandKeys::layout(), QString::fromLatin1(c.text));
        const OvDemandData data = OvDemandStore::load();
        EXPECT_EQ(data.layoutRow, c.rows) << c.text;
        EXPECT_EQ(data.layoutCol, c.cols) << c.text;
    }
}

TEST_F(DemandStore, SaveAndLoadGiveBackEveryFieldWithTheCellsAsSettingsArrays)
{
    OvDemandData data;
    data.bgImg = QStringLiteral("/pics/bg (1);.jpg");
    data.marginTop = 1;
    data.marginBottom = 2;
    data.marginLeft = 3;
    data.marginRight = 4;
    data.stayTime = 7;
    data.layoutRow = 2;
    data.layoutCol = 3;
    data.layoutCellData.insert(QStringLiteral("0-2"), cellOf(0, 2, 3));
    data.layoutCellData.insert(QStringLiteral("1-0"), cellOf(1, 0, 0));
    OvDemandStore::save(data);

    EXPECT_EQ(OvConfiger::instance()->stringValue(OvDemandKeys::margins()), QStringLiteral("1|2|3|4"));
    EXPECT_EQ(OvConfiger::instance()->stringValue(OvDemandKeys::layout()), QStringLiteral("2|3"));
    std::unique_ptr<QSettings> cells = OvDemandStore::openCells();
    EXPECT_EQ(cells->childGroups(), QStringList({QStringLiteral("0-2"), QStringLiteral("1-0")}));
    EXPECT_EQ(cells->value(QStringLiteral("0-2/size")).toInt(), 3);
    EXPECT_EQ(cells->value(QStringLiteral("0-2/2/MediaPath")).toString(), QStringLiteral("/m/0-2-1.mp4"));
    EXPECT_EQ(cells->value(QStringLiteral("1-0/size")).toInt(), 0);
    cells.reset();

    const OvDemandData back = OvDemandStore::load();
    EXPECT_EQ(back.toJson(), data.toJson());
}

TEST_F(DemandStore, ACellRemovedFromTheRecordVanishesOnSave)
{
    OvDemandData data = OvDemandStore::load();
    data.layoutCellData.insert(QStringLiteral("0-0"), cellOf(0, 0, 1));
    data.layoutCellData.insert(QStringLiteral("0-1"), cellOf(0, 1, 2));
    OvDemandStore::save(data);
    data.layoutCellData.remove(QStringLiteral("0-0"));
    OvDemandStore::save(data);
    EXPECT_EQ(OvDemandStore::load().layoutCellData.keys(), QStringList({QStringLiteral("0-1")}));
}

TEST_F(DemandStore, AGroupWithoutDashLoadsUnderItsOwnNameAndSavesBack)
{
    {
        std::unique_ptr<QSettings> cells = OvDemandStore::openCells();
        cells->beginWriteArray(QStringLiteral("3"));
        cells->setArrayIndex(0);
        cells->setValue(QStringLiteral("MediaPath"), QStringLiteral("/m/a.mp4"));
        cells->endArray();
    }
    OvDemandData data = OvDemandStore::load();
    ASSERT_TRUE(data.layoutCellData.contains(QStringLiteral("3")));
    EXPECT_EQ(data.layoutCellData[QStringLiteral("3")].row, 3);
    EXPECT_EQ(data.layoutCellData[QStringLiteral("3")].col, 0);
    EXPECT_EQ(data.layoutCellData[QStringLiteral("3")].files.value(0).no, 0);
    OvDemandStore::save(data);
    EXPECT_EQ(OvDemandStore::openCells()->childGroups(), QStringList({QStringLiteral("3")}));
}

TEST_F(DemandStore, ACellOfAnotherStationIsCutToNineFiles)
{
    {
        std::unique_ptr<QSettings> cells = OvDemandStore::openCells();
        cells->beginWriteArray(QStringLiteral("0-0"));
        for (int i = 0; i < 40; ++i) {
            cells->setArrayIndex(i);
            cells->setValue(QStringLiteral("No"), i + 1);
        }
        cells->endArray();
    }
    const OvDemandFiles cell = OvDemandStore::load().layoutCellData.value(QStringLiteral("0-0"));
    ASSERT_EQ(cell.files.size(), OvDemandFiles::maxFiles);
    EXPECT_EQ(cell.files.last().no, 9);
}

TEST_F(DemandStore, ThePasswordIsStoredHashedAndStillChecks)
{
    OvDemandData data = OvDemandStore::load();
    data.mgrPwd = QStringLiteral("open sesame ");
    OvDemandStore::save(data);
    const QString stored = OvConfiger::instance()->stringValue(OvDemandKeys::managerPassword());
    EXPECT_FALSE(stored.contains(QStringLiteral("sesame")));
    EXPECT_TRUE(OvDemandPassword::isStored(stored));
    EXPECT_TRUE(OvDemandPassword::matches(QStringLiteral("open sesame "), stored));
    EXPECT_FALSE(OvDemandPassword::matches(QStringLiteral("open sesame"), stored));
    // A second save does not hash the hash.
    OvDemandStore::save(OvDemandStore::load());
    EXPECT_EQ(OvConfiger::instance()->stringValue(OvDemandKeys::managerPassword()), stored);
}

TEST_F(DemandStore, TheDisplayStationKeepsItsCellsInItsOwnFolder)
{
    OvDemandData data = OvDemandStore::load();
    data.layoutCellData.insert(QStringLiteral("0-0"), cellOf(0, 0, 1));
    {
        OvScopedSetting display(QStringLiteral("ExeName"), QStringLiteral("Display"));
        OvDemandStore::save(data);
        EXPECT_EQ(OvDemandStore::openCells()->fileName().contains(QStringLiteral("/Display/")), true)
            << OvDemandStore::openCells()->fileName().toStdString();
        EXPECT_EQ(OvDemandStore::load().layoutCellData.size(), 1);
    }
    EXPECT_TRUE(OvDemandStore::load().layoutCellData.isEmpty());
    OvScopedSetting display(QStringLiteral("ExeName"), QStringLiteral("Display"));
    OvDemandStore::openCells()->remove(QString());
}

} // namespace OvDemandStoreTests
