// The background-audio panel: the commands its buttons, keys, menus and
// dialogs run (as a peer station receives them), the menus a right click
// opens, and how it shows the list and the current entry.
#include "features/audio/play/OvAudioPlayItemSetDlg.h"
#include "features/audio/play/OvAudioPlayListView.h"
#include "features/audio/play/OvAudioPlayWidget.h"
#include "features/audio/play/tests/AudioPlayTestSupport.h"
#include "ui/mainwindow/OvSlider.h"

#include "commands/AudioPlayAudioItemBaseSet.h"
#include "commands/OvContentArgReader.h"

#include "command/OvCommandManager.h"

#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvRecordingStationNetwork.h"
#include "widgets/OvToolButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace AudioPlayWidgetTest {

// A command as a peer receives it: its type and its arguments.
QString textOf(const OvRecordingStationNetwork::SentCommand &sent)
{
    QStringList args;
    int first = 0;
    // The removing and setting commands carry their GUIDs as a list record.
    if (sent.typeId == 802 || sent.typeId == 807) {
        args << OvContentArgReader(sent.pack, 0).textScalarList(1000).join(QLatin1Char('|'));
        first = 1;
    }
    for (int i = first; sent.pack.contains(OvDataPack::positionalKey(i)); ++i) {
        const QVariant value = sent.pack.value(OvDataPack::positionalKey(i));
        args << (value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char('|')) : value.toString());
    }
    return QStringLiteral("%1(%2)").arg(sent.typeId).arg(args.join(QLatin1Char(',')));
}

class AudioPlayPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        manager = OvCoreAudioPlayManager::instance();
        manager->clear();
        panel = std::make_unique<OvAudioPlayWidget>();
        panel->resize(447, 600);
        panel->show();
    }
    void TearDown() override
    {
        panel.reset();
        manager->clear();
    }
    QStringList files(int count, const QString &prefix = QStringLiteral("f"))
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const QString path = dir.filePath(QStringLiteral("%1%2.wav").arg(prefix).arg(i));
            QFile(path).open(QIODevice::WriteOnly);
            core.state.durations.insert(path, 10000);
            paths << path;
        }
        return paths;
    }
    QStringList sent()
    {
        QStringList texts;
        for (const auto &command : network.sent)
            texts << textOf(command);
        network.sent.clear();
        return texts;
    }
    QString guid(int row) { return manager->audioPlayItem(row).guid; }
    void select(int row)
    {
        panel->listView->setCurrentIndex(panel->listView->model()->index(row, 0));
    }

    AudioPlayTest::FakeCore core;
    QTemporaryDir dir;
    OvRecordingStationNetwork network;
    OvCoreAudioPlayManager *manager = nullptr;
    std::unique_ptr<OvAudioPlayWidget> panel;
};

TEST(AudioPlayTimeText, TimesShowHoursMinutesAndSeconds)
{
    struct Case
    {
        qint64 ms;
        const char *text;
    };
    for (const Case &c : {Case{-1, "--:--:--"}, Case{0, "00:00:00"}, Case{999, "00:00:00"}, Case{3725000, "01:02:05"},
                          Case{360000000, "100:00:00"}, Case{59999, "00:00:59"}})
        EXPECT_EQ(OvAudioPlayWidget::toTimeText(c.ms), QString::fromLatin1(c.text)) << c.ms;
}

TEST_F(AudioPlayPanel, TheButtonsAndKeysRunTheirCommands)
{
    panel->addPlayListItems(files(3));
    sent();
    panel->btnStop->click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("805({nullptr_guid})")}) << "no current entry";
    panel->btnPlay->click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("804(%1,true)").arg(guid(0))}) << "entry 0 when none is current";
    EXPECT_EQ(manager->playState(), OvAudioPlayer::PlayingState);
    panel->btnPlay->click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("804(%1,false)").arg(guid(0))});
    select(2);
    QTest::keyClick(panel.get(), Qt::Key_Return);
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("803(%1)").arg(guid(2)), QStringLiteral("804(%1,true)").arg(guid(2))}));
    EXPECT_EQ(manager->playingIndex(), 2);
    panel->btnStop->click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("805(%1)").arg(guid(2))});
    panel->btnVol->click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("809(true)")});
    panel->sdVol->setValue(40);
    EXPECT_EQ(sent(), QStringList{QStringLiteral("808(40)")});
    panel->btnReset->click();
    EXPECT_EQ(sent(), QStringList{QStringLiteral("810()")});
}

TEST_F(AudioPlayPanel, PlayWithAnEmptyListSendsNothing)
{
    panel->btnPlay->click();
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(AudioPlayPanel, DraggingTheProgressSliderSeeksOnceOnRelease)
{
    panel->addPlayListItems(files(1));
    select(0);
    QTest::keyClick(panel.get(), Qt::Key_Return);
    sent();
    panel->sdPlay->setSliderDown(true);
    panel->sdPlay->setSliderPosition(300);
    panel->sdPlay->setSliderPosition(500);
    EXPECT_EQ(panel->lbPlaylong->text(), QStringLiteral("00:00:05"));
    EXPECT_TRUE(sent().isEmpty()) << "nothing while dragging";
    panel->sdPlay->setSliderDown(false);
    EXPECT_EQ(sent(), QStringList{QStringLiteral("806(%1,500)").arg(guid(0))});
    EXPECT_EQ(manager->player()->position(), 5000);
}

TEST_F(AudioPlayPanel, ReleasingTheSliderWithoutAMediumPutsItBack)
{
    panel->sdPlay->setSliderDown(true);
    panel->sdPlay->setSliderPosition(400);
    panel->sdPlay->setSliderDown(false);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(panel->sdPlay->value(), 0);
    EXPECT_EQ(panel->lbPlaylong->text(), QStringLiteral("00:00:00"));
}

TEST_F(AudioPlayPanel, AddingSelectsTheNewRowsAndShowsTheOverlayAroundIt)
{
    OvBusRecorder bus({2618, 2619});
    panel->addPlayListItems(files(5, QStringLiteral("a")));
    panel->addPlayListItems(files(3, QStringLiteral("b")));
    QList<int> rows;
    for (const QModelIndex &index : panel->listView->selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<int>{5, 6, 7}));
    EXPECT_EQ(panel->listView->model()->rowCount(), 8);
    EXPECT_EQ(bus.ids, (QList<int>{2618, 2619, 2618, 2619}));
    EXPECT_EQ(sent().size(), 2) << "one add command per add";
}

TEST_F(AudioPlayPanel, TheOverlayClosesWhenAddingFails)
{
    OvBusRecorder bus({2618, 2619});
    OvAudioPlayerCore::setFileInfoReader([](const wchar_t *, FILE_INFO *) -> int { throw std::runtime_error("probe"); });
    EXPECT_ANY_THROW(panel->addPlayListItems(files(1)));
    EXPECT_EQ(bus.ids, (QList<int>{2618, 2619}));
}

TEST_F(AudioPlayPanel, ARightClickOpensTheMenuOfTheSelection)
{
    panel->addPlayListItems(files(3));
    panel->listView->clearSelection();
    EXPECT_EQ(panel->menuFor(QPoint(5, 300)), panel->listMenu);
    AudioPlayItem__ item = manager->audioPlayItem(1);
    item.mode = AudioPlayLoop;
    manager->setAudioPlayItem(1, item);
    panel->listView->clearSelection();
    panel->listView->selectionModel()->select(panel->listView->model()->index(1, 0), QItemSelectionModel::Select);
    EXPECT_EQ(panel->menuFor(QPoint(5, 40)), panel->itemMenu);
    EXPECT_TRUE(panel->loopAction->isChecked());
    EXPECT_FALSE(panel->nextAction->isChecked());
    panel->listView->selectionModel()->select(panel->listView->model()->index(2, 0), QItemSelectionModel::Select);
    EXPECT_EQ(panel->menuFor(QPoint(5, 40)), panel->itemsMenu);
    QStringList texts;
    for (QAction *action : panel->itemMenu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts.join(QLatin1Char('/')), QStringLiteral("播放/-/播放完自动下一个/循环播放/播放完停止/-/设置/访问文件位置/删除"));
}

TEST_F(AudioPlayPanel, TheModeActionSetsOnlyTheMode)
{
    panel->addPlayListItems(files(2));
    select(1);
    sent();
    panel->stopAfterAction->trigger();
    const QStringList commands = sent();
    ASSERT_EQ(commands.size(), 1);
    EXPECT_TRUE(commands.first().startsWith(QStringLiteral("807(%1,2,").arg(guid(1)))) << commands.first().toStdString();
    EXPECT_EQ(manager->audioPlayItem(1).mode, AudioPlayStop);
}

TEST_F(AudioPlayPanel, SettingsOkSendsEverythingButThePathUnlessThePathChanged)
{
    const QStringList paths = files(2);
    panel->addPlayListItems(paths);
    select(0);
    sent();
    struct Case
    {
        QString path;
        const char *mask;
    };
    for (const Case &c : {Case{QString(), "268435447"}, Case{paths.at(1), "268435455"}}) {
        OvDialogAutoAnswer answers;
        answers.run([&c](QWidget *shown) {
            auto *content = shown->findChild<OvAudioPlayItemSetDlg *>();
            ASSERT_TRUE(content);
            content->volumeRow->leVol->setText(QStringLiteral("30"));
            if (!c.path.isEmpty())
                content->lePath->setText(c.path);
            OvDialogAutoAnswer::click(shown, QStringLiteral("确认"));
        });
        panel->configAction->trigger();
        const QStringList commands = sent();
        ASSERT_EQ(commands.size(), 1);
        EXPECT_TRUE(commands.first().startsWith(QStringLiteral("807(%1,%2,").arg(guid(0)).arg(QLatin1String(c.mask))))
            << commands.first().toStdString();
    }
    EXPECT_EQ(manager->audioPlayItem(0).volume, 30);
    EXPECT_EQ(manager->audioPlayItem(0).path, paths.at(1));
}

TEST_F(AudioPlayPanel, BatchSettingsSetVolumeAndModeOfEverySelectedEntry)
{
    panel->addPlayListItems(files(3));
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *shown) {
        shown->findChild<QLineEdit *>(QStringLiteral("leVol"))->setText(QStringLiteral("25"));
        OvDialogAutoAnswer::click(shown, QStringLiteral("确认"));
    });
    sent();
    panel->configItemsAction->trigger();
    const QStringList commands = sent();
    ASSERT_EQ(commands.size(), 1);
    EXPECT_TRUE(commands.first().startsWith(QStringLiteral("807(%1|%2|%3,3,").arg(guid(0), guid(1), guid(2))))
        << commands.first().toStdString();
    for (int row : {0, 1, 2})
        EXPECT_EQ(manager->audioPlayItem(row).volume, 25);
}

TEST_F(AudioPlayPanel, DeletingAsksFirstAndNoSendsNothing)
{
    panel->addPlayListItems(files(3));
    select(1);
    sent();
    {
        OvDialogAutoAnswer answers;
        answers.clickButton(QStringLiteral("否"));
        panel->deleteAction->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_TRUE(sent().isEmpty());
    const QString second = guid(1);
    {
        OvDialogAutoAnswer answers;
        answers.clickButton(QStringLiteral("是"));
        panel->deleteAction->trigger();
    }
    EXPECT_EQ(sent(), QStringList{QStringLiteral("802(%1)").arg(second)});
    EXPECT_EQ(manager->playList().size(), 2);
    EXPECT_EQ(panel->listView->currentIndex().row(), 1);
}

TEST_F(AudioPlayPanel, TheCurrentEntryShowsItsNameAndAnEmptyNameShowsNoFile)
{
    EXPECT_EQ(panel->lbName->text(), QStringLiteral("暂无播放文件"));
    panel->addPlayListItems(files(1, QString(60, QLatin1Char('n'))));
    select(0);
    QTest::keyClick(panel.get(), Qt::Key_Return);
    EXPECT_TRUE(panel->lbName->text().endsWith(QChar(0x2026))) << "a wide name is elided";
    EXPECT_EQ(panel->lbName->styleSheet(), QStringLiteral("color:#eeeeee;"));
    EXPECT_EQ(panel->lbTimelong->text(), QStringLiteral("00:00:10"));
    EXPECT_EQ(panel->btnPlay->toolTip(), QStringLiteral("暂停"));
    panel->btnPlay->click();
    EXPECT_EQ(panel->btnPlay->toolTip(), QStringLiteral("播放"));
    manager->clear();
    EXPECT_EQ(panel->lbName->text(), QStringLiteral("暂无播放文件"));
    EXPECT_EQ(panel->listView->model()->rowCount(), 0);
}

TEST_F(AudioPlayPanel, ReorderingMovesTheEntriesAndSelectsThem)
{
    panel->addPlayListItems(files(5));
    const QString moved = guid(0);
    QMetaObject::invokeMethod(panel->listView, "itemOrderChanged", Q_ARG(int, 3), Q_ARG(QList<int>, QList<int>{0}));
    EXPECT_EQ(guid(2), moved);
    const QModelIndexList selected = panel->listView->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), 2);
    EXPECT_TRUE(sent().size() == 1) << "only the add was a command";
}

// What the panel sends, run on a second list as a peer station runs what it
// receives, gives that station the same list playing the same entry at the
// same volume.
TEST_F(AudioPlayPanel, APeerStationRepeatsTheListAndItsPlay)
{
    panel->addPlayListItems(files(3));
    select(1);
    QTest::keyClick(panel.get(), Qt::Key_Return);
    panel->sdVol->setValue(40);
    panel->btnVol->click();
    AudioPlayItem__ item = manager->audioPlayItem(2);
    item.shortCut = 'Q';
    OvCMD::executeCommand(std::make_shared<CmdImpl::AudioPlay::AudioItemBaseSet>(item.guid, 0x4, item));
    const std::vector<OvRecordingStationNetwork::SentCommand> commands = network.sent;
    ASSERT_GE(commands.size(), 5u);

    OvCoreAudioPlayManager peer;
    OvAudioPlayManager::install(&peer);
    const OvCMD::CommandOrigin master{QStringLiteral("127.0.0.1"), 2, true};
    for (const auto &command : commands) {
        OvCMD::executeReceivedCommand(command.typeId, command.pack.clone(), master);
        bool ran = false;
        OvCMD::postToMainThread([&ran] { ran = true; });
        for (int turn = 0; turn < 100 && !ran; ++turn)
            QCoreApplication::processEvents();
    }
    OvAudioPlayManager::install(manager);
    ASSERT_EQ(peer.playList().size(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(peer.playList().at(row).guid, manager->playList().at(row).guid);
        EXPECT_EQ(peer.playList().at(row).path, manager->playList().at(row).path);
        EXPECT_EQ(peer.playList().at(row).shortCut, manager->playList().at(row).shortCut);
    }
    EXPECT_EQ(peer.playingIndex(), 1);
    EXPECT_EQ(peer.playState(), OvAudioPlayer::PlayingState);
    EXPECT_EQ(peer.globalVolume(), 40);
    EXPECT_TRUE(peer.globalMute());
}

TEST_F(AudioPlayPanel, TabReachesEveryControl)
{
    QWidget *start = panel->sdPlay;
    start->setFocus();
    QSet<QWidget *> reached;
    QWidget *at = start;
    for (int i = 0; i < 20; ++i) {
        reached.insert(at);
        at = at->nextInFocusChain();
        while (at && !(at->focusPolicy() & Qt::TabFocus))
            at = at->nextInFocusChain();
        if (!at || at == start)
            break;
    }
    for (QWidget *control : std::initializer_list<QWidget *>{panel->sdPlay, panel->btnPlay, panel->btnStop, panel->btnVol,
                                                             panel->sdVol, panel->listView, panel->btnAdd, panel->btnDel,
                                                             panel->btnReset})
        EXPECT_TRUE(reached.contains(control)) << control->objectName().toStdString();
}

} // namespace AudioPlayWidgetTest
