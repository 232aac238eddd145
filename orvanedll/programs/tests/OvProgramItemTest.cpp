// The program item: layers and their packs, file walks, the core program of
// the real player core, play operations and state reports, durations and key
// points, the end-of-file watch, the program pack (making, building from
// saved layers, merging), placement on a canvas and hit testing.
#include "commands/ControlRemove.h"
#include "stage/OvPointRectGeometry.h"
#include "programs/OvProgramCommands.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvProgramSource.h"
#include "programs/OvStageItem.h"
#include "programs/OvStationOutputs.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "shell/st_MonitorInfoStru.h"
#include "ovconfig/OvConfiger.h"
#include "FileRect.h"
#include "ProgramTestMedia.h"
#include "support/OvRecordingStationNetwork.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvPlayerCoreLibrary.h"

#include "interfaces/IOrvaneProgram.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace {

using FilePtr = OvProgramItem::FilePtr;

// Keeps the play actions (1265) and state notices (1272) a program sends.
class ActionRecorder : public QObject
{
public:
    ActionRecorder()
    {
        OvMsgEngine::instance()->subscribe(this, OvProgramItem::MsgPlayAction);
        OvMsgEngine::instance()->subscribe(this, OvProgramItem::MsgStateReported);
    }
    ~ActionRecorder() override { OvMsgEngine::instance()->removeReceiver(this); }

    QList<std::pair<int, QString>> actions;
    int notices = 0;

protected:
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) == OvProgramItem::MsgStateReported) {
            ++notices;
            return;
        }
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const auto *action = any ? any->valueAs<std::pair<int, QString>>() : nullptr)
            actions.append(*action);
    }
};

class TestCanvas : public OvCanvasItem
{
public:
    TestCanvas(OvStageItem *stage, const QString &name) : m_stage(stage), m_name(name) {}
    QString name() const override { return m_name; }
    OvStageItem *stage() const override { return m_stage; }
    void setVisible(bool visible) override { m_visible = visible; }
    bool isVisible() const override { return m_visible; }

private:
    OvStageItem *m_stage;
    QString m_name;
    bool m_visible = false;
};

class TestStage : public OvStageItem
{
public:
    explicit TestStage(const QString &guid = preeditGuid) : m_guid(guid) {}
    QString guid() const override { return m_guid; }
    OvCanvasItem *beginPerform(OvProgramItem *program) override
    {
        canvas = std::make_unique<TestCanvas>(this, QStringLiteral("Canvas_") + program->getName());
        return canvas.get();
    }
    void endPerform(OvProgramItem *) override { canvas.reset(); }
    std::unique_ptr<TestCanvas> canvas;

private:
    QString m_guid;
};

class DisplayStation : public OvStationOutputs
{
public:
    bool isDisplayStation() const override { return true; }
    bool showsPlacement(const PointRect &placement) const override { return placement.pt[0].x < 1000; }
};

FilePtr makeFile(const QString &name, int type = 0x1, qint64 offset = 0, qint64 playtime = 1000)
{
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.name = name;
    record.type = type;
    record.offsettime = offset;
    record.playMode = 1;
    record.playtime = playtime;
    record.width = 320;
    record.height = 180;
    record.fAspect = 1.0f;
    return std::make_shared<OvProgramFileItem>(record);
}

// A saved "file" pack of a file with that name at that place.
OvDataPack savedFilePack(const QString &name, const PointRect &position)
{
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.name = name;
    record.position = position;
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    record.toPack(file);
    return file;
}

std::unique_ptr<OvProgramItem> makeProgram(const QString &name = QStringLiteral("节目1"))
{
    return std::make_unique<OvProgramItem>(createGuid(), name);
}

QStringList layerNamesOf(const OvDataPack &program)
{
    QStringList names;
    for (const OvDataPack &layer : program.child(QStringLiteral("LayerList")).children())
        names.append(layer.valueText(QStringLiteral("name")));
    return names;
}

} // namespace

TEST(ProgramItem, NewProgramHasNoLayersAndNamesTheFirstOne)
{
    auto program = makeProgram();
    EXPECT_EQ(program->getCurrentLayer(), nullptr);
    EXPECT_EQ(program->fileCount(), 0);
    EXPECT_TRUE(program->isEmpty());
    EXPECT_EQ(program->uniqueLayerName(), QStringLiteral("图层1"));
    EXPECT_EQ(program->bindData().name(), QStringLiteral("Program"));
    EXPECT_EQ(program->getLayer(-1), nullptr);
    EXPECT_EQ(program->getLayer(0), nullptr);
    EXPECT_FALSE(program->isMain());
    EXPECT_EQ(OvSafeObject::castGet<OvProgramItem>(program->guid()), program.get());
}

TEST(ProgramItem, LayersKeepTheirPacksInProgramOrder)
{
    auto program = makeProgram();
    auto first = program->addLayer(createGuid(), QStringLiteral("图层1"), -1);
    auto second = program->addLayer(createGuid(), QStringLiteral("图层2"), -1);
    auto front = program->addLayer(createGuid(), QStringLiteral("front"), 0);
    EXPECT_EQ(program->getLayer(0), front.get());
    EXPECT_EQ(layerNamesOf(program->bindData()), QStringList({"front", "图层1", "图层2"}));
    EXPECT_EQ(program->uniqueLayerName(), QStringLiteral("图层3"));

    program->changeLayer(front.get(), 99);
    EXPECT_EQ(program->indexOf(front.get()), 2);
    EXPECT_EQ(layerNamesOf(program->bindData()), QStringList({"图层1", "图层2", "front"}));
    EXPECT_EQ(program->getCurrentLayer(), first.get());

    program->setCurrentLayer(second.get());
    EXPECT_TRUE(program->deleteLayer(second.get()));
    EXPECT_EQ(program->getLayers().size(), 2);
    EXPECT_EQ(program->getCurrentLayer(), first.get()) << "a deleted current layer is forgotten";
    EXPECT_EQ(layerNamesOf(program->bindData()), QStringList({"图层1", "front"}));
}

TEST(ProgramItem, FileWalksFollowLayerOrderAndTypeMasks)
{
    auto program = makeProgram();
    auto lower = program->addLayer(createGuid(), QStringLiteral("a"), -1);
    auto upper = program->addLayer(createGuid(), QStringLiteral("b"), -1);
    const FilePtr video = makeFile(QStringLiteral("v"), 0x1);
    const FilePtr picture = makeFile(QStringLiteral("p"), 0x4);
    const FilePtr audio = makeFile(QStringLiteral("a"), 0x2);
    upper->addFile(audio);
    lower->addFile(video);
    lower->addFile(picture);
    EXPECT_EQ(program->getAllFiles(), QList<OvProgramFileItem *>({video.get(), picture.get(), audio.get()}));
    EXPECT_EQ(program->fileCount(0x4 | 0x2), 2);
    EXPECT_FALSE(program->haveMediaType(0x10));
    EXPECT_EQ(program->getFileIndexInProgram(audio.get()), 2);
    EXPECT_EQ(program->getLayerFileStartIndex(upper.get()), 2);
    EXPECT_EQ(lower->pack().childCount(), 2) << "each file's pack sits in its layer's pack";

    // Moving a file to another layer takes its pack along.
    upper->addFile(picture);
    EXPECT_EQ(lower->pack().childCount(), 1);
    EXPECT_EQ(upper->pack().childAt(1).valueText(QStringLiteral("guid")), picture->guid());
}

TEST(ProgramItem, PlayOperationsWithoutACoreKeepOnlyTheFlags)
{
    auto program = makeProgram();
    ActionRecorder recorder;
    EXPECT_EQ(program->play(0), S_FALSE);
    EXPECT_TRUE(program->isProgramPlaying());
    EXPECT_EQ(program->seekEx(0, {}, 0), S_FALSE) << "an empty list pauses";
    EXPECT_FALSE(program->isProgramPlaying());
    EXPECT_EQ(program->playEx(true, {}, 0), S_FALSE);
    EXPECT_TRUE(program->isProgramPlaying());
    EXPECT_EQ(program->stop(), S_FALSE);
    EXPECT_FALSE(program->isProgramPlaying());
    ASSERT_EQ(recorder.actions.size(), 1);
    EXPECT_EQ(recorder.actions.first(), std::make_pair(2, program->guid()));
    EXPECT_EQ(program->seek(500, 0), S_FALSE);
    EXPECT_FALSE(program->isSeeked()) << "the seek stays pending until the core reports it";
}

TEST(ProgramItem, RenderPlayShowsTheRectanglesGiven)
{
    auto program = makeProgram();
    const FilePtr file = makeFile(QStringLiteral("shown"));
    OvRenderRectBase *hidden = ProgramTest::giveRect(file.get(), false);
    EXPECT_EQ(program->playWithRender(true, {nullptr, hidden, nullptr}, 0), S_FALSE);
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(program->isProgramPlaying());
    hidden->setVisible(false, true);
    EXPECT_EQ(program->pauseWithRender(true, {hidden}, 0), S_FALSE);
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_FALSE(program->isProgramPlaying());
    file->removeRect();
}

TEST(ProgramItem, StateReportsSendPlayActionsAndANotice)
{
    struct Case
    {
        int state;
        int action;  // -1: none
    };
    const Case cases[] = {{6, -1}, {8, 1}, {9, 0}, {13, 2}, {4, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        auto program = makeProgram();
        program->seek(10, 0);
        ActionRecorder recorder;
        OvMsgEngine::instance()->sendMessage(OvProgramItem::MsgCoreState, c.state, false);
        QCoreApplication::processEvents();
        EXPECT_EQ(program->getCoreState(), c.state);
        EXPECT_EQ(program->isSeeked(), c.state == 6);
        if (c.action < 0)
            EXPECT_TRUE(recorder.actions.isEmpty());
        else
        {
            const QList<std::pair<int, QString>> expected{{c.action, program->guid()}};
            EXPECT_EQ(recorder.actions, expected);
        }
        EXPECT_EQ(recorder.notices, 1) << "every report is followed by the posted notice";
    }
}

TEST(ProgramPack, LabelsAreBuiltFromTheirPacksAndCountInDurationsAndKeyPoints)
{
    OvDataPack saved = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("p"), {createGuid(), createGuid()});
    const OvDataPack layers = saved.child(QStringLiteral("LayerList"));
    const struct
    {
        int layer;
        const char *name;
        qint64 time;
    } labels[] = {{0, "intro", 2000}, {0, "drop", 14500}, {1, "outro", 2000}};
    for (const auto &l : labels) {
        OvDataPack label;
        label.setName(QStringLiteral("ctrl"));
        label.setValue(QStringLiteral("guid"), createGuid());
        label.setValue(QStringLiteral("name"), QString::fromLatin1(l.name));
        label.setValue(QStringLiteral("offsettime"), l.time);
        layers.childAt(l.layer).appendChild(label);
    }
    int built = 0;
    struct BuiltCounter : QObject
    {
        int *count;
        explicit BuiltCounter(int *c) : count(c) { OvMsgEngine::instance()->subscribe(this, OvProgramItem::MsgLabelBuilt); }
        ~BuiltCounter() override { OvMsgEngine::instance()->removeReceiver(this); }
        void customEvent(QEvent *event) override
        {
            if (int(event->type()) == OvProgramItem::MsgLabelBuilt)
                ++*count;
        }
    } counter(&built);
    auto program = makeProgram();
    program->setData(saved);
    TestStage stage;
    program->open(&stage, true);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(built, 3);
    ASSERT_EQ(program->labels().size(), 3);
    EXPECT_TRUE(program->hasLabel(QStringLiteral("drop")));
    EXPECT_FALSE(program->hasLabel(QStringLiteral("missing")));
    EXPECT_EQ(program->getLabelsName(), (QSet<QString>{"intro", "drop", "outro"}));
    // A jump to a label goes to that label's time.
    EXPECT_EQ(program->getControlLabelTime(QStringLiteral("drop")), 14500);
    EXPECT_EQ(program->getControlLabelTime(QStringLiteral(" outro ")), 2000) << "names compare trimmed";
    EXPECT_EQ(program->getControlLabelTime(QStringLiteral("missing")), -1);
    EXPECT_EQ(program->getControlLabelTime(QString()), -1);
    EXPECT_EQ(program->getMinDuration(), 14500) << "the latest label";
    EXPECT_EQ(program->gatherAllKeyPoints(), std::vector<qint64>({2000, 14500}));
    EXPECT_EQ(program->getLayer(0)->pack().childCount(), 2) << "the label packs stay once in the layer";

    // A layer leaving the program takes its labels along, whoever keeps it.
    const auto second = program->getLayer(1);
    ASSERT_NE(second, nullptr);
    const auto kept = program->getLayers().at(1);
    program->deleteLayer(second);
    EXPECT_EQ(program->getLabelsName(), (QSet<QString>{"intro", "drop"}));
    EXPECT_TRUE(kept->controlItems().isEmpty());

    // Clearing removes the labels and their packs.
    program->clearContent(false, false);
    EXPECT_TRUE(program->labels().isEmpty());
    EXPECT_EQ(program->getLayer(0)->pack().childCount(), 0);
    EXPECT_EQ(program->getMinDuration(), 10000);
    EXPECT_TRUE(program->close());
}

TEST(ProgramPack, ClearingRemovesEachLabelThroughItsCommandOnThisStationOnly)
{
    OvRecordingStationNetwork network;
    OvConfiger::instance()->setConfigValue("SyncCommandEnable", true);
    OvDataPack saved = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("p"), {createGuid()});
    QStringList guids;
    for (const char *name : {"intro", "outro"}) {
        OvDataPack label;
        label.setName(QStringLiteral("ctrl"));
        guids.append(createGuid());
        label.setValue(QStringLiteral("guid"), guids.last());
        label.setValue(QStringLiteral("name"), QString::fromLatin1(name));
        saved.child(QStringLiteral("LayerList")).childAt(0).appendChild(label);
    }
    auto program = makeProgram();
    program->setData(saved);
    TestStage stage;
    program->open(&stage, true);
    ASSERT_EQ(program->labels().size(), 2);

    // The command finds a label by its GUID and takes its pack along.
    EXPECT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Control::Remove>(guids.first())).executed);
    EXPECT_EQ(program->getLabelsName(), (QSet<QString>{"outro"}));
    EXPECT_EQ(program->getLayer(0)->pack().childCount(), 1);
    EXPECT_FALSE(OvCMD::executeCommand(std::make_shared<CmdImpl::Control::Remove>(guids.first())).executed)
        << "a label that is gone is refused";
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_NE(network.sent.front().forwardingFlags, 0) << "an operator's removal goes to the peers";
    network.sent.clear();

    program->clearContent(false, false);
    OvConfiger::instance()->setConfigValue("SyncCommandEnable", false);
    EXPECT_TRUE(program->labels().isEmpty());
    EXPECT_EQ(program->getLayer(0)->pack().childCount(), 0);
    for (const auto &sent : network.sent)
        EXPECT_EQ(sent.forwardingFlags, 0) << "each station clears its own programs";
    EXPECT_EQ(OvSafeObjectRegistry::instance()->find(guids.last()), nullptr);
    program->close();
}

TEST(ProgramItem, DurationsAndKeyPoints)
{
    auto program = makeProgram();
    auto layer = program->addLayer(createGuid(), QStringLiteral("a"), -1);
    layer->addFile(makeFile(QStringLiteral("x"), 0x1, 3000, 2000));
    layer->addFile(makeFile(QStringLiteral("y"), 0x1, 0, 2000));
    layer->addFile(makeFile(QStringLiteral("z"), 0x1, 3000, 2000));
    EXPECT_EQ(program->getMinDuration(), 10000) << "never below 10 s";
    EXPECT_EQ(program->gatherAllKeyPoints(), std::vector<qint64>({0, 3000}));
    layer->addFile(makeFile(QStringLiteral("long"), 0x1, 9000, 4000));
    EXPECT_EQ(program->getMinDuration(), 13000);
    program->setDuration(20000);
    EXPECT_EQ(program->duration(), 20000);
}

namespace {
QTimeEdit *timeEditor(QWidget *dialog)
{
    return dialog ? dialog->findChild<QTimeEdit *>() : nullptr;
}
} // namespace

TEST(ProgramItem, DurationDialogRefusesATimeBelowTheMinimumAndSetsAnAcceptedOne)
{
    auto program = makeProgram();
    auto layer = program->addLayer(createGuid(), QStringLiteral("a"), -1);
    layer->addFile(makeFile(QStringLiteral("x"), 0x1, 8000, 4000));
    program->setDuration(30000);
    ASSERT_EQ(program->getMinDuration(), 12000);
    int announced = 0;
    struct DurationWatch : QObject
    {
        int *count;
        explicit DurationWatch(int *c) : count(c)
        {
            OvMsgEngine::instance()->subscribe(this, OvProgramCommands::MsgDurationSet);
        }
        ~DurationWatch() override { OvMsgEngine::instance()->removeReceiver(this); }
        void customEvent(QEvent *event) override
        {
            if (int(event->type()) == OvProgramCommands::MsgDurationSet)
                ++*count;
        }
    } watch(&announced);

    QString shown, refusal;
    QPointer<QWidget> input;
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *dialog) {
        input = dialog;
        QTimeEdit *editor = timeEditor(dialog);
        ASSERT_NE(editor, nullptr);
        shown = editor->time().toString(QStringLiteral("hh:mm:ss:zzz"));
        editor->setTime(QTime(0, 0, 11, 999));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    answers.run([&](QWidget *tip) {
        const auto labels = tip->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            if (label->text().contains(QStringLiteral("节目时长不能低于")))
                refusal = label->text();
        OvDialogAutoAnswer::click(tip, QStringLiteral("确认"));
        // Back in the input dialog, which stayed open: enter an accepted time.
        QTimer::singleShot(0, [&] {
            QTimeEdit *editor = timeEditor(input);
            ASSERT_NE(editor, nullptr);
            editor->setTime(QTime(0, 0, 12, 0));
            OvDialogAutoAnswer::click(input, QStringLiteral("确认"));
        });
    });
    EXPECT_TRUE(program->intputDuration());
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_EQ(shown, QStringLiteral("00:00:30:000"));
    EXPECT_EQ(refusal, QStringLiteral("节目时长不能低于00:00:12:000。"));
    EXPECT_EQ(program->duration(), 12000);
    EXPECT_EQ(announced, 1);

    // Cancel changes nothing.
    answers.run([](QWidget *dialog) {
        timeEditor(dialog)->setTime(QTime(0, 1));
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(program->intputDuration());
    EXPECT_EQ(program->duration(), 12000);
    EXPECT_EQ(announced, 1);

    // A program of more than a day shows as the editor's last millisecond;
    // accepting that unchanged keeps the program's own duration.
    const qint64 dayAndAnHour = 25LL * 3600 * 1000;
    program->setDuration(dayAndAnHour);
    answers.run([](QWidget *dialog) { OvDialogAutoAnswer::click(dialog, QStringLiteral("确认")); });
    EXPECT_FALSE(program->intputDuration());
    EXPECT_EQ(program->duration(), dayAndAnHour);
    EXPECT_EQ(announced, 1);
}

namespace {
// Records what the program runs and answers the station role the test sets.
class RecordingProgramCommands : public OvProgramCommands
{
public:
    RecordingProgramCommands() { install(this); }
    ~RecordingProgramCommands() override { install(nullptr); }
    void groupSeek(OvProgramItem *program, qint64 position) override
    {
        calls.append(QStringLiteral("group %1 %2 %3").arg(program->getName()).arg(program->isOutput()).arg(position));
    }
    void seekFile(OvProgramFileItem *file, qint64 position) override
    {
        calls.append(QStringLiteral("file %1 %2").arg(file->record().name).arg(position));
    }
    bool isMasterStation() const override { return master; }
    bool hasShowingPeers() const override { return peers; }

    QStringList calls;
    bool master = false;
    bool peers = false;
};
} // namespace

// A program of one layer holding the files "a" and "b".
struct TwoFileProgram
{
    TwoFileProgram() : program(makeProgram()), a(makeFile(QStringLiteral("a"))), b(makeFile(QStringLiteral("b")))
    {
        auto layer = program->addLayer(createGuid(), QStringLiteral("a"), -1);
        layer->addFile(a);
        layer->addFile(b);
    }
    std::unique_ptr<OvProgramItem> program;
    FilePtr a, b;
};

// The pause, seek and resume of a group seek, in step on every station, are
// the group seek command's (tested with the content commands).
TEST(ProgramItem, GroupSeekHandsTheProgramAndPositionToTheGroupSeekCommandOnly)
{
    RecordingProgramCommands commands;
    TwoFileProgram made;
    OvProgramItem *program = made.program.get();
    made.b->setPlayState(OvProgramFileItem::Playing);
    program->setProgramPlaying(true);
    program->groupSeek(4000);
    EXPECT_EQ(commands.calls, QStringList{QStringLiteral("group %1 0 4000").arg(program->getName())});
    EXPECT_TRUE(program->isProgramPlaying());
    EXPECT_EQ(program->opFlag(), 0);
}

TEST(ProgramItem, SeekStepMovesEveryFileFromItsPositionNeverBeforeTheStart)
{
    RecordingProgramCommands commands;
    TwoFileProgram made;
    OvProgramItem *program = made.program.get();
    made.a->setCachedPosition(1500);
    made.b->setPlayState(OvProgramFileItem::Playing);
    program->setProgramPlaying(true);
    program->seekStep(-500);
    EXPECT_EQ(commands.calls, (QStringList{"file a 1000", "file b 0"}));
    EXPECT_TRUE(program->isProgramPlaying());
}

TEST(ProgramItem, MediaRenameFollowsOnlyTheSameName)
{
    auto program = makeProgram(QStringLiteral("clip"));
    OvMsgEngine::instance()->sendMessage(OvProgramItem::MsgMediaRenamed,
                                         std::make_pair(QStringLiteral("other"), QStringLiteral("new")), false);
    EXPECT_EQ(program->getName(), QStringLiteral("clip"));
    OvMsgEngine::instance()->sendMessage(OvProgramItem::MsgMediaRenamed,
                                         std::make_pair(QStringLiteral("clip"), QStringLiteral("new")), false);
    EXPECT_EQ(program->getName(), QStringLiteral("new"));
}

TEST(ProgramItem, FileEnteringItsLastSecondsEndsTheOthersRun)
{
    auto program = makeProgram();
    auto layer = program->addLayer(createGuid(), QStringLiteral("a"), -1);
    auto target = makeProgram(QStringLiteral("next"));
    const FilePtr ending = makeFile(QStringLiteral("ending"), 0x1, 0, 1500);
    ending->record().endMode = 2;
    ending->record().nextPlayResourceId = target->guid();
    const FilePtr playing = makeFile(QStringLiteral("playing"));
    playing->setPlayState(OvProgramFileItem::Playing);
    const FilePtr idle = makeFile(QStringLiteral("idle"));
    layer->addFile(ending);
    layer->addFile(playing);
    layer->addFile(idle);
    program->watchFileEnds();
    EXPECT_EQ(playing->record().playMode, 2);
    EXPECT_EQ(playing->record().playCount, 1);
    EXPECT_EQ(idle->record().playMode, 1) << "only playing files are cut short";

    // A follow-up that names nothing live changes nothing.
    playing->record().playMode = 1;
    ending->record().nextPlayResourceId = createGuid();
    program->watchFileEnds();
    EXPECT_EQ(playing->record().playMode, 1);
}

// ---------------------------------------------------------------- pack

TEST(ProgramPack, MakeProgramPackWritesRecordAndNumberedLayers)
{
    const QString guid = createGuid();
    const OvDataPack pack =
        OvProgramItem::makeProgramPack(guid, QStringLiteral("节目2"), {createGuid(), createGuid(), createGuid()});
    EXPECT_EQ(pack.name(), QStringLiteral("Program"));
    EXPECT_EQ(pack.value(QStringLiteral("tl_spacing")).userType(), int(QMetaType::Float));
    EXPECT_EQ(pack.value(QStringLiteral("tl_spacing")).toFloat(), 200.0f);
    EXPECT_EQ(pack.value(QStringLiteral("duration")).toLongLong(), 1);
    EXPECT_EQ(pack.value(QStringLiteral("volume")).toInt(), 100);
    EXPECT_EQ(pack.valueText(QStringLiteral("guid")), guid);
    EXPECT_FALSE(pack.contains(QStringLiteral("runtime_progress"))) << "run-time keys stay out of saved values";
    EXPECT_EQ(layerNamesOf(pack), QStringList({"图层1", "图层2", "图层3"}));
    for (const OvDataPack &layer : pack.child(QStringLiteral("LayerList")).children()) {
        EXPECT_EQ(layer.name(), QStringLiteral("layer"));
        EXPECT_EQ(layer.value(QStringLiteral("height")).toInt(), 32);
    }
}

TEST(ProgramPack, OpeningBuildsLayersAndFilesFromTheSavedPack)
{
    OvDataPack saved = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("p"), {createGuid()});
    OvDataPack layerPack = saved.child(QStringLiteral("LayerList")).childAt(0);
    for (int i = 0; i < 3; ++i)
        layerPack.appendChild(
            savedFilePack(QStringLiteral("f%1").arg(i), OvPointRectGeometry::rectAt(i * 800, 0, 100, 100)));
    auto program = makeProgram();
    program->setData(saved);
    TestStage stage;
    program->open(&stage, true);
    ASSERT_EQ(program->getLayers().size(), 1);
    const auto files = program->getAllFiles();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files.at(2)->record().name, QStringLiteral("f2"));
    EXPECT_EQ(program->getLayer(0)->pack().childCount(), 3) << "no file pack is doubled";
    EXPECT_EQ(stage.canvas->name(), QStringLiteral("Canvas_p"));
    EXPECT_TRUE(program->close());
    EXPECT_EQ(program->getLayers().size(), 0);
    EXPECT_EQ(stage.canvas, nullptr);
}

// What a layer's listeners see of its content as a saved layer opens: one
// change, with every file of the layer already in it; a file added later
// is announced at once again.
namespace {

class LayerContentWatch : public QObject
{
public:
    explicit LayerContentWatch(OvProgramItem *program) : m_program(program)
    {
        OvMsgEngine::instance()->subscribe(this, OvProgramLayerItem::MsgContentChanged);
    }
    ~LayerContentWatch() override { OvMsgEngine::instance()->removeReceiver(this); }
    // The files of the program's layers as each change arrived.
    QList<int> seen;

protected:
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) == OvProgramLayerItem::MsgContentChanged)
            seen.append(m_program->getAllFiles().size());
    }

private:
    OvProgramItem *m_program;
};

} // namespace

TEST(ProgramPack, AnOpeningLayerAnnouncesItsContentOnceWithAllItsFiles)
{
    OvDataPack layerPack;
    layerPack.setName(QStringLiteral("layer"));
    for (int i = 0; i < 4; ++i)
        layerPack.appendChild(
            savedFilePack(QStringLiteral("f%1").arg(i), OvPointRectGeometry::rectAt(i * 100, 0, 100, 100)));
    for (const bool onStage : {false, true}) {
        auto program = makeProgram();
        TestStage stage;
        if (onStage)
            program->open(&stage, true);
        LayerContentWatch watch(program.get());
        auto layer = program->addLayer(layerPack.clone(), true);
        EXPECT_EQ(watch.seen, QList<int>({4})) << "on a stage: " << onStage;
        layer->addFile(makeFile(QStringLiteral("later")));
        EXPECT_EQ(watch.seen, QList<int>({4, 5})) << "on a stage: " << onStage;
        program->close();
    }
}

TEST(ProgramPack, DisplayStationSkipsFilesOffItsOutputs)
{
    DisplayStation display;
    OvStationOutputs::install(&display);
    OvDataPack layerPack;
    layerPack.setName(QStringLiteral("layer"));
    for (double x : {0.0, 2000.0, 10.0})
        layerPack.appendChild(savedFilePack(QString::number(x), OvPointRectGeometry::rectAt(x, 0, 100, 100)));
    auto program = makeProgram();
    auto layer = program->addLayer(layerPack, true);
    OvStationOutputs::install(nullptr);
    QStringList names;
    for (const auto &file : layer->fileList())
        names.append(file->record().name);
    EXPECT_EQ(names, QStringList({"0", "10"}));
}

TEST(ProgramPack, AFileOfACloneSharesTheCoreOfTheSameMediaAtTheSamePlaceInItsSource)
{
    const QString first = createGuid(), second = createGuid();
    // The source pre-plan's program: media `first` at index 0, `second` at 1.
    auto sourceProgram = makeProgram(QStringLiteral("source"));
    auto sourceLayer = sourceProgram->addLayer(createGuid(), QStringLiteral("a"), -1);
    IOrvaneRenderObject *cores[2] = {ProgramTest::newStandIn(), ProgramTest::newStandIn()};
    for (int i = 0; i < 2; ++i) {
        st_ProgramFileInfoStru record;
        record.guid = createGuid();
        record.resourceid = i == 0 ? first : second;
        sourceLayer->addFile(std::make_shared<OvProgramFileItem>(record, dynamic_cast<IOrvaneMedia *>(cores[i])));
    }
    struct ClonedPrePlan : OvSafeObject, OvProgramSource
    {
        void addProgram(OvProgramItem *) override {}
        QList<OvProgramItem *> cloneSourcePrograms() const override { return programs; }
        QList<OvProgramItem *> programs;
    } prePlan;
    prePlan.setSafeId(createGuid());
    prePlan.programs = {sourceProgram.get()};

    // The clone's program: `second` at 0 and 1, `first` at 2.
    OvDataPack saved = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("clone"), {createGuid()});
    OvDataPack layerPack = saved.child(QStringLiteral("LayerList")).childAt(0);
    for (const QString &media : {second, second, first}) {
        st_ProgramFileInfoStru record;
        record.guid = createGuid();
        record.resourceid = media;
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        record.toPack(file);
        layerPack.appendChild(file);
    }
    // Opening takes the file packs out of the pack it reads: each program reads a copy.
    auto clone = makeProgram(QStringLiteral("clone"));
    clone->setData(saved.clone());
    clone->setFromPreplan(prePlan.safeId(), 1);
    TestStage stage;
    clone->open(&stage, true);
    const auto files = clone->getAllFiles();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files.at(0)->coreObj(), nullptr) << "no file of that media at index 0 in the source";
    EXPECT_EQ(files.at(1)->coreObj(), dynamic_cast<IOrvaneMedia *>(cores[1])) << "same media, same index";
    EXPECT_EQ(files.at(2)->coreObj(), nullptr);
    clone->close();

    prePlan.programs.clear();
    auto plain = makeProgram(QStringLiteral("plain"));
    plain->setData(saved.clone());
    plain->setFromPreplan(prePlan.safeId(), 1);
    plain->open(&stage, true);
    ASSERT_EQ(plain->getAllFiles().size(), 3);
    EXPECT_EQ(plain->getAllFiles().at(1)->coreObj(), nullptr) << "no clone source, nothing shared";
    plain->close();
    sourceProgram.reset();
    for (IOrvaneRenderObject *core : cores)
        core->Release();
}

namespace ProgramKindTest {

// A library entry of a given kind that programs are opened from.
class KindedSource : public OvSafeObject, public OvProgramSource
{
public:
    explicit KindedSource(int kind) : m_kind(kind) { setSafeId(createGuid()); }
    ~KindedSource() override { OvSafeObject::invalidate(this); }
    void addProgram(OvProgramItem *) override {}
    int dataType() const override { return m_kind; }

private:
    int m_kind;
};

} // namespace ProgramKindTest

// A program opened from a library program is a time-line program, whose
// files then play at their own start times; one opened from a pre-plan or a
// sub-program is not, whatever the item held before.
TEST(ProgramPack, AProgramOpenedFromALibraryEntryTakesThatEntrysKind)
{
    for (int kind : {0, 1, 2}) {
        ProgramKindTest::KindedSource source(kind);
        OvDataPack pack = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("opened"), {createGuid()});
        pack.setValue(QStringLiteral("from"), source.safeId());
        auto program = makeProgram(QStringLiteral("opened"));
        program->setFromPreplan(createGuid(), kind == 1 ? 0 : 1);
        program->setData(pack);
        EXPECT_EQ(program->dataType(), kind);
        EXPECT_EQ(program->getProgramInfo().from, source.safeId()) << kind;
    }
}

namespace {

// A stage that gives every program a canvas of its own.
class SharedStage : public OvStageItem
{
public:
    explicit SharedStage(const QString &guid) : m_guid(guid) {}
    QString guid() const override { return m_guid; }
    OvCanvasItem *beginPerform(OvProgramItem *program) override
    {
        auto &canvas = m_canvases[program];
        canvas = std::make_unique<TestCanvas>(this, QStringLiteral("Canvas_") + program->getName());
        return canvas.get();
    }
    void endPerform(OvProgramItem *program) override { m_canvases.erase(program); }

private:
    QString m_guid;
    std::map<OvProgramItem *, std::unique_ptr<TestCanvas>> m_canvases;
};

// A program opened on a stage from a pack with one layer holding a file of
// each record.
std::unique_ptr<OvProgramItem> openWithFiles(const QString &name, OvStageItem *stage,
                                             const QList<st_ProgramFileInfoStru> &records)
{
    OvDataPack saved = OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()});
    OvDataPack layerPack = saved.child(QStringLiteral("LayerList")).childAt(0);
    for (const st_ProgramFileInfoStru &record : records) {
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        record.toPack(file);
        layerPack.appendChild(file);
    }
    auto program = makeProgram(name);
    program->setData(saved);
    program->open(stage, true);
    return program;
}

} // namespace

TEST(ProgramPack, AFileContinuingProgressTakesOverTheSameMediaShownOnTheOutput)
{
    ProgramTest::StandInMedia media(0x1, createGuid());
    SharedStage output(OvStageItem::realOutputGuid);
    SharedStage preedit(OvStageItem::preeditGuid);

    // The program already on the output plays the media with its own settings.
    st_ProgramFileInfoStru running = OvProgramSingleFile::newRecord(createGuid(), &media);
    running.endMode = 3;
    running.playCount = 4;
    running.playMode = 2;
    running.enableTimeCut = true;
    running.starttime = 1000;
    running.endtime = 5000;
    running.nextPlayResourceId = QStringLiteral("{next}");
    running.playtime = 4000;
    running.fSpeed = 1.5f;
    auto shown = openWithFiles(QStringLiteral("shown"), &output, {running});
    ASSERT_EQ(shown->fileCount(), 1);
    OvProgramFileItem *shownFile = shown->getAllFiles().first();
    ASSERT_NE(shownFile->coreObj(), nullptr);

    st_ProgramFileInfoStru next = OvProgramSingleFile::newRecord(createGuid(), &media);
    next.continueProgress = true;
    struct Case
    {
        const char *name;
        OvStageItem *stage;
        bool takesOver;
    };
    for (const Case &c : {Case{"on the output", &output, true}, Case{"on the pre-edit stage", &preedit, false}}) {
        auto program = openWithFiles(QStringLiteral("next"), c.stage, {next, next});
        const auto files = program->getAllFiles();
        ASSERT_EQ(files.size(), 2) << c.name;
        for (OvProgramFileItem *file : files) {
            const st_ProgramFileInfoStru &got = file->record();
            EXPECT_EQ(file->coreObj() == shownFile->coreObj(), c.takesOver) << c.name;
            EXPECT_EQ(got.endMode, c.takesOver ? 3 : 4) << c.name;  // a new file has no end action
            EXPECT_EQ(got.playCount, c.takesOver ? 4 : 1) << c.name;
            EXPECT_EQ(got.playMode, c.takesOver ? 2 : 0) << c.name;
            EXPECT_EQ(got.enableTimeCut, c.takesOver) << c.name;
            EXPECT_EQ(got.starttime, c.takesOver ? 1000 : 0) << c.name;
            EXPECT_EQ(got.endtime, c.takesOver ? 5000 : next.endtime) << c.name;
            EXPECT_EQ(got.nextPlayResourceId, c.takesOver ? QStringLiteral("{next}") : QString()) << c.name;
            EXPECT_EQ(got.playtime, c.takesOver ? 4000 : next.playtime) << c.name;
            EXPECT_FLOAT_EQ(got.fSpeed, c.takesOver ? 1.5f : 1.0f) << c.name;
        }
        program->close();
    }
    shown->close();

    // With no other program showing the media, a file of this program is no
    // source for the next.
    auto alone = openWithFiles(QStringLiteral("alone"), &output, {next, next});
    const auto files = alone->getAllFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_NE(files.at(0)->coreObj(), files.at(1)->coreObj());
    EXPECT_EQ(files.at(1)->record().endMode, 4);
    alone->close();
}

TEST(ProgramPack, MergeRenamesOnlyInsideTheCopy)
{
    auto base = makeProgram();
    base->addLayer(createGuid(), QStringLiteral("图层1"), -1);
    base->addLayer(createGuid(), QStringLiteral("图层2"), -1);
    auto other = makeProgram();
    auto otherFirst = other->addLayer(createGuid(), QStringLiteral("图层1"), -1);
    other->addLayer(createGuid(), QStringLiteral("图层1-1"), -1);
    other->setInsertOffset(5000);
    otherFirst->addFile(makeFile(QStringLiteral("f"), 0x1, 1000));

    const OvDataPack shifted = base->merge({other.get()}, true);
    EXPECT_EQ(layerNamesOf(shifted), QStringList({"图层1", "图层2", "图层1-1", "图层1-2"}));
    EXPECT_EQ(otherFirst->name(), QStringLiteral("图层1")) << "the live layer keeps its name";
    const OvDataPack copiedLayer = shifted.child(QStringLiteral("LayerList")).childAt(2);
    EXPECT_EQ(copiedLayer.childAt(0).value(QStringLiteral("offsettime")).toLongLong(), 6000);
    EXPECT_EQ(otherFirst->fileList().first()->record().offsettime, 1000);

    const OvDataPack unshifted = base->merge({other.get()}, false);
    EXPECT_EQ(unshifted.child(QStringLiteral("LayerList")).childAt(2).childAt(0).value(QStringLiteral("offsettime")).toLongLong(), 0);
}

TEST(ProgramPack, MergeProgramsPackNeedsAMainProgramAmongSeveral)
{
    auto insertA = makeProgram(QStringLiteral("a"));
    auto insertB = makeProgram(QStringLiteral("b"));
    insertA->setFromPreplan(createGuid(), 1);
    insertA->setInvokeType(1);
    insertB->setInvokeType(1);
    EXPECT_EQ(OvProgramItem::mergeProgramsPack({insertA.get(), insertB.get()}, QStringLiteral("m")).childCount(), 0);
    const OvDataPack single = OvProgramItem::mergeProgramsPack({insertA.get()}, QStringLiteral("m"));
    EXPECT_EQ(single.valueText(QStringLiteral("name")), QStringLiteral("m"));
    EXPECT_EQ(insertA->getName(), QStringLiteral("a"));

    auto main = makeProgram(QStringLiteral("main"));
    main->setFromPreplan(createGuid(), 1);
    main->addLayer(createGuid(), QStringLiteral("图层1"), -1);
    insertB->addLayer(createGuid(), QStringLiteral("图层1"), -1);
    const OvDataPack merged = OvProgramItem::mergeProgramsPack({insertB.get(), main.get()}, QStringLiteral("m"));
    EXPECT_EQ(merged.valueText(QStringLiteral("guid")), main->guid());
    EXPECT_EQ(layerNamesOf(merged), QStringList({"图层1", "图层1-1"}));
}

TEST(ProgramPack, PackdataKeepsRunStateOutOfSavedValues)
{
    auto program = makeProgram();
    TestStage stage(OvStageItem::realOutputGuid);
    program->open(&stage, true);
    auto layer = program->addLayer(createGuid(), QStringLiteral("a"), -1);
    const FilePtr office = makeFile(QStringLiteral("deck"), 0x40);
    office->record().runtime_iCurrentPage = 4;
    const FilePtr video = makeFile(QStringLiteral("clip"), 0x1);
    video->setPlayState(OvProgramFileItem::Playing);
    layer->addFile(office);
    layer->addFile(video);
    program->setProgramPlaying(true);
    OvDataPack pack;
    program->packdata(pack);
    EXPECT_EQ(pack.valueText(QStringLiteral("stage")), OvStageItem::realOutputGuid);
    EXPECT_FALSE(pack.contains(QStringLiteral("runtime_files")));
    EXPECT_TRUE(pack.runtimeValue(QStringLiteral("runtime_bAutoPlay")).toBool());
    const OvDataPack files = OvDataPack::fromByteArray(pack.runtimeValue(QStringLiteral("runtime_files")).toByteArray());
    ASSERT_EQ(files.childCount(), 2);
    EXPECT_EQ(files.childAt(0).runtimeValue(QStringLiteral("runtime_iCurrentPage")).toInt(), 4);
    EXPECT_FALSE(files.childAt(0).contains(QStringLiteral("runtime_iCurrentPage")));
    EXPECT_FALSE(files.childAt(1).runtimeValue(QStringLiteral("runtime_iCurrentPage")).isValid());
    EXPECT_TRUE(files.childAt(1).value(QStringLiteral("bAutoPlay")).toBool());
    program->close();
}

// ---------------------------------------------------------------- canvas

TEST(ProgramCanvas, PlacementRotationAspectAndName)
{
    auto program = makeProgram();
    TestStage stage;
    program->open(&stage, true);
    const FilePtr file = makeFile(QStringLiteral("a very long play list"), 0x400);
    file->record().width = 1920;
    file->record().height = 1080;
    file->record().fAspect = 0.5f;
    // A top edge a hair below a full turn.
    PointRect nearlyFlat = OvPointRectGeometry::rectAt(0, 0, 1000, 500);
    nearlyFlat.pt[1].y = -0.001;
    OvRenderRectBase *rect = program->renderFileOnCanvas(file.get(), nearlyFlat, true);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(file->renderRect(), rect) << "the file owns its rectangle";
    EXPECT_EQ(rect->angle(), 0.0f);
    EXPECT_EQ(rect->info().sourceWidth, 960);
    EXPECT_EQ(rect->info().sourceHeight, 1080);
    EXPECT_NEAR(file->record().fAspect, 0.8888889f, 1e-6);
    EXPECT_EQ(rect->name(), QStringLiteral("File[a very l]->Canvas[Canvas_节目1]"));
    EXPECT_EQ(file->record().position.pt[1].y, -0.001);
    EXPECT_EQ(rect->subFrame(OvRenderRectBase::TextMask), nullptr) << "only office files get a text mask";
    EXPECT_NE(program->renderFileOnCanvas(file.get(), nearlyFlat, true), nullptr);
    EXPECT_EQ(file->renderCount(), 1) << "placing again replaces the rectangle";

    const FilePtr square = makeFile(QStringLiteral("s"));
    square->record().width = 1920;
    square->record().height = 1080;
    EXPECT_EQ(program->renderFileOnCanvas(square.get(), nearlyFlat, true)->info().sourceWidth, 1920);
    EXPECT_EQ(program->renderFileOnCanvas(nullptr, nearlyFlat, true), nullptr);
    auto unplaced = makeProgram();
    EXPECT_EQ(unplaced->renderFileOnCanvas(square.get(), nearlyFlat, true), nullptr) << "no canvas";
    program->close();
}

TEST(ProgramCanvas, ClearContentKeepsLockedFilesUnlessLayersGo)
{
    auto program = makeProgram();
    TestStage stage;
    program->open(&stage, true);
    auto layer = program->addLayer(createGuid(), QStringLiteral("a"), -1);
    for (bool locked : {true, true, false}) {
        const FilePtr file = makeFile(QStringLiteral("f"));
        file->setLocked(locked);
        ASSERT_TRUE(program->addProgFile(layer.get(), file, true));
    }
    EXPECT_EQ(program->clearContent(false, false), 2);
    EXPECT_EQ(layer->fileList().size(), 2);
    EXPECT_EQ(program->clearContent(true, false), 0);
    EXPECT_EQ(layer->fileList().size(), 0);
    EXPECT_TRUE(program->getLayers().isEmpty());

    auto lockedLayer = program->addLayer(createGuid(), QStringLiteral("b"), -1);
    lockedLayer->setLocked(true);
    ASSERT_TRUE(program->addProgFile(lockedLayer.get(), makeFile(QStringLiteral("kept")), true));
    program->clearContent(true, false);
    EXPECT_EQ(lockedLayer->fileList().size(), 1) << "a locked layer keeps its files";
    program->close();
}

TEST(ProgramCanvas, HitTestingPrefersLaterLayersAndPutsSoundLast)
{
    auto program = makeProgram();
    TestStage stage;
    program->open(&stage, true);
    auto lower = program->addLayer(createGuid(), QStringLiteral("a"), -1);
    auto upper = program->addLayer(createGuid(), QStringLiteral("b"), -1);
    const FilePtr below = makeFile(QStringLiteral("below"));
    below->record().position = OvPointRectGeometry::rectAt(0, 0, 200, 200);
    const FilePtr above = makeFile(QStringLiteral("above"));
    above->record().position = OvPointRectGeometry::rectAt(100, 100, 200, 200);
    const FilePtr hidden = makeFile(QStringLiteral("hidden"));
    hidden->record().position = OvPointRectGeometry::rectAt(0, 0, 400, 400);
    const FilePtr sound = makeFile(QStringLiteral("sound"), 0x2);
    sound->record().position = OvPointRectGeometry::rectAt(0, 0, 400, 400);
    ASSERT_TRUE(program->addProgFile(upper.get(), above, true));
    ASSERT_TRUE(program->addProgFile(lower.get(), below, true));
    ASSERT_TRUE(program->addProgFile(upper.get(), hidden, false));
    ASSERT_TRUE(program->addProgFile(lower.get(), sound, true));
    EXPECT_FALSE(sound->isRenderRectVisible()) << "a sound file's rectangle is always hidden";

    EXPECT_EQ(program->getTopFileItemHitPoint({150, 150}), above.get());
    EXPECT_EQ(program->getTopFileItemHitPoint({50, 50}), below.get());
    EXPECT_EQ(program->getTopFileItemHitPoint({350, 350}), nullptr) << "hidden files are never hit";
    sound->setVisible(true);
    QList<OvProgramFileItem *> hits{hidden.get()};
    program->getFileItemsHitPoint({150, 150}, hits);
    EXPECT_EQ(hits, QList<OvProgramFileItem *>({hidden.get(), below.get(), above.get(), sound.get()}));
    program->close();
}

TEST(ProgramCanvas, GeometryContainsPointRotatedAndDegenerate)
{
    // A diamond: the square (0,0)-(10,10) turned 45 degrees about its centre.
    const PointRect diamond{{{5, -2.07}, {12.07, 5}, {-2.07, 5}, {5, 12.07}}};
    EXPECT_TRUE(OvPointRectGeometry::containsPoint(diamond, {5, 5}));
    EXPECT_FALSE(OvPointRectGeometry::containsPoint(diamond, {0, 0}));
    EXPECT_FALSE(OvPointRectGeometry::containsPoint(PointRect{}, {0, 0})) << "no area, no hit";
    EXPECT_NEAR(OvPointRectGeometry::rotationDegrees(diamond), 45.0, 0.01);
}

// ---------------------------------------------------------------- real core

// The player's threads must end before the program's statics go: a player
// left running at exit races their destruction.
class PlayerEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { OvTest::PlayerCoreLibrary::close(); }
};
const auto *const playerEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerEnvironment);

class ProgramCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        player = OvTest::PlayerCoreLibrary::player(&error);
        if (!player)
            GTEST_SKIP() << "no player core: " << qPrintable(error);
    }
    IVideoPlayerCOM *player = nullptr;
};

TEST_F(ProgramCore, CoreProgramIsMadeOnceAndDropped)
{
    auto program = makeProgram();
    program->setDuration(42000);
    ASSERT_TRUE(program->createProgCoreObj(player));
    IOrvaneProgram *core = program->coreObj();
    EXPECT_TRUE(program->createProgCoreObj(player));
    EXPECT_EQ(program->coreObj(), core) << "an existing core is kept";
    EXPECT_EQ(program->duration(), 42000) << "the core took the record's duration";
    EXPECT_EQ(program->play(0), S_OK);
    EXPECT_TRUE(program->isProgramPlaying());
    EXPECT_EQ(program->pause(0), S_OK);
    EXPECT_FALSE(program->isProgramPlaying());
    EXPECT_EQ(program->addRenderItem(nullptr) < 0, true) << "the core refuses a null item";
    EXPECT_TRUE(SUCCEEDED(program->playWithRender(true, {nullptr}, 0))) << "no item at all is no fault";
    EXPECT_TRUE(program->isProgramPlaying());
    program->deleteCoreObj();
    EXPECT_FALSE(program->isOpened());
    EXPECT_EQ(program->play(0), S_FALSE);
    EXPECT_FALSE(program->createProgCoreObj(nullptr));
}

// A time-line program runs to its duration on its own clock: opened with
// the 1 ms a program saved from a stage holds, it would end as it starts.
// It runs at least as long as its last file; a pre-plan's program keeps the
// duration it was given.
TEST(ProgramPack, ATimeLineProgramRunsAtLeastAsLongAsWhatItHolds)
{
    SharedStage stage(OvStageItem::realOutputGuid);
    for (int kind : {0, 1}) {
        OvDataPack saved = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("saved"), {createGuid()});
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), nullptr);
        record.offsettime = 20000;
        record.playMode = 1;
        record.playtime = 5000;
        record.toPack(file);
        saved.child(QStringLiteral("LayerList")).childAt(0).appendChild(file);
        auto program = makeProgram(QStringLiteral("saved"));
        program->setFromPreplan(createGuid(), kind);
        program->setData(saved);
        ASSERT_EQ(program->duration(), 1) << kind;
        program->open(&stage, true);
        EXPECT_EQ(program->duration(), kind == 1 ? 25000 : 1) << kind;
        program->close();
    }
}
