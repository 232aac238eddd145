// The panel's add operations on a real library, the real facade and the
// real commands: what each chooser offers, what reaches the command queue,
// what the library holds once the commands ran, and the operator's messages
// where nothing can be added.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "commands/MediaAddCapDev.h"
#include "commands/MediaAddFile.h"
#include "commands/MediaAddGroup.h"
#include "commands/MediaAddNetLiveStream.h"
#include "commands/MediaAddSOFrames.h"
#include "commands/MediaAddScreenShots.h"
#include "media/OvSequenceFolderPage.h"
#include "media/st_ScreenShotMediaStru.h"
#include "commands/MediaDeleteGroup.h"
#include "commands/MediaReplaceMedia.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/st_NDIConnectDataStru.h"
#include "media/OvCaptureDevices.h"
#include "shell/OvShellExtensions.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvLogCapture.h"
#include "LoopbackRequestPeers.h"

#include "dialogs/OvDialogContentBase.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"
#include "ui/mainwindow/OvSlider.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace MediaLibAddingTest {

using namespace MediaLibraryWidgetsTest;

// Chooses the files by name in the file chooser, as typed into its name
// field, and records what the chooser offered.
struct ChooserAnswer
{
    QString title;
    QStringList filters;
    QString folder;
    OvDialogAutoAnswer::Answer choose(const QString &dir, const QStringList &names)
    {
        return [this, dir, names](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            ASSERT_NE(files, nullptr);
            title = files->windowTitle();
            filters = files->nameFilters();
            folder = files->directory().absolutePath();
            files->setDirectory(dir);
            QStringList quoted;
            for (const QString &name : names)
                quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(quoted.join(QLatin1Char(' ')));
            QMetaObject::invokeMethod(files, "accept");
        };
    }
};

QString titleOf(QWidget *dialog)
{
    const QString framed = dialogTitle(dialog);
    return framed.isEmpty() ? dialog->windowTitle() : framed;
}

// Notes the box's title and closes it with its confirming button.
OvDialogAutoAnswer::Answer noteTitleAndConfirm(QString *title)
{
    return [title](QWidget *dialog) {
        *title = titleOf(dialog);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    };
}

struct AddingTest : LibraryTest
{
    void TearDown() override
    {
        OvConfiger::instance()->removeConfigValue(QStringLiteral("LastOpenDir"));
        LibraryTest::TearDown();
    }
    OvMediaGroup *group(const QString &name, int type)
    {
        return manager.createGroup(createGuid(), name, type, nullptr, -1, false, true);
    }
    QList<OvMediaNode *> selectedIn(OvMediaLibWidget &panel)
    {
        QList<OvMediaNode *> nodes;
        OvTabContainerWidget *page = panel.currentTabContainer();
        if (page)
            for (OvMediaDisplayWidget *widget : page->currentContainer()->selectedNodes())
                nodes.append(widget->node());
        return nodes;
    }
};

TEST_F(AddingTest, CtrlIAddsThreeChosenFilesWithFreshGuidsAndSelectsThem)
{
    const QStringList names{QStringLiteral("one.mp4"), QStringLiteral("two.mp4"), QStringLiteral("three.png")};
    for (const QString &name : names)
        file(name);
    OvConfiger::instance()->setConfigValue(QStringLiteral("LastOpenDir"), QDir::tempPath());
    OvMediaLibWidget panel;
    panel.resize(800, 500);
    panel.show();
    runPosted();
    OvMsgEngine::instance()->sendSignal(1158, false);
    PostLog log;
    ChooserAnswer chooser;
    OvDialogAutoAnswer answers;
    answers.run(chooser.choose(dir.path(), names));
    QTest::keyClick(&panel, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(chooser.title, QStringLiteral("选择文件"));
    EXPECT_EQ(QDir(chooser.folder), QDir(QDir::tempPath()));
    // Four kinds and all files; the first lists every pattern of the three.
    ASSERT_EQ(chooser.filters.size(), 5);
    for (const char *pattern : {"*.mp4", "*.mp3", "*.png"})
        EXPECT_TRUE(chooser.filters.at(0).contains(QLatin1String(pattern))) << pattern;
    EXPECT_TRUE(chooser.filters.at(0).startsWith(QStringLiteral("支持的文件(")));
    EXPECT_TRUE(chooser.filters.at(1).startsWith(QStringLiteral("视频(")));
    EXPECT_FALSE(chooser.filters.at(1).contains(QLatin1String("*.png")));
    EXPECT_TRUE(chooser.filters.at(3).startsWith(QStringLiteral("图片(")));
    EXPECT_EQ(chooser.filters.at(4), QStringLiteral("所有文件(*.*)"));

    ASSERT_EQ(log.types(), QList<int>{CmdImpl::Media::AddFile::typeId});
    auto *add = log.first<CmdImpl::Media::AddFile>();
    QStringList paths;
    for (const QString &name : names)
        paths.append(dir.filePath(name));
    EXPECT_EQ(add->paths(), paths);
    EXPECT_EQ(add->ids().size(), 3);
    EXPECT_EQ(QSet<QString>(add->ids().cbegin(), add->ids().cend()).size(), 3);
    EXPECT_EQ(add->index(), -1);
    runPosted();
    QList<OvMediaNode *> made;
    for (const QString &id : add->ids()) {
        OvMediaItemBase *item = manager.itemById(id);
        ASSERT_NE(item, nullptr);
        made.append(item);
    }
    EXPECT_EQ(selectedIn(panel), made);
    // The command, not the panel, remembers the folder.
    EXPECT_EQ(QDir(OvConfiger::instance()->stringValue(QStringLiteral("LastOpenDir"))), QDir(dir.path()));
}

TEST_F(AddingTest, LocalFilesAreTakenOnlyInMediaAndUserTabsAndNothingChosenAddsNothing)
{
    OvMediaGroup *lists = group(QStringLiteral("播放列表"), 2);
    OvMediaGroup *user = group(QStringLiteral("标签1"), 32);
    OvMediaLibWidget panel;
    runPosted();
    PostLog log;
    OvDialogAutoAnswer answers;
    panel.addTabContainer(prePlans);
    for (OvMediaGroup *refusing : {lists, prePlans, group(QStringLiteral("工具"), 16), group(QStringLiteral("特效"), 64)}) {
        panel.onSwitchTab(refusing);
        EXPECT_FALSE(panel.menufun_addFileMedia()) << refusing->name().toStdString();
    }
    EXPECT_EQ(answers.answered(), 0);
    panel.onSwitchTab(user);
    answers.run([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    EXPECT_TRUE(panel.menufun_addFileMedia());
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(log.posted.isEmpty());
}

TEST_F(AddingTest, PdfFilesAreRefusedWithAMessageInsteadOfAddingNothing)
{
    OvMediaLibWidget panel;
    runPosted();
    PostLog log;
    QString title;
    OvDialogAutoAnswer answers;
    answers.run(noteTitleAndConfirm(&title));
    panel.menuExec(1398);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(title, QStringLiteral("添加PDF"));
    EXPECT_TRUE(log.posted.isEmpty());
}

TEST_F(AddingTest, ACancelledFolderChooserKeepsTheLastFolderAndAChosenOneStoresItsParent)
{
    QDir(dir.path()).mkpath(QStringLiteral("clips/day1"));
    file(QStringLiteral("clips/day1/a.mp4"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("LastOpenDir"), dir.path());
    OvMediaLibWidget panel;
    runPosted();
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    EXPECT_TRUE(panel.menufun_addFolder());
    EXPECT_EQ(OvConfiger::instance()->stringValue(QStringLiteral("LastOpenDir")), dir.path());
    const QString chosen = dir.filePath(QStringLiteral("clips/day1"));
    answers.run([chosen](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        files->setDirectory(chosen);
        files->selectFile(chosen);
        QMetaObject::invokeMethod(files, "accept");
    });
    EXPECT_TRUE(panel.menufun_addFolder());
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_EQ(QDir(OvConfiger::instance()->stringValue(QStringLiteral("LastOpenDir"))),
              QDir(dir.filePath(QStringLiteral("clips"))));
}

// A scheme anywhere within the first eight characters once passed:
// "xrtmp://" and "a rtmp://" made items that could never play.
TEST_F(AddingTest, StreamAddressesAreURLsOfOneOfTheSchemesWithAHost)
{
    const struct
    {
        const char *address;
        bool accepted;
    } cases[] = {
        {"rtsp://h/x", true},          {"RTMP://live/app", true},       {"https://example.org/a.m3u8", true},
        {"Http://example.org", true},  {"rtmp://127.0.0.1:1935/live/s", true},
        {"rtsp://cam:pw@10.0.0.2:554/stream", true},
        {"ftp://h/x", false},          {" https://x/y", false},         {"udp://239.0.0.1:1", false},
        {"example.org/http://", false}, {"xrtmp://h/live", false},      {"a rtmp://h/live", false},
        {"rtmp://", false},            {"http:///path", false},         {"rtmps://h/x", false},
        {"srt://h:9000", false},       {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OvMediaLibWidget::isStreamAddress(QString::fromLatin1(c.address)), c.accepted) << c.address;
}

TEST_F(AddingTest, AStreamIsPostedOrRefusedAndItsPasswordNeverShown)
{
    OvMediaLibWidget panel;
    runPosted();
    PostLog log;
    OvDialogAutoAnswer answers;
    {
        RegisteredBody<QString> body(QStringLiteral("OvAddHttpMediaDlg"), QStringLiteral("rtsp://cam:pw@127.0.0.1/live"));
        answers.clickButton(QStringLiteral("确认"));
        EXPECT_TRUE(panel.menuExec(1375));
    }
    ASSERT_EQ(log.types(), QList<int>{CmdImpl::Media::AddNetLiveStream::typeId});
    {
        RegisteredBody<QString> body(QStringLiteral("OvAddHttpMediaDlg"), QStringLiteral("ftp://cam:pw@127.0.0.1/x"));
        QString title;
        answers.clickButton(QStringLiteral("确认"));
        answers.run(noteTitleAndConfirm(&title));
        OvTest::LogCapture logged;
        EXPECT_FALSE(panel.menufun_addHttpFile());
        EXPECT_EQ(title, QStringLiteral("格式错误"));
        EXPECT_EQ(logged.linesContaining(QStringLiteral("ftp://cam:***@127.0.0.1/x")).size(), 1);
        EXPECT_TRUE(logged.linesContaining(QStringLiteral("pw@")).isEmpty());
    }
    EXPECT_EQ(log.posted.size(), 1);
    // The product's own page: OK with nothing typed adds nothing, silently.
    answers.clickButton(QStringLiteral("确认"));
    EXPECT_TRUE(panel.menufun_addHttpFile());
    EXPECT_EQ(answers.answered(), 4);
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_EQ(log.posted.size(), 1);
}

// Before, "/dev/video1" matched an item of "/dev/video10" as a substring:
// the second device could never be added.
TEST_F(AddingTest, ACaptureDeviceIsADuplicateOnlyWhenItsKeyIsEqual)
{
    ListedDevices devices({{QStringLiteral("cam"), QStringLiteral("/dev/video1")}});
    const QStringList settings{QStringLiteral("cam"), QStringLiteral("Normal***/dev/video10***main"),
                               QStringLiteral("NULL"), QString(), QStringLiteral("1920,1080,30,yuyv")};
    OvMediaItemBase *existing = manager.addCaptureDevice(media, QStringLiteral("cam"), settings);
    ASSERT_NE(existing, nullptr);
    OvMediaLibWidget panel;
    runPosted();
    PostLog log;
    OvDialogAutoAnswer answers;
    QStringList chosen = settings;
    chosen[1] = QStringLiteral("Normal***/dev/video1***main");
    {
        RegisteredBody<QStringList> body(QStringLiteral("OvAddCaptureMediaDlg"), chosen);
        answers.clickButton(QStringLiteral("确认"));
        EXPECT_TRUE(panel.menuExec(1365));
    }
    ASSERT_EQ(log.types(), QList<int>{CmdImpl::Media::AddCapDev::typeId});
    runPosted();
    EXPECT_EQ(manager.mediaItemsOfType(0x20).size(), 2);
    // The same device again shows the item that has it.
    {
        RegisteredBody<QStringList> body(QStringLiteral("OvAddCaptureMediaDlg"), settings);
        answers.clickButton(QStringLiteral("确认"));
        EXPECT_TRUE(panel.menuExec(1365));
    }
    runPosted();
    EXPECT_EQ(log.posted.size(), 1);
    EXPECT_EQ(selectedIn(panel), QList<OvMediaNode *>{existing});
}

TEST_F(AddingTest, NoCaptureDeviceSaysSo)
{
    ListedDevices devices({});
    OvMediaLibWidget panel;
    runPosted();
    QString title;
    OvDialogAutoAnswer answers;
    answers.run(noteTitleAndConfirm(&title));
    EXPECT_FALSE(panel.menufun_addCaptureMedia());
    EXPECT_EQ(title, QStringLiteral("添加采集设备"));
}

TEST_F(AddingTest, ANewTabTakesTheFirstFreeNumberFromTheRowCount)
{
    for (int i = 1; i < 4; ++i)
        group(QStringLiteral("g%1").arg(i), 32);
    group(QStringLiteral("标签4"), 32);
    group(QStringLiteral("标签5"), 32);
    OvMediaLibWidget panel;
    runPosted();
    ASSERT_EQ(panel.form()->groupNavi->tabs().size(), 6);
    EXPECT_EQ(OvMediaLibWidget::freeTabName(4), QStringLiteral("标签6"));
    PostLog log;
    panel.menuExec(1380);
    auto *add = log.first<CmdImpl::Media::AddGroup>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->name(), QStringLiteral("标签6"));
    EXPECT_EQ(add->groupType(), 32);
    runPosted();
    EXPECT_TRUE(manager.hasGroupNamed(QStringLiteral("标签6")));
    EXPECT_EQ(panel.form()->groupNavi->tabs().size(), 7);
    // The group list's add button does the same.
    qobject_cast<QAbstractButton *>(panel.form()->groupNavi->findChild<QWidget *>(QStringLiteral("btnAddGroup")))->click();
    runPosted();
    EXPECT_TRUE(manager.hasGroupNamed(QStringLiteral("标签7")));
}

TEST_F(AddingTest, WhenEveryTabNameIsTakenTheOperatorIsTold)
{
    for (int n = 2; n < 100; ++n)
        group(QStringLiteral("标签%1").arg(n), 32);
    OvMediaLibWidget panel;
    runPosted();
    PostLog log;
    QString title;
    OvDialogAutoAnswer answers;
    answers.run(noteTitleAndConfirm(&title));
    EXPECT_TRUE(panel.menufun_addGroup());
    EXPECT_EQ(title, QStringLiteral("添加标签"));
    EXPECT_TRUE(log.posted.isEmpty());
}

// Before, an empty tab was taken out of this station's library directly:
// the other stations kept it.
TEST_F(AddingTest, AnEmptyTabIsDeletedByCommandAndAFullOneIsKept)
{
    OvMediaGroup *full = group(QStringLiteral("标签1"), 32);
    video(QStringLiteral("clip"), full);
    OvMediaGroup *empty = group(QStringLiteral("标签2"), 32);
    const QString emptyId = empty->safeId();
    OvMediaLibWidget panel;
    runPosted();
    PostLog log;
    OvDialogAutoAnswer answers;
    QString text;
    answers.run(noteTitleAndConfirm(&text));
    panel.onSwitchTab(full);
    EXPECT_FALSE(panel.menufun_deleteGroup());
    EXPECT_EQ(text, QStringLiteral("删除标签"));
    panel.onSwitchTab(prePlans);
    EXPECT_FALSE(panel.menufun_deleteGroup());
    panel.onSwitchTab(empty);
    EXPECT_TRUE(panel.menufun_deleteGroup());
    EXPECT_EQ(log.types(), QList<int>{CmdImpl::Media::DeleteGroup::typeId});
    runPosted();
    EXPECT_EQ(OvSafeObject::castGet<OvMediaGroup>(emptyId), nullptr);
    EXPECT_EQ(panel.form()->groupNavi->tabs().size(), 2);
    EXPECT_EQ(panel.currentGroup(), nullptr);
}

TEST_F(AddingTest, AnNdiRecordComesBackWholeAndAnEmptyPackGivesBlanks)
{
    st_NDIConnectDataStru source;
    source.netName = QStringLiteral("STUDIO (cam 2)");
    source.uiName = QStringLiteral("NDI网络屏幕");
    source.address = QStringLiteral("127.0.0.1:5961");
    source.width = 1920;
    source.height = 1080;
    OvDataPack pack;
    source.pack(pack);
    st_NDIConnectDataStru back;
    back.unpack(pack);
    EXPECT_EQ(back.netName, source.netName);
    EXPECT_EQ(back.uiName, source.uiName);
    EXPECT_EQ(back.address, source.address);
    EXPECT_EQ(back.width, 1920);
    EXPECT_EQ(back.height, 1080);
    st_NDIConnectDataStru blank;
    blank.width = 7;
    blank.unpack(OvDataPack());
    EXPECT_TRUE(blank.netName.isEmpty() && blank.uiName.isEmpty() && blank.address.isEmpty());
    EXPECT_EQ(blank.width, 0);
    EXPECT_EQ(blank.height, 0);
}

TEST_F(AddingTest, AReplacementOffersTheItemsOwnTypeAndTakesTheFirstOtherFile)
{
    OvMediaItemBase *clip = video(QStringLiteral("old"));
    file(QStringLiteral("new.mp4"));
    OvMediaLibWidget panel;
    runPosted();
    panel.currentTabContainer()->selectMediaNodes({clip});
    PostLog log;
    ChooserAnswer chooser;
    OvDialogAutoAnswer answers;
    answers.run(chooser.choose(dir.path(), {QStringLiteral("old.mp4"), QStringLiteral("new.mp4")}));
    EXPECT_TRUE(panel.menuExec(1435));
    EXPECT_EQ(chooser.title, QStringLiteral("选择视频"));
    ASSERT_EQ(chooser.filters.size(), 1);
    EXPECT_TRUE(chooser.filters.at(0).contains(QLatin1String("*.mp4")));
    EXPECT_FALSE(chooser.filters.at(0).contains(QLatin1String("*.png")));
    auto *replace = log.first<CmdImpl::Media::ReplaceMedia>();
    ASSERT_NE(replace, nullptr);
    // The same path alone replaces nothing.
    answers.run(chooser.choose(dir.path(), {QStringLiteral("old.mp4")}));
    EXPECT_TRUE(panel.menufun_replaceMedia());
    EXPECT_EQ(log.posted.size(), 1);
}

TEST_F(AddingTest, CommandsOfMissingMediaTypesDoNothing)
{
    OvMediaLibWidget panel;
    runPosted();
    panel.setAcceptMediaTypes(0x20000);
    OvDialogAutoAnswer answers;
    for (int id : {1362, 1397, 1375, 1365})
        EXPECT_TRUE(panel.menuExec(id)) << id;
    EXPECT_EQ(answers.answered(), 0);
    EXPECT_EQ(OvMediaLibWidget::commandNeeds(1397), 0x10000000u);
    EXPECT_EQ(OvMediaLibWidget::commandNeeds(1380), 0u);
}

// A command from the main window's menu acts in one panel; the thumbnail
// steps in all of them.
TEST_F(AddingTest, MenuMessagesAddOnceButResizeEveryPanel)
{
    OvMediaLibWidget first;
    OvMediaLibWidget second;
    runPosted();
    PostLog log;
    OvMsgEngine::instance()->sendMessage(1006, 1380, false);
    EXPECT_EQ(log.types(), QList<int>{CmdImpl::Media::AddGroup::typeId});
    OvConfiger::instance()->setConfigValue(OvMediaLibWidget::thumbSizeKey, 0);
    OvMsgEngine::instance()->sendMessage(1006, 4130, false);
    EXPECT_EQ(first.form()->layoutSizeSlider->value(), 2);
    EXPECT_EQ(second.form()->layoutSizeSlider->value(), 2);
    OvConfiger::instance()->removeConfigValue(OvMediaLibWidget::thumbSizeKey);
}

// The ids of the panel's menus and whether each shows, by the current
// group's type.
TEST_F(AddingTest, MenuEntriesShowByTheCurrentGroupsType)
{
    const QList<int> general{1362, 1363, 1364, 1365, 1375, 1376, 1378, 1379, 1380, 1381, 1382, 1396,
                             1397, 1398, 1408, 1409, 1410, 1435, 1438, 4130, 4131, 4132};
    const QList<int> preplanOnly{1437, 1439, 1440, 4129};
    OvMediaLibWidget panel;
    runPosted();
    panel.addTabContainer(prePlans);
    const QList<int> types{1, 2, 4, 8, 16, 32, 64, 128};
    for (int type : types) {
        OvMediaGroup *shown = type == 1 ? media : type == 8 ? prePlans : nullptr;
        if (!shown)
            shown = group(QStringLiteral("t%1").arg(type), type);
        panel.onSwitchTab(shown);
        const bool isGeneral = type != 2 && type != 4 && type != 16 && type != 64;
        for (int id : general)
            EXPECT_EQ(panel.menuVisibled(id), isGeneral) << "type " << type << " id " << id;
        for (int id : preplanOnly)
            EXPECT_EQ(panel.menuVisibled(id), type == 8) << "type " << type << " id " << id;
        EXPECT_EQ(panel.menuVisibled(1395), type == 2) << type;
        EXPECT_EQ(panel.menuVisibled(1384), type == 4) << type;
    }
}

namespace {
// Counts the bare messages of the pre-plan display settings.
class DisplaySettingMessages : public QObject
{
public:
    DisplaySettingMessages()
    {
        OvMsgEngine::instance()->subscribe(this, 1712);
        OvMsgEngine::instance()->subscribe(this, 1713);
    }
    QList<int> ids;

protected:
    void customEvent(QEvent *event) override { ids.append(int(event->type())); }
};
} // namespace

TEST_F(AddingTest, TheCheckMarksFollowTheSettingsAndTheTogglesAnnounceThemselves)
{
    OvMediaLibWidget panel;
    runPosted();
    for (int step : {0, 1, 2}) {
        OvConfiger::instance()->setConfigValue(OvMediaLibWidget::thumbSizeKey, step);
        EXPECT_EQ(panel.menuChecked(4131), step == 1) << step;
        EXPECT_EQ(panel.menuChecked(4130), step == 2) << step;
        EXPECT_EQ(panel.menuChecked(4132), step == 0) << step;
    }
    OvConfiger::instance()->removeConfigValue(OvMediaLibWidget::thumbSizeKey);
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanGroupShow"), false);
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanIDShow"), true);
    DisplaySettingMessages messages;
    panel.menuExec(1439);
    panel.menuExec(1440);
    EXPECT_TRUE(panel.menuChecked(1439));
    EXPECT_FALSE(panel.menuChecked(1440));
    EXPECT_EQ(messages.ids, (QList<int>{1712, 1713}));
    EXPECT_FALSE(panel.menuChecked(1362));
    for (const char *key : {"PreplanGroupShow", "PreplanIDShow"})
        OvConfiger::instance()->removeConfigValue(QLatin1String(key));
}


// Before, the panel blocked the window while it waited for the stations and
// replaced the file whatever they answered.
TEST_F(AddingTest, AReplacementWaitsForThePeersAndStopsWhenOneDoesNotAnswer)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    const QByteArray secret("replace-stations");
    OvTest::LoopbackStation master(QStringLiteral("master"), 2, secret);
    OvTest::LoopbackStation backup(QStringLiteral("backup"), 4, secret);
    int asked = 0;
    backup.setHandler(10006, [&asked](const OvTest::LoopbackStation::Request &) {
        ++asked;
        return QVariant(true);
    });
    ASSERT_TRUE(master.join(backup));
    LoopbackRequestPeers peers(master);
    OvMediaItemBase *first = video(QStringLiteral("first"));
    OvMediaItemBase *second = video(QStringLiteral("second"));
    const QString secondId = second->safeId();
    const QString secondPath = second->path();
    file(QStringLiteral("new.mp4"));
    OvMediaLibWidget panel;
    panel.show();
    runPosted();
    panel.currentTabContainer()->selectMediaNodes({first});
    PostLog log;
    ChooserAnswer chooser;
    OvDialogAutoAnswer answers;
    answers.run(chooser.choose(dir.path(), {QStringLiteral("new.mp4")}));
    EXPECT_TRUE(panel.menufun_replaceMedia());
    EXPECT_GE(asked, 1);
    EXPECT_EQ(log.types(), QList<int>{CmdImpl::Media::ReplaceMedia::typeId});
    runPosted();

    // The peer hangs: the wait runs out, the window keeps turning, the
    // operator is told and the item keeps its file.
    backup.unanswered = {10006};
    panel.currentTabContainer()->selectMediaNodes({second});
    QString title;
    answers.run(chooser.choose(dir.path(), {QStringLiteral("new.mp4")}));
    answers.run(noteTitleAndConfirm(&title));
    OvMediaLibWidget::replacePeerWaitMs = 600;
    QElapsedTimer waited;
    waited.start();
    BusyWaitTurns wait;
    EXPECT_TRUE(panel.menufun_replaceMedia());
    OvMediaLibWidget::replacePeerWaitMs = 2000;
    // A wait that froze the window would not turn the loop once under the
    // busy pointer; a 10 ms tick over 600 ms turns it dozens of times.
    EXPECT_GE(wait.turns, 3);
    EXPECT_GE(waited.elapsed(), 600);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is back";
    EXPECT_EQ(answers.answered(), 3);
    EXPECT_EQ(title, QStringLiteral("素材替换"));
    EXPECT_EQ(log.posted.size(), 1);
    runPosted();
    ASSERT_NE(manager.itemById(secondId), nullptr);
    EXPECT_EQ(manager.itemById(secondId)->path(), secondPath);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable"));
}

TEST_F(AddingTest, APictureSequenceIsAddedFromTheConfirmedFolderAndRate)
{
    ASSERT_TRUE(OvSequenceFolderPage::isInstalled());
    QDir(dir.path()).mkpath(QStringLiteral("frames"));
    QImage frame(4, 4, QImage::Format_RGB32);
    frame.fill(Qt::green);
    ASSERT_TRUE(frame.save(dir.filePath(QStringLiteral("frames/0001.png"))));
    OvMediaLibWidget panel;
    runPosted();
    PostLog log;
    QString title;
    int shownRate = 0;
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *page) {
        title = titleOf(page);
        shownRate = page->findChild<QSpinBox *>(QStringLiteral("fps"))->value();
        page->findChild<QLineEdit *>(QStringLiteral("folder"))->setText(dir.filePath(QStringLiteral("frames")));
        page->findChild<QSpinBox *>(QStringLiteral("fps"))->setValue(25);
        OvDialogAutoAnswer::click(page, QStringLiteral("确认"));
    });
    EXPECT_TRUE(panel.menuExec(1397));
    EXPECT_EQ(title, QStringLiteral("添加序列帧"));
    EXPECT_EQ(shownRate, 30);
    ASSERT_EQ(log.types(), QList<int>{CmdImpl::Media::AddSOFrames::typeId});
    answers.clickButton(QStringLiteral("取消"));
    EXPECT_TRUE(panel.menuExec(1397));
    EXPECT_EQ(log.posted.size(), 1);
}

TEST_F(AddingTest, OfficeFilesAreOfferedByTheirKindsAndRefusedInAPlayListTab)
{
    OvMediaGroup *lists = group(QStringLiteral("播放列表"), 2);
    OvMediaLibWidget panel;
    runPosted();
    ChooserAnswer chooser;
    OvDialogAutoAnswer answers;
    answers.run([&chooser](QWidget *dialog) {
        chooser.filters = qobject_cast<QFileDialog *>(dialog)->nameFilters();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    EXPECT_TRUE(panel.menuExec(1376));
    ASSERT_EQ(chooser.filters.size(), 1);
    EXPECT_TRUE(chooser.filters.at(0).startsWith(QStringLiteral("Office(")));
    for (const char *pattern : {"*.ppt", "*.doc", "*.xls"})
        EXPECT_TRUE(chooser.filters.at(0).contains(QLatin1String(pattern))) << pattern;
    // The play-list tab's own view shows a play-list group: nothing opens.
    panel.onSwitchTab(lists);
    EXPECT_TRUE(panel.menufun_addOfficeMedia());
    EXPECT_EQ(answers.answered(), 1);
}

namespace {
// The screen-capture page as the region picker's message fills it.
class RecordedCapturePage : public OvDialogContentBase
{
public:
    using OvDialogContentBase::OvDialogContentBase;
    void setParam(void *param) override
    {
        if (param)
            started = *static_cast<st_ScreenShotMediaStru *>(param);
    }
    void getParam(void *result) override { *static_cast<st_ScreenShotMediaStru *>(result) = started; }
    static inline st_ScreenShotMediaStru started;
};
} // namespace

TEST_F(AddingTest, AChosenScreenRegionStartsANewCaptureWithItsValues)
{
    const auto product = OvShellExtensions::shared().contentFactory(QStringLiteral("OvScreenCapatureWidget"));
    OvShellExtensions::shared().registerContent(QStringLiteral("OvScreenCapatureWidget"),
                                                [](QWidget *parent) { return new RecordedCapturePage(parent); });
    OvMediaLibWidget panel;
    runPosted();
    PostLog log;
    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("确认"));
    using Region = std::tuple<int, QString, int, QString, QString, int>;
    OvMsgEngine::instance()->sendMessage(1631, Region(0, QStringLiteral("NULL"), 0, QStringLiteral("10,20,330,200"),
                                                      QStringLiteral("窗口"), 1),
                                         false);
    EXPECT_EQ(answers.answered(), 1);
    const st_ScreenShotMediaStru &record = RecordedCapturePage::started;
    EXPECT_EQ(record.screenIndex, 1);
    EXPECT_EQ(record.name, QStringLiteral("窗口"));
    EXPECT_EQ(QList<int>({record.x1, record.y1, record.x2, record.y2}), QList<int>({10, 20, 330, 200}));
    EXPECT_FALSE(record.fullScreen);
    EXPECT_EQ(log.types(), QList<int>{CmdImpl::Media::AddScreenShots::typeId});
    // A region text of another form gives no region.
    answers.clickButton(QStringLiteral("确认"));
    EXPECT_TRUE(panel.menufun_addScreenShoot(0, QString(), QStringLiteral("1,2,3"), true));
    EXPECT_EQ(QList<int>({record.x1, record.y1, record.x2, record.y2}), QList<int>({0, 0, 0, 0}));
    OvShellExtensions::shared().unregisterContent(QStringLiteral("OvScreenCapatureWidget"));
    if (product)
        OvShellExtensions::shared().registerContent(QStringLiteral("OvScreenCapatureWidget"), product);
}

// A region picked for an existing item reopens that item's settings with
// the picked values, normalised; OK applies them by the setting command.
TEST_F(AddingTest, AChosenScreenRegionOfAnItemReopensItsSettingsAndOkAppliesThem)
{
    st_ScreenShotMediaStru own;
    own.name = QStringLiteral("旧");
    OvMediaItemBase *item = manager.addScreenShot(media, QStringLiteral("旧"), own);
    ASSERT_TRUE(item);
    OvMediaLibWidget panel;
    runPosted();
    RecordedCommand setting(214);
    QStringList labels;
    OvDialogAutoAnswer answers;
    answers.run([&labels](QWidget *dialog) {
        for (const char *name : {"label_x", "label_y", "label_w", "label_h", "lineEdit_Name"}) {
            QObject *found = dialog->findChild<QObject *>(QLatin1String(name));
            labels << (found ? found->property("text").toString() : QString());
        }
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    using Region = std::tuple<int, QString, int, QString, QString, int>;
    OvMsgEngine::instance()->sendMessage(1631, Region(0, item->safeId(), 1, QStringLiteral("330,200,10,20"),
                                                      QStringLiteral("窗口"), 0),
                                         false);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(labels, QStringList({"X:10", "Y:20", "W:320", "H:180", "窗口"}));
    ASSERT_EQ(setting.packs.size(), 1);
    EXPECT_EQ(setting.runs, 1);
    // A message for an item that is gone opens nothing.
    OvMsgEngine::instance()->sendMessage(1631, Region(0, QStringLiteral("{gone}"), 1, QStringLiteral("0,0,5,5"),
                                                      QString(), 0),
                                         false);
    EXPECT_EQ(answers.answered(), 1);
}

// While a panel's add menu is open, the commands that come by message act
// there and not in the other panels.
TEST_F(AddingTest, TheOpenMenusPanelTakesTheCommandsThatComeByMessage)
{
    OvMediaLibWidget first;
    OvMediaLibWidget second;
    runPosted();
    PostLog log;
    bool wasTarget = false;
    QTimer::singleShot(200, [&] {
        wasTarget = OvMediaLibWidget::menuPanel() == &second;
        OvMsgEngine::instance()->sendMessage(1006, 1380, false);
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
    });
    second.ctrlBtnClickFun(11);
    EXPECT_TRUE(wasTarget);
    EXPECT_EQ(OvMediaLibWidget::menuPanel(), nullptr);
    EXPECT_EQ(log.types(), QList<int>{CmdImpl::Media::AddGroup::typeId});
}

} // namespace MediaLibAddingTest
