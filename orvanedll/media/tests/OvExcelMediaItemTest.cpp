// The spreadsheet item from fixture sheet caches, and converted by a fake
// office runner that writes the cache.
#include "media/OvExcelMediaItem.h"
#include "media/OvSheetPages.h"

#include "OfficeItemFixture.h"

#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

const QColor topRowColour(0, 200, 0);
const QColor sheetColour(200, 0, 0);

// A sheet whose first ten pixel rows are green, the rest red, with a row
// boundary every `rowHeight` pixels.
ExcelSheetImage makeSheet(int width, int height, int rowHeight)
{
    ExcelSheetImage cache;
    cache.image = QImage(width, height, QImage::Format_ARGB32);
    cache.image.fill(sheetColour);
    for (int y = 0; y < qMin(10, height); ++y)
        for (int x = 0; x < width; ++x)
            cache.image.setPixelColor(x, y, topRowColour);
    for (int y = rowHeight; y <= height; y += rowHeight)
        cache.rowEdges.append(y);
    cache.columnEdges = {double(width)};
    return cache;
}

class ExcelItemTest : public MediaTest::OfficeItemFixture<OvExcelMediaItem>
{
protected:
    void SetUp() override { writeDocument("sheet.xlsx", "a workbook of the test"); }

    QString cachePath() { return cache->officeCachePath(document, QString()); }
    void writeCache(const ExcelSheetImage &sheet, const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sheet.write(&file));
    }
    void makeItem(OvOfficeServer *withHub = nullptr)
    {
        item = std::make_unique<OvExcelMediaItem>(QUuid::createUuid().toString(), document, withHub, cache.get());
    }
    QImage pull(bool wantPixels = true) { return item->currentImage(nullptr, wantPixels); }
};

} // namespace

TEST_F(ExcelItemTest, ACachedShortSheetIsOnePageWithoutARunner)
{
    writeCache(makeSheet(200, 500, 100), cachePath());
    makeItem();  // no runner hub: the cache must do
    EXPECT_TRUE(item->loadDocument());
    EXPECT_EQ(item->initState(), IS_Ready);
    EXPECT_EQ(item->pageCount(), 1);
    EXPECT_EQ(item->sheetSettings().pageSize, QSize(200, 500));
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(200, 500));
    const QImage page = pull();
    EXPECT_EQ(page.size(), QSize(200, 500));
    EXPECT_EQ(page.pixelColor(5, 5), topRowColour);
    EXPECT_TRUE(pull(false).isNull()) << "the same page is handed out once";
}

TEST_F(ExcelItemTest, TallSheetsArePagedAtRowBoundariesWithMargins)
{
    writeCache(makeSheet(100, 2500, 300), cachePath());
    makeItem();
    ASSERT_TRUE(item->loadDocument());
    // Pages of 1080 end at the last row boundary: 0-900, 900-1800, 1800-2500.
    EXPECT_EQ(item->pageCount(), 3);
    EXPECT_EQ(excelPageBreaks({300, 600, 900, 1200}, 1080), QVector<double>({900, 1200}));
    EXPECT_EQ(excelPageBreaks({2000}, 1000), QVector<double>({1000, 2000}))
        << "a row taller than a page is cut at page-height steps";

    ExcelClipInfo settings = item->sheetSettings();
    settings.left = 10;
    settings.top = 20;
    settings.right = 30;
    settings.bottom = 40;
    settings.backColor = Qt::blue;
    item->applyClipSettings(settings);
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(140, 1140));
    item->nextPage();
    EXPECT_EQ(item->currentPage(), 1);
    const QImage page = pull();
    EXPECT_EQ(page.size(), QSize(140, 1140));
    EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(50, 30), sheetColour);
}

TEST_F(ExcelItemTest, ScrollModeMovesOnePixelPerPictureAndWrapsAfterTheGap)
{
    writeCache(makeSheet(100, 500, 100), cachePath());
    makeItem();
    ASSERT_TRUE(item->loadDocument());
    ExcelClipInfo settings = item->sheetSettings();
    settings.turn = false;
    settings.pageSize = QSize(100, 300);
    settings.endLength = 50;
    item->applyClipSettings(settings);
    EXPECT_EQ(item->pageCount(), 2);  // extent 550 over 300 visible rows

    QImage picture = pull();
    EXPECT_EQ(picture.pixelColor(50, 8), topRowColour) << "moved by one pixel";
    EXPECT_EQ(picture.pixelColor(50, 9), sheetColour);
    for (int i = 1; i < 500; ++i)
        picture = pull();
    EXPECT_EQ(picture.pixelColor(50, 10), QColor(Qt::white)) << "the gap in the background colour";
    EXPECT_EQ(item->currentPage(), 1);
    for (int i = 500; i < 550; ++i)
        picture = pull();
    EXPECT_EQ(picture.pixelColor(50, 0), topRowColour) << "the sheet's top returns";
}

TEST_F(ExcelItemTest, ScrollPageCountsAndSettingsStream)
{
    ExcelClipInfo s;
    s.pageSize = QSize(100, 300);
    s.endLength = 50;
    s.turn = false;
    const ExcelSheetImage tall = makeSheet(100, 500, 100);
    EXPECT_EQ(excelScrollPageCount(makeExcelPager(tall, s, false), 300, 500), 2);
    const ExcelSheetImage fitting = makeSheet(100, 300, 100);
    EXPECT_EQ(excelScrollPageCount(makeExcelPager(fitting, s, false), 300, 300), 1);
    EXPECT_EQ(excelScrollPageCount(makeExcelPager(ExcelSheetImage(), s, false), 300, 0), 0) << "no sheet, no pages";

    s = ExcelClipInfo();
    s.left = 1;
    s.right = 2;
    s.top = 3;
    s.bottom = 4;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << s;
    QDataStream raw(bytes);
    qint32 first = 0, second = 0, third = 0, fourth = 0;
    raw >> first >> second >> third >> fourth;
    EXPECT_EQ(QVector<int>({first, second, third, fourth}), QVector<int>({1, 2, 3, 4})) << "left, right, top, bottom";
    QDataStream in(bytes);
    ExcelClipInfo back;
    in >> back;
    EXPECT_EQ(back, s);
}

TEST_F(ExcelItemTest, ADamagedCacheIsNotUsed)
{
    struct Case { const char *what; QByteArray bytes; };
    QByteArray hugeList;
    {
        QDataStream out(&hugeList, QIODevice::WriteOnly);
        out << QImage(4, 4, QImage::Format_ARGB32) << qint32(0x7fffffff);
    }
    const Case cases[] = {{"cut short", QByteArray("\0\0\0\1\x89PNG", 8)}, {"a huge row count", hugeList}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(cachePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        makeItem();  // no hub: a cache not used means a conversion, which fails here
        EXPECT_FALSE(item->loadDocument());
        EXPECT_EQ(item->record()->excp, "表格转换服务未启动");
    }
}

TEST_F(ExcelItemTest, TheRunnerConvertsIntoTheCacheOrReportsItsFailure)
{
    const QString fixture = dir.filePath("fixture.cache");
    writeCache(makeSheet(300, 400, 100), fixture);

    startHub("await:1;send:1:no spreadsheet program");
    makeItem(hub.get());
    EXPECT_TRUE(item->loadDocument());
    EXPECT_EQ(item->initState(), IS_Initialising);
    ASSERT_TRUE(waitFor([&] { return item->initState() == IS_Failed; }));
    EXPECT_EQ(item->record()->excp, "no spreadsheet program");

    startHub(QString("await:1;copy:%1:;send:0:;send:2").arg(fixture));
    makeItem(hub.get());
    EXPECT_TRUE(item->loadDocument());
    ASSERT_TRUE(waitFor([&] { return item->initState() == IS_Ready; }));
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(300, 400));
    EXPECT_TRUE(runnerLog().contains(QString("open:1|%1|%2").arg(document, cachePath())));
}
