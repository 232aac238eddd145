// The assistant's window offscreen: the row's texts and states, which files
// are taken, the selection and move rules, the Start button without ffmpeg,
// the close question, and three clips dropped, converted and read back.
#include "window/OvAssistanter.h"
#include "window/OvThumbnailGetter.h"
#include "window/OvTipDlg.h"
#include "window/OvVideoInfoDisplay.h"

#include "engine/OvTransDispatch.h"
#include "invoker/InvokerHelper.h"
#include "support/OvMediaGenerators.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace AssistantWindow {

// Answers the next tip box with the button (or closes it when 0) and keeps its text.
class TipAnswer
{
public:
    explicit TipAnswer(int button)
    {
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [this, button] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = widget->findChild<OvTipDlg *>();
                if (!box || !box->isVisible())
                    continue;
                texts << box->windowTitle() + '|' + box->text();
                if (button == 0)
                    box->reject();
                else
                    box->button(OvFrameDialog::StandardButton(button))->click();
                return; // the box shows inside its holding window and its owner alike
            }
        });
        timer.start();
    }
    QTimer timer;
    QStringList texts;
};

class OvAssistanterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InvokerHelper::initOnLoad(); }
    QStringList names(const OvAssistanter &window) const
    {
        QStringList list;
        for (OvVideoInfoDisplay *row : window.rows())
            list << QFileInfo(row->task()->sourcePath).baseName();
        return list;
    }
    // Rows named A, B, C ... (files that need not exist).
    void addRows(OvAssistanter &window, int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(window.addVideoFile(folder.filePath(QString(QChar('A' + i)) + QStringLiteral(".mp4"))));
        window.clearSelection();
    }
    QTemporaryDir folder;
};

TEST_F(OvAssistanterTest, SourceInfoText)
{
    SourceMediaInfo info;
    info.width = 1920;
    info.height = 1080;
    info.codec = QStringLiteral("h264");
    info.frameRate = 25;
    info.bitRate = 8000000;
    info.duration = 95000;
    info.fileSize = 99614720;
    EXPECT_EQ(OvVideoInfoDisplay::sourceInfoText(info), QStringLiteral("1920*1080,h264,25hz,8000kbps,00:01:35,95MB"));
    info.duration = 24 * 3600 * 1000;
    info.frameRate = 29.97f;
    info.bitRate = 999;
    info.fileSize = (1 << 20) - 1;
    EXPECT_EQ(OvVideoInfoDisplay::sourceInfoText(info), QStringLiteral("1920*1080,h264,29hz,0kbps,,0MB"));
}

TEST_F(OvAssistanterTest, TargetInfoText)
{
    SourceMediaInfo source;
    source.width = 3840;
    source.height = 2160;
    source.codec = QStringLiteral("ProRes");
    source.frameRate = 29.97f;
    TransSingle task;
    EXPECT_EQ(OvVideoInfoDisplay::targetInfoText(task, source), QStringLiteral("3840*2160,h264,29hz"));
    source.width = 3841;
    EXPECT_EQ(OvVideoInfoDisplay::targetInfoText(task, source), QStringLiteral("3841*2160,h265,29hz"));
    task.sizeMode = 9; // 1920x1080 of the common sizes
    task.targetSize = QSize(1920, 1080);
    task.frameRateMode = 3;
    EXPECT_EQ(OvVideoInfoDisplay::targetInfoText(task, source), QStringLiteral("1920*1080,h264,60hz"));
    task.sizeMode = 26;
    task.targetSize = QSize(1280, 720);
    task.codecMode = 3;
    task.frameRateMode = 4;
    task.frameRate = 48;
    EXPECT_EQ(OvVideoInfoDisplay::targetInfoText(task, source), QStringLiteral("1280*720,vp9,48hz"));
}

TEST_F(OvAssistanterTest, RowStatesAndTheirColours)
{
    OvVideoInfoDisplay row;
    EXPECT_EQ(row.stateText(), QStringLiteral("排队中"));
    EXPECT_EQ(row.stateColour(), QStringLiteral("#c1d1f2"));
    row.onTransStarted();
    EXPECT_TRUE(row.progressShown());
    EXPECT_TRUE(row.task()->transcoding);
    row.onTransFinished(true);
    EXPECT_EQ(row.stateText(), QStringLiteral("转换成功"));
    EXPECT_EQ(row.stateColour(), QStringLiteral("#b9c9e9"));
    EXPECT_FALSE(row.retryShown());
    EXPECT_EQ(row.menuEntries().first(), QStringLiteral("设置"));
    row.onTransFinished(false);
    EXPECT_EQ(row.stateText(), QStringLiteral("转换失败"));
    EXPECT_EQ(row.stateColour(), QStringLiteral("#af5083"));
    EXPECT_TRUE(row.retryShown());
    EXPECT_EQ(row.menuEntries(), (QStringList{"重新转码", "设置", "删除任务", "打开源文件夹", "打开目标文件夹",
                                              "上移", "下移", "日志"}));
    row.transAgain();
    EXPECT_EQ(row.stateText(), QStringLiteral("排队中"));
    EXPECT_EQ(row.stateColour(), QStringLiteral("#b9c9e9"));
    EXPECT_FALSE(row.task()->finished);
    EXPECT_FALSE(row.retryShown());
    EXPECT_EQ(row.menuEntries().size(), 7);
}

TEST_F(OvAssistanterTest, WhichFilesBecomeTasks)
{
    OvAssistanter window;
    EXPECT_EQ(window.currentPage(), 0);
    EXPECT_TRUE(window.addVideoFile(folder.filePath("CLIP.MP4")));
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_FALSE(window.addVideoFile(folder.filePath("CLIP.MP4"))); // once only
    EXPECT_TRUE(window.addVideoFile(folder.filePath("clip.mp4"))); // another case, another task
    EXPECT_FALSE(window.addVideoFile(folder.filePath("clip.mp4.txt")));
    EXPECT_FALSE(window.addVideoFile(folder.filePath("noSuffix")));
    EXPECT_TRUE(window.addVideoFile(folder.filePath("show.webm")));
    // A drop takes local files only.
    EXPECT_EQ(window.addDropped({QUrl("http://example.invalid/a.mp4"), QUrl::fromLocalFile(folder.filePath("b.mkv")),
                                 QUrl::fromLocalFile(folder.filePath("b.mkv"))}),
              1);
    EXPECT_EQ(window.rows().size(), 4);
    EXPECT_EQ(window.selection().size(), 1); // the drop's own rows
    EXPECT_EQ(OvAssistanter::videoExtensions().size(), 25);
    EXPECT_TRUE(OvAssistanter::fileDialogFilter().startsWith(QStringLiteral("视频( *.mp4 *.avi")));
    EXPECT_TRUE(OvAssistanter::fileDialogFilter().endsWith(QStringLiteral(" *.webm);;")));
}

TEST_F(OvAssistanterTest, DropOnEitherPageAddsItsLocalVideoFiles)
{
    OvAssistanter window;
    window.show();
    for (const char *page : {"pageLeft", "pageRight"}) {
        QWidget *target = window.findChild<QWidget *>(QString::fromLatin1(page));
        ASSERT_TRUE(target);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder.filePath(QString::fromLatin1(page) + ".mp4")),
                      QUrl::fromLocalFile(folder.filePath("notes.txt")), QUrl("ftp://example.invalid/x.mp4")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted()) << page;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    EXPECT_EQ(names(window), (QStringList{"pageLeft", "pageRight"}));
    // Text without URLs is not taken.
    QMimeData text;
    text.setText(QStringLiteral("plain"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.findChild<QWidget *>(QStringLiteral("pageRight")), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(OvAssistanterTest, SelectionAndMoves)
{
    {
        OvAssistanter window;
        addRows(window, 5);
        const auto rows = window.rows();
        window.pressRow(rows[1], Qt::ControlModifier);
        window.pressRow(rows[3], Qt::ControlModifier);
        EXPECT_TRUE(window.button("btn_delete")->isEnabled());
        window.moveSelectedDown();
        EXPECT_EQ(names(window), (QStringList{"A", "C", "B", "D", "E"}));
    }
    {
        OvAssistanter window;
        addRows(window, 4);
        const auto rows = window.rows();
        window.pressRow(rows[0], Qt::ControlModifier);
        window.pressRow(rows[2], Qt::ControlModifier);
        window.moveSelectedUp();
        EXPECT_EQ(names(window), (QStringList{"A", "C", "B", "D"}));
        window.clearSelection();
        EXPECT_FALSE(window.button("btn_delete")->isEnabled());
        window.moveRowUp(window.rows().first());
        window.moveRowDown(window.rows().last());
        EXPECT_EQ(names(window), (QStringList{"A", "C", "B", "D"}));
    }
    {
        OvAssistanter window;
        addRows(window, 6);
        const auto rows = window.rows();
        window.pressRow(rows[5], Qt::ShiftModifier); // the anchor stays 0
        EXPECT_EQ(window.selection().size(), 5);
        EXPECT_FALSE(rows[0]->isSelected());
        EXPECT_TRUE(rows[1]->isSelected() && rows[5]->isSelected());
        window.pressRow(rows[2], Qt::NoModifier);
        EXPECT_EQ(window.selection(), QList<OvVideoInfoDisplay *>{rows[2]});
        EXPECT_FALSE(rows[1]->isSelected());
    }
}

TEST_F(OvAssistanterTest, SelectionMenuMovesAndDeletes)
{
    OvAssistanter window;
    addRows(window, 3);
    const auto rows = window.rows();
    window.pressRow(rows[0], Qt::ControlModifier);
    window.pressRow(rows[1], Qt::ControlModifier);
    EXPECT_EQ(window.selectionMenuEntries(), (QStringList{"设置", "删除任务", "上移", "下移"}));
    window.runSelectionMenuEntry(QStringLiteral("下移"));
    EXPECT_EQ(names(window), (QStringList{"C", "A", "B"}));
    window.runSelectionMenuEntry(QStringLiteral("上移"));
    EXPECT_EQ(names(window), (QStringList{"A", "B", "C"}));
    {
        TipAnswer answer(OvTipDlg::Ok);
        window.runSelectionMenuEntry(QStringLiteral("删除任务"));
    }
    EXPECT_EQ(names(window), QStringList{"C"});
}

TEST_F(OvAssistanterTest, TabReachesEveryEnabledControl)
{
    OvAssistanter window;
    window.show();
    addRows(window, 1);
    window.pressRow(window.rows().first(), Qt::NoModifier);
    QSet<QWidget *> reached;
    QWidget *at = &window;
    for (int i = 0; i < 200; ++i) {
        at = at->nextInFocusChain();
        if (at->focusPolicy() & Qt::TabFocus)
            reached << at;
    }
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (!button->isEnabled() || !button->isVisibleTo(&window) || button->focusPolicy() == Qt::NoFocus)
            continue;
        EXPECT_TRUE(reached.contains(button)) << button->objectName().toStdString() << " "
                                              << button->text().toStdString();
    }
    for (const char *name : {"btn_addFile", "btn_moveUp", "btn_moveDown", "btn_delete", "btn_begin"})
        EXPECT_TRUE(reached.contains(window.button(name))) << name;
}

TEST_F(OvAssistanterTest, DeletingAsksAndCancelKeeps)
{
    OvAssistanter window;
    addRows(window, 2);
    window.pressRow(window.rows().first(), Qt::NoModifier);
    {
        TipAnswer answer(OvTipDlg::Cancel);
        window.deleteSelected();
        EXPECT_EQ(answer.texts, QStringList{"删除|确定删除转码任务吗？"});
    }
    EXPECT_EQ(window.rows().size(), 2);
    {
        TipAnswer answer(OvTipDlg::Ok);
        window.deleteSelected();
        window.deleteRow(window.rows().first());
    }
    EXPECT_TRUE(window.rows().isEmpty());
    EXPECT_EQ(window.currentPage(), 0);
}

TEST_F(OvAssistanterTest, StartWithoutFfmpegWarnsAndStaysStopped)
{
    OvAssistanter window;
    addRows(window, 1);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    TipAnswer answer(OvTipDlg::Ok);
    window.button("btn_begin")->click();
    qputenv("PATH", path);
    EXPECT_EQ(answer.texts, QStringList{"启动失败|FFMpeg启动失败"});
    EXPECT_EQ(window.button("btn_begin")->text(), QStringLiteral("开始"));
    EXPECT_FALSE(window.isRunning());
    EXPECT_FALSE(OvTransDispatch::instance()->isRunning());
}

TEST_F(OvAssistanterTest, ClosingWithQueuedTasksAsks)
{
    OvAssistanter window;
    window.show();
    addRows(window, 1);
    for (int button : {int(OvTipDlg::Cancel), 0}) {
        TipAnswer answer(button);
        window.close();
        EXPECT_EQ(answer.texts, QStringList{"关闭程序|存在未完成任务，确定关闭？"});
        EXPECT_TRUE(window.isVisible());
    }
    TipAnswer answer(OvTipDlg::Ok);
    window.close();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(OvAssistanterTest, DroppedClipsAreConvertedIntoTheDocumentsFolder)
{
    QStringList clips;
    for (const char *name : {"first.mp4", "second.mov", "third.mkv"}) {
        clips << folder.filePath(name);
        ASSERT_TRUE(MediaTest::makeVideoWithAudio(clips.last(), 1.0));
    }
    OvAssistanter window;
    window.show();
    QList<QUrl> urls;
    for (const QString &clip : clips)
        urls << QUrl::fromLocalFile(clip);
    ASSERT_EQ(window.addDropped(urls), 3);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (OvVideoInfoDisplay *row : window.rows())
                if (!row->task()->thumbnailDone || row->mediaInfo().width == 0)
                    return false;
            return true;
        },
        60000));
    for (OvVideoInfoDisplay *row : window.rows()) {
        EXPECT_EQ(row->thumbnailImage().size(), QSize(300, 240));
        EXPECT_EQ(row->sourceInfoLabel().left(12), QStringLiteral("160*120,h264"));
        EXPECT_TRUE(QFileInfo(window.thumbnails()->picturePath(row->task()->sourcePath)).isFile());
    }
    window.button("btn_begin")->click();
    EXPECT_EQ(window.button("btn_begin")->text(), QStringLiteral("停止"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isRunning(); }, 120000));
    EXPECT_EQ(window.button("btn_begin")->text(), QStringLiteral("开始"));
    const QString output =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Assistant_output");
    for (OvVideoInfoDisplay *row : window.rows()) {
        EXPECT_EQ(row->stateText(), QStringLiteral("转换成功")) << row->logText().toStdString();
        EXPECT_TRUE(row->task()->outputPath.startsWith(output));
        QProcess ffprobe;
        ffprobe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name", "-of", "json",
                                  row->task()->outputPath});
        ASSERT_TRUE(ffprobe.waitForFinished(30000));
        const QJsonArray streams =
            QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object().value("streams").toArray();
        EXPECT_EQ(streams.size(), 2);
        EXPECT_EQ(streams.first().toObject().value("codec_name").toString(), QStringLiteral("h264"));
    }
    TipAnswer none(OvTipDlg::Ok);
    window.close();
    EXPECT_TRUE(none.texts.isEmpty()); // nothing unfinished: no question
}

} // namespace AssistantWindow
