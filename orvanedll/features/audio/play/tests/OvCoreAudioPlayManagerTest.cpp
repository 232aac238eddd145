// The background-audio list over a core that plays nothing: its files are
// empty files of a private folder whose durations the fake core knows.
#include "features/audio/play/tests/AudioPlayTestSupport.h"

#include "commands/AudioPlayAddAudioItem.h"
#include "commands/AudioPlayAudioItemBaseSet.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace AudioPlayManagerTest {

using AudioPlayTest::FakeCore;

QString touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

QByteArray xmlOf(const OvDataPack &pack)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    OvDataPack::writeXml(writer, pack);
    return bytes;
}

OvDataPack packOfXml(const QByteArray &bytes)
{
    OvDataPack pack;
    QXmlStreamReader reader(bytes);
    reader.readNextStartElement();
    OvDataPack::readXml(pack, reader);
    return pack;
}

// With OV_WRITE_FUZZ_SEEDS naming a folder, the pack's stream form is a
// seed of the audio_play_pack fuzz target.
void writeSeed(const char *name, const OvDataPack &pack)
{
    if (!qEnvironmentVariableIsSet("OV_WRITE_FUZZ_SEEDS"))
        return;
    QFile seed(qEnvironmentVariable("OV_WRITE_FUZZ_SEEDS") + QLatin1Char('/') + QLatin1String(name));
    if (seed.open(QIODevice::WriteOnly))
        seed.write(OvDataPack::toByteArray(pack));
}

class AudioPlayManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        OvAudioPlayManager::install(&manager);
    }
    void TearDown() override { OvAudioPlayManager::install(nullptr); }

    // Entries e0.. en-1, each a file of `length` ms (0: not readable).
    void addEntries(int count, qint64 length = 10000)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const QString path = touch(dir.filePath(QStringLiteral("e%1.wav").arg(i, 2, 10, QLatin1Char('0'))));
            if (length > 0)
                core.state.durations.insert(path, length);
            paths << path;
        }
        manager.addAudioFiles(paths);
    }
    QStringList names() const
    {
        QStringList list;
        for (const AudioPlayItem__ &item : manager.playList())
            list << item.name.mid(1).remove(QRegExp(QStringLiteral("^0")));
        return list;
    }
    void endCurrent()
    {
        for (int n = 0; n < 60 && manager.player()->mediaStatus() != OvAudioPlayer::EndOfMedia; ++n) {
            core.state.clock += OvAudioPlayer::tickInterval;
            manager.player()->tick();
        }
        AudioPlayTest::runPosted();
    }

    FakeCore core;
    QTemporaryDir dir;
    OvCoreAudioPlayManager manager;
};

TEST_F(AudioPlayManager, MovingRowsPutsThemBeforeTheTargetInTheGivenOrder)
{
    struct Case
    {
        int target;
        QList<int> rows;
        QString order;
        QList<int> moved;
    };
    const Case cases[] = {
        {5, {2, 3}, "0,1,4,2,3,5,6", {3, 4}},
        {0, {2, 3}, "2,3,0,1,4,5,6", {0, 1}},
        {-4, {3, 2}, "3,2,0,1,4,5,6", {0, 1}},
        {7, {0, 6}, "1,2,3,4,5,0,6", {5, 6}},
        {1, {6, 9}, "0,6,1,2,3,4,5", {1}},
    };
    for (const Case &c : cases) {
        manager.clear();
        addEntries(7);
        const QList<int> moved = manager.moveAudioItems(c.target, c.rows);
        EXPECT_EQ(names().join(QLatin1Char(',')), c.order) << c.target;
        EXPECT_EQ(moved, c.moved) << c.target;
    }
}

TEST_F(AudioPlayManager, MovingThePlayingEntryPublishesItsNewRow)
{
    addEntries(5);
    manager.playAudio(1);
    QSignalSpy playing(&manager, &OvCoreAudioPlayManager::playingChanged);
    manager.moveAudioItems(5, {1});
    ASSERT_EQ(playing.count(), 1);
    EXPECT_EQ(playing.at(0).at(0).toInt(), 4);
    EXPECT_EQ(manager.playingIndex(), 4);
}

// What follows the end or the failure of an entry, by its play mode.
TEST_F(AudioPlayManager, PlayModesDecideWhatFollowsTheEndAndTheFailure)
{
    struct Case
    {
        int mode;
        int row;
        bool fails;
        int nextRow;
        OvAudioPlayer::State state;
    };
    const Case cases[] = {
        {AudioPlayLoop, 1, false, 1, OvAudioPlayer::PlayingState},
        {AudioPlayNext, 1, false, 2, OvAudioPlayer::PlayingState},
        {AudioPlayNext, 2, false, 0, OvAudioPlayer::PlayingState},
        {AudioPlayStop, 1, false, 1, OvAudioPlayer::StoppedState},
        {AudioPlayLoop, 1, true, 1, OvAudioPlayer::StoppedState},
        {AudioPlayNext, 1, true, 2, OvAudioPlayer::PlayingState},
        {AudioPlayNext, 2, true, 2, OvAudioPlayer::StoppedState},
        {AudioPlayStop, 1, true, 1, OvAudioPlayer::StoppedState},
    };
    for (const Case &c : cases) {
        manager.clear();
        addEntries(3);
        AudioPlayItem__ item = manager.audioPlayItem(c.row);
        item.mode = c.mode;
        if (c.fails)
            item.path = dir.filePath(QStringLiteral("gone.wav"));
        manager.setAudioPlayItem(c.row, item);
        manager.playAudio(c.row);
        manager.play();
        if (!c.fails)
            endCurrent();
        AudioPlayTest::runPosted();
        EXPECT_EQ(manager.playingIndex(), c.nextRow) << c.mode << " row " << c.row << " fails " << c.fails;
        EXPECT_EQ(manager.playState(), c.state) << c.mode << " row " << c.row << " fails " << c.fails;
    }
}

// A long run of failing entries steps through the event loop, one entry a
// turn, instead of calling itself once per entry.
TEST_F(AudioPlayManager, ALongRunOfFailingEntriesWalksToTheEndAndStops)
{
    addEntries(3000, 0);
    QSignalSpy playing(&manager, &OvCoreAudioPlayManager::playingChanged);
    manager.play();
    EXPECT_LT(manager.playingIndex(), 3) << "the next entry waits for the event loop";
    for (int turn = 0; turn < 20000 && manager.playingIndex() != 2999; ++turn)
        QCoreApplication::processEvents();
    AudioPlayTest::runPosted();
    EXPECT_EQ(manager.playingIndex(), 2999);
    EXPECT_EQ(manager.playState(), OvAudioPlayer::StoppedState);
    EXPECT_EQ(playing.count(), 3000);
}

TEST_F(AudioPlayManager, ProgressIsThePositionPerMilleRoundedHalvesUp)
{
    struct Case
    {
        qint64 length, position;
        int progress;
    };
    const Case cases[] = {{3000, 1, 0}, {3000, 2, 1}, {2000, 1, 1}, {2000, 999, 500}, {10000, 9999, 1000}, {7, 3, 429}};
    for (const Case &c : cases) {
        manager.clear();
        addEntries(1, c.length);
        manager.playAudio(0);
        manager.play();
        QSignalSpy progress(&manager, &OvCoreAudioPlayManager::playProgressChanged);
        manager.player()->setPosition(c.position);
        EXPECT_EQ(manager.playProgress(), c.progress) << c.length << " " << c.position;
    }
}

TEST_F(AudioPlayManager, ASeekToTheProgressHeldBeforeRunsOnceThePositionWentBackToZero)
{
    addEntries(1, 10000);
    manager.playAudio(0);
    manager.play();
    manager.seekAudio(500);
    EXPECT_EQ(manager.player()->position(), 5000);
    EXPECT_EQ(manager.playProgress(), 500);
    manager.seekAudio(500);
    manager.stop();
    EXPECT_EQ(manager.playProgress(), 0);
    manager.seekAudio(500);
    EXPECT_EQ(manager.player()->position(), 5000);
}

TEST_F(AudioPlayManager, VolumeZeroMutesAndAVolumeAboveUnmutes)
{
    addEntries(1);
    manager.playAudio(0);
    QSignalSpy mutes(&manager, &OvCoreAudioPlayManager::globalMuteChanged);
    manager.setGlobalVolume(0);
    EXPECT_TRUE(manager.globalMute());
    manager.setGlobalVolume(30);
    EXPECT_FALSE(manager.globalMute());
    ASSERT_EQ(mutes.count(), 2);
    EXPECT_TRUE(mutes.at(0).at(0).toBool());
    EXPECT_FALSE(mutes.at(1).at(0).toBool());
    EXPECT_EQ(AudioPlayTest::FakeBasePlayer::last->volume, 30);
    AudioPlayItem__ item = manager.audioPlayItem(0);
    item.volume = 50;
    core.state.calls.clear();
    manager.setAudioPlayItem(0, item);
    EXPECT_EQ(AudioPlayTest::FakeBasePlayer::last->volume, 15) << "entry volume times global volume";
    EXPECT_FALSE(core.state.calls.join(QLatin1Char(',')).contains(QStringLiteral("Open"))) << "no reload for a volume";
}

TEST_F(AudioPlayManager, ChangingThePathOfThePlayingEntryReloadsAndStartsIt)
{
    addEntries(2);
    manager.playAudio(0);
    AudioPlayItem__ item = manager.audioPlayItem(0);
    item.path = manager.audioPlayItem(1).path;
    manager.setAudioPlayItem(0, item);
    EXPECT_EQ(manager.player()->mediaPath(), item.path);
    EXPECT_EQ(manager.playState(), OvAudioPlayer::PlayingState);
    EXPECT_EQ(manager.audioPlayItem(0).name, QStringLiteral("e01"));
}

TEST_F(AudioPlayManager, SuffixesAreComparedCaseSensitively)
{
    const QString upper = touch(dir.filePath(QStringLiteral("song.MP3")));
    const QString lower = touch(dir.filePath(QStringLiteral("song.mp3")));
    const QString text = touch(dir.filePath(QStringLiteral("notes.txt")));
    manager.addAudioFiles({upper, lower, text});
    ASSERT_EQ(manager.playList().size(), 1);
    EXPECT_EQ(manager.playList().at(0).path, lower);
    manager.addAudioItems(createGuid(), upper);
    EXPECT_EQ(manager.playList().size(), 1);
}

TEST_F(AudioPlayManager, AddingWalksFoldersWithoutLinksOrHiddenEntriesAsOneCommand)
{
    const QString root = dir.filePath(QStringLiteral("music"));
    touch(root + QStringLiteral("/a.wav"));
    touch(root + QStringLiteral("/b/c.ogg"));
    touch(root + QStringLiteral("/b/readme.txt"));
    touch(root + QStringLiteral("/.hidden/d.wav"));
    touch(root + QStringLiteral("/.e.wav"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    touch(outside + QStringLiteral("/f.wav"));
    QFile::link(outside, root + QStringLiteral("/linked"));
    QFile::link(outside + QStringLiteral("/f.wav"), root + QStringLiteral("/g.wav"));
    QSignalSpy lists(&manager, &OvCoreAudioPlayManager::playListChanged);
    EXPECT_TRUE(manager.addAudioFiles({root}));
    QStringList paths;
    for (const AudioPlayItem__ &item : manager.playList())
        paths << QDir(root).relativeFilePath(item.path);
    EXPECT_EQ(paths, (QStringList{QStringLiteral("a.wav"), QStringLiteral("b/c.ogg")}));
    EXPECT_EQ(lists.count(), 1) << "one announcement per add";
    const AudioPlayItem__ item = manager.playList().at(0);
    EXPECT_EQ(item.volume, 100);
    EXPECT_EQ(item.mode, AudioPlayNext);
    EXPECT_EQ(item.shortCut, 0);
    EXPECT_EQ(item.duration, -1) << "an unreadable file";
    EXPECT_FALSE(item.missing);
}

TEST_F(AudioPlayManager, AnAddStopsAtTenThousandFiles)
{
    const QString root = dir.filePath(QStringLiteral("many"));
    QDir().mkpath(root);
    for (int i = 0; i <= OvCoreAudioPlayManager::mostAddedFiles; ++i)
        QFile(root + QStringLiteral("/%1.wav").arg(i)).open(QIODevice::WriteOnly);
    EXPECT_FALSE(manager.addAudioFiles({root}));
    EXPECT_EQ(manager.playList().size(), OvCoreAudioPlayManager::mostAddedFiles);
}

TEST_F(AudioPlayManager, APeerCannotAddAGuidTwiceNorChangeAnEntrysGuid)
{
    addEntries(2);
    const QString guid = manager.playList().at(0).guid;
    manager.addAudioItems(guid, manager.playList().at(1).path);
    EXPECT_EQ(manager.playList().size(), 2);
    AudioPlayItem__ record = manager.playList().at(1);
    record.guid = guid;
    record.volume = 33;
    OvCMD::executeCommand(
        std::make_shared<CmdImpl::AudioPlay::AudioItemBaseSet>(manager.playList().at(1).guid, 0xFFFFFFF, record));
    EXPECT_EQ(manager.playList().at(1).volume, 33);
    EXPECT_NE(manager.playList().at(1).guid, guid);
}

TEST_F(AudioPlayManager, RemovingThePlayingEntryUnloadsAndRemovingOthersKeepsIt)
{
    addEntries(5);
    manager.playAudio(3);
    QSignalSpy playing(&manager, &OvCoreAudioPlayManager::playingChanged);
    manager.removeAudioItems({0, 1});
    ASSERT_EQ(playing.count(), 1);
    EXPECT_EQ(playing.at(0).at(0).toInt(), 1);
    EXPECT_EQ(manager.audioPlayItem(1).name, QStringLiteral("e03"));
    manager.removeAudioItems({1});
    EXPECT_EQ(manager.playingIndex(), -1);
    EXPECT_EQ(manager.playList().size(), 2);
    manager.play();
    EXPECT_EQ(manager.playingIndex(), 0) << "nothing loaded: play starts entry 0";
}

TEST_F(AudioPlayManager, PlayOnAnEmptyListDoesNothing)
{
    manager.play();
    EXPECT_EQ(manager.playingIndex(), -1);
    EXPECT_EQ(core.state.opened, 0);
}

TEST_F(AudioPlayManager, TheXmlFormRoundTripsAndTheStreamFormCarriesTheRunTimeValues)
{
    addEntries(3);
    AudioPlayItem__ item = manager.audioPlayItem(1);
    item.shortCut = 'A';
    item.volume = 70;
    item.mode = AudioPlayLoop;
    manager.setAudioPlayItem(1, item);
    manager.playAudio(1);
    manager.play();
    manager.seekAudio(250);
    manager.setGlobalVolume(60);
    manager.setGlobalMute(true);

    const OvDataPack saved = manager.pack();
    const QByteArray xml = xmlOf(saved);
    EXPECT_TRUE(xml.startsWith("<AudioPlay volume=\"60\" mute=\"1\"><playlistItem guid=\"{")) << xml.constData();
    EXPECT_TRUE(xml.contains(QStringLiteral("path=\"%1\" duration=\"10000\" volume=\"70\" shortCut=\"65\" mode=\"0\"/>")
                                 .arg(item.path)
                                 .toUtf8()))
        << xml.constData();
    EXPECT_FALSE(xml.contains("runtime_"));

    OvCoreAudioPlayManager other;
    other.unpack(packOfXml(xml));
    EXPECT_EQ(xmlOf(other.pack()), xml);
    EXPECT_EQ(other.playingIndex(), -1) << "a file restores no run state";
    EXPECT_EQ(other.globalVolume(), 60) << "the file keeps the volume";
    EXPECT_TRUE(other.globalMute()) << "and the mute";

    const QByteArray stream = OvDataPack::toByteArray(saved);
    writeSeed("seed-three-entries-playing", saved);
    const OvDataPack streamed = OvDataPack::fromByteArray(stream);
    EXPECT_EQ(streamed.runtimeValue(QStringLiteral("runtime_curPlayGuid")).toString(), item.guid);
    EXPECT_TRUE(streamed.runtimeValue(QStringLiteral("runtime_bPlay")).toBool());
    EXPECT_EQ(streamed.runtimeValue(QStringLiteral("runtime_llCurPos")).toInt(), 250);
    EXPECT_TRUE(streamed.runtimeValue(QStringLiteral("runtime_bMute")).toBool());
    EXPECT_EQ(streamed.runtimeValue(QStringLiteral("runtime_iVolume")).toInt(), 60);

    OvCoreAudioPlayManager follower;
    follower.unpack(streamed);
    EXPECT_EQ(follower.playingIndex(), 1);
    EXPECT_EQ(follower.playState(), OvAudioPlayer::PlayingState);
    EXPECT_EQ(follower.player()->position(), 2500);
    EXPECT_EQ(follower.globalVolume(), 60);
    EXPECT_TRUE(follower.globalMute());
}

TEST_F(AudioPlayManager, AnUnknownCurrentGuidPlaysNothingButRestoresVolumeAndMute)
{
    addEntries(2);
    OvDataPack pack = manager.pack();
    pack.setRuntimeValue(QStringLiteral("runtime_curPlayGuid"), QStringLiteral("{nobody}"));
    pack.setRuntimeValue(QStringLiteral("runtime_bPlay"), true);
    pack.setRuntimeValue(QStringLiteral("runtime_iVolume"), 0);
    pack.setRuntimeValue(QStringLiteral("runtime_bMute"), false);
    OvDataPack twice = pack.clone();
    for (const char *key : {"runtime_curPlayGuid", "runtime_bPlay", "runtime_iVolume", "runtime_bMute"})
        twice.setRuntimeValue(QLatin1String(key), pack.runtimeValue(QLatin1String(key)));
    twice.appendChild(pack.childAt(0).clone());
    writeSeed("seed-unknown-current-guid-twice", twice);
    OvCoreAudioPlayManager other;
    other.unpack(twice);
    EXPECT_EQ(other.playList().size(), 3);
    EXPECT_NE(other.playList().at(2).guid, other.playList().at(0).guid) << "a GUID given twice is made new";
    other.unpack(pack);
    EXPECT_EQ(other.playList().size(), 2);
    EXPECT_EQ(other.playingIndex(), -1);
    EXPECT_EQ(other.globalVolume(), 0);
    EXPECT_FALSE(other.globalMute()) << "the mute is set after the volume";
    OvDataPack wrong = manager.pack();
    wrong.setName(QStringLiteral("Other"));
    other.unpack(wrong);
    EXPECT_EQ(other.playList().size(), 2);
}

TEST_F(AudioPlayManager, EntryValuesThatAreNotNumbersReadAsTheirDefaults)
{
    struct Case
    {
        const char *duration;
        qint64 read;
    };
    for (const Case &c : {Case{"215000", 215000}, Case{"x", -1}, Case{"4294967296", -1}, Case{"4294967295", 4294967295LL}}) {
        const QByteArray xml = QByteArray("<AudioPlay><playlistItem guid=\"{g}\" name=\"n\" path=\"/m/n.mp3\" duration=\"")
            + c.duration + "\" volume=\"v\" shortCut=\"97\"/><other/></AudioPlay>";
        const OvDataPack read = packOfXml(xml);
        if (c.read == -1)
            writeSeed("seed-values-not-numbers", read);
        manager.unpack(read);
        ASSERT_EQ(manager.playList().size(), 1);
        const AudioPlayItem__ item = manager.playList().at(0);
        EXPECT_EQ(item.duration, c.read) << c.duration;
        EXPECT_EQ(item.volume, 0);
        EXPECT_EQ(item.shortCut, 0) << "a lower-case key is none";
        EXPECT_EQ(item.mode, 0) << "an absent mode";
        EXPECT_TRUE(item.missing);
    }
}

TEST_F(AudioPlayManager, AKeyOnTheMainWindowStartsItsEntryOnlyWithoutCtrlAltOrMeta)
{
    addEntries(3);
    AudioPlayItem__ item = manager.audioPlayItem(2);
    item.shortCut = 'A';
    manager.setAudioPlayItem(2, item);
    QWidget window;
    manager.setShortcutWindow(&window);
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        int key;
        bool starts;
    };
    const Case cases[] = {{Qt::ControlModifier, Qt::Key_A, false}, {Qt::AltModifier, Qt::Key_A, false},
                          {Qt::MetaModifier, Qt::Key_A, false},    {Qt::NoModifier, Qt::Key_B, false},
                          {Qt::ShiftModifier, Qt::Key_A, true}};
    for (const Case &c : cases) {
        manager.stop();
        manager.playAudio(0);
        QKeyEvent press(QEvent::ShortcutOverride, c.key, c.modifiers, QStringLiteral("a"));
        QCoreApplication::sendEvent(&window, &press);
        EXPECT_EQ(manager.playingIndex() == 2 && manager.playState() == OvAudioPlayer::PlayingState, c.starts)
            << std::hex << int(c.modifiers) << " " << c.key;
    }
    QWidget elsewhere;
    manager.stop();
    manager.playAudio(0);
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&elsewhere, &press);
    EXPECT_EQ(manager.playingIndex(), 0) << "another window's key";
}

TEST_F(AudioPlayManager, AMissingFileIsNeverHandedToTheCore)
{
    addEntries(1);
    AudioPlayItem__ item = manager.audioPlayItem(0);
    item.path = QStringLiteral("relative.wav");
    manager.setAudioPlayItem(0, item);
    core.state.durations.insert(QStringLiteral("relative.wav"), 1000);
    manager.playAudio(0);
    EXPECT_FALSE(core.state.calls.join(QLatin1Char(',')).contains(QStringLiteral("relative.wav")));
    EXPECT_EQ(manager.player()->mediaStatus(), OvAudioPlayer::InvalidMedia);
}

TEST_F(AudioPlayManager, TheWatcherMarksAnEntryMissingWhenItsFileGoes)
{
    addEntries(1);
    ASSERT_FALSE(manager.playList().at(0).missing);
    QSignalSpy lists(&manager, &OvCoreAudioPlayManager::playListChanged);
    QFile::remove(manager.playList().at(0).path);
    EXPECT_TRUE(lists.wait(5000));
    EXPECT_TRUE(manager.playList().at(0).missing);
}

} // namespace AudioPlayManagerTest
