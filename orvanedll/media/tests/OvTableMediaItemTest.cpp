// The table item: its bytes travel through the project's side data under
// its GUID, a changed table resizes the item and its program files, the core
// gets each picture once, and stored bytes are read back bounded.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "media/OvMediaTypeRegistry.h"
#include "media/OvTableData.h"
#include "media/OvTableEditorPage.h"
#include "media/OvTableMediaItem.h"

#include "interfaces/MemoryImageRequest.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QDataStream>

#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

OvTableData twoByTwo()
{
    OvTableData table;
    table.rowHeights = {30, 50};
    table.columnWidths = {100, 200};
    table.texts = QStringList{"a", "b", "c", "d"};
    return table;
}

struct TableItemTest : PlayerLoaderTest<>
{
};

} // namespace

TEST(TableData, RoundTripsAndRefusesWhatIsOutOfBounds)
{
    const OvTableData table = twoByTwo();
    OvTableData read;
    ASSERT_TRUE(OvTableData::fromBytes(table.toBytes(), read));
    EXPECT_EQ(read.rowHeights, table.rowHeights);
    EXPECT_EQ(read.columnWidths, table.columnWidths);
    EXPECT_EQ(read.texts, table.texts);
    EXPECT_EQ(read.pictureSize(), QSize(300, 80));

    OvTableData tooWide = twoByTwo();
    tooWide.columnWidths = {8000, 8000};
    OvTableData tooMany = twoByTwo();
    tooMany.rowHeights = QVector<int>(65, 10);
    OvTableData longText = twoByTwo();
    longText.texts[0] = QString(5000, QLatin1Char('x'));
    const QByteArray good = table.toBytes();
    const QByteArray cases[] = {tooWide.toBytes(), tooMany.toBytes(), longText.toBytes(), good.left(good.size() - 3),
                                good + "x", QByteArray("junk"), QByteArray()};
    for (const QByteArray &bytes : cases) {
        QString error;
        EXPECT_FALSE(OvTableData::fromBytes(bytes, read, &error)) << bytes.size();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(tablePictureOf(QByteArray("junk")).size(), QSize(641, 301)) << "refused bytes draw the new table";
}

TEST_F(TableItemTest, SideDataCarriesTheTableUnderTheGuid)
{
    OvTableMediaItem item(QStringLiteral("{table}"));
    EXPECT_EQ(item.name(), QStringLiteral("表格"));
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(641, 301));
    RecordingFileItem shown(&item);
    const QByteArray bytes = twoByTwo().toBytes();
    item.applyTableData(bytes);
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(301, 81));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.rect.sourceSize, QSize(301, 81));

    QVariantMap saved;
    OvMsgEngine::instance()->sendPointer(OvTableMediaItem::collectMessage, &saved, false);
    EXPECT_EQ(saved.value(QStringLiteral("{table}")).toByteArray(), bytes);

    OvTableMediaItem loaded(QStringLiteral("{table}"));
    QVariantMap other;
    OvMsgEngine::instance()->sendPointer(OvTableMediaItem::restoreMessage, &other, false);
    EXPECT_TRUE(loaded.tableData().isEmpty());
    OvMsgEngine::instance()->sendPointer(OvTableMediaItem::restoreMessage, &saved, false);
    EXPECT_EQ(loaded.tableData(), bytes);
    EXPECT_EQ(QSize(loaded.record()->width, loaded.record()->height), QSize(301, 81));
}

TEST_F(TableItemTest, EachPictureGoesToTheCoreOnce)
{
    OvTableMediaItem item(QStringLiteral("{table}"));
    RecordingFileItem shown(&item);
    const auto request = [&](bool wanted) {
        MemoryImageRequest asked{};
        asked.fullPictureWanted = wanted ? 1 : 0;
        item.pushImage(shown.core(), &asked);
        return asked;
    };
    EXPECT_NE(request(false).data, nullptr);
    EXPECT_EQ(request(false).data, nullptr);
    EXPECT_NE(request(true).data, nullptr);
    item.applyTableData(twoByTwo().toBytes());
    const MemoryImageRequest changed = request(false);
    ASSERT_NE(changed.data, nullptr);
    EXPECT_EQ(QSize(changed.width, changed.height), QSize(301, 81));
}

TEST_F(TableItemTest, PackGivesTheGuidAndOnlyANonEmptyName)
{
    st_MediaInfoStru record;
    record.resourceid = QStringLiteral("{t}");
    record.type = MT_Table;
    OvDataPack pack;
    record.pack(pack);
    std::unique_ptr<OvMediaItemBase> made(OvMediaTypeRegistry::instance()->createFromPack(MT_Table, pack));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), QStringLiteral("表格"));
    EXPECT_EQ(made->safeId(), QStringLiteral("{t}"));
}
