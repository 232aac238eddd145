// The network address, Spout and NDI pages: the address comes back without
// its blanks and is checked as a URL; the Spout list shows the senders
// running on this machine (real senders of platform/spout in this process);
// the NDI list follows the loopback backend's sources, and without a
// runtime the page says so and leaves the library as it found it.
#include "features/creation/ConnectThread.h"
#include "features/creation/OvAddHttpMediaDlg.h"
#include "features/creation/OvAddSpoutWidget.h"
#include "features/creation/OvNDISenderDlg.h"
#include "features/creation/OvStreamAddress.h"

#include "commands/st_NDIConnectDataStru.h"
#include "media/E_MediaType.h"
#include "media/OvMediaManager.h"
#include "media/OvSpoutMediaItem.h"
#include "safeobject/OvGuid.h"

#include "ndi/OvNdiApi.h"
#include "ndi/OvNdiBackend.h"
#include "ndi/OvNdiLoopback.h"
#include "spout/OvSpoutLibrary.h"
#include "spout/OvSpoutSender.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <iostream>
#include <memory>
#include <vector>

#include <unistd.h>

namespace SourcePagesTest {

TEST(OvAddHttpMediaDlg, TheAddressComesBackWithoutTheBlanksAtItsEnds)
{
    OvAddHttpMediaDlg page;
    EXPECT_EQ(page.size(), QSize(375, 80));
    auto *edit = page.findChild<QLineEdit *>(QStringLiteral("urlEdit"));
    ASSERT_NE(edit, nullptr);
    const struct
    {
        const char *typed, *returned;
    } cases[] = {{"  rtmp://127.0.0.1:1935/live/s  ", "rtmp://127.0.0.1:1935/live/s"}, {"", ""}, {" \t ", ""},
                 {"http://h/a b", "http://h/a b"}};
    for (const auto &c : cases) {
        edit->setText(QString::fromUtf8(c.typed));
        QString address = QStringLiteral("before");
        page.getParam(&address);
        EXPECT_EQ(address, QString::fromUtf8(c.returned)) << c.typed;
    }
}

TEST(OvStreamAddress, OnlyWholeURLsOfTheFourSchemesWithAHostPass)
{
    const struct
    {
        const char *address;
        bool accepted;
    } cases[] = {
        {"rtmp://127.0.0.1:1935/live/s", true}, {"HTTP://example.org/x.m3u8", true}, {"rtsp://u:p@cam/1", true},
        {"https://[::1]:8443/live", true},       {"xrtmp://h/live", false},          {"artsp://h", false},
        {"rtmp:/h/live", false},                 {"rtmp://", false},                 {"file:///etc/passwd", false},
        {"http://h/a b", false},                 {"rtp://h:5000", false},            {"h/rtmp://x", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OvStreamAddress::isAccepted(QString::fromLatin1(c.address)), c.accepted) << c.address;
    EXPECT_FALSE(OvStreamAddress::isAccepted(QStringLiteral("http://h/") + QString(OvStreamAddress::maxLength, 'a')));
}

// Spout ---------------------------------------------------------------------

std::string senderName(int i)
{
    return "page " + std::to_string(getpid()) + " sender " + std::to_string(i);
}

int runningSenders()
{
    OvSpoutLibrary *library = GetSpout();
    const int count = library->senderCount();
    library->release();
    return count;
}

QTableWidget *table(QWidget *page)
{
    return page->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

TEST(OvAddSpoutWidget, SixRowsAreShownAndMoreWhenMoreSendersRun)
{
    if (runningSenders() == 0) {
        OvAddSpoutWidget page;
        EXPECT_EQ(table(&page)->rowCount(), OvAddSpoutWidget::shownRows);
        for (int row = 0; row < OvAddSpoutWidget::shownRows; ++row)
            EXPECT_EQ(table(&page)->item(row, 0), nullptr) << row;
        table(&page)->selectRow(0);
        EXPECT_TRUE(page.choice().path.isEmpty()) << "an empty row is no choice";
    }
    std::vector<std::unique_ptr<OvSpoutSender>> senders;
    for (int i = 0; i < 7; ++i) {
        senders.push_back(std::make_unique<OvSpoutSender>());
        ASSERT_TRUE(senders.back()->create(senderName(i), 64 + uint32_t(i), 32));
    }
    OvAddSpoutWidget page;
    const int shown = runningSenders();
    ASSERT_GE(shown, 7);
    EXPECT_EQ(table(&page)->rowCount(), shown);
    QStringList names;
    for (int row = 0; row < shown; ++row) {
        ASSERT_NE(table(&page)->item(row, 0), nullptr) << row;
        names.append(table(&page)->item(row, 0)->text());
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(names.contains(QString::fromStdString(senderName(i)))) << i;

    // The size handed on is the one read at the last refresh.
    const int row = int(names.indexOf(QString::fromStdString(senderName(3))));
    table(&page)->selectRow(row);
    senders[3]->release();
    ASSERT_TRUE(senders[3]->create(senderName(3), 500, 400));
    st_SpoutSourceParam chosen;
    page.getParam(&chosen);
    EXPECT_EQ(chosen.path, QString::fromStdString(senderName(3)));
    EXPECT_EQ(QSize(chosen.width, chosen.height), QSize(67, 32));
    EXPECT_EQ(chosen.name, page.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text());
    senders.clear();
    page.refresh();
    EXPECT_EQ(table(&page)->rowCount(), qMax(OvAddSpoutWidget::shownRows, runningSenders()));
}

// The library's Spout items as the page's default name reads them.
struct NamedSpoutItems : OvMediaManager
{
    NamedSpoutItems() { install(this); }
    ~NamedSpoutItems() override
    {
        install(nullptr);
        qDeleteAll(items);
    }
    QList<OvMediaItemBase *> mediaItemsOfType(int typeMask) const override
    {
        return typeMask & MT_Spout ? items : QList<OvMediaItemBase *>();
    }
    QList<OvMediaItemBase *> items;
};

TEST(OvAddSpoutWidget, ABlankNameIsTheFirstFreeSpoutName)
{
    NamedSpoutItems library;
    for (const char *name : {"Spout-1", "Spout-3"}) {
        auto *item = new OvSpoutMediaItem(createGuid(), QStringLiteral("elsewhere"), 64, 64, false);
        item->setName(QLatin1String(name), false);
        library.items.append(item);
    }
    OvSpoutSender sender;
    ASSERT_TRUE(sender.create(senderName(99), 32, 32));
    OvAddSpoutWidget page;
    auto *name = page.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    EXPECT_EQ(name->text(), QStringLiteral("Spout-2"));
    QTableWidget *list = table(&page);
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 0) && list->item(row, 0)->text() == QString::fromStdString(senderName(99)))
            list->selectRow(row);
    const struct
    {
        const char *typed, *name;
    } cases[] = {{"   ", "Spout-2"}, {"", "Spout-2"}, {"  Stage feed ", "Stage feed"}};
    for (const auto &c : cases) {
        name->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(page.choice().name, QString::fromUtf8(c.name)) << c.typed;
        EXPECT_EQ(page.choice().path, QString::fromStdString(senderName(99)));
    }
}

// NDI -----------------------------------------------------------------------

struct NdiLoopbackTest : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(OvNdiBackend::install(&loopback)); }
    void TearDown() override { OvNdiBackend::install(nullptr); }
    OvNdiLoopback loopback;
};

QTableWidget *ndiTable(OvNDISenderDlg &page)
{
    return page.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

TEST_F(NdiLoopbackTest, TheTableFollowsTheSourcesAndTheChoiceCarriesTheFullName)
{
    auto page = std::make_unique<OvNDISenderDlg>();
    EXPECT_EQ(ndiTable(*page)->rowCount(), OvNDISenderDlg::emptyRows);
    EXPECT_FALSE(page->findChild<QLabel *>(QStringLiteral("runtimeNote"))->isVisibleTo(page.get()));
    loopback.publish("STUDIO-PC (Cam 1)", "192.168.1.20:5961");
    loopback.publish("STUDIO-PC (Slides)", "192.168.1.20:5962");
    loopback.publish("10.0.0.5", "10.0.0.5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ndiTable(*page)->rowCount() == 3 && ndiTable(*page)->item(2, 1); }, 5000));
    const struct
    {
        int row;
        const char *address, *shown, *full;
    } rows[] = {
        {0, "192.168.1.20:5961", "Cam 1", "STUDIO-PC (Cam 1)"},
        {1, "192.168.1.20:5962", "Slides", "STUDIO-PC (Slides)"},
        {2, "10.0.0.5", "10.0.0.", "10.0.0.5"}, // equal texts keep their own cells
    };
    for (const auto &r : rows) {
        EXPECT_EQ(ndiTable(*page)->item(r.row, 0)->text(), QLatin1String(r.address)) << r.row;
        EXPECT_EQ(ndiTable(*page)->item(r.row, 1)->text(), QLatin1String(r.shown)) << r.row;
        EXPECT_EQ(ndiTable(*page)->item(r.row, 1)->data(Qt::UserRole).toString(), QLatin1String(r.full)) << r.row;
    }
    ndiTable(*page)->selectRow(1);
    page->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("   "));
    st_NDIConnectDataStru chosen;
    page->getParam(&chosen);
    EXPECT_EQ(chosen.netName, QStringLiteral("STUDIO-PC (Slides)"));
    EXPECT_EQ(chosen.address, QStringLiteral("192.168.1.20:5962"));
    EXPECT_EQ(chosen.uiName, QStringLiteral("NDI网络屏幕"));
    EXPECT_EQ(chosen.width, 0);

    // Closing while the finder waits ends after that one wait (400 ms) and
    // its pause: the finder starts no other. The time is shown, not bound.
    const int waitsBefore = loopback.waitsForSources();
    QElapsedTimer closing;
    closing.start();
    page.reset();
    std::cout << "the NDI page closed in " << closing.elapsed() << " ms\n";
    EXPECT_LE(loopback.waitsForSources() - waitsBefore, 1);
    EXPECT_EQ(OvNdiBackend::initialiseCount(), 0);
    EXPECT_EQ(loopback.destroyCalls(), 1);
}

TEST(OvNDISenderDlg, WithoutARuntimeThePageSaysSoAndGivesNoSource)
{
    ASSERT_EQ(OvNdiBackend::installed(), nullptr);
    OvNDISenderDlg page;
    EXPECT_TRUE(page.findChild<QLabel *>(QStringLiteral("runtimeNote"))->isVisibleTo(&page));
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("runtimeNote"))->text(), QStringLiteral("NDI runtime not available"));
    EXPECT_FALSE(page.findChild<QLabel *>(QStringLiteral("movieLable"))->isVisibleTo(&page));
    EXPECT_EQ(ndiTable(page)->rowCount(), OvNDISenderDlg::emptyRows);
    ndiTable(page)->selectRow(0);
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral(" Hall "));
    st_NDIConnectDataStru chosen;
    page.getParam(&chosen);
    EXPECT_TRUE(chosen.netName.isEmpty());
    EXPECT_EQ(chosen.uiName, QStringLiteral(" Hall "));
}

// Before, the finder ended the library even when it never started it: one
// page without a runtime stopped every other user's receivers.
TEST_F(NdiLoopbackTest, AFinderEndsOnlyTheLibraryItStarted)
{
    ASSERT_TRUE(NDIlib_initialize());
    {
        OvNdiBackend::install(nullptr); // refused while initialised: the backend stays
        ConnectThread finder;
        EXPECT_TRUE(finder.isSearching());
        EXPECT_EQ(OvNdiBackend::initialiseCount(), 2);
    }
    EXPECT_EQ(OvNdiBackend::initialiseCount(), 1) << "the other user's start is still counted";
    NDIlib_destroy();
    EXPECT_EQ(OvNdiBackend::initialiseCount(), 0);
    ASSERT_TRUE(OvNdiBackend::install(nullptr));
    {
        ConnectThread finder;
        EXPECT_FALSE(finder.isSearching());
    }
    EXPECT_EQ(loopback.destroyCalls(), 1);
    EXPECT_EQ(OvNdiBackend::initialiseCount(), 0);
}

TEST(OvNDISenderDlg, TheShownNameIsWhatTheParenthesesHold)
{
    const struct
    {
        const char *full, *shown;
    } cases[] = {{"PC (Cam 1)", "Cam 1"}, {"A (B (C))", "B (C)"}, {"NoParens", "NoParen"}, {"", ""}, {"X ()", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(OvNDISenderDlg::shownName(QString::fromUtf8(c.full)), QString::fromUtf8(c.shown)) << c.full;
}

} // namespace SourcePagesTest
