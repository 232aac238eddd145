// The update dialog's body as the bus drives it: rows per station and per
// file, their states, the speed text, and what its rows paint.
#include "project/OvFileTransferPage.h"
#include "project/OvFileTransferProgressItem.h"
#include "project/OvFileTransferTopLevelItem.h"

#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace FileTransferPageTest {

const QString peer = QStringLiteral("127.0.0.1:station-b");
const QString clip = QStringLiteral("/media/show/clip.mp4");
const QString folder = QStringLiteral("/media/show/pictures");

void say(int id, const std::any &value)
{
    OvMsgEngine::instance()->sendMessage(id, value, true);
    QCoreApplication::sendPostedEvents();
}
void queued(const QString &key, const QStringList &paths)
{
    say(2524, std::make_tuple(key, paths));
}
void ended(const QString &key, const QString &path, bool well, int code)
{
    say(2526, std::make_tuple(key, path, well, code));
}
void progress(const QString &key, const QString &path, quint64 percent, quint64 speed)
{
    say(2528, std::make_tuple(key, path, percent, speed));
}
void drained(const QString &key)
{
    say(2527, std::make_tuple(key));
}

QImage paintedRow(OvFileTransferProgressItem *row, int width)
{
    row->resize(width, 32);
    QCoreApplication::sendPostedEvents();
    QImage image(row->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    row->render(&image);
    // The tree sets its row widgets' width as it lays them out.
    return image.copy(0, 0, row->width(), row->height());
}

} // namespace FileTransferPageTest

TEST(OvFileTransferPage, QueuedFilesMakeOneRowPerStationAndFileAndRepeatsAddNone)
{
    using namespace FileTransferPageTest;
    OvFileTransferPage page;
    queued(peer, {});
    EXPECT_EQ(page.tree()->topLevelItemCount(), 0);

    queued(peer, {clip, folder});
    ASSERT_EQ(page.tree()->topLevelItemCount(), 1);
    QTreeWidgetItem *row = page.tree()->topLevelItem(0);
    EXPECT_EQ(row->data(0, Qt::UserRole).toString(), peer);
    EXPECT_EQ(row->childCount(), 2);
    EXPECT_TRUE(row->isExpanded());
    ASSERT_NE(page.targetWidget(peer), nullptr);
    EXPECT_TRUE(page.targetWidget(peer)->title().startsWith(QStringLiteral("IP: ")));
    EXPECT_EQ(page.targetWidget(peer)->stateText(), QStringLiteral("传输中"));

    progress(peer, clip, 40, 1572864);
    EXPECT_EQ(page.targetWidget(peer)->stateText(), QStringLiteral("1.50Mb/s"));
    queued(peer, {clip});
    EXPECT_EQ(row->childCount(), 2);
    EXPECT_EQ(page.records(peer).first()->progress, 40u) << "the listed file keeps its progress";
    EXPECT_EQ(page.targetWidget(peer)->stateText(), QStringLiteral("传输中"));
    EXPECT_TRUE(page.targetWidget(peer)->stateStyle().contains(QStringLiteral("#8befdb")));
}

TEST(OvFileTransferPage, ProgressForAnUnlistedFileStillShowsTheSpeed)
{
    using namespace FileTransferPageTest;
    OvFileTransferPage page;
    queued(peer, {clip});
    progress(peer, QStringLiteral("/elsewhere.mov"), 10, 1572864);
    EXPECT_EQ(page.targetWidget(peer)->stateText(), QStringLiteral("1.50Mb/s"));
    EXPECT_EQ(page.records(peer).first()->progress, 0u);
}

TEST(OvFileTransferPage, EndsSetEachFilesStateAndTheQueueSetsTheStations)
{
    using namespace FileTransferPageTest;
    // The result of a failed job, and the state the file takes.
    const std::pair<int, int> failures[] = {{0, 2}, {1, 3}, {2, 5}, {3, 6}, {7, 0}};
    for (const auto &[code, state] : failures) {
        OvFileTransferPage page;
        queued(peer, {clip});
        ended(peer, clip, false, code);
        const OvFileTransferRecordPtr record = page.records(peer).first();
        EXPECT_TRUE(record->failed) << code;
        EXPECT_EQ(record->state, state) << code;
        EXPECT_EQ(OvFileTransferProgressItem::failureText(record->state),
                  code == 7 ? QStringLiteral("传输失败") : OvFileTransferProgressItem::failureText(state));
    }

    struct Case { const char *name; bool secondWell; int secondCode; QString text; const char *colour; int completions; };
    const Case cases[] = {{"all well", true, 0, QStringLiteral("传输完成"), "white", 1},
                          {"no space", false, 1, QStringLiteral("空间不足"), "red", 0},
                          {"timed out", false, 3, QStringLiteral("传输失败"), "red", 0}};
    for (const Case &c : cases) {
        OvFileTransferPage page;
        QSignalSpy complete(&page, &OvFileTransferPage::transferCompleteSignal);
        queued(peer, {clip, folder});
        ended(peer, clip, true, 0);
        EXPECT_EQ(page.targetWidget(peer)->stateText(), QStringLiteral("0.00Mb/s")) << c.name;
        EXPECT_EQ(page.records(peer).first()->progress, 100u);
        ended(peer, folder, c.secondWell, c.secondCode);
        drained(peer);
        EXPECT_EQ(page.targetWidget(peer)->stateText(), c.text) << c.name;
        EXPECT_TRUE(page.targetWidget(peer)->stateStyle().contains(QLatin1String(c.colour))) << c.name;
        EXPECT_EQ(complete.count(), c.completions) << c.name;
        EXPECT_EQ(page.isComplete(), c.completions > 0) << c.name;
    }

    // A file still moving when the queue empties makes the station failed.
    OvFileTransferPage page;
    queued(peer, {clip, folder});
    ended(peer, clip, true, 0);
    drained(peer);
    EXPECT_EQ(page.targetWidget(peer)->stateText(), QStringLiteral("传输失败"));
    // A station without files changes nothing.
    drained(QStringLiteral("127.0.0.1:nobody"));
    EXPECT_EQ(page.tree()->topLevelItemCount(), 1);
}

TEST(OvFileTransferPage, ClosingAProjectOrANewSynchronisationClearsIt)
{
    using namespace FileTransferPageTest;
    for (int id : {1159, 2529}) {
        OvFileTransferPage page;
        queued(peer, {clip});
        if (id == 1159)
            say(id, QStringLiteral("{project}"));
        else
            OvMsgEngine::instance()->sendPointer(id, nullptr, false);
        EXPECT_EQ(page.tree()->topLevelItemCount(), 0) << id;
        EXPECT_TRUE(page.stations().isEmpty()) << id;
        ended(peer, clip, true, 0);
        progress(peer, clip, 50, 100);
        drained(peer);
        EXPECT_EQ(page.tree()->topLevelItemCount(), 0) << id;
    }
}

TEST(OvFileTransferPage, AFileRowPaintsItsBarAndTextsByProgress)
{
    using namespace FileTransferPageTest;
    OvFileTransferPage page;
    queued(peer, {clip});
    const OvFileTransferRecordPtr record = page.records(peer).first();
    ASSERT_NE(record->widget, nullptr);
    const QColor bar(QStringLiteral("#4473AE")), fill(QStringLiteral("#212733"));
    struct Case { quint64 progress; QString text; };
    for (const Case &c : {Case{0, QStringLiteral("未开始")}, Case{37, QStringLiteral("37%")}, Case{100, QStringLiteral("已完成")}}) {
        progress(peer, clip, c.progress, 0);
        const QImage image = paintedRow(record->widget, 400);
        EXPECT_EQ(record->progressText, c.text);
        // Left of the bar's end the bar's colour, right of it the row's (the
        // tree gives the row its own width).
        const int width = image.width();
        ASSERT_GT(width, 120);
        const int end = int(width * c.progress / 100);
        if (end > 2)
            EXPECT_EQ(QColor(image.pixel(end - 2, 1)), bar) << c.progress;
        if (end < width - 2)
            EXPECT_EQ(QColor(image.pixel(end + 2, 1)), fill) << c.progress;
    }
    // A failed file shows why in red, and no bar.
    ended(peer, clip, false, 2);
    const QImage image = paintedRow(record->widget, 400);
    EXPECT_EQ(QColor(image.pixel(2, 1)), fill);
    bool red = false;
    for (int x = 61; x < image.width() - 52 && !red; ++x)
        for (int y = 0; y < 32 && !red; ++y)
            red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
    EXPECT_TRUE(red);
}
