// The time-line model as the bus drives it: the tree it builds and drops,
// moves that keep their nodes, the main-program rules and the reactions to
// the program model's messages.
#include "TimeLineTestStage.h"

#include "timeline/OvRenderWidget.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineControl.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLineLayer.h"

#include "commands/ControlAdd.h"
#include "commands/ControlChangeLayer.h"
#include "commands/ProgramFileMoveLayer.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramManager.h"

#include "command/OvCommandManager.h"
#include "widgets/OvToolButton.h"

#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include <tuple>

using TimeLineTest::Stage;

namespace {

// A file placed on the layer as the program manager places one, announced
// as the manager announces it.
OvProgramFileItem *placeFile(OvProgramLayerItem *layer, const QString &name, qint64 offset = 0)
{
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.name = name;
    record.offsettime = offset;
    record.playtime = 4000;
    auto file = std::make_shared<OvProgramFileItem>(record);
    layer->addFile(file);
    OvMsgEngine::instance()->sendMessage(file.get(), OvTimeLineLayer::MsgFileAdded, file.get(), false);
    return file.get();
}

OvControlItem *addControl(OvProgramLayerItem *layer, int kind, int time)
{
    EXPECT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Control::Add>(layer, kind, time)).executed);
    return layer->controlItems().isEmpty() ? nullptr : layer->controlItems().last();
}

QString layerRowName(QListWidget *list, int row)
{
    auto *widget = list->item(row)->data(OvTimeProgramWidget::listRowRole).value<OvRenderWidget *>();
    auto *label = widget ? widget->header()->findChild<QLabel *>() : nullptr;
    return label ? label->text() : QString();
}

} // namespace

TEST(TimeLineModel, TheBusBuildsStageProgramLayerFileAndControlNodes)
{
    Stage stage;
    ASSERT_NE(stage.canvas(), nullptr) << "the canvas is kept under the stage's name";
    EXPECT_EQ(stage.panel->manager()->canvases().keys(), QStringList{QStringLiteral("Stage A")});

    OvProgramItem *first = stage.open(QStringLiteral("first"), 3);
    OvProgramItem *second = stage.open(QStringLiteral("second"), 1, 1);
    ASSERT_EQ(stage.list()->count(), 2);
    EXPECT_EQ(stage.list()->rowAt(0)->program()->program(), second) << "the newest row is on top";
    EXPECT_EQ(stage.list()->rowAt(1)->program()->program(), first);

    OvTimeLineProgram *node = stage.node(first);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->layers().size(), 3);
    QListWidget *layers = node->row()->layerList();
    ASSERT_EQ(layers->count(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(layerRowName(layers, row), QStringLiteral("layer %1").arg(2 - row)) << "highest index on top";

    // A layer added later goes where its index says.
    first->addLayer(createGuid(), QStringLiteral("layer top"), 3);
    EXPECT_EQ(layerRowName(layers, 0), QStringLiteral("layer top"));

    OvProgramLayerItem *base = first->getLayer(0);
    OvProgramFileItem *file = placeFile(base, QStringLiteral("clip"));
    OvControlItem *control = addControl(base, OvTimeLineLayer::Pause, 1500);
    OvTimeLineLayer *layerNode = node->layerNode(base);
    ASSERT_NE(layerNode, nullptr);
    ASSERT_NE(layerNode->fileNode(file), nullptr);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(layerNode->controlNode(control), nullptr);
    EXPECT_EQ(layerNode->controlNode(control)->offsetTime(), 1500);
    EXPECT_EQ(first->timeLine(), node->timeLine()) << "the program knows its ruler";
}

TEST(TimeLineModel, RemovalsDropNodesAndLayerNodesGoLater)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"), 2);
    OvTimeLineProgram *node = stage.node(program);
    OvProgramLayerItem *layer = program->getLayer(1);
    OvProgramFileItem *file = placeFile(program->getLayer(0), QStringLiteral("clip"));
    OvTimeLineLayer *base = node->layerNode(program->getLayer(0));
    ASSERT_NE(base->fileNode(file), nullptr);

    QPointer<OvTimeLineLayer> gone = node->layerNode(layer);
    ASSERT_TRUE(program->deleteLayer(layer));
    EXPECT_EQ(node->layers().size(), 1);
    EXPECT_EQ(node->row()->layerList()->count(), 1);
    EXPECT_FALSE(gone.isNull()) << "deleted through the event loop";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    ASSERT_TRUE(program->getLayer(0)->removeFile(file));
    EXPECT_EQ(base->files().size(), 0);

    program->close();
    EXPECT_EQ(stage.node(program), nullptr);
    EXPECT_EQ(stage.list()->count(), 0);
}

TEST(TimeLineModel, MovesKeepTheirNodeObjects)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"), 2);
    OvTimeLineProgram *node = stage.node(program);
    OvProgramLayerItem *from = program->getLayer(0);
    OvProgramLayerItem *to = program->getLayer(1);
    OvProgramFileItem *file = placeFile(from, QStringLiteral("clip"));
    OvControlItem *control = addControl(from, OvTimeLineLayer::Jump, 700);
    OvTimeLineFile *fileNode = node->layerNode(from)->fileNode(file);
    OvTimeLineControl *controlNode = node->layerNode(from)->controlNode(control);

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::MoveLayer>(file, to)).executed);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Control::ChangeLayer>(control, to)).executed);
    EXPECT_EQ(node->layerNode(to)->fileNode(file), fileNode);
    EXPECT_EQ(node->layerNode(to)->controlNode(control), controlNode);
    EXPECT_EQ(fileNode->layer(), node->layerNode(to));
    EXPECT_EQ(controlNode->layer(), node->layerNode(to));
    EXPECT_TRUE(node->layerNode(from)->files().isEmpty());
    EXPECT_TRUE(node->layerNode(from)->controls().isEmpty());
}

TEST(TimeLineModel, ASecondMainProgramReplacesTheFirstAndTheMainCloseFollowsTheCount)
{
    Stage stage;
    OvProgramItem *first = stage.open(QStringLiteral("main 1"));
    OvProgramItem *second = stage.open(QStringLiteral("main 2"));
    EXPECT_EQ(stage.node(first), nullptr) << "the first main program's row went";
    ASSERT_NE(stage.node(second), nullptr);
    EXPECT_EQ(stage.canvas()->mainProgram(), second);
    OvUILIB::OvToolButton *close = stage.node(second)->row()->button(QStringLiteral("close"));
    EXPECT_TRUE(close->isHidden()) << "alone on the stage";

    OvProgramItem *insert = stage.open(QStringLiteral("insert"), 1, 1);
    EXPECT_FALSE(close->isHidden());
    insert->close();
    EXPECT_TRUE(close->isHidden());
}

TEST(TimeLineModel, PlayReportsSetThePlayButtonExceptForOtherCommands)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"));
    OvUILIB::OvToolButton *play = stage.node(program)->row()->button(QStringLiteral("play"));
    struct Case
    {
        int command;
        bool startChecked;
        bool checked;
    };
    // Checked means "not playing": the button offers play.
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, true}, {4, false, false}, {5, true, true}};
    for (const Case &c : cases) {
        play->setChecked(c.startChecked);
        OvMsgEngine::instance()->sendMessage(program, OvTimeLineProgram::MsgPlayAction,
                                             std::make_pair(c.command, program->guid()), false);
        EXPECT_EQ(play->isChecked(), c.checked) << c.command;
    }
    // Another program's report, or a payload of another type, changes nothing.
    OvProgramItem other(createGuid(), QStringLiteral("other"));
    play->setChecked(true);
    OvMsgEngine::instance()->sendMessage(&other, OvTimeLineProgram::MsgPlayAction,
                                         std::make_pair(0, other.guid()), false);
    OvMsgEngine::instance()->sendMessage(OvTimeLineProgram::MsgPlayAction, QStringLiteral("0"), false);
    EXPECT_TRUE(play->isChecked());
}

TEST(TimeLineModel, ANullCurrentFileOrControlClearsTheCurrentCell)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"));
    OvTimeLineProgram *node = stage.node(program);
    OvProgramFileItem *file = placeFile(program->getLayer(0), QStringLiteral("clip"));
    OvControlItem *control = addControl(program->getLayer(0), OvTimeLineLayer::Stop, 300);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {int(OvTimeLineProgram::MsgCurrentFile), int(OvTimeLineProgram::MsgCurrentControl)}) {
        if (id == OvTimeLineProgram::MsgCurrentFile)
            bus->sendMessage(OvTimeLineProgram::MsgCurrentFile, file, false);
        else
            bus->sendMessage(OvTimeLineProgram::MsgCurrentControl, control, false);
        ASSERT_NE(node->currentCellNode(), nullptr) << id;
        if (id == OvTimeLineProgram::MsgCurrentFile)
            bus->sendMessage(id, static_cast<OvProgramFileItem *>(nullptr), false);
        else
            bus->sendMessage(id, static_cast<OvControlItem *>(nullptr), false);
        EXPECT_EQ(node->currentCellNode(), nullptr) << id;
    }
}

TEST(TimeLineModel, ADurationChangeMovesTheEndFromTheFilesOwnStart)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"));
    OvProgramFileItem *file = placeFile(program->getLayer(0), QStringLiteral("clip"), 2000);
    OvTimeLineFile *node = stage.node(program)->layerNode(program->getLayer(0))->fileNode(file);
    using Change = std::tuple<OvProgramFileItem *, QString, qint64>;
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->sendMessage(OvTimeLineFile::MsgTimeProperty, Change(file, QStringLiteral("duration"), 3000), false);
    EXPECT_EQ(node->startTime(), 2000);
    EXPECT_EQ(node->endTime(), 5000) << "offset plus the value, not the value alone";
    bus->sendMessage(OvTimeLineFile::MsgTimeProperty, Change(file, QStringLiteral("offset"), 2500), false);
    EXPECT_EQ(node->startTime(), 2500);
    EXPECT_EQ(node->endTime(), 5500);
    bus->sendMessage(OvTimeLineFile::MsgTimeProperty, Change(file, QStringLiteral("speed"), 1), false);
    bus->sendMessage(OvTimeLineFile::MsgTimeProperty, std::make_pair(file, qint64(1)), false);
    EXPECT_EQ(node->endTime(), 5500) << "other names and other payloads are ignored";
}

TEST(TimeLineModel, APanelMadeAfterTheStagesShowsTheirProgramsAndTheCurrentStage)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"), 2);
    stage.panel.reset();
    auto panel = std::make_unique<OvTimeLineWidget>();
    // No stage manager holds the test's stage: it is announced once more.
    OvMsgEngine::instance()->sendMessage(OvTimeLineManager::MsgStageCreated, stage.stage.get(), false);
    OvTimeLineCanvas *canvas = panel->manager()->canvas(QStringLiteral("Stage A"));
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->programNode(program), nullptr);
    EXPECT_EQ(canvas->programNode(program)->layers().size(), 2);
    EXPECT_EQ(program->timeLine(), canvas->programNode(program)->timeLine()) << "the ruler stays the program's";
    stage.panel = std::move(panel);
}
