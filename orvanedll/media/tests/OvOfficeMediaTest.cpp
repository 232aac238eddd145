// The office base's page model, automatic turning and saved settings, on a
// kind whose page count the test sets.
#include "media/OvOfficeMedia.h"

#include "media/E_MediaType.h"
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

// Its own namespace: the program compiles its files in batches, where PagedDocument names another file's helper too.
namespace OfficeMediaCases {

namespace {

class PagedDocument : public OvOfficeMedia
{
public:
    PagedDocument(const QString &path, int pages) : OvOfficeMedia(MT_Word, QUuid::createUuid().toString(), path), pages(pages) {}

    int pageCount() const override { return pages; }
    bool hasCores() const override { return used; }
    void updateFromPack(const OvDataPack &) override {}
    void writeExtraSettings(QDataStream &stream) const override { stream << qint32(77); }

    int pages;
    bool used = false;
};

} // namespace

TEST(OvOfficeMediaTest, PagingStaysWithinThePagesWithoutWrapping)
{
    struct Case { const char *what; int pages; int start; const char *steps; int end; };
    // n: next, p: previous, digits: go to that page, s: go to page 99, m: go to page -3
    const Case cases[] = {
        {"one page", 1, 0, "nnpp", 0},
        {"no pages", 0, 0, "np", 0},
        {"two pages forward", 2, 0, "nnn", 1},
        {"two pages back", 2, 1, "ppp", 0},
        {"last page stays", 5, 4, "n", 4},
        {"first page stays", 5, 0, "p", 0},
        {"go to a page", 5, 0, "3p", 2},
        {"past the end is the last page", 5, 0, "s", 4},
        {"before the start is the first", 5, 3, "m", 0},
        {"go to a page without pages", 0, 0, "s", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PagedDocument document("/no/such/doc.docx", c.pages);
        if (c.start > 0)
            document.setPage(c.start);
        for (const char *step = c.steps; *step; ++step) {
            switch (*step) {
            case 'n': document.nextPage(); break;
            case 'p': document.previousPage(); break;
            case 's': document.setPage(99); break;
            case 'm': document.setPage(-3); break;
            default: document.setPage(*step - '0'); break;
            }
        }
        EXPECT_EQ(document.currentPage(), c.end);
    }
}

TEST(OvOfficeMediaTest, ShownPageNumbersAddTheOffsetAndStayWithinTheCount)
{
    EXPECT_EQ(OvOfficeMedia::shownPageNumber(0, false, 5, 10), 1);
    EXPECT_EQ(OvOfficeMedia::shownPageNumber(2, true, 5, 10), 8);
    EXPECT_EQ(OvOfficeMedia::shownPageNumber(7, true, 5, 10), 10);
    EXPECT_EQ(OvOfficeMedia::shownPageNumber(9, false, 0, 10), 10);
}

TEST(OvOfficeMediaTest, PagesTurnByThemselvesOnlyWhileTheItemIsUsed)
{
    PagedDocument document("/no/such/doc.docx", 3);
    document.setAutoPlay(true, 20);
    EXPECT_TRUE(document.isPageTurnTimerActive());
    QTest::qWait(150);
    EXPECT_EQ(document.currentPage(), 0) << "no core object: no turning";
    document.used = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return document.currentPage() == 2; }, 20000));
    EXPECT_TRUE(document.isPageTurnTimerActive()) << "the timer runs on at the last page";
    document.setAutoPlay(false, 20);
    EXPECT_FALSE(document.isPageTurnTimerActive());
    EXPECT_FALSE(document.isAutoPlay());
}

TEST(OvOfficeMediaTest, AMissingDocumentFailsWithItsPath)
{
    PagedDocument missing("/no/such/doc.docx", 1);
    EXPECT_FALSE(missing.loadDocument());
    EXPECT_EQ(missing.initState(), IS_Failed);
    EXPECT_EQ(missing.record()->excp, "文件不存在:/no/such/doc.docx");
    EXPECT_EQ(missing.name(), "doc.docx");

    QTemporaryDir dir;
    PagedDocument folder(dir.path(), 1);
    EXPECT_FALSE(folder.loadDocument()) << "a folder is no document";
}

TEST(OvOfficeMediaTest, TheKindsSettingsAreSavedAsBase64)
{
    PagedDocument document("/docs/a.docx", 1);
    document.setAutoPlay(true, 5000);
    OvDataPack pack;
    document.toPack(pack);
    QDataStream stream(QByteArray::fromBase64(pack.value("excelStream").toString().toLatin1()));
    qint32 value = 0;
    stream >> value;
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(pack.value("autoPlay").toBool());
    EXPECT_EQ(pack.value("timeInterval").toInt(), 5000);
    st_OfficeMediaStru back;
    back.unpack(pack);
    EXPECT_TRUE(back.autoPlay);
    EXPECT_EQ(back.forward, 1);
}

} // namespace OfficeMediaCases
