// A layer row's header and drops: renaming with its checks, the visibility
// and mute buttons, the lock, reordering by dragging a header, and library
// media and effects dropped on the time area.
#include "TimeLineTestRows.h"

#include "ui/medialibrary/tests/MediaLibraryWidgetsTestSupport.h"

#include "timeline/OvTimeDropFileItem.h"

#include "OvHostProgramRegistry.h"
#include "media/OvEffectMediaItem.h"
#include "programs/OvProgramManager.h"
#include "ui/medialibrary/OvMediaDragFormat.h"

#include "delegates/OvLabelEditor.h"
#include "support/OvDialogAutoAnswer.h"
#include "widgets/OvToolButton.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

#include <gtest/gtest.h>

using TimeLineTest::Rows;

namespace {

struct TimeLayerHeaderTest : MediaLibraryWidgetsTest::LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        OvProgramManager::instance()->setRegistry(
            std::make_shared<OvHostProgramRegistry>(OvProgramManager::instance()->classMaker()));
    }
    void TearDown() override
    {
        OvProgramManager::instance()->setRegistry(nullptr);
        LibraryTest::TearDown();
    }
    OvMediaItemBase *effect()
    {
        OvMediaGroup *effects = manager.createGroup(createGuid(), QStringLiteral("特效"), 64, nullptr, -1, false, true);
        std::shared_ptr<OvMediaItemBase> item(createEffectMediaItem(false, QString(), nullptr, 25, {}));
        return manager.addItem(effects, item) ? item.get() : nullptr;
    }
};

bool dragEnter(QWidget *to, const QPoint &at, const QMimeData *data)
{
    QDragEnterEvent event(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
    return event.isAccepted();
}

bool dragOver(QWidget *area, const QPoint &at, const QMimeData *data)
{
    QDragMoveEvent event(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &event);
    return event.isAccepted();
}

} // namespace

TEST(TimeLayerDropIndex, AHeaderDroppedAboveOrBelowTwentyPixels)
{
    struct Case
    {
        int from, to, y, index;
    };
    // Four entries: list entry 0 shows layer index 3.
    for (const Case &c : {Case{3, 1, 20, 2}, Case{3, 1, 21, 1}, Case{1, 3, 20, 1}, Case{1, 3, 21, 0},
                          Case{2, 2, 5, -1}, Case{2, 1, 25, -1}, Case{1, 2, 10, -1}, Case{0, 7, 5, -1}}) {
        EXPECT_EQ(OvTimeLayerItem::layerDropIndex(c.from, c.to, c.y, 4), c.index) << c.from << "→" << c.to << " y " << c.y;
    }
}

TEST_F(TimeLayerHeaderTest, ALayerDragFromNoRowOfThisProgramIsRefused)
{
    Rows rows(2);
    QMimeData data;
    data.setData(QString::fromLatin1(OvTimeLayerItem::layerMimeType()), QByteArray());
    // A drag another process or program started names no row here.
    EXPECT_FALSE(dragEnter(rows.layerRow(0), {5, 5}, &data));
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rows.layerRow(0), &drop);
    EXPECT_EQ(rows.program->getLayer(0)->name(), QStringLiteral("layer 0"));
    EXPECT_EQ(rows.program->getLayer(1)->name(), QStringLiteral("layer 1"));
}

TEST_F(TimeLayerHeaderTest, RenamingRefusesEmptyAndTakenNames)
{
    Rows rows(2);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvDialogAutoAnswer answers;
    QString told;
    auto remember = [&told](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            told += label->text();
        box->close();
    };
    answers.run(remember);
    EXPECT_FALSE(layer->acceptName(QStringLiteral("  ")));
    EXPECT_TRUE(told.contains(QStringLiteral("图层名不能为空！"))) << told.toStdString();
    told.clear();
    answers.run(remember);
    EXPECT_FALSE(layer->acceptName(QStringLiteral("layer 1")));
    EXPECT_TRUE(told.contains(QStringLiteral("图层名已经存在！"))) << told.toStdString();
    EXPECT_FALSE(layer->acceptName(QStringLiteral("layer 0"))) << "the same name changes nothing";
    EXPECT_TRUE(layer->acceptName(QStringLiteral("lights")));
    layer->changeName(QStringLiteral("lights"));
    EXPECT_EQ(rows.program->getLayer(0)->name(), QStringLiteral("lights"));
    EXPECT_EQ(layer->nameLabel()->text(), QStringLiteral("lights"));
}

TEST_F(TimeLayerHeaderTest, TheButtonsHideAndMuteTheLayerAndFollowIt)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvUILIB::OvToolButton *visible = layer->button(QStringLiteral("visible"));
    OvUILIB::OvToolButton *volume = layer->button(QStringLiteral("volumn"));
    ASSERT_TRUE(visible && volume);
    EXPECT_FALSE(visible->isChecked());
    visible->click();
    EXPECT_FALSE(rows.program->getLayer(0)->isVisible());
    volume->click();
    EXPECT_TRUE(rows.program->getLayer(0)->isMuted());
    visible->click();
    EXPECT_TRUE(rows.program->getLayer(0)->isVisible());
    // A peer's change of the layer reaches the row as the layer's message.
    rows.program->getLayer(0)->applyInfo([&] {
        st_ProgramLayerInfoStru record = rows.program->getLayer(0)->info();
        record.visible = false;
        record.mute = false;
        return record;
    }());
    OvMsgEngine::instance()->sendMessage(OvTimeLineLayer::MsgLayerChanged, 0, false);
    EXPECT_TRUE(visible->isChecked()) << "the button shows the layer's state";
    EXPECT_FALSE(volume->isChecked());
}

TEST_F(TimeLayerHeaderTest, APreviewLandsAtTheSnappedTimeAndTheDropAtTheUnsnappedOne)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    rows.place(0, QStringLiteral("guide"), 0, 2000, clip->safeId()); // ends at x 200
    std::unique_ptr<QMimeData> drag(OvMediaDragFormat::write({clip}, OvMediaDragFormat::Source::Tile));
    ASSERT_TRUE(drag);
    QWidget *area = layer->timeArea();
    EXPECT_TRUE(dragEnter(area, {203, 5}, drag.get()));
    EXPECT_TRUE(dragOver(area, {203, 5}, drag.get()));
    ASSERT_TRUE(layer->dropPreview());
    EXPECT_EQ(layer->dropPreview()->startTime(), 2000) << "the preview snaps to the guide's end";
    EXPECT_TRUE(layer->dropPreview()->isPreviewVisible());
    // Over the guide's body the drop would replace its media: no preview.
    EXPECT_TRUE(dragOver(area, {100, 5}, drag.get()));
    EXPECT_FALSE(layer->dropPreview()->isPreviewVisible());
    EXPECT_NE(rows.row->dropTargetCell(), nullptr);
    EXPECT_TRUE(dragOver(area, {203, 5}, drag.get()));
    EXPECT_EQ(rows.row->dropTargetCell(), nullptr);
    QDropEvent drop(QPointF(203, 5), Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drop);
    EXPECT_EQ(layer->dropPreview(), nullptr);
    QList<qint64> starts;
    for (const auto &file : rows.program->getLayer(0)->fileList())
        starts << file->currentPlayProperty().offsettime;
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (QList<qint64>{0, 2030})) << "the drop takes the time under the pointer";
}

TEST_F(TimeLayerHeaderTest, AnEffectIsTakenOnlyOverAFileBody)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    rows.place(0, QStringLiteral("target"), 1000, 2000, clip->safeId()); // x 100 .. 300
    OvMediaItemBase *fx = effect();
    ASSERT_TRUE(fx);
    std::unique_ptr<QMimeData> drag(OvMediaDragFormat::write({fx}, OvMediaDragFormat::Source::Tile));
    ASSERT_TRUE(drag);
    ASSERT_EQ(drag->formats().first(), QStringLiteral("ovmedia/effect"));
    QWidget *area = layer->timeArea();
    EXPECT_TRUE(dragEnter(area, {200, 5}, drag.get()));
    EXPECT_EQ(layer->dropPreview(), nullptr) << "an effect shows no preview";
    EXPECT_FALSE(dragOver(area, {101, 5}, drag.get())) << "over an edge";
    EXPECT_FALSE(dragOver(area, {600, 5}, drag.get())) << "over empty time";
    EXPECT_TRUE(dragOver(area, {200, 5}, drag.get())) << "over the body";
}

TEST_F(TimeLayerHeaderTest, ALockedLayerTakesNoDropNoMenuAndNoPress)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvTimeFileItem *cell = rows.place(0, QStringLiteral("a"), 1000, 1000);
    rows.program->getLayer(0)->setLocked(true);
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    std::unique_ptr<QMimeData> drag(OvMediaDragFormat::write({clip}, OvMediaDragFormat::Source::Tile));
    EXPECT_FALSE(dragEnter(layer->timeArea(), {500, 5}, drag.get()));
    EXPECT_FALSE(dragEnter(layer, {500, 5}, drag.get()));
    rows.click(layer, {150, 5});
    EXPECT_FALSE(rows.row->isCellSelected(cell));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), layer->nameLabel()->mapToGlobal(QPoint(5, 5)));
    EXPECT_FALSE(QApplication::sendEvent(layer->nameLabel(), &menu) && menu.isAccepted() &&
                 QApplication::activePopupWidget());
    EXPECT_FALSE(layer->isEditable());
    EXPECT_FALSE(layer->timeArea()->grab().isNull()) << "the time area still paints";
}
