// Time-line control items on real programs, layers and control commands:
// a setter runs the change command only for a real change, a drag runs it
// once at its end, the layer move's own change stays on its station, the
// item's packs (bound, saved, carried) hold the eight values in order, and
// an item that goes leaves its layer's pack unless the layer goes with it.
#include "OvCommandsTestSupport.h"

#include "commands/ControlAdd.h"
#include "commands/ControlChangeLayer.h"
#include "commands/ControlIds.h"
#include "commands/ControlRemove.h"
#include "commands/LayerAdd.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"

#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include "support/OvBusRecorder.h"
#include "support/OvRecordingStationNetwork.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace ControlItemTest {

const QStringList boundKeys{"guid", "type", "offsettime", "name", "play", "isSeekTime", "seekTime", "seekLabel"};

QStringList keysOf(const OvDataPack &pack)
{
    QStringList keys;
    pack.forEachValue([&keys](const QString &key, const QVariant &) { keys << key; });
    return keys;
}

struct ControlItems : CommandsTest::SettingsTest
{
    void SetUp() override
    {
        CommandsTest::SettingsTest::SetUp();
        settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
        for (int i = 0; i < 3; ++i) {
            const auto add = std::make_shared<CmdImpl::Layer::Add>(&program, -1);
            ASSERT_TRUE(OvCMD::executeCommand(add).executed);
            layers << std::any_cast<OvProgramLayerItem *>(add->getResult());
        }
        const auto add = std::make_shared<CmdImpl::Control::Add>(layers.at(0), OvControlItem::Pause, 5000);
        ASSERT_TRUE(OvCMD::executeCommand(add).executed);
        item = OvSafeObject::castGet<OvControlItem>(add->controlGuid());
        ASSERT_NE(item, nullptr);
        network.sent.clear();
    }
    void TearDown() override { settings()->removeConfigValue(QStringLiteral("SyncCommandEnable")); }
    QList<int> sentTypes() const
    {
        QList<int> types;
        for (const auto &sent : network.sent)
            types << sent.typeId;
        return types;
    }
    static QString xmlOf(const OvDataPack &pack)
    {
        QString text;
        QXmlStreamWriter writer(&text);
        OvDataPack::writeXml(writer, pack);
        return text;
    }
    OvRecordingStationNetwork network;
    OvProgramItem program{createGuid(), QStringLiteral("P")};
    QList<OvProgramLayerItem *> layers;
    OvControlItem *item = nullptr;
};

TEST_F(ControlItems, ASetterRunsTheChangeCommandOnlyForARealChange)
{
    struct Step
    {
        const char *what;
        std::function<void(OvControlItem *)> set;
        int commands;
    };
    const Step steps[] = {
        {"the same offset", [](OvControlItem *c) { c->setOffsetTime(5000); }, 0},
        {"another offset", [](OvControlItem *c) { c->setOffsetTime(7000); }, 1},
        {"the same type", [](OvControlItem *c) { c->setType(OvControlItem::Pause); }, 0},
        {"a name", [](OvControlItem *c) { c->setName(QStringLiteral("Cue")); }, 1},
        {"the same name", [](OvControlItem *c) { c->setName(QStringLiteral("Cue")); }, 0},
        {"a jump to 5000 ms", [](OvControlItem *c) { c->setJumpToTime(true, 5000); }, 1},
        {"the same jump", [](OvControlItem *c) { c->setJumpToTime(true, 5000); }, 0},
        {"a jump to the empty label", [](OvControlItem *c) { c->setJumpToLabel(true, QString()); }, 1},
        {"the same label jump", [](OvControlItem *c) { c->setJumpToLabel(true, QString()); }, 0},
        {"the label jump without play", [](OvControlItem *c) { c->setJumpToLabel(false, QString()); }, 1},
        {"its own layer", [this](OvControlItem *c) { c->moveToLayer(layers.at(0)); }, 0},
    };
    for (const Step &step : steps) {
        network.sent.clear();
        step.set(item);
        EXPECT_EQ(network.sent.size(), size_t(step.commands)) << step.what;
        for (const auto &sent : network.sent)
            EXPECT_EQ(sent.typeId, CmdImpl::Control::ChangeControlId) << step.what;
    }
    EXPECT_FALSE(item->isSeekTime());
    EXPECT_FALSE(item->play());
    EXPECT_EQ(item->seekTime(), 5000);
}

TEST_F(ControlItems, ADragStoresEveryStepAndTellsThePeersOnceAtItsEnd)
{
    OvBusRecorder bus{CmdImpl::Control::ChangedMessage};
    item->holdChanges();
    for (int offset : {5100, 5600, 7000})
        item->setOffsetTime(offset);
    EXPECT_EQ(item->offsetTime(), 7000);
    EXPECT_TRUE(network.sent.empty());
    item->releaseChanges();
    ASSERT_EQ(network.sent.size(), 1u);
    const OvDataPack carried = network.sent[0].pack;
    EXPECT_TRUE(xmlOf(carried).contains(QStringLiteral("offsettime=\"7000\""))) << xmlOf(carried).toStdString();
    EXPECT_EQ(bus.ids, QList<int>{CmdImpl::Control::ChangedMessage});
    item->holdChanges();
    item->releaseChanges();
    EXPECT_EQ(network.sent.size(), 1u) << "a drag that moved nothing sends nothing";
}

TEST_F(ControlItems, TheLayerMoveAloneGoesToThePeersAndAReceivedOneIsNotSentOn)
{
    OvBusRecorder bus{CmdImpl::Control::LayerChangedMessage, CmdImpl::Control::ChangedMessage};
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Control::ChangeLayer>(item, layers.at(2))).executed);
    EXPECT_EQ(sentTypes(), QList<int>{CmdImpl::Control::ChangeLayerId}) << "the nested change stays here";
    EXPECT_EQ(item->layer(), layers.at(2));
    EXPECT_EQ(bus.ids, (QList<int>{CmdImpl::Control::ChangedMessage, CmdImpl::Control::LayerChangedMessage}));
    EXPECT_TRUE(item->pack().parent().isSame(layers.at(2)->pack()));
    EXPECT_EQ(layers.at(0)->pack().childCount(), 0);
    EXPECT_EQ(program.labels(), QList<OvControlItem *>{item}) << "the labels keep the item once";

    network.sent.clear();
    ASSERT_TRUE(CommandsTest::runAsReceived(std::make_shared<CmdImpl::Control::ChangeLayer>(item, layers.at(1)),
                                            {QStringLiteral("127.0.0.1"), 2, true}));
    EXPECT_EQ(item->layer(), layers.at(1));
    EXPECT_TRUE(network.sent.empty()) << "no echo to the peers";
}

TEST_F(ControlItems, ThePacksHoldTheEightValuesInOrderAndASavedItemReadsBackTheSame)
{
    item->setName(QStringLiteral("Cue"));
    item->moveToLayer(layers.at(2));
    OvDataPack carried = item->toPack();
    EXPECT_EQ(keysOf(carried), boundKeys + QStringList{"layerIndex"});
    EXPECT_EQ(carried.value("layerIndex").toInt(), 2);
    EXPECT_FALSE(carried.isBound());

    // Saved as the layer holds it: one element, the attributes in order.
    OvDataPack saved = item->pack().clone();
    saved.refreshBoundValues(false);
    const QString xml = xmlOf(saved);
    QXmlStreamReader attributes(xml);
    while (!attributes.atEnd() && !(attributes.isStartElement() && attributes.name() == QLatin1String("ctrl")))
        attributes.readNext();
    QStringList order;
    for (const QXmlStreamAttribute &attribute : attributes.attributes())
        order << attribute.name().toString();
    EXPECT_EQ(order, boundKeys);
    EXPECT_TRUE(xml.contains(QStringLiteral("type=\"1\" offsettime=\"5000\""))) << qPrintable(xml);

    OvDataPack read;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    ASSERT_TRUE(OvDataPack::readXml(read, reader));
    const QString guid = item->guid();
    delete item;
    item = nullptr;
    OvControlItem again(read);
    EXPECT_EQ(again.guid(), guid);
    OvDataPack rewritten = again.toPack();
    rewritten.removeValue("layerIndex");
    carried.removeValue("layerIndex");
    for (const QString &key : boundKeys)
        EXPECT_EQ(rewritten.value(key).toString(), carried.value(key).toString()) << key.toStdString();
}

TEST_F(ControlItems, AppliedValuesKeepTheItemsGuidAndMissingOnesReadAsNothing)
{
    OvDataPack values;
    values.setName("ctrl");
    values.setValue("guid", QStringLiteral("{other}"));
    values.setValue("type", 0);
    values.setValue("offsettime", 1200);
    values.setValue("seekLabel", QStringLiteral("End"));
    const QString guid = item->guid();
    EXPECT_EQ(item->applyPack(values), QStringLiteral("{other}"));
    EXPECT_EQ(item->guid(), guid);
    EXPECT_EQ(item->type(), int(OvControlItem::Jump));
    EXPECT_EQ(item->offsetTime(), 1200);
    EXPECT_FALSE(item->play());
    EXPECT_FALSE(item->isSeekTime());
    EXPECT_EQ(item->seekLabel(), QStringLiteral("End"));
    EXPECT_TRUE(item->name().isEmpty());
    EXPECT_TRUE(network.sent.empty()) << "applying announces nothing";
}

TEST_F(ControlItems, AnItemThatGoesLeavesTheLayersPackUnlessTheLayerGoesWithIt)
{
    OvDataPack layerPack = layers.at(0)->pack();
    ASSERT_EQ(layerPack.childCount(), 1);
    const QString guid = item->guid();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Control::Remove>(item)).executed);
    EXPECT_EQ(layerPack.childCount(), 0) << "a program saved now lacks it";
    EXPECT_FALSE(xmlOf(layerPack).contains(QStringLiteral("<ctrl")));
    EXPECT_FALSE(OvSafeObjectRegistry::instance()->contains(guid));
    EXPECT_TRUE(program.labels().isEmpty());

    // Deleting a layer keeps its pack whole, instructions included.
    const auto add = std::make_shared<CmdImpl::Control::Add>(layers.at(1), OvControlItem::Stop, 100);
    ASSERT_TRUE(OvCMD::executeCommand(add).executed);
    OvDataPack kept = layers.at(1)->pack();
    ASSERT_TRUE(program.deleteLayer(layers.at(1)));
    EXPECT_EQ(kept.childCount(), 1);
    EXPECT_TRUE(program.labels().isEmpty());
    EXPECT_FALSE(OvSafeObjectRegistry::instance()->contains(add->controlGuid()));
}

} // namespace ControlItemTest
