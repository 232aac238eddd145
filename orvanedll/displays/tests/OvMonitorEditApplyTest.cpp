// Applying the output and screen editor: the Monitor commands it runs, in
// their order, against the process's output manager on a real host
// registry that logs each change it is asked for; the layer list; records
// of failed additions; and what Ok, Apply and Cancel leave behind.
#undef KeyPress
#undef None

#include "MonitorEditFixture.h"

#include "displays/OvAnalogMonitor.h"

#include "displays/OvMonitorCommands.h"
#include "smalldialogs/OvConnectionPasswords.h"
#include "support/OvBusRecorder.h"

#include "kit/OvOrderListWidget.h"
#include "safeobject/OvSafeObject.h"
#include "stage/RenderEditResize.h"

#include <QHash>
#include <QUuid>
#include <QListWidget>
#include <QUndoStack>

using namespace MonitorTest;
using namespace OvPointRectGeometry;

namespace {

// The host's registry, logging each change as "kind:name".
struct LoggingRegistry : OvHostMonitorRegistry
{
    LoggingRegistry() : OvHostMonitorRegistry(&OvCreateOutputItem, &OvCreateScreenItem) {}
    OvMonitorItem *createOutput(const st_MonitorInfoStru &record) override
    {
        log << QStringLiteral("addOutput:") + record.name;
        return failAdds ? nullptr : OvHostMonitorRegistry::createOutput(record);
    }
    OvMonitorItem *createScreen(const st_MonitorInfoStru &record) override
    {
        log << QStringLiteral("addScreen:") + record.name;
        return failAdds ? nullptr : OvHostMonitorRegistry::createScreen(record);
    }
    bool removeOutput(OvMonitorItem *output) override
    {
        log << QStringLiteral("removeOutput:") + output->getInfo().name;
        return OvHostMonitorRegistry::removeOutput(output);
    }
    bool removeScreen(OvMonitorItem *screen) override
    {
        log << QStringLiteral("removeScreen:") + screen->getInfo().name;
        return OvHostMonitorRegistry::removeScreen(screen);
    }
    void setScreenLayers(const QStringList &guids) override
    {
        layers << guids;
        OvHostMonitorRegistry::setScreenLayers(guids);
    }
    QStringList log;
    QList<QStringList> layers;
    bool failAdds = false;
};

struct EditApplyTest : MonitorEditTest
{
    void SetUp() override
    {
        MonitorEditTest::SetUp();
        logging = std::make_shared<LoggingRegistry>();
        registry = logging;
        manager()->setRegistry(registry);
    }
    QString guidOf(const QString &name) const
    {
        for (OvMonitorItem *item : manager()->screens() + manager()->monitors())
            if (item->getInfo().name == name)
                return item->getInfo().guid;
        return {};
    }
    QStringList screenNamesInLayerOrder() const
    {
        QList<OvMonitorItem *> screens = manager()->screens();
        std::stable_sort(screens.begin(), screens.end(), [](OvMonitorItem *a, OvMonitorItem *b) {
            return manager()->screenLayer(a) < manager()->screenLayer(b);
        });
        QStringList names;
        for (OvMonitorItem *screen : screens)
            names << screen->getInfo().name;
        return names;
    }
    // One output with the screens A, B and C side by side, C loaded last.
    void openOnThreeScreens()
    {
        addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
        addScreen(QStringLiteral("A"), rect(0, 0, 100, 100));
        addScreen(QStringLiteral("B"), rect(100, 0, 100, 100));
        addScreen(QStringLiteral("C"), rect(200, 0, 100, 100));
        open();
    }
    std::shared_ptr<LoggingRegistry> logging;
};

} // namespace

TEST_F(EditApplyTest, WithoutRecordsApplySendsNothing)
{
    open();
    OvBusRecorder bus({1019, 1020, OvMonitorCommands::outputModifiedMessage});
    editor->onApply();
    editor->getParam(nullptr);
    EXPECT_TRUE(logging->log.isEmpty());
    EXPECT_TRUE(logging->layers.isEmpty()) << "not even the layer command";
    EXPECT_TRUE(bus.ids.isEmpty());
}

TEST_F(EditApplyTest, RemovalsRunBeforeAdditionsAndTheLayerListRunsFromTheBottomRow)
{
    openOnThreeScreens();
    // Rows top to bottom: C, B, A (the last loaded on top).
    EXPECT_EQ(rowNames(editor->form().listWidget_screen), (QStringList{"C", "B", "A"}));
    // An unchanged Apply names them bottom row first.
    editor->onApply();
    ASSERT_EQ(logging->layers.size(), 1);
    EXPECT_EQ(logging->layers.last(), (QStringList{guidOf("A"), guidOf("B"), guidOf("C")}));
    logging->layers.clear();

    // An output added first, then the old one removed: the removal still
    // runs first.
    st_MonitorInfoStru added = record(QStringLiteral("O2"), rect(1920, 0, 1920, 1080));
    added.guid = QStringLiteral("{editor-own}");
    auto *own = new OvMonitorItem(added.guid);
    own->setInfo(added);
    editor->addMonitorRecord(own, st_MonitorEditItem::Added);
    editor->removeMonitorRecord(recordNamed(QStringLiteral("O1")));
    editor->removeScreenRecord(recordNamed(QStringLiteral("A")));
    logging->log.clear();
    editor->onApply();
    EXPECT_EQ(logging->log, (QStringList{"removeOutput:O1", "addOutput:O2", "removeScreen:A"}));
    ASSERT_EQ(logging->layers.size(), 1);
    EXPECT_EQ(logging->layers.last(), (QStringList{guidOf("B"), guidOf("C")}));
    const OvMonitorEditWidget::Record o2 = recordNamed(QStringLiteral("O2"));
    ASSERT_TRUE(o2);
    EXPECT_EQ(o2->state, st_MonitorEditItem::Existing) << "the created output is now an existing record";
    EXPECT_EQ(o2->item, manager()->monitors().value(0));
    EXPECT_NE(o2->item->getInfo().guid, QStringLiteral("{editor-own}")) << "the output got a GUID of its own";
    ASSERT_TRUE(o2->item->bindedAnalog());
    EXPECT_TRUE(o2->item->bindedAnalog()->isVisible()) << "the added output shows in its window";
    EXPECT_EQ(editor->itemRecords().size(), 3) << "the removed records are gone";
}

TEST_F(EditApplyTest, AnAddedScreenTakesItsCreatedGuidInTheLayerList)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    addScreen(QStringLiteral("A"), rect(0, 0, 100, 100));
    open();
    editor->onAddScreenItem();
    const OvMonitorEditWidget::Record added = editor->currentRecord();
    ASSERT_TRUE(added && added->state == st_MonitorEditItem::Added);
    const QString temporary = added->item->getInfo().guid;
    editor->onApply();
    const QString created = guidOf(added->info.name);
    ASSERT_FALSE(created.isEmpty());
    EXPECT_NE(created, temporary);
    EXPECT_EQ(logging->layers.last(), (QStringList{guidOf("A"), created}));
    EXPECT_FALSE(logging->layers.last().contains(temporary)) << "never the editor's temporary GUID";
    EXPECT_EQ(screenNamesInLayerOrder(), (QStringList{"A", added->info.name}));
}

TEST_F(EditApplyTest, AScreenRemovedElsewhereWhileOpenIsLeftOutOfTheLayerList)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    addScreen(QStringLiteral("A"), rect(0, 0, 100, 100));
    addScreen(QStringLiteral("B"), rect(100, 0, 100, 100));
    open();
    const QString a = guidOf(QStringLiteral("A"));
    OvMonitorItem *b = nullptr;
    for (OvMonitorItem *screen : manager()->screens())
        if (screen->getInfo().name == QStringLiteral("B"))
            b = screen;
    ASSERT_TRUE(b);
    // Gone from the manager (another station's command, say): its record
    // still names the deleted item.
    ASSERT_TRUE(manager()->removeScreen(b));
    editor->onApply();
    ASSERT_FALSE(logging->layers.isEmpty());
    EXPECT_EQ(logging->layers.last(), QStringList{a});
    EXPECT_EQ(screenNamesInLayerOrder(), QStringList{QStringLiteral("A")});
}

TEST_F(EditApplyTest, ASecondApplyModifiesEveryRecordAndUndoMovesRectanglesOnly)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    open();
    editor->onAddScreenItem();
    editor->onApply();
    OvBusRecorder bus({OvMonitorCommands::outputModifiedMessage, 1019, 1020});
    logging->log.clear();
    editor->onApply();
    EXPECT_TRUE(logging->log.isEmpty()) << "no record is added or removed again";
    EXPECT_EQ(bus.ids.count(OvMonitorCommands::outputModifiedMessage), 3) << "one Modify per record";
    EXPECT_TRUE(bus.ids.contains(1019) && bus.ids.contains(1020)) << "Apply re-applies the sends";

    // A move of S1's layout rect, then Apply, then undo: the live screen
    // keeps the applied place until the next apply.
    const OvMonitorEditWidget::Record s1 = recordNamed(QStringLiteral("S1"));
    PointRect moved = s1->layoutRect->dstRect();
    translate(moved, 100, 50);
    editor->undoStack()->push(new _RenderEditUndo_::Resize(QUuid::createUuid(), s1->layoutRect, moved));
    editor->onApply();
    OvMonitorItem *live = manager()->screens().first();
    EXPECT_EQ(pointRectToQRectF(live->getInfo().position), pointRectToQRectF(moved));
    editor->undoStack()->undo();
    EXPECT_EQ(pointRectToQRectF(s1->layoutRect->dstRect()), pointRectToQRectF(rect(0, 0, 960, 1080)));
    EXPECT_EQ(pointRectToQRectF(live->getInfo().position), pointRectToQRectF(moved)) << "undo changes no output";
    editor->onApply();
    EXPECT_EQ(pointRectToQRectF(live->getInfo().position), pointRectToQRectF(rect(0, 0, 960, 1080)));
}

TEST_F(EditApplyTest, WarpMergeAndShapeDataChangedElsewhereSurviveTheApply)
{
    OvMonitorItem *screen = addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    open();
    recordNamed(QStringLiteral("S1"))->info.name = QStringLiteral("S1b");
    st_MonitorInfoStru changed = screen->getInfo();
    changed.deformation = QStringLiteral("warp-data");
    changed.merge = QStringLiteral("merge-data");
    screen->setInfo(changed);
    editor->onApply();
    EXPECT_EQ(screen->getInfo().name, QStringLiteral("S1b"));
    EXPECT_EQ(screen->getInfo().deformation, QStringLiteral("warp-data"));
    EXPECT_EQ(screen->getInfo().merge, QStringLiteral("merge-data"));
}

// A screen added with the list's add button is a plain screen with one
// unset layer; the applied screen and its stored record carry that text.
TEST_F(EditApplyTest, AScreenAddedByItsButtonCarriesItsSpecialShapeText)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open(true);
    OvListHeaderBar *screens = editor->form().frame_screen;
    QTest::mouseClick(screens, Qt::LeftButton, {}, screens->buttonRect(QStringLiteral("btnAddScreen")).center());
    const OvMonitorEditWidget::Record added = editor->currentRecord();
    ASSERT_TRUE(added && added->state == st_MonitorEditItem::Added);
    editor->onApply();
    ASSERT_EQ(manager()->screens().size(), 1);
    const st_MonitorInfoStru live = manager()->screens().first()->getInfo();
    const auto shape = OvScreenItem::LEDSpecialDataFromString(live.spcialShaped);
    EXPECT_EQ(shape.first, QVector<SpecialLayerData>{SpecialLayerData()}) << qPrintable(live.spcialShaped);
    EXPECT_EQ(shape.second, 0);
    EXPECT_EQ(live.packedCopy()->spcialShaped, live.spcialShaped) << "stored with the project";
}

TEST_F(EditApplyTest, CancelLeavesTheLiveItemsAsTheyWere)
{
    OvMonitorItem *output = addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    const OvMonitorEditWidget::Record o1 = recordNamed(QStringLiteral("O1"));
    o1->info.name = QStringLiteral("Renamed");
    o1->info.iBindPort = 2;
    editor->removeMonitorRecord(o1);
    editor->onAddScreenItem();
    editor.reset();
    EXPECT_EQ(manager()->monitors(), QList<OvMonitorItem *>{output});
    EXPECT_EQ(output->getInfo().name, QStringLiteral("O1"));
    EXPECT_EQ(output->getInfo().iBindPort, -1);
    EXPECT_TRUE(manager()->screens().isEmpty());
}

TEST_F(EditApplyTest, AFailedAddIsRetriedOnApplyAndDroppedOnOk)
{
    open();
    editor->onAddScreenItem();
    const OvMonitorEditWidget::Record added = editor->currentRecord();
    logging->failAdds = true;
    editor->onApply();
    EXPECT_EQ(logging->log.count(QStringLiteral("addScreen:") + added->info.name), 1);
    EXPECT_EQ(added->state, st_MonitorEditItem::Added);
    ASSERT_NE(added->item, nullptr) << "the editor keeps its item for the next apply";
    const QString temporary = added->item->getInfo().guid;
    EXPECT_EQ(logging->layers.last(), QStringList{temporary}) << "the failed screen keeps its temporary GUID";
    editor->onApply();
    EXPECT_EQ(logging->log.count(QStringLiteral("addScreen:") + added->info.name), 2) << "retried";
    OvBusRecorder bus({1019, 1020});
    editor->getParam(nullptr);
    EXPECT_EQ(added->item, nullptr) << "Ok drops the editor's item";
    EXPECT_EQ(logging->layers.last(), QStringList{}) << "a screen never made is in no stacking order";
    EXPECT_TRUE(bus.ids.isEmpty()) << "Ok re-applies no sends";
    logging->failAdds = false;
    editor->getParam(nullptr);
    EXPECT_TRUE(manager()->screens().isEmpty()) << "a record without item is skipped";
}

TEST_F(EditApplyTest, ARemovedItemThatIsAlreadyGoneIsDroppedWithoutACommand)
{
    OvMonitorItem *screen = addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    open();
    editor->removeScreenRecord(recordNamed(QStringLiteral("S1")));
    manager()->removeScreen(screen);
    logging->log.clear();
    editor->onApply();
    EXPECT_TRUE(logging->log.isEmpty());
    EXPECT_TRUE(editor->itemRecords().isEmpty());
}

TEST_F(EditApplyTest, ApplyStoresTheDisplayMachinesPasswordUnderItsConnectionKey)
{
    FarMachine machine;
    open();
    recordNamed(QStringLiteral("Far"))->password = QStringLiteral("n3w");
    EXPECT_TRUE(machine.passwords.table.isEmpty()) << "an edit alone stores nothing";
    editor->onApply();
    EXPECT_EQ(machine.passwords.table.value(QStringLiteral("10.0.0.5:abc")), QStringLiteral("n3w"));
    editor.reset();
}

// The registry's stacking order as the layer command sets it: named screens
// go on top in the list's order, the others stay below in theirs, and of
// screens sharing a GUID the first one is named.
TEST(HostMonitorRegistry, TheLayerListOrdersTheScreens)
{
    struct Case
    {
        const char *what;
        QStringList guids;   // of the screens, in creation order
        QStringList layers;  // handed to the registry, bottom up
        QStringList expected; // screen names, bottom up
    };
    const Case cases[] = {
        {"already in order", {"a", "b", "c"}, {"a", "b", "c"}, {"A", "B", "C"}},
        {"reversed", {"a", "b", "c"}, {"c", "b", "a"}, {"C", "B", "A"}},
        {"unnamed stay below", {"a", "b", "c"}, {"c", "a"}, {"B", "C", "A"}},
        {"unknown and repeated GUIDs", {"a", "b"}, {"x", "b", "b", "a"}, {"B", "A"}},
        {"a shared GUID in place", {"a", "s", "s"}, {"a", "s", "s"}, {"C", "A", "B"}},
        {"a shared GUID on top", {"s", "b", "s"}, {"b", "s", "s"}, {"C", "B", "A"}},
        {"empty list", {"a", "b"}, {}, {"A", "B"}},
    };
    for (const Case &test : cases) {
        OvHostMonitorRegistry registry(&OvCreateOutputItem, &OvCreateScreenItem);
        for (int i = 0; i < test.guids.size(); ++i) {
            st_MonitorInfoStru record;
            record.guid = QStringLiteral("{%1-%2}").arg(test.guids.at(i)).arg(i);
            record.name = QString(QChar('A' + i));
            OvMonitorItem *screen = registry.createScreen(record);
            ASSERT_TRUE(screen) << test.what;
            // Shared GUIDs are given after creation: the safe-object table
            // keeps one entry per GUID.
            screen->getInfo().guid = QStringLiteral("{%1}").arg(test.guids.at(i));
        }
        QStringList layers;
        for (const QString &guid : test.layers)
            layers << QStringLiteral("{%1}").arg(guid);
        registry.setScreenLayers(layers);
        QStringList names;
        for (OvMonitorItem *screen : registry.screens())
            names << screen->getInfo().name;
        EXPECT_EQ(names, test.expected) << test.what;
        for (OvMonitorItem *screen : QList<OvMonitorItem *>(registry.screens()))
            registry.removeScreen(screen);
    }
}

// The screen list finds each removed screen's row wherever it stands: in
// order, in reverse, from both ends and scattered, the rows left are
// exactly the other screens, top to bottom as before.
TEST_F(EditApplyTest, RemovedScreensLeaveExactlyTheOtherRowsInAnyOrder)
{
    const QStringList names{"S0", "S1", "S2", "S3", "S4", "S5", "S6"};
    const QList<QList<int>> orders{{0, 1, 2, 3}, {6, 5, 4, 3}, {0, 6, 1, 5}, {3, 0, 5, 2}, {2, 3, 4}};
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    for (int k = 0; k < names.size(); ++k)
        addScreen(names.at(k), rect(100 * k, 0, 100, 100));
    for (const QList<int> &order : orders) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(order.begin(), order.end())));
        open();   // a fresh editor: removals that are not applied leave the outputs as they were
        ASSERT_EQ(rowNames(editor->form().listWidget_screen).size(), names.size());
        QStringList expected = rowNames(editor->form().listWidget_screen);
        for (const int k : order) {
            editor->removeScreenRecord(recordNamed(names.at(k)));
            expected.removeOne(names.at(k));
            ASSERT_EQ(rowNames(editor->form().listWidget_screen), expected);
        }
    }
}

// A split's screens are the editor's own items until Apply, which no command
// finds by their temporary GUIDs: each is handed over as the applied
// screen, known by its created GUID as a new item made under it would be,
// and stays live when the editor closes afterwards.
TEST_F(EditApplyTest, ASplitsOwnScreensAreHandedOverUnderTheirCreatedGuids)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    editor->selectRecord(recordNamed(QStringLiteral("O1")));
    editor->splitCurrentRecord(1, 2);
    QList<OvMonitorEditWidget::Record> split;
    for (const OvMonitorEditWidget::Record &edited : editor->itemRecords())
        if (edited->screen)
            split << edited;
    ASSERT_EQ(split.size(), 2);
    QList<OvMonitorItem *> own;
    QStringList temporary;
    for (const OvMonitorEditWidget::Record &edited : qAsConst(split)) {
        own << edited->item;
        temporary << edited->item->getInfo().guid;
        EXPECT_EQ(OvSafeObject::castGet<OvMonitorItem>(temporary.last()), nullptr)
            << "no command finds the editor's own item before it is applied";
    }
    logging->log.clear();
    editor->onApply();
    EXPECT_EQ(logging->log.count(QStringLiteral("addScreen:") + split.at(0)->info.name), 1) << "asked of the registry";
    for (int k = 0; k < split.size(); ++k) {
        SCOPED_TRACE(k);
        const OvMonitorEditWidget::Record &edited = split.at(k);
        EXPECT_EQ(edited->item, own.at(k)) << "the editor's own item is the applied screen";
        EXPECT_TRUE(manager()->screens().contains(own.at(k)));
        EXPECT_EQ(edited->state, st_MonitorEditItem::Existing);
        const QString created = own.at(k)->getInfo().guid;
        EXPECT_NE(created, temporary.at(k));
        EXPECT_EQ(edited->info.guid, created);
        EXPECT_EQ(own.at(k)->safeId(), created);
        EXPECT_EQ(OvSafeObject::castGet<OvMonitorItem>(created), own.at(k));
        EXPECT_EQ(OvSafeObject::castGet<OvMonitorItem>(temporary.at(k)), nullptr) << "the temporary GUID names nothing";
        EXPECT_EQ(static_cast<OvScreenItem *>(own.at(k))->LEDSpecialData().size(), 1) << "as a new screen holds";
        EXPECT_EQ(pointRectToQRectF(own.at(k)->getInfo().position), pointRectToQRectF(edited->layoutRect->dstRect()));
    }
    EXPECT_EQ(logging->layers.last(), (QStringList{own.at(0)->getInfo().guid, own.at(1)->getInfo().guid}));
    const QList<OvMonitorItem *> applied = manager()->screens();
    editor.reset();
    EXPECT_EQ(manager()->screens(), applied) << "closing the editor leaves the applied screens";
    for (OvMonitorItem *screen : applied)
        EXPECT_EQ(OvSafeObject::castGet<OvMonitorItem>(screen->getInfo().guid), screen);
}

// A row the list makes itself (as a drop from elsewhere does: a plain item
// holding the dropped roles) names its record through its role alone; the
// layer list reads it as it reads the editor's own rows, and a step move
// trades the ids of both kinds.
TEST_F(EditApplyTest, ARowTheListMadeItselfStillNamesItsRecordInTheLayerList)
{
    openOnThreeScreens();
    QListWidget *rows = editor->form().listWidget_screen;
    ASSERT_EQ(rowNames(rows), (QStringList{"C", "B", "A"}));
    QAbstractItemModel *model = rows->model();
    const QMap<int, QVariant> roles = model->itemData(model->index(1, 0));
    ASSERT_TRUE(model->insertRows(1, 1));
    ASSERT_TRUE(model->setItemData(model->index(1, 0), roles));
    delete rows->takeItem(2);
    ASSERT_EQ(rows->item(1)->type(), int(QListWidgetItem::Type)) << "a plain row of the list's own";
    ASSERT_EQ(rowNames(rows), (QStringList{"C", "B", "A"}));
    editor->onApply();
    ASSERT_FALSE(logging->layers.isEmpty());
    EXPECT_EQ(logging->layers.last(), (QStringList{guidOf("A"), guidOf("B"), guidOf("C")}));

    rows->setCurrentRow(0);
    editor->onStepMoveScreenLayer(1);   // C below the plain row of B
    ASSERT_EQ(rowNames(rows), (QStringList{"B", "C", "A"}));
    editor->onApply();
    EXPECT_EQ(logging->layers.last(), (QStringList{guidOf("A"), guidOf("C"), guidOf("B")}));
}
