// Every add entry of the media library panel, run by its command id as its
// menu entry runs it, with the parts this build has: it adds at once, opens
// its chooser or dialog, refuses with a message, or tells that its part is
// not in this build (the add dialog of subtitles). The dialogs of capture
// devices, network streams, NDI sources, Spout senders, screen captures and
// play lists are the product's own. None of them ends in silence.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvMediaLibWidget.h"

#include "commands/MediaAddNDI.h"
#include "commands/MediaAddPlaylist.h"
#include "commands/MediaAddSubtitle.h"
#include "commands/st_NDIConnectDataStru.h"
#include "media/st_PlayListParam.h"
#include "media/st_SubtitleMediaStru.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvUnavailableNotice.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvQtPrinters.h"

#include "msgbus/OvMsgEngine.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>

namespace MediaLibAddEntriesTest {

using namespace MediaLibraryWidgetsTest;

enum class Outcome { Chooser, Dialog, Refused, Unavailable, Adds };

struct Entry
{
    int command;
    const char *what;
    Outcome outcome;
    const char *title;    // of the window that opens; none for Adds
    const char *body;     // a text the window shows; empty: not checked
    bool withCaptureCard; // a capture card is on the machine
};

// Every add entry; the capture entry twice, without and with a card.
const Entry entries[] = {
    {1362, "local media", Outcome::Chooser, "选择文件", "", false},
    {1376, "office documents", Outcome::Chooser, "选择文件", "", false},
    {1378, "folder", Outcome::Chooser, "选择文件夹", "", false},
    {1397, "picture sequence", Outcome::Dialog, "添加序列帧", "", false},
    {1398, "PDF files", Outcome::Refused, "添加PDF", "此版本不能将PDF文件添加为素材。", false},
    {1365, "capture card, none found", Outcome::Refused, "添加采集设备", "无可用采集设备", false},
    {1365, "capture card", Outcome::Dialog, "采集卡设备", "设备  ", true},
    {1375, "network stream", Outcome::Dialog, "网络地址", "请输入网络URL：", false},
    {1379, "NDI source", Outcome::Dialog, "添加NDI网络屏幕", "NDI runtime not available", false},
    {1438, "Spout sender", Outcome::Dialog, "添加Spout输入", "资源名称：", false},
    {1364, "screen capture", Outcome::Dialog, "本地截屏", "名称：", false},
    {1363, "subtitle", Outcome::Dialog, "字幕", "滚动方式", false},
    {1395, "play list", Outcome::Dialog, "添加播放列表", "资源", false},
    {1396, "web page", Outcome::Adds, "", "", false},
    {1380, "tab", Outcome::Adds, "", "", false},
};

// What one window showed before it was closed.
struct Seen
{
    bool chooser = false;
    QString title;
    QStringList texts;
};

OvDialogAutoAnswer::Answer noteAndClose(QList<Seen> &seen)
{
    return [&seen](QWidget *window) {
        Seen one;
        one.chooser = qobject_cast<QFileDialog *>(window) != nullptr;
        one.title = dialogTitle(window);
        if (one.title.isEmpty())
            one.title = window->windowTitle();
        for (QLabel *label : window->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                one.texts.append(label->text());
        seen.append(one);
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
    };
}

struct AddEntriesTest : LibraryTest, ::testing::WithParamInterface<Entry>
{
};

TEST_P(AddEntriesTest, AddsOpensRefusesOrSaysItIsNotInThisBuild)
{
    const Entry entry = GetParam();
    // The add dialogs' bodies are all in this build.
    ASSERT_TRUE(OvShellExtensions::shared().hasContent(QStringLiteral("OvPlayListSettingDlg")));
    for (const char *body : {"OvAddCaptureMediaDlg", "OvAddHttpMediaDlg", "OvNDISenderDlg", "OvAddSpoutWidget",
                             "OvScreenCapatureWidget", "OvSubtitle"})
        ASSERT_TRUE(OvShellExtensions::shared().hasContent(QLatin1String(body))) << body;
    ListedDevices cards(entry.withCaptureCard
                            ? QList<OvCaptureDevice>{{QStringLiteral("cam"), QStringLiteral("/dev/video7")}}
                            : QList<OvCaptureDevice>{});
    OvMediaLibWidget panel;
    panel.show();
    runPosted();
    OvMsgEngine::instance()->sendSignal(1158, false);
    const int groupsBefore = manager.topGroups().size();
    const int webPagesBefore = manager.mediaItemsOfType(MT_Browser).size();
    const int itemsBefore = manager.mediaItemsOfType(0xFFFFFFFF).size();
    QList<Seen> seen;
    OvDialogAutoAnswer answers;
    answers.setTimeout(20000);
    answers.run(noteAndClose(seen));

    EXPECT_TRUE(panel.menuExec(entry.command));
    runPosted();

    if (entry.outcome == Outcome::Adds) {
        EXPECT_TRUE(seen.isEmpty()) << qPrintable(seen.value(0).title);
        if (entry.command == 1396) {
            EXPECT_EQ(manager.mediaItemsOfType(MT_Browser).size(), webPagesBefore + 1);
        } else {
            ASSERT_EQ(manager.topGroups().size(), groupsBefore + 1);
            EXPECT_TRUE(manager.topGroups().last()->name().startsWith(QStringLiteral("标签")))
                << qPrintable(manager.topGroups().last()->name());
        }
        return;
    }
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_EQ(seen.first().title, QString::fromUtf8(entry.title));
    EXPECT_EQ(seen.first().chooser, entry.outcome == Outcome::Chooser);
    const QString body = entry.outcome == Outcome::Unavailable
                             ? OvUnavailableNotice::needs(QString::fromUtf8(entry.title))
                             : QString::fromUtf8(entry.body);
    if (!body.isEmpty()) {
        EXPECT_TRUE(seen.first().texts.contains(body)) << seen.first().texts.join(QLatin1Char('|')).toStdString();
    }
    // Closing the window added nothing.
    EXPECT_EQ(manager.topGroups().size(), groupsBefore);
    EXPECT_EQ(manager.mediaItemsOfType(0xFFFFFFFF).size(), itemsBefore);
}

INSTANTIATE_TEST_SUITE_P(EveryAddEntry, AddEntriesTest, ::testing::ValuesIn(entries),
                         [](const ::testing::TestParamInfo<Entry> &info) {
                             return QStringLiteral("%1_%2").arg(info.param.command).arg(info.index).toStdString();
                         });

// With a body that gives what the operator left out (a subtitle without
// text, a play list without entries, an NDI source without a name), OK adds
// nothing; given it, one command is posted.
TEST_F(LibraryTest, ADialogThatGivesNothingAddsNothingAndOneThatGivesAddsOnce)
{
    using Body = std::function<std::shared_ptr<void>(bool given)>;
    const struct
    {
        const char *what;
        int command;
        int posted;
        Body body;
    } rows[] = {
        {"subtitle", 1363, CmdImpl::Media::AddSubtitle::typeId,
         [](bool given) {
             st_SubtitleMediaStru subtitle;
             subtitle.resourceid = createGuid();
             subtitle.text = given ? QStringLiteral("开场字幕") : QString();
             return std::make_shared<RegisteredBody<st_SubtitleMediaStru>>(QStringLiteral("OvSubtitle"), subtitle);
         }},
        {"play list", 1395, CmdImpl::Media::AddPlaylist::typeId,
         [](bool given) {
             st_PlayListParam list;
             if (given)
                 list.entries.append(st_PlayListParam::_PlayItemInfo());
             return std::make_shared<RegisteredBody<st_PlayListParam>>(QStringLiteral("OvPlayListSettingDlg"), list);
         }},
        {"NDI source", 1379, CmdImpl::Media::AddNDI::typeId,
         [](bool given) {
             st_NDIConnectDataStru source;
             source.netName = given ? QStringLiteral("STUDIO (Main)") : QString();
             source.uiName = QStringLiteral("NDI网络屏幕");
             return std::make_shared<RegisteredBody<st_NDIConnectDataStru>>(QStringLiteral("OvNDISenderDlg"), source);
         }},
    };
    OvMediaLibWidget panel;
    panel.show();
    runPosted();
    OvDialogAutoAnswer answers;
    for (const auto &row : rows) {
        for (const bool given : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (given ? " given" : " left out"));
            PostLog log;
            const std::shared_ptr<void> body = row.body(given);
            answers.clickButton(QStringLiteral("确认"));
            panel.menuExec(row.command);
            EXPECT_EQ(answers.pending(), 0);
            EXPECT_EQ(log.types(), given ? QList<int>{row.posted} : QList<int>{});
            runPosted();
        }
    }
    EXPECT_EQ(answers.timedOut(), 0);
}

} // namespace MediaLibAddEntriesTest
