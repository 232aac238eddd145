// The click-to-play page over a real settings store and real cover files:
// the grid it builds, rotation and touch, the button places, the bus
// messages, the display station's run-time key and mute, and the manager
// password prompt.
#include "ClickPlayTestSupport.h"

#include "features/clickplay/OvClickPlayBackground.h"
#include "features/clickplay/OvClickPlayItemWidget.h"
#include "features/clickplay/OvClickPlayPassWordDlg.h"
#include "features/clickplay/OvMediaClickPlayPage.h"
#include "features/clickplay/OvThumbCache.h"

#include "support/OvScopedSetting.h"
#include "support/OvWaitUntil.h"

#include "msgbus/OvMsgEngine.h"
#include "widgets/OvToolButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ClickPlayPageTests {

// Deletions scheduled outside a running event loop run here.
bool deletedSoon(const QPointer<OvClickPlayPassWordDlg> &prompt)
{
    return OvTest::turnEventsUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return prompt.isNull();
    }, 5000);
}

class ClickPlayPage : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        OvMpvPlayer::Options options;
        options.videoOutput = QStringLiteral("null");
        options.audioOutput = QStringLiteral("null");
        OvMediaClickPlayPage::usePlayer(options, [] { return new QWidget; });
    }
    void SetUp() override { ClickPlayTest::wipeStore(); }
    void TearDown() override
    {
        page.reset();
        ClickPlayTest::wipeStore();
    }

    // A 2 x 3 grid whose cell 0-1 holds three files and 1-2 one whose cover
    // is missing.
    void storeGrid(int stayTime = 5)
    {
        OvDemandData data;
        data.stayTime = stayTime;
        data.layoutRow = 2;
        data.layoutCol = 3;
        OvDemandFiles three;
        three.row = 0;
        three.col = 1;
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < 3; ++i)
            three.files.append({i + 1, ClickPlayTest::savePicture(dir, QStringLiteral("c%1.png").arg(i), colours[i]),
                                QStringLiteral("/media/clip%1.mp4").arg(i)});
        data.layoutCellData.insert(three.key(), three);
        OvDemandFiles missing;
        missing.row = 1;
        missing.col = 2;
        missing.files.append({1, dir.filePath(QStringLiteral("absent.png")), QStringLiteral("/media/x.mp4")});
        data.layoutCellData.insert(missing.key(), missing);
        OvDemandFiles hidden;
        hidden.row = 5;
        hidden.col = 0;
        hidden.files.append({1, QString(), QStringLiteral("/media/hidden.mp4")});
        data.layoutCellData.insert(hidden.key(), hidden);
        OvDemandStore::save(data);
    }

    void makePage()
    {
        page = std::make_unique<OvMediaClickPlayPage>();
        page->resize(800, 600);
        page->show();
        QTest::qWaitForWindowExposed(page.get());
    }

    // A page whose manager password is set, with its prompt open.
    QPointer<OvClickPlayPassWordDlg> openPrompt(const QString &password)
    {
        storeGrid();
        OvDemandData data = OvDemandStore::load();
        data.mgrPwd = password;
        OvDemandStore::save(data);
        OvClickPlayPassWordDlg::guard() = OvDemandPassword();
        makePage();
        QTest::mouseClick(page->managerButton(), Qt::LeftButton);
        return page->prompt();
    }

    static QColor centreOf(QLabel *cell)
    {
        const QImage shown = cell->pixmap(Qt::ReturnByValue).toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }

    QTemporaryDir dir;
    std::unique_ptr<OvMediaClickPlayPage> page;
};

TEST_F(ClickPlayPage, BuildsTheConfiguredGridOnly)
{
    storeGrid();
    makePage();
    EXPECT_EQ(page->cells().size(), 6);
    EXPECT_EQ(page->grid()->rowCount(), 2);
    EXPECT_EQ(page->grid()->columnCount(), 3);
    EXPECT_EQ(page->cellAt(0, 1)->covers().size(), 3);
    EXPECT_TRUE(page->cellAt(0, 0)->covers().isEmpty());
    EXPECT_FALSE(page->cellAt(0, 0)->rotates());
    for (OvClickPlayItemWidget *cell : page->cells())
        EXPECT_NE(cell->currentMedia(), QStringLiteral("/media/hidden.mp4"));
}

TEST_F(ClickPlayPage, CoversRotateInFileOrderAndATouchPlaysTheShowingMedia)
{
    storeGrid();
    makePage();
    OvClickPlayItemWidget *cell = page->cellAt(0, 1);
    EXPECT_TRUE(cell->rotates());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return centreOf(cell) == QColor(Qt::red); }, 10000));
    const QColor order[] = {Qt::green, Qt::blue, Qt::red, Qt::green};
    for (const QColor &colour : order) {
        cell->rotate();
        EXPECT_TRUE(OvTest::turnEventsUntil([&] { return centreOf(cell) == colour; }, 10000)) << colour.name().toStdString();
    }
    EXPECT_EQ(cell->currentIndex(), 1);
    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_TRUE(page->player()->isVisible());
    EXPECT_EQ(page->player()->mediaPlayer()->file(), QStringLiteral("/media/clip1.mp4"));
    EXPECT_FALSE(page->managerButton()->isVisible());
    EXPECT_FALSE(page->shiftButton()->isVisible());
}

TEST_F(ClickPlayPage, ATouchOnAnEmptyCellOrWithTheRightButtonPlaysNothing)
{
    storeGrid();
    makePage();
    QTest::mouseClick(page->cellAt(0, 0), Qt::LeftButton);
    QTest::mouseClick(page->cellAt(0, 1), Qt::RightButton);
    EXPECT_FALSE(page->player()->isVisible());
    EXPECT_TRUE(page->managerButton()->isVisible());
}

TEST_F(ClickPlayPage, AZeroStayTimeLeavesTheFirstCoverInPlace)
{
    storeGrid(0);
    makePage();
    EXPECT_FALSE(page->cellAt(0, 1)->rotates());
    EXPECT_EQ(page->cellAt(0, 1)->currentIndex(), 0);
}

TEST_F(ClickPlayPage, AMissingCoverShowsTheFailurePicture)
{
    storeGrid();
    makePage();
    OvClickPlayItemWidget *cell = page->cellAt(1, 2);
    OvTest::turnEventsFor(200);
    const QImage shown = cell->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_EQ(shown.size(), cell->size());
    EXPECT_EQ(shown.pixelColor(2, 2), OvClickPlayItemWidget::failurePicture().pixelColor(2, 2));
    EXPECT_NE(shown.pixelColor(2, 2), OvClickPlayItemWidget::defaultPicture().pixelColor(2, 2));
}

TEST_F(ClickPlayPage, ButtonsStandWhereTheResizeAndUpdateBtnPositionPutThem)
{
    storeGrid();
    makePage();
    EXPECT_EQ(page->managerButton()->pos(), QPoint(760, 510));
    EXPECT_EQ(page->shiftButton()->pos(), QPoint(760, 480));
    EXPECT_EQ(page->player()->size(), QSize(800, 600));
    page->updateBtnPosition();
    EXPECT_EQ(page->managerButton()->pos(), QPoint(760, 540));
    EXPECT_EQ(page->shiftButton()->pos(), QPoint(760, 480));
}

TEST_F(ClickPlayPage, BusMessagesStopThePlayerAndAskTheHost)
{
    storeGrid();
    makePage();
    QSignalSpy asks(page.get(), &OvMediaClickPlayPage::showClickPlayPage);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {1153, 2502}) {
        QTest::mouseClick(page->cellAt(0, 1), Qt::LeftButton);
        ASSERT_TRUE(page->player()->isVisible());
        bus->sendMessage(id, std::any(), false);
        EXPECT_FALSE(page->player()->isVisible()) << id;
        ASSERT_FALSE(asks.isEmpty());
        EXPECT_EQ(asks.takeLast().at(0).toBool(), false) << id;
    }
    OvScopedSetting top(QStringLiteral("OutputTop"), false);
    bus->sendMessage(3201, std::any(), false);
    ASSERT_EQ(asks.size(), 1);
    EXPECT_EQ(asks.takeLast().at(0).toBool(), true);

    QTest::mouseClick(page->cellAt(0, 1), Qt::LeftButton);
    bus->sendMessage(1102, std::any(QStringList{QStringLiteral("outputtop")}), false);
    EXPECT_TRUE(page->player()->isVisible());
    OvConfiger::instance()->setConfigValue(QStringLiteral("OutputTop"), true);
    bus->sendMessage(1102, std::any(QStringList{QStringLiteral("OutputTop")}), false);
    EXPECT_FALSE(page->player()->isVisible());
    EXPECT_TRUE(asks.isEmpty());
}

TEST_F(ClickPlayPage, TheDisplayStationKeepsTheRunTimeKeyAndMutesWhileShown)
{
    storeGrid();
    ClickPlayTest::MuteRecorder mixer;
    {
        // Elsewhere the page leaves both alone.
        makePage();
        page->hide();
        EXPECT_FALSE(OvConfiger::instance()->isStored(OvDemandKeys::pageVisible()));
        EXPECT_TRUE(mixer.mutes.isEmpty());
        page.reset();
    }
    OvScopedSetting display(QStringLiteral("ExeName"), QStringLiteral("Display"));
    OvScopedSetting mute(QStringLiteral("Mute"), false);
    OvScopedSetting top(QStringLiteral("OutputTop"), false);
    makePage();
    EXPECT_TRUE(OvConfiger::instance()->getConfigBool(OvDemandKeys::pageVisible()));
    ASSERT_FALSE(mixer.mutes.isEmpty());
    EXPECT_TRUE(mixer.mutes.last());
    page->hide();
    EXPECT_FALSE(OvConfiger::instance()->getConfigBool(OvDemandKeys::pageVisible()));
    EXPECT_FALSE(mixer.mutes.last());
    page->show();
    OvConfiger::instance()->setConfigValue(QStringLiteral("OutputTop"), true);
    page->updateAudioSet();
    EXPECT_FALSE(mixer.mutes.last());
}

TEST_F(ClickPlayPage, TheManagerLeavesAtOnceWithoutAPassword)
{
    storeGrid();
    makePage();
    QSignalSpy asks(page.get(), &OvMediaClickPlayPage::showClickPlayPage);
    QTest::mouseClick(page->managerButton(), Qt::LeftButton);
    ASSERT_EQ(asks.size(), 1);
    EXPECT_FALSE(asks.at(0).at(0).toBool());
    EXPECT_EQ(page->prompt(), nullptr);
}

TEST_F(ClickPlayPage, ThePromptTakesOnlyTheExactPasswordAndClosesOnAPressOutside)
{
    QPointer<OvClickPlayPassWordDlg> prompt = openPrompt(QStringLiteral("kiosk "));
    QSignalSpy asks(page.get(), &OvMediaClickPlayPage::showClickPlayPage);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->geometry(), QRect((800 - 480) / 2, (600 - 140) / 2, 480, 140));
    EXPECT_EQ(prompt->passwordField()->echoMode(), QLineEdit::Password);
    prompt->passwordField()->setText(QStringLiteral("kiosk"));
    QTest::mouseClick(prompt->enterButton(), Qt::LeftButton);
    EXPECT_TRUE(prompt->errorLine()->isVisible());
    EXPECT_TRUE(asks.isEmpty());
    prompt->passwordField()->setText(QStringLiteral("kiosk "));
    QTest::mouseClick(prompt->enterButton(), Qt::LeftButton);
    ASSERT_EQ(asks.size(), 1);
    EXPECT_FALSE(asks.at(0).at(0).toBool());
    EXPECT_TRUE(deletedSoon(prompt));

    QTest::mouseClick(page->managerButton(), Qt::LeftButton);
    prompt = page->prompt();
    ASSERT_TRUE(prompt);
    QTest::mouseClick(prompt->passwordField(), Qt::LeftButton);
    OvTest::turnEventsFor(50);
    EXPECT_FALSE(prompt.isNull());
    QTest::mouseClick(page->cellAt(1, 0), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(deletedSoon(prompt));
}

TEST_F(ClickPlayPage, AfterThreeWrongTriesEvenTheRightPasswordWaits)
{
    QPointer<OvClickPlayPassWordDlg> prompt = openPrompt(QStringLiteral("kiosk"));
    QSignalSpy asks(page.get(), &OvMediaClickPlayPage::showClickPlayPage);
    ASSERT_TRUE(prompt);
    prompt->passwordField()->setText(QStringLiteral("guess"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(OvClickPlayPassWordDlg::resting()) << i;
        QTest::mouseClick(prompt->enterButton(), Qt::LeftButton);
    }
    ASSERT_TRUE(OvClickPlayPassWordDlg::resting());
    prompt->passwordField()->setText(QStringLiteral("kiosk"));
    QTest::mouseClick(prompt->enterButton(), Qt::LeftButton);
    EXPECT_TRUE(asks.isEmpty());
    ASSERT_FALSE(prompt.isNull());
    ASSERT_TRUE(OvTest::turnEventsUntil([] { return !OvClickPlayPassWordDlg::resting(); }, 5000));
    QTest::mouseClick(prompt->enterButton(), Qt::LeftButton);
    EXPECT_EQ(asks.size(), 1);
    EXPECT_EQ(OvClickPlayPassWordDlg::guard().failures(), 0);
}

TEST_F(ClickPlayPage, TheBackgroundIsAPictureNotAStyleRule)
{
    const QString odd = ClickPlayTest::savePicture(dir, QStringLiteral("bg);color:red;(.png"), Qt::yellow, {32, 32});
    OvDemandData data = OvDemandStore::load();
    data.bgImg = odd;
    OvDemandStore::save(data);
    makePage();
    EXPECT_EQ(page->background()->picture().pixelColor(1, 1), QColor(Qt::yellow));
    EXPECT_TRUE(page->background()->styleSheet().isEmpty());
    EXPECT_TRUE(page->styleSheet().isEmpty());
    OvClickPlayBackground frame;
    EXPECT_TRUE(frame.setPicture(QString(odd).replace(QLatin1Char('/'), QLatin1Char('\\')), QString()));
    EXPECT_EQ(frame.picture().size(), QSize(32, 32));
}

} // namespace ClickPlayPageTests
