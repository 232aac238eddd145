// Input the time line cannot trust: drops that name no media, bus messages
// with payloads of another type, and the pieces a removed file leaves.
#include "TimeLineTestStage.h"

#include "ui/medialibrary/tests/MediaLibraryWidgetsTestSupport.h"

#include "timeline/OvRenderWidget.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLineLayer.h"

#include "programs/OvProgramFileItem.h"
#include "ui/medialibrary/OvMediaDragFormat.h"

#include "support/OvLogCapture.h"

#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QToolTip>
#include <QPointer>

#include <gtest/gtest.h>

#include <tuple>

using TimeLineTest::Stage;

namespace {

struct TimeLineDropTest : MediaLibraryWidgetsTest::LibraryTest
{
    OvTimeLineLayer *layerNode(Stage &stage, OvProgramItem *program)
    {
        return stage.node(program)->layerNode(program->getLayer(0));
    }
};

std::unique_ptr<QMimeData> foreignDrag(const QString &format, const QStringList &ids)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(format, OvMediaDragFormat::payload(ids));
    return data;
}

} // namespace

TEST_F(TimeLineDropTest, DropsThatNameNoLibraryMediaAreRefusedAndLogged)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"));
    OvTimeLineLayer *layer = layerNode(stage, program);
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    OvTest::LogCapture log;

    auto prePlan = foreignDrag(QStringLiteral("ovmedia/preplan"), {clip->safeId()});
    EXPECT_FALSE(OvTimeLineLayer::acceptsDrop(prePlan.get(), true));
    EXPECT_FALSE(layer->dropMime(prePlan.get(), nullptr, 0));

    // Another process's drag carries ids this process never wrote.
    auto foreign = foreignDrag(QStringLiteral("ovmedia/video"), {clip->safeId()});
    EXPECT_TRUE(OvTimeLineLayer::acceptsDrop(foreign.get(), false));
    EXPECT_FALSE(layer->dropMime(foreign.get(), nullptr, 0));
    EXPECT_EQ(log.linesContaining(QStringLiteral("names no media")).size(), 1);

    // A drag of this process whose item left the library meanwhile.
    OvMediaItemBase *gone = video(QStringLiteral("gone"));
    std::unique_ptr<QMimeData> stale(OvMediaDragFormat::write({gone}, OvMediaDragFormat::Source::Tile));
    ASSERT_TRUE(stale);
    const QString goneId = gone->safeId();
    manager.removeItem(gone);
    EXPECT_FALSE(layer->dropMime(stale.get(), nullptr, 0));
    EXPECT_EQ(log.linesContaining(goneId).size(), 1);
    EXPECT_TRUE(program->getLayer(0)->fileList().isEmpty()) << "nothing was placed";

    EXPECT_FALSE(layer->dropMime(nullptr, nullptr, 0));
}

TEST_F(TimeLineDropTest, ADragOverALayerRowPreviewsTheMediaAndWhereItLands)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"));
    OvTimeLineLayer *layer = layerNode(stage, program);
    ASSERT_TRUE(layer && layer->row());
    layer->row()->show();
    OvMediaItemBase *clip = video(QStringLiteral("landing clip"));
    std::unique_ptr<QMimeData> drag(OvMediaDragFormat::write({clip}, OvMediaDragFormat::Source::Tile));
    ASSERT_TRUE(drag);
    const QPoint over(layer->row()->width() - 2, layer->row()->height() / 2);
    // Another process's drag names no media of this one: nothing to preview.
    auto foreign = foreignDrag(QStringLiteral("ovmedia/video"), {clip->safeId()});
    QDragEnterEvent other(over, Qt::CopyAction, foreign.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(layer->row(), &other);
    EXPECT_FALSE(QToolTip::text().contains(QStringLiteral("landing clip"))) << "a drag naming no media previews nothing";

    QDragEnterEvent move(over, Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(layer->row(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("landing clip"))) << QToolTip::text().toStdString();
    EXPECT_TRUE(program->getLayer(0)->fileList().isEmpty()) << "a drag over the row places nothing";
}

TEST(TimeLineMends, ARemovedFilesEffectViewGoesWithItsNode)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"));
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    auto file = std::make_shared<OvProgramFileItem>(record);
    program->getLayer(0)->addFile(file);
    OvMsgEngine::instance()->sendMessage(file.get(), OvTimeLineLayer::MsgFileAdded, file.get(), false);
    OvTimeLineFile *node = stage.node(program)->layerNode(program->getLayer(0))->fileNode(file.get());
    ASSERT_NE(node, nullptr);
    QPointer<QWidget> view = new QWidget(stage.node(program)->row());
    node->setEffectView(view);
    ASSERT_TRUE(program->getLayer(0)->removeFile(file.get()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull()) << "no hidden view left in the row";
}

TEST(TimeLineMends, PayloadsOfAnotherTypeAreLoggedAndChangeNothing)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"), 2);
    OvTest::LogCapture log;
    const int ids[] = {2101, 2102, 1253, 1252, 1255, 2113, 1301, 1256, 1257, 1288, 1265, 1290, 1502, 1503,
                       1302, 1259, 1261, 1263, 1268, 1269, 1270, 1271, 1289, 1501};
    for (int id : ids)
        OvMsgEngine::instance()->sendMessage(id, 3.5, false);
    const int wrong = log.linesContaining(QStringLiteral("carries a payload of another type")).size();
    EXPECT_GE(wrong, int(std::size(ids))) << "every message is told once at least";
    ASSERT_NE(stage.node(program), nullptr);
    EXPECT_EQ(stage.node(program)->layers().size(), 2);
    EXPECT_EQ(stage.list()->count(), 1);
}
