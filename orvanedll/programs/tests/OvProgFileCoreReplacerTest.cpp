// The core replacer on a single station: files sharing their core with a
// file of another program get cores of their own, are sought to where they
// were and the playing ones resume together; unshared files and clones in
// the same program are left alone; the operation flag 3 skips seek and
// resume; the sync points are reached only when there is work, except the
// batch's first one.
#include "programs/OvProgFileCoreReplacer.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "programs/OvStationSyncPoints.h"
#include "programs/OvStationWaits.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandManager.h"
#include "core/OvClient.h"
#include "network/OvInnerPointer.h"
#include "network/link/OvNetFuture.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvSDNetwork.h"

#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"
#include "support/OvRecordingStationNetwork.h"
#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "ProgramTestMedia.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ProgramTest;

namespace {

// A command whose redo is the test's: the replacer runs inside commands,
// where its lock-step points are active.
class RedoCommand : public OvCMD::OvCommandBase
{
public:
    explicit RedoCommand(std::function<void()> body) : m_body(std::move(body)) {}
    void redo() override { m_body(); }
    void undo() override {}
    int type() const override { return 99232; }

private:
    std::function<void()> m_body;
};

void inCommand(std::function<void()> body)
{
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<RedoCommand>(std::move(body))).executed);
}

// A station alone whose core takes part in the lock-step: a real inner
// pointer announces each point at once. The network logs each point's
// start ("point <name>") and each progress reported ("reach <n>", with the
// value it announced when the point has one).
class AloneStation : public OvClient
{
public:
    OvInnerPointer *innerPointer() override { return &pointer; }
    QString upperConnection() const override { return {}; }
    QStringList connectionNames() const override { return {}; }
    bool nodeData(const QString &, OvNetData &) const override { return false; }
    bool canSync(bool) const override { return true; }
    void sendRequest(QSharedPointer<OvNetFuture> future, const QString &, int, OvDataPack, bool) override
    {
        future->expire();
    }
    OvInnerPointer pointer{this};
};

class RecordingSyncNetwork : public OvSDNetwork
{
public:
    explicit RecordingSyncNetwork(QStringList &log) : log(log) {}
    bool canSync(bool localExecution) const override { return core.canSync(localExecution); }
    void beginSync(bool localExecution, int syncFlags) override { core.pointer.beginSync(localExecution, syncFlags); }
    void updateSelf(const QString &name, int progress, const std::function<QVariant()> &result) override
    {
        // The value is read once, so the log shows the one announced.
        const QVariant value = result ? result() : QVariant();
        if (progress == 0 && !started.contains(name)) {
            started << name;
            log << "point " + name;
        } else {
            log << QStringLiteral("reach %1").arg(progress) + (result ? " = " + value.toString() : QString());
        }
        core.pointer.updateSelf(name, progress, result ? [value] { return value; } : std::function<QVariant()>());
    }
    void finishSync() override
    {
        core.pointer.finish();
        if (core.pointer.self().isEmpty())
            started.clear();
    }
    void quitSync() override { core.pointer.quitSync(); }

    QStringList &log;
    QStringList started;
    AloneStation core;
};

class RecordingCommands : public OvReplaceCommands
{
public:
    void replaceNewCores(const QStringList &guids, const QList<OvProgramSingleFile *> &files) override
    {
        log << "new cores " + guids.join(',');
        OvReplaceCommands::replaceNewCores(guids, files);
    }
    void seekFile(OvProgramSingleFile *file, qint64 position) override
    {
        log << QStringLiteral("seek %1 %2").arg(file->guid()).arg(position);
    }
    void playPauseEx(OvProgramItem *program, bool playing, const QList<OvProgramSingleFile *> &files,
                     qint64 clock) override
    {
        QStringList guids;
        for (OvProgramSingleFile *file : files)
            guids << file->guid();
        log << QStringLiteral("play %1 %2 [%3] at %4").arg(program->guid()).arg(playing).arg(guids.join(',')).arg(clock);
    }
    QStringList log;
};

// The local handler of the station request 10001, recorded.
struct RecordingStations : OvStationSyncPoints
{
    explicit RecordingStations(QStringList &log) : log(log) {}
    bool invokeLocalRequest(int requestId, const QStringList &programIds, int) override
    {
        log << (requestId == OvStationWaits::ProgramsLoaded ? QStringLiteral("refresh ") : QStringLiteral("request "))
                   + programIds.join(',');
        return true;
    }
    QStringList &log;
};

// A stage showing the programs the test gives it, reached by its GUID.
class ListedStage : public OvStageItem, public OvStages
{
public:
    explicit ListedStage(const QString &guid) : m_guid(guid) {}
    QString guid() const override { return m_guid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override { return nullptr; }
    void endPerform(OvProgramItem *) override {}
    QList<OvProgramItem *> programsInStage() const override { return shown; }
    OvProgramItem *currentProgram() const override { return current; }
    OvStageItem *stage(const QString &guid) const override
    {
        return guid == m_guid ? const_cast<ListedStage *>(this) : nullptr;
    }
    QList<OvProgramItem *> shown;
    OvProgramItem *current = nullptr;

private:
    QString m_guid;
};

struct ReplacerTest : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvProgFileCoreReplacer::setCommands(&commands);
        OvStationSyncPoints::install(&stations);
        OvSDNetwork::install(&syncNetwork);
        OvConfiger::instance()->setConfigValue(QStringLiteral("FrameSynchro"), true);
    }
    void TearDown() override
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("FrameSynchro"), false);
        OvSDNetwork::install(nullptr);
        OvProgFileCoreReplacer::setCommands(nullptr);
        OvStationSyncPoints::install(nullptr);
    }
    // The value the lock-step agreed at a progress, from the log.
    QString agreedAt(int progress) const
    {
        const QString prefix = QStringLiteral("reach %1 = ").arg(progress);
        for (const QString &line : syncLog)
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        return QStringLiteral("(none)");
    }

    std::shared_ptr<OvProgramSingleFile> place(OvProgramItem &program, const QString &guid,
                                               IOrvaneRenderObject *shared = nullptr,
                                               const QString &cloneId = QStringLiteral("{nullptr_guid}"))
    {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(guid, &media);
        record.cloneID = cloneId;
        auto file = std::make_shared<OvProgramSingleFile>(record, &media, shared);
        if (program.getLayers().isEmpty())
            program.addLayer(program.guid() + "-layer", QStringLiteral("layer"), 0);
        program.getLayer(0)->addFile(file);
        return file;
    }

    StandInMedia media{MT_Video, QStringLiteral("{clip}")};
    RecordingCommands commands;
    OvRecordingStationNetwork network;
    QStringList syncLog;
    RecordingStations stations{syncLog};
    RecordingSyncNetwork syncNetwork{syncLog};
    OvProgramItem output{QStringLiteral("{output}"), QStringLiteral("out")};
    OvProgramItem preedit{QStringLiteral("{preedit}"), QStringLiteral("pre")};
};

} // namespace

TEST_F(ReplacerTest, AFileWithItsOwnCoreIsLeftAlone)
{
    auto alone = place(output, "{alone}");
    auto clone = place(output, "{clone}", alone->core());
    // A clone in the same program shares on purpose.
    alone->record().cloneID = clone->record().cloneID = QStringLiteral("{c1}");
    EXPECT_FALSE(OvProgFileCoreReplacer::qualifies(alone.get()));
    inCommand([&] { OvProgFileCoreReplacer::packReplace(alone.get(), &output); });
    EXPECT_TRUE(commands.log.isEmpty());
    EXPECT_EQ(syncLog, QStringList({"point " + OvProgFileCoreReplacer::packReplacePoint}));

    syncLog.clear();
    inCommand([&] { OvProgFileCoreReplacer::batchPackReplace(&output); });
    EXPECT_EQ(syncLog, QStringList({"point " + OvProgFileCoreReplacer::batchPackReplacePoint, "reach 385"}));
    EXPECT_TRUE(commands.log.isEmpty());
}

TEST_F(ReplacerTest, SharedFilesGetTheirOwnCoreAndThePlayingOnesResumeTogether)
{
    auto playing = place(output, "{playing}");
    auto paused = place(output, "{paused}");
    auto playingThere = place(preedit, "{playing-there}", playing->core());
    auto pausedThere = place(preedit, "{paused-there}", paused->core());
    playing->setPlayState(OvProgramFileItem::Playing);
    paused->setPlayState(OvProgramFileItem::Paused);
    output.setProgramPlaying(true);
    IOrvaneRenderObject *before = playing->core();

    // Given a file of the other program, the program's own sharing file is replaced.
    inCommand([&] { OvProgFileCoreReplacer::packReplace({pausedThere.get(), playing.get()}, &output); });
    EXPECT_NE(playing->core(), before);
    EXPECT_EQ(playingThere->core(), before);
    EXPECT_NE(paused->core(), pausedThere->core());
    // The files resume at the clock the stations agreed at 302.
    EXPECT_EQ(commands.log, QStringList({"new cores {paused},{playing}", "seek {paused} 0", "seek {playing} 0",
                                         "play {output} 1 [{playing}] at " + agreedAt(302)}));
    EXPECT_EQ(syncLog, QStringList({"point " + OvProgFileCoreReplacer::packReplacePoint, "reach 260",
                                    "refresh {output}", "reach 271", "reach 302 = " + agreedAt(302), "reach 303"}));
    // Now nothing is shared any more.
    EXPECT_FALSE(OvProgFileCoreReplacer::qualifies(playing.get()));
}

TEST_F(ReplacerTest, OperationFlagThreeGivesNewCoresWithoutSeekOrResume)
{
    auto file = place(output, "{f}");
    auto there = place(preedit, "{there}", file->core());
    file->setPlayState(OvProgramFileItem::Playing);
    output.setOpFlag(3);
    inCommand([&] { OvProgFileCoreReplacer::batchPackReplace(&output); });
    EXPECT_EQ(commands.log, QStringList({"new cores {f}"}));
    EXPECT_EQ(syncLog, QStringList({"point " + OvProgFileCoreReplacer::batchPackReplacePoint, "reach 385", "reach 390",
                                    "refresh {output}", "reach 400", "reach 414"}));
    EXPECT_NE(file->core(), there->core());
}

TEST_F(ReplacerTest, BeforeASeekThePreeditProgramsTakeCoresOfTheirOwn)
{
    ListedStage preeditStage(OvStageItem::preeditGuid);
    OvStages::install(&preeditStage);
    OvProgramItem w6{QStringLiteral("{w6}"), QStringLiteral("w6")};
    w6.bindData().setValue(QStringLiteral("bIsW6"), true);
    preeditStage.shown = {&w6, &preedit};
    auto shown = place(output, "{shown}");
    auto there = place(preedit, "{there}", shown->core());
    auto w6There = place(w6, "{w6-there}", shown->core());
    IOrvaneRenderObject *before = shown->core();

    int replaced = 0;
    inCommand([&] { replaced = OvProgramManager::instance()->preeditReplaceAllFileCore(); });
    EXPECT_EQ(replaced, 1) << "the W6 program is left out";
    OvStages::install(nullptr);

    EXPECT_EQ(shown->core(), before) << "the output program keeps its core";
    EXPECT_NE(there->core(), before);
    EXPECT_EQ(w6There->core(), before);
    EXPECT_EQ(commands.log.value(0), QStringLiteral("new cores {there}"));
    EXPECT_EQ(syncLog.mid(0, 2), QStringList({"point ?preeditReplaceAllFileCore@OvProgramManager@@QEAAXXZ",
                                              "point " + OvProgFileCoreReplacer::batchPackReplacePoint}));
}

TEST_F(ReplacerTest, WithoutAPreeditStageNothingIsReplaced)
{
    auto shown = place(output, "{shown}");
    auto there = place(preedit, "{there}", shown->core());
    EXPECT_EQ(OvProgramManager::instance()->preeditReplaceAllFileCore(), 0);
    EXPECT_EQ(there->core(), shown->core());
    EXPECT_TRUE(commands.log.isEmpty());
}

TEST_F(ReplacerTest, AGroupSeekOfTheOutputLeavesThePreeditCopyWhereItWas)
{
    ListedStage preeditStage(OvStageItem::preeditGuid);
    OvStages::install(&preeditStage);
    preeditStage.shown = {&preedit};
    // The group seek moves the program its stage shows.
    preeditStage.current = &output;
    auto shown = place(output, "{shown}");
    auto there = place(preedit, "{there}", shown->core());
    there->setPlayState(OvProgramFileItem::Playing);
    IOrvaneRenderObject *before = shown->core();

    output.groupSeek(1500);
    OvStages::install(nullptr);

    EXPECT_EQ(shown->core(), before);
    EXPECT_NE(there->core(), before) << "the seek no longer reaches the pre-edit file";
    EXPECT_TRUE(commands.log.contains(QStringLiteral("new cores {there}")));
    EXPECT_EQ(output.opFlag(), 0);
}

TEST_F(ReplacerTest, WithoutARunningNetworkOrOnAControlEndTheFilesResumeOnTheLocalClock)
{
    struct Case
    {
        const char *name;
        bool core;
        int role;
    };
    for (const Case &c : {Case{"no network core", false, 2}, Case{"control end", true, 1}}) {
        network.coreLoaded = c.core;
        network.role = c.role;
        OvProgramItem out{createGuid(), QStringLiteral("out")};
        OvProgramItem pre{createGuid(), QStringLiteral("pre")};
        auto file = place(out, createGuid());
        auto there = place(pre, createGuid(), file->core());
        file->setPlayState(OvProgramFileItem::Playing);
        syncLog.clear();
        commands.log.clear();
        inCommand([&] { OvProgFileCoreReplacer::packReplace(file.get(), &out); });
        EXPECT_FALSE(syncLog.join(' ').contains(QStringLiteral("reach 302"))) << c.name << ": no agreement asked";
        EXPECT_TRUE(syncLog.contains(QStringLiteral("reach 303"))) << c.name << ": the others are let past it";
        ASSERT_FALSE(commands.log.isEmpty()) << c.name;
        EXPECT_TRUE(commands.log.last().startsWith(QStringLiteral("play ")))
            << c.name << ": " << commands.log.last().toStdString();
        EXPECT_FALSE(commands.log.last().endsWith(QStringLiteral(" at 5000"))) << c.name << ": not the agreed clock";
        EXPECT_NE(file->core(), there->core()) << c.name;
    }
}
