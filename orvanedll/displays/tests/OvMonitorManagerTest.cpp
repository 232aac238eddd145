// The output manager on the host's registry: its queries and default
// names, the "MonitorLayout" packs (through XML, as a project stores them),
// the changes the Monitor commands make, batches, and the pool of simulated
// monitor windows.
#include "MonitorManagerFixture.h"
#include "commands/MonitorUpdateScreenLayer.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorRenderWindow.h"
#include "displays/OvMonitorPushStreamItem.h"
#include "displays/OvPushStreamManager.h"
#include "displays/OvStagePushSreamItem.h"
#include "displays/OvRealStageCanvases.h"
#include "displays/OvScreenItem.h"
#include "displays/W6MonitorManager.h"
#include "w6/W6CardsManager.h"
#include "programs/OvStageItem.h"
#include "stage/OvRenderRectBase.h"
#include "support/OvBusRecorder.h"
#include "support/OvRecordingStationNetwork.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "stage/OvPointRectGeometry.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>

using namespace MonitorTest;

namespace {

OvDataPack throughXml(const OvDataPack &pack)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    EXPECT_TRUE(OvDataPack::writeXml(writer, pack));
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    OvDataPack read;
    EXPECT_TRUE(OvDataPack::readXml(read, reader));
    return read;
}

QString xmlOf(const OvDataPack &pack)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    OvDataPack::writeXml(writer, pack);
    return xml;
}

OvDataPack packOf(const st_MonitorInfoStru &record)
{
    OvDataPack pack;
    record.toPack(pack);
    return pack;
}

// What a layout keeps of an item, as text (an empty text and a null one
// are the same there): a screen's pack leaves its virtual id out.
QString keptOf(OvMonitorItem *item)
{
    OvDataPack pack = packOf(item->getInfo());
    if (item->isScreen())
        pack.removeValue(QStringLiteral("virtualID"));
    return xmlOf(pack);
}

QStringList namesOf(const QList<OvMonitorItem *> &items)
{
    QStringList names;
    for (OvMonitorItem *item : items)
        names << item->getInfo().name;
    return names;
}

// The Monitor commands as they run: type and sync-flag word, in order.
struct CommandLog
{
    CommandLog()
    {
        for (int type : {701, 702, 703, 704, 709}) {
            original[type] = OvCMD::commandBuilderMap().at(type);
            OvCMD::unregisterCommandBuilder(type);
            OvCMD::registerCommandBuilder(type, [this, type](const OvDataPack &args) -> OvCMD::CommandPtr {
                return std::make_shared<Logged>(original[type](args), this);
            });
        }
        // The layer command is built from its list without its pack builder.
        OvMonitorCommands::registerScreenLayerBuilder([this](const QStringList &guids) -> OvCMD::CommandPtr {
            return std::make_shared<Logged>(CmdImpl::Monitor::UpdateScreenLayer::asFromPack(guids), this);
        });
    }
    ~CommandLog()
    {
        for (auto &[type, builder] : original) {
            OvCMD::unregisterCommandBuilder(type);
            OvCMD::registerCommandBuilder(type, builder);
        }
        OvMonitorCommands::registerScreenLayerBuilder([](const QStringList &guids) -> OvCMD::CommandPtr {
            return CmdImpl::Monitor::UpdateScreenLayer::asFromPack(guids);
        });
    }
    int count(int type) const { return int(std::count_if(runs.begin(), runs.end(), [&](auto r) { return r.first == type; })); }

    struct Logged : OvCMD::OvCommandBase
    {
        Logged(OvCMD::CommandPtr inner, CommandLog *log) : OvCommandBase(inner->args()), inner(inner), log(log) {}
        void redo() override
        {
            log->runs.push_back({inner->type(), syncFlagWord()});
            inner->redo();
        }
        void undo() override {}
        int type() const override { return inner->type(); }
        std::any getResult() const override { return inner->getResult(); }
        OvCMD::CommandPtr inner;
        CommandLog *log;
    };

    std::map<int, OvCMD::CommandBuilder> original;
    std::vector<std::pair<int, int>> runs;
};

} // namespace

TEST_F(MonitorManagerTest, TheLayoutComesBackThroughXmlWithItsRecordsInOrderInOneFreeze)
{
    OvMonitorItem *left = addOutput(QStringLiteral("Left"), rect(0, 0, 1920, 1080));
    addOutput(QStringLiteral("Right"), rect(1920, 0, 1280, 720), true);
    left->getInfo().splicing = 4;
    addScreen(QStringLiteral("A"), rect(100, 100, 800, 600));
    addScreen(QStringLiteral("B"), rect(1800, 0, 600, 400));
    addScreen(QStringLiteral("C"), rect(0, 0, 3200.5, 1080));
    OvDataPack layout;
    layout.setName(QStringLiteral("MonitorLayout"));
    layout.appendChild(manager()->toPack());
    layout.appendChild(manager()->pushStreamsPack());
    const OvDataPack stored = throughXml(layout);

    QStringList before;
    for (const auto *list : {&manager()->monitors(), &manager()->screens()})
        for (OvMonitorItem *item : *list)
            before << keptOf(item);
    manager()->clearAll();
    ASSERT_EQ(manager()->monitorCount() + manager()->screenCount(), 0);

    FreezeCountingPlayer player;
    PlayerLoader loader(&player);
    manager()->loadPack(stored);
    EXPECT_EQ(player.freezes, 1);
    EXPECT_EQ(player.unfreezes, 1);
    EXPECT_EQ(player.itemsAtFreeze, 0) << "frozen before the first item is made";
    EXPECT_EQ(namesOf(manager()->monitors()), (QStringList{"Left", "Right"}));
    EXPECT_EQ(namesOf(manager()->screens()), (QStringList{"A", "B", "C"}));
    QStringList after;
    for (const auto *list : {&manager()->monitors(), &manager()->screens()})
        for (OvMonitorItem *item : *list) {
            after << keptOf(item);
            EXPECT_TRUE(item->isOnCanvas());
        }
    EXPECT_EQ(after, before);
    EXPECT_FLOAT_EQ(manager()->screens().at(2)->getInfo().width, 3200.5f);
}

TEST_F(MonitorManagerTest, APackWithoutTheLayoutLoadsNothingAndOneWithOnlyScreensLoadsThem)
{
    FreezeCountingPlayer player;
    PlayerLoader loader(&player);
    OvDataPack none;
    none.setName(QStringLiteral("MonitorLayout"));
    OvDataPack other;
    other.setName(QStringLiteral("W6"));
    none.appendChild(other);
    manager()->loadPack(none);
    EXPECT_EQ(player.freezes, 0);
    EXPECT_EQ(manager()->monitorCount() + manager()->screenCount(), 0);

    OvDataPack layout, orvane, screens, screen;
    orvane.setName(QStringLiteral("Orvane"));
    screens.setName(QStringLiteral("Screens"));
    screen.setName(QStringLiteral("screen"));
    record(QStringLiteral("Only"), rect(0, 0, 10, 10)).toPack(screen);
    screens.appendChild(screen);
    orvane.appendChild(screens);
    layout.appendChild(orvane);
    manager()->loadPack(layout);
    EXPECT_EQ(player.freezes, 1);
    EXPECT_EQ(manager()->monitorCount(), 0);
    EXPECT_EQ(namesOf(manager()->screens()), QStringList{"Only"});
    EXPECT_FALSE(manager()->screens().at(0)->getInfo().guid.isEmpty()) << "a stored screen without a GUID gets one";
}

TEST(W6Manager, StoredScreenNamesStayUnlessEmptyOrTaken)
{
    W6MonitorManager *w6 = W6MonitorManager::instance();
    w6->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    FreezeCountingPlayer player;
    PlayerLoader loader(&player);
    OvDataPack layout, top, screens, cards;
    top.setName(QStringLiteral("W6"));
    screens.setName(QStringLiteral("Screens"));
    cards.setName(QStringLiteral("Cards"));
    OvDataPack card;
    card.setName(QStringLiteral("card"));
    card.setValue(QStringLiteral("iCardID"), 5);
    card.setValue(QStringLiteral("iCardType"), 1);
    cards.appendChild(card);
    for (const char *name : {"LED Wall", "", "LED Wall", "Side"}) {
        st_W6MonitorInfoStru r;
        r.name = QString::fromUtf8(name);
        r.cardID = 2;
        r.portID = 3;
        OvDataPack screen;
        screen.setName(QStringLiteral("screen"));
        r.toPack(screen);
        screens.appendChild(screen);
    }
    top.appendChild(screens);
    top.appendChild(cards);
    layout.appendChild(top);
    w6->loadPack(throughXml(layout));

    EXPECT_EQ(namesOf(w6->screens()), (QStringList{"LED Wall", "屏幕1", "屏幕2", "Side"}));
    EXPECT_EQ(player.freezes, 0);
    ASSERT_EQ(w6->screenCount(), 4);
    EXPECT_TRUE(w6->screens().at(0)->isW6());
    EXPECT_FALSE(w6->screens().at(0)->isOnCanvas());
    const OvDataPack written = w6->toPack();
    EXPECT_EQ(written.name(), QStringLiteral("W6"));
    // The card model read from "Cards" is written back as its owner writes it.
    EXPECT_EQ(written.childAt(1).name(), QStringLiteral("Cards"));
    EXPECT_EQ(written.childAt(1).childAt(0).value(QStringLiteral("iCardID")).toInt(), 5);
    EXPECT_EQ(W6CardsManager::instance()->outputCards().size(), 1);
    EXPECT_EQ(written.childAt(0).childAt(0).value(QStringLiteral("cardID")).toInt(), 2);
    w6->clearAll();
    w6->setRegistry(nullptr);
    W6CardsManager::instance()->setOutputCards({});
}

TEST_F(MonitorManagerTest, OnlyTheOutputsPushStreamIsStoredAndComesBack)
{
    OvPushStreamManager *pushes = manager()->pushStreamManager();
    const QString stageAddress = pushes->item(OvPushStreamManager::stageItemKey).valueText(QStringLiteral("url"));
    // A project of a former layout held a pack per item.
    OvDataPack layout, streams;
    streams.setName(QStringLiteral("PushStreams"));
    for (int key : {0, 1, 2, 7}) {
        OvDataPack item;
        item.setName(QStringLiteral("pushStream"));
        item.setValue(QStringLiteral("key"), key);
        item.setValue(QStringLiteral("url"), QStringLiteral("rtmp://127.0.0.1/live/%1").arg(key));
        streams.appendChild(item);
    }
    layout.appendChild(streams);
    manager()->loadPushStreams(throughXml(layout));
    EXPECT_EQ(pushes->item(OvPushStreamManager::monitorItemKey).valueText(QStringLiteral("url")),
              QStringLiteral("rtmp://127.0.0.1/live/0"));
    EXPECT_EQ(pushes->item(OvPushStreamManager::stageItemKey).valueText(QStringLiteral("url")), stageAddress)
        << "a stage push's settings are its driver's, never a project's";
    const OvDataPack written = manager()->pushStreamsPack();
    ASSERT_EQ(written.childCount(), 1);
    EXPECT_EQ(written.childAt(0).name(), QStringLiteral("pushStream"));
    EXPECT_FALSE(written.childAt(0).contains(QStringLiteral("key")));

    // Today's layout: one child without a key.
    OvDataPack current, one;
    one.setName(QStringLiteral("PushStreams"));
    st_PushStreamStru settings;
    settings.address = QStringLiteral("rtmp://127.0.0.1/live/today");
    OvDataPack child;
    child.setName(QStringLiteral("pushStream"));
    settings.pack(child);
    one.appendChild(child);
    current.appendChild(one);
    manager()->loadPushStreams(throughXml(current));
    EXPECT_EQ(pushes->findMonitorPushItem()->settings().address, settings.address);
}

TEST_F(MonitorManagerTest, ADefaultOutputPushPacksItsSixValuesInOrder)
{
    OvPushStreamManager *pushes = manager()->pushStreamManager();
    OvDataPack empty;
    empty.setName(QStringLiteral("pushStream"));
    st_PushStreamStru().pack(empty);
    pushes->unpack(empty);
    const OvDataPack written = pushes->pack();
    EXPECT_EQ(written.name(), QStringLiteral("PushStreams"));
    ASSERT_EQ(written.childCount(), 1);
    QStringList keys;
    for (const auto &entry : written.childAt(0).values())
        keys << entry.key + QLatin1Char('=') + entry.value.toString();
    EXPECT_EQ(keys, QStringList({"address=", "monitor={nullptr_guid}", "resolution=1280*720", "fps=25", "videoRate=1024",
                                 "enable=false"}));
    EXPECT_EQ(pushes->findStagePushItem(), pushes->pushItem(OvPushStreamManager::stageItemKey));
    EXPECT_EQ(pushes->findPushItem(), pushes->pushItem(OvPushStreamManager::workStageItemKey));
    EXPECT_NE(pushes->findStagePushItem(), pushes->findPushItem());
}

TEST_F(MonitorManagerTest, PushStreamSettingsReadBackFromAProjectPackAsTheyWereSaved)
{
    OvDataPack layout;
    layout.appendChild(manager()->pushStreamsPack());
    const QByteArray saved = OvDataPack::toByteArray(manager()->pushStreamsPack());
    manager()->loadPushStreams(throughXml(layout));
    EXPECT_EQ(OvDataPack::toByteArray(manager()->pushStreamsPack()), saved)
        << "an opened project's pack equals the saved one, empty texts included";
}

TEST_F(MonitorManagerTest, DefaultNamesTakeTheFirstFreeNumber)
{
    EXPECT_EQ(manager()->newMonitorName(), QStringLiteral("Monitor1"));
    addOutput(QStringLiteral("Monitor1"), rect(0, 0, 10, 10));
    addOutput(QStringLiteral("Monitor3"), rect(0, 0, 10, 10));
    EXPECT_EQ(manager()->newMonitorName(), QStringLiteral("Monitor2"));
    EXPECT_EQ(manager()->newScreenName(), QStringLiteral("屏幕1"));
    for (int n = 1; n <= OvMonitorManager::maxDefaultNumber; ++n)
        addScreen(QStringLiteral("屏幕%1").arg(n), rect(0, 0, 1, 1));
    EXPECT_EQ(manager()->newScreenName(), QStringLiteral("  屏幕1000"));

    manager()->setRegistry(nullptr);
    EXPECT_EQ(manager()->newMonitorName(), QStringLiteral("Monitor1"));
    manager()->setRegistry(registry);
}

TEST_F(MonitorManagerTest, LocalOutputRecordsAreLaidInRowsFromTheFirstDisplay)
{
    registry->useDisplays({display(0, 0, 1920, 1080, "HDMI-1"), display(1920, 0, 1920, 1080), display(3840, 0, 1920, 1200)});
    addOutput(QStringLiteral("Stage"), rect(0, 0, 10, 10));
    QList<st_MonitorInfoStru> records = manager()->localOutputInfos();
    ASSERT_EQ(records.size(), 3);
    const double lefts[] = {50, 2020, 3990};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].position.pt[0].x, lefts[i]) << i;
        EXPECT_EQ(records[i].position.pt[0].y, 50) << i;
        EXPECT_EQ(records[i].posInSrceenMangeDlg.pt[3].x, records[i].position.pt[3].x) << i;
    }
    EXPECT_EQ(records[0].name, QStringLiteral("Stage"));
    EXPECT_EQ(records[1].name, QStringLiteral("Monitor1")) << "no output at that index: the next free name";
    EXPECT_EQ(records[0].edid, QStringLiteral("HDMI-1"));
    EXPECT_EQ(records[2].sysrect, QRect(3840, 0, 1920, 1200));
    EXPECT_EQ(records[2].outputrect, QRect(0, 0, 1920, 1200));
    EXPECT_EQ(records[2].height, 1200);

    // A single display sits in row 0, as the first of several does.
    registry->useDisplays({display(0, 0, 1280, 720)});
    records = manager()->localOutputInfos();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].position.pt[0].y, 50);
    EXPECT_EQ(records[0].position.pt[3].y, 770);

    // A W2 processor's output names itself in its EDID.
    st_SystemDisplayStru w2 = display(0, 0, 3840, 2160);
    w2.edidBlock[111] = 0xFC;
    std::memcpy(w2.edidBlock + 113, "W2-4K#3\n     ", 13);
    registry->useDisplays({w2});
    records = manager()->localOutputInfos();
    EXPECT_EQ(records[0].name, QStringLiteral("W2-4K"));
    EXPECT_EQ(records[0].iW2Output, 3);

    // A unit built into the server names itself "PSW2_n".
    std::memcpy(w2.edidBlock + 113, "PSW2_3\n      ", 13);
    registry->useDisplays({w2});
    records = manager()->localOutputInfos();
    EXPECT_EQ(records[0].name, QStringLiteral("PSW2_3"));
    EXPECT_EQ(records[0].iW2Output, 2);
}

TEST_F(MonitorManagerTest, ColumnsComeFromTheRegistrysDisplays)
{
    struct Case { QList<int> widths; int columns; };
    const Case cases[] = {
        {{}, 1},
        {{1920}, 1},
        {{1920, 1920, 1920}, 3},
        {{1920, 25000, 25000, 25000}, 2},
        {{25000, 25000, 25000, 25000}, 2},
        {{1920, 10000, 10000, 30000, 30000}, 3},
        {{1920, 12000, 12000, 12000, 14000}, 4},
        {{1920, 1920, 1920, 1920, 1920}, 5},
    };
    for (const Case &c : cases) {
        QList<st_SystemDisplayStru> displays;
        int x = 0;
        for (int w : c.widths) {
            displays << display(x, 0, w, 1080);
            x += w;
        }
        registry->useDisplays(displays);
        EXPECT_EQ(manager()->displayColumns(), c.columns) << c.widths.size() << " displays";
    }
    EXPECT_EQ(manager()->monitorInfoAt(-1).rect(), st_SystemDisplayStru().rect());
    EXPECT_EQ(manager()->monitorInfoAt(99).desktopRect[2], 0);
    EXPECT_EQ(manager()->monitorInfoAt(4).desktopRect[2], 1920 * 5);
}

TEST_F(MonitorManagerTest, BoundingRectsOfOpenItems)
{
    EXPECT_EQ(manager()->boundingRect(1), QRectF(0, 0, 2048, 1300));
    addScreen(QStringLiteral("closed"), rect(10, 10, 50, 50), true);
    EXPECT_EQ(manager()->boundingRect(1), QRectF(0, 0, 100, 100));
    addScreen(QStringLiteral("open"), rect(200, 100, 300, 50));
    addOutput(QStringLiteral("out"), rect(-100, 0, 50, 500));
    EXPECT_EQ(manager()->boundingRect(1), QRectF(200, 100, 300, 50));
    EXPECT_EQ(manager()->boundingRect(2), QRectF(-100, 0, 600, 500));
    const PointRect all = manager()->screensBoundingRect({});
    EXPECT_EQ(all.pt[0].x, 10);
    EXPECT_EQ(all.pt[3].x, 500);
}

TEST_F(MonitorManagerTest, DefaultOutputsLeaveTheFirstDisplayAndSitSideBySide)
{
    CommandLog log;
    registry->useDisplays({display(0, 0, 1920, 1080)});
    manager()->createDefaultOutputs(true);
    EXPECT_EQ(manager()->monitorCount(), 0) << "one display: the operator's";

    st_SystemDisplayStru unbound = display(1920, 0, 1920, 1080, "DP-2");
    st_SystemDisplayStru wide = display(3840, 0, 5120, 2160, "DP-3");
    wide.noBindPort = 1;
    registry->useDisplays({display(0, 0, 1920, 1080, "HDMI-1"), unbound, wide});
    manager()->createDefaultOutputs(true);
    ASSERT_EQ(manager()->monitorCount(), 2);
    const st_MonitorInfoStru &first = manager()->monitors().at(0)->getInfo();
    const st_MonitorInfoStru &second = manager()->monitors().at(1)->getInfo();
    EXPECT_EQ(first.name, QStringLiteral("Monitor1"));
    EXPECT_EQ(second.name, QStringLiteral("Monitor2"));
    EXPECT_EQ(first.position.pt[0].x, 0);
    EXPECT_EQ(second.position.pt[0].x, 1920);
    EXPECT_EQ(QSizeF(second.width, second.height), QSizeF(3840, 2160));
    EXPECT_EQ(second.position.pt[3].x, 1920 + 3840);
    EXPECT_EQ(second.sysrect, QRect(3840, 0, 5120, 2160));
    EXPECT_EQ(second.outputrect, QRect(0, 0, 3840, 2160));
    EXPECT_EQ(first.iBindPort, 1);
    EXPECT_EQ(second.iBindPort, -1);
    EXPECT_EQ(first.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(first.edid, QStringLiteral("DP-2"));
    // Every output got its default screen, covering it whole.
    ASSERT_EQ(manager()->screenCount(), 2);
    EXPECT_EQ(namesOf(manager()->screens()), (QStringList{"屏幕1", "屏幕2"}));
    EXPECT_EQ(manager()->screens().at(1)->getInfo().position.pt[3].x, second.position.pt[3].x);
    EXPECT_EQ(log.count(701), 2);
    for (const auto &[type, flags] : log.runs)
        EXPECT_EQ(flags, 0) << "command " << type << " stays on this station";
}

TEST_F(MonitorManagerTest, ApplyingAProjectsLayoutAddsModifiesAndRemovesByGuid)
{
    OvMonitorItem *kept = addOutput(QStringLiteral("Kept"), rect(0, 0, 100, 100));
    addOutput(QStringLiteral("Gone"), rect(0, 0, 100, 100));
    OvMonitorItem *s1 = addScreen(QStringLiteral("S1"), rect(0, 0, 10, 10));
    OvMonitorItem *s2 = addScreen(QStringLiteral("S2"), rect(0, 0, 10, 10));

    st_MonitorInfoStru renamed = kept->getInfo();
    renamed.name = QStringLiteral("Kept, renamed");
    st_MonitorInfoStru added = record(QStringLiteral("New"), rect(5, 5, 10, 10));
    added.guid = QStringLiteral("{new}");
    OvDataPack project, layout, orvane, monitorsPack, screensPack;
    layout.setName(QStringLiteral("MonitorLayout"));
    orvane.setName(QStringLiteral("Orvane"));
    monitorsPack.setName(QStringLiteral("Monitors"));
    screensPack.setName(QStringLiteral("Screens"));
    for (const st_MonitorInfoStru *r : {&renamed, &added}) {
        OvDataPack m = packOf(*r);
        m.setName(QStringLiteral("monitor"));
        monitorsPack.appendChild(m);
    }
    // The screens stored in the other order.
    for (OvMonitorItem *s : {s2, s1}) {
        OvDataPack p = packOf(s->getInfo());
        p.setName(QStringLiteral("screen"));
        screensPack.appendChild(p);
    }
    orvane.appendChild(monitorsPack);
    orvane.appendChild(screensPack);
    layout.appendChild(orvane);
    project.appendChild(layout);

    CommandLog log;
    QSignalSpy refreshed(manager(), &OvMonitorManager::refreshed);
    OvBusRecorder modified({OvMonitorCommands::outputModifiedMessage});
    manager()->applyPack(throughXml(project));

    EXPECT_EQ(namesOf(manager()->monitors()), (QStringList{"Kept, renamed", "New"}));
    EXPECT_EQ(manager()->monitors().at(0), kept) << "modified in place";
    EXPECT_EQ(manager()->screens(), (QList<OvMonitorItem *>{s2, s1})) << "the same screens, reordered";
    EXPECT_EQ(log.count(703), 1);
    EXPECT_EQ(log.count(704), 3);
    EXPECT_EQ(log.count(701), 1);
    EXPECT_EQ(log.count(702), 0);
    ASSERT_EQ(log.count(709), 1);
    EXPECT_EQ(log.runs.back().first, 709);
    EXPECT_EQ(log.runs.back().second, OvCMD::DefaultSyncWord) << "the layer order goes with its own flags";
    for (size_t i = 0; i + 1 < log.runs.size(); ++i)
        EXPECT_EQ(log.runs[i].second, 0) << "command " << log.runs[i].first << " stays on this station";
    EXPECT_EQ(refreshed.count(), 1) << "one refresh for the whole batch";
    EXPECT_EQ(modified.ids.size(), 3);

    OvDataPack nothing;
    nothing.appendChild(OvDataPack());
    manager()->applyPack(nothing);
    EXPECT_EQ(manager()->monitorCount() + manager()->screenCount(), 0);
}

TEST_F(MonitorManagerTest, EnablingRunsAModifyOnlyForOutputsThatChange)
{
    addOutput(QStringLiteral("A"), rect(0, 0, 10, 10));
    addOutput(QStringLiteral("B"), rect(0, 0, 10, 10), true);
    OvBusRecorder modified({OvMonitorCommands::outputModifiedMessage});
    manager()->setAllEnabled(true);
    EXPECT_EQ(modified.ids.size(), 1);
    EXPECT_FALSE(manager()->monitors().at(1)->getInfo().bClosed);
    manager()->setAllEnabled(true);
    EXPECT_EQ(modified.ids.size(), 1) << "all open already: no command";
    OvMonitorCommands::runLocally(OvMonitorCommands::setAllEnabled(false));
    EXPECT_EQ(modified.ids.size(), 3);
    EXPECT_TRUE(manager()->monitors().at(0)->getInfo().bClosed);
}

TEST_F(MonitorManagerTest, ABatchRefreshesOnceWhenItsNestingEnds)
{
    QSignalSpy refreshed(manager(), &OvMonitorManager::refreshed);
    manager()->beginUpdate();
    manager()->beginUpdate();
    addOutput(QStringLiteral("A"), rect(0, 0, 10, 10));
    addOutput(QStringLiteral("B"), rect(0, 0, 10, 10));
    manager()->endUpdate();
    EXPECT_EQ(refreshed.count(), 0);
    manager()->endUpdate();
    EXPECT_EQ(refreshed.count(), 1);
    manager()->endUpdate();
    EXPECT_EQ(manager()->updateDepth(), 0) << "an extra end stays at 0";
    addOutput(QStringLiteral("C"), rect(0, 0, 10, 10));
    EXPECT_EQ(refreshed.count(), 3) << "outside a batch every output refreshes";
    addScreen(QStringLiteral("S"), rect(0, 0, 10, 10));
    EXPECT_EQ(refreshed.count(), 3) << "a screen alone does not";
}

TEST_F(MonitorManagerTest, TheTopmostScreenUnderAPointAndLocalOverlaps)
{
    OvMonitorItem *low = addScreen(QStringLiteral("low"), rect(0, 0, 100, 100));
    OvMonitorItem *high = addScreen(QStringLiteral("high"), rect(50, 50, 100, 100));
    EXPECT_EQ(manager()->screenAt(QPointF(60, 60), false), nullptr) << "no rectangle shows them yet";

    addOutput(QStringLiteral("local"), rect(0, 0, 120, 120));
    OvMonitorItem *remote = addOutput(QStringLiteral("remote"), rect(1000, 0, 100, 100));
    remote->getInfo().address = QStringLiteral("192.168.3.4");
    addScreen(QStringLiteral("far"), rect(1000, 0, 100, 100));
    EXPECT_TRUE(manager()->intersectsLocalScreens(rect(140, 140, 5, 5)));
    EXPECT_FALSE(manager()->intersectsLocalScreens(rect(1010, 10, 5, 5))) << "only a remote output shows that";
    EXPECT_FALSE(manager()->intersectsLocalScreens(rect(150, 150, 5, 5))) << "touching the edge";
    Q_UNUSED(low);
    Q_UNUSED(high);
}

namespace {

// A canvas of the real stage that shows a program.
class ProgramCanvas : public OvCanvasItem
{
public:
    explicit ProgramCanvas(const QString &name) : m_name(name) {}
    QString name() const override { return m_name; }
    OvStageItem *stage() const override { return nullptr; }
    void setVisible(bool) override {}
    bool isVisible() const override { return true; }

private:
    QString m_name;
};

QStringList viewNames(OvAnalogMonitor *window)
{
    QStringList names;
    for (OvRenderRectBase *view : window->screenViews())
        names << view->name();
    names.sort();
    return names;
}

} // namespace

TEST_F(MonitorManagerTest, WindowsAreReusedUntilBoundAndNeverAfterRelease)
{
    OvAnalogMonitor *first = manager()->acquireAnalogMonitor();
    EXPECT_EQ(manager()->acquireAnalogMonitor(), first);
    OvMonitorItem *output = addOutput(QStringLiteral("A"), rect(0, 0, 100, 100));
    first->bindOutput(output);
    EXPECT_EQ(output->bindedAnalog(), first);
    OvAnalogMonitor *second = manager()->acquireAnalogMonitor();
    EXPECT_NE(second, first);
    ASSERT_EQ(manager()->analogMonitorsInUse().size(), 1);
    EXPECT_EQ(manager()->analogMonitorsInUse().at(0).get(), first);

    std::weak_ptr<OvAnalogMonitor> released = manager()->analogMonitorsInUse().at(0);
    manager()->releaseAnalogMonitor(first);
    EXPECT_TRUE(released.expired()) << "a released window goes";
    EXPECT_EQ(output->bindedAnalog(), nullptr);
    EXPECT_EQ(manager()->acquireAnalogMonitor(), second);
    manager()->releaseAnalogMonitor(nullptr);
    manager()->releaseAnalogMonitor(second);
    manager()->releaseAnalogMonitor(second);
    EXPECT_TRUE(manager()->analogMonitorsInUse().isEmpty());
}

TEST_F(MonitorManagerTest, AWindowShowsEachOpenOverlappingScreenOnEachProgramCanvasAndLosesARemovedOne)
{
    ProgramCanvas main(QStringLiteral("Main")), overlay(QStringLiteral("Overlay"));
    StageCanvases stage;
    stage.canvases = {&main, &overlay};
    OvRealStageCanvases::install(&stage);

    OvMonitorItem *left = addOutput(QStringLiteral("L"), rect(0, 0, 1920, 1080));
    OvMonitorItem *right = addOutput(QStringLiteral("R"), rect(1920, 0, 1920, 1080));
    OvMonitorItem *other = addOutput(QStringLiteral("O"), rect(0, 2000, 100, 100));
    right->getInfo().splicing = 4;
    OvAnalogMonitor *windows[3];
    OvMonitorItem *outputs[3] = {left, right, other};
    for (int i = 0; i < 3; ++i) {
        windows[i] = manager()->acquireAnalogMonitor();
        windows[i]->bindOutput(outputs[i]);
    }
    OvMonitorItem *across = addScreen(QStringLiteral("Across"), rect(1000, 0, 1920, 1080));
    addScreen(QStringLiteral("Left"), rect(0, 0, 500, 500));
    addScreen(QStringLiteral("Closed"), rect(0, 0, 500, 500), true);
    addScreen(QStringLiteral("Nowhere"), rect(0, 5000, 10, 10));
    manager()->refreshAnalogMonitors({});

    EXPECT_EQ(viewNames(windows[0]),
              (QStringList{"Canvas[Main(Across)]->Window[L]", "Canvas[Main(Left)]->Window[L]",
                           "Canvas[Overlay(Across)]->Window[L]", "Canvas[Overlay(Left)]->Window[L]"}));
    EXPECT_EQ(viewNames(windows[1]),
              (QStringList{"Canvas[Main(Across)]->Window[R]", "Canvas[Overlay(Across)]->Window[R]"}));
    EXPECT_TRUE(viewNames(windows[2]).isEmpty());
    EXPECT_EQ(windows[1]->renderWindow()->spliceMode(), QSize(2, 1));
    EXPECT_EQ(windows[0]->renderWindow()->spliceMode(), QSize(1, 1));
    manager()->refreshAnalogMonitors({});
    EXPECT_EQ(windows[0]->screenViews().size(), 4) << "a second refresh adds nothing";

    // Removing a screen refreshes exactly the windows of the outputs it lay on.
    windows[2]->setWindowTitle(QStringLiteral("untouched"));
    EXPECT_TRUE(manager()->removeScreen(across));
    EXPECT_EQ(viewNames(windows[0]),
              (QStringList{"Canvas[Main(Left)]->Window[L]", "Canvas[Overlay(Left)]->Window[L]"}));
    EXPECT_TRUE(viewNames(windows[1]).isEmpty());
    EXPECT_EQ(windows[2]->windowTitle(), QStringLiteral("untouched"));
    EXPECT_EQ(windows[1]->windowTitle(), QStringLiteral("R"));
    EXPECT_EQ(manager()->screenCount(), 3);
    OvRealStageCanvases::install(nullptr);
}

// A window moved from one output to another shows the new output's screens
// only, however it was moved, and a fresh window shows its output's at once.
TEST_F(MonitorManagerTest, AWindowMovedToAnotherOutputShowsOnlyThatOutputsScreens)
{
    ProgramCanvas main(QStringLiteral("Main"));
    StageCanvases stage;
    stage.canvases = {&main};
    OvRealStageCanvases::install(&stage);
    OvMonitorItem *left = addOutput(QStringLiteral("L"), rect(0, 0, 1920, 1080));
    OvMonitorItem *right = addOutput(QStringLiteral("R"), rect(1920, 0, 1920, 1080));
    addScreen(QStringLiteral("OnLeft"), rect(0, 0, 500, 500));
    addScreen(QStringLiteral("OnRight"), rect(2000, 0, 500, 500));
    OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
    window->bindOutput(left);
    EXPECT_EQ(viewNames(window), QStringList{"Canvas[Main(OnLeft)]->Window[L]"});
    window->bindOutput(right);
    EXPECT_EQ(viewNames(window), QStringList{"Canvas[Main(OnRight)]->Window[R]"}) << "moved while bound";
    window->bindOutput(nullptr);
    EXPECT_TRUE(window->screenViews().isEmpty());
    window->bindOutput(left);
    EXPECT_EQ(viewNames(window), QStringList{"Canvas[Main(OnLeft)]->Window[L]"}) << "bound again after a release";
    OvAnalogMonitor *fresh = manager()->acquireAnalogMonitor();
    ASSERT_NE(fresh, window);
    fresh->bindOutput(right);
    EXPECT_EQ(viewNames(fresh), QStringList{"Canvas[Main(OnRight)]->Window[R]"});
    EXPECT_EQ(viewNames(window), QStringList{"Canvas[Main(OnLeft)]->Window[L]"}) << "the other window keeps its own";
    OvRealStageCanvases::install(nullptr);
}

// An output added with its screens: a display or slave station makes the
// screens here only; elsewhere each screen goes to the peers as its own
// command, under a GUID of its own.
TEST_F(MonitorManagerTest, AnOutputWithScreensRelaysTheScreensExceptOnADisplayStation)
{
    OvRecordingStationNetwork network;
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    for (const auto &[role, relayed] : {std::pair{16, QList<int>{701}}, {8, QList<int>{701}}, {2, QList<int>{701, 702}}}) {
        settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), role);
        network.sent.clear();
        st_MonitorInfoStru record;
        record.name = QStringLiteral("Out %1").arg(role);
        record.width = 1920;
        record.height = 1080;
        const int screensBefore = manager()->screenCount();
        OvCMD::executeCommand(OvMonitorCommands::addMonitor(createGuid(), record, true));
        QList<int> sent;
        for (const auto &command : network.sent)
            sent << command.typeId;
        EXPECT_EQ(sent, relayed) << role;
        EXPECT_EQ(manager()->screenCount(), screensBefore + 1) << role;
    }
    settings->removeConfigValue(QStringLiteral("OrvaneDeviceRole"));
    settings->removeConfigValue(QStringLiteral("SyncCommandEnable"));
}

// The screens over an output are those the full four-point test finds, with
// and without the shrink: upright, turned, mirrored and degenerate screens,
// apart, touching within a pixel and overlapping, closed ones left out.
TEST_F(MonitorManagerTest, TheScreensOverAnOutputAreThoseTheFullTestFinds)
{
    OvMonitorItem *output = addOutput(QStringLiteral("Out"), rect(100, 100, 400, 300));
    const PointRect area = output->getInfo().posInSrceenMangeDlg;
    QRandomGenerator random(143);
    // Corner values near the output's edges, so that many screens touch it.
    const double near[] = {98, 98.5, 99, 99.5, 100, 100.5, 101, 101.5, 102, 300, 498, 499, 499.5, 500, 500.5, 501, 502,
                           398, 399, 400, 400.5, 401, 402, 0, 700, 1e13, -1e13};
    const auto pick = [&] { return near[random.bounded(int(std::size(near)))]; };
    for (int n = 0; n < 400; ++n) {
        PointRect place{};
        for (DPOINT &corner : place.pt)
            corner = {pick(), pick()};
        if (n % 3 == 0)   // an upright one: left, right, top, bottom picked
            place = rect(pick(), pick(), pick() - 250, pick() - 200);
        addScreen(QStringLiteral("S%1").arg(n), place, n % 17 == 0);
    }
    for (bool shrink : {true, false}) {
        QList<OvMonitorItem *> expected;
        for (OvMonitorItem *screen : manager()->screens())
            if (!screen->getInfo().bClosed
                && OvPointRectGeometry::intersects(screen->getInfo().posInSrceenMangeDlg, area, shrink))
                expected.append(screen);
        QList<OvMonitorItem *> found;
        manager()->itemsOverlapping(output, found, shrink);
        EXPECT_EQ(found, expected) << "shrink " << shrink;
        EXPECT_GT(expected.size(), 20) << "the table reaches the output";
        EXPECT_LT(expected.size(), 380) << "and misses it too";
    }
}

// The screen maker takes an offered item only for the GUID it was offered
// for, only for a plain screen record and only once; the item taken is known
// by that GUID alone and holds the record.
TEST(ScreenOffer, TheMakerTakesTheOfferedScreenForItsGuidAlone)
{
    auto own = std::make_unique<OvScreenItem>(QStringLiteral("{offer-own}"));
    st_MonitorInfoStru plain;
    plain.guid = QStringLiteral("{offer-created}");
    plain.name = QStringLiteral("Handed");
    plain.transform = DeforMerge;
    st_W6MonitorInfoStru w6;
    w6.guid = plain.guid;
    st_MonitorInfoStru other = plain;
    other.guid = QStringLiteral("{offer-other}");
    OvMonitorManager::ScreenOffer offer(own.get(), plain.guid);
    const st_MonitorInfoStru *refused[] = {&w6, &other};
    for (const st_MonitorInfoStru *record : refused) {
        std::unique_ptr<OvMonitorItem> made(OvCreateScreenItem(record));
        EXPECT_NE(made.get(), own.get()) << qPrintable(record->guid);
        EXPECT_FALSE(offer.taken());
    }
    EXPECT_EQ(OvCreateScreenItem(&plain), own.get());
    EXPECT_TRUE(offer.taken());
    EXPECT_EQ(own->safeId(), plain.guid);
    EXPECT_EQ(own->getInfo().name, plain.name);
    EXPECT_EQ(own->transform(), DeforMerge);
    EXPECT_EQ(OvSafeObject::castGet<OvScreenItem>(plain.guid), own.get());
    EXPECT_EQ(OvSafeObject::castGet<OvScreenItem>(QStringLiteral("{offer-own}")), nullptr);
    std::unique_ptr<OvMonitorItem> again(OvCreateScreenItem(&plain));
    EXPECT_NE(again.get(), own.get()) << "taken once";
}
