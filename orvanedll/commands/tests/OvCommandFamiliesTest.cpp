// The Monitor, audio-play, control, layer and canvas command families as a
// peer station runs them (a pack rebuilt from the wire form) and as the
// station that made them does.
#include "OvCommandsTestSupport.h"

#include "commands/AudioPlayAddAudioItem.h"
#include "commands/AudioPlayAudioItemBaseSet.h"
#include "commands/AudioPlayAudioItemPlayPause.h"
#include "commands/AudioPlayAudioItemStop.h"
#include "commands/LayerChange.h"
#include "commands/AudioPlayRemoveAudioItem.h"
#include "commands/CanvasClearStage.h"
#include "commands/CanvasCopyOutputToPreedit.h"
#include "commands/CanvasPreeditOutputBegin.h"
#include "commands/CanvasSetPreviewMode.h"
#include "commands/ControlAdd.h"
#include "commands/ControlChangeControl.h"
#include "commands/ControlRemove.h"
#include "commands/LayerAdd.h"
#include "commands/LayerChange.h"
#include "commands/LayerMove.h"
#include "commands/MonitorAddMonitor.h"
#include "commands/MonitorAddScreen.h"
#include "displays/OvMonitorCommands.h"
#include "stage/OvPointRectGeometry.h"
#include "commands/MonitorModify.h"
#include "commands/MonitorUpdateScreenLayer.h"
#include "commands/MonitorSynDeforMerge.h"
#include "commands/W2Manager.h"
#include "commands/MonitorW6CardPortModify.h"
#include "w6/W6CardsManager.h"
#include "w6/W6SimulatedDevice.h"

#include "displays/OvMonitorItem.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "project/OvProjectStations.h"
#include "OvHostProgramRegistry.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStages.h"
#include "programs/OvSwitchDetector.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/tests/ProgramTestMedia.h"
#include "stage/OvStageItem.h"
#include "media/E_MediaType.h"
#include "programs/OvProgramFileItem.h"

#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "support/OvBusRecorder.h"
#include "support/OvRecordingStationNetwork.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using CommandsTest::runAsReceived;
using CommandsTest::SettingsTest;

namespace {

const OvCMD::CommandOrigin provenPeer{QStringLiteral("127.0.0.1"), 2, true};
const OvCMD::CommandOrigin unprovenPeer{QStringLiteral("127.0.0.1"), 2, false};

// The station facts the address localisation reads.
struct StationFacts : OvProjectStations
{
    StationFacts() { install(this); }
    ~StationFacts() override { install(nullptr); }
    bool hasCore() const override { return core; }
    int localRole() const override { return role; }
    QString adapterAddress() const override { return adapter; }
    QStringList relatedConnectionNames(int mask) const override { return mask == 2 ? masters : QStringList(); }
    QString nodeAddress(const QString &peer) const override { return addresses.value(peer); }
    bool core = true;
    int role = 2;
    QString adapter;
    QStringList masters;
    QMap<QString, QString> addresses;
};

} // namespace

TEST(MonitorCommands, AddressesAreLocalisedAsTheStationReadsThem)
{
    StationFacts station;
    struct Case
    {
        int role;
        QString adapter;
        QString address;
        QString expected;
    };
    station.masters = QStringList{QStringLiteral("m1")};
    station.addresses = {{QStringLiteral("m1"), QStringLiteral("10.0.0.9")}};
    const Case cases[] = {
        {2, QStringLiteral("10.0.0.5"), QString(), QStringLiteral("127.0.0.1")},
        {2, QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.5:5000"), QStringLiteral("127.0.0.1")},
        {8, QStringLiteral("10.0.0.7"), QStringLiteral("10.0.0.9:5000"), QStringLiteral("127.0.0.1:5000")},
        {4, QStringLiteral("10.0.0.7"), QStringLiteral("10.0.0.9"), QStringLiteral("127.0.0.1")},
        {2, QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.8:1"), QStringLiteral("10.0.0.8:1")},
        {8, QStringLiteral("10.0.0.7"), QStringLiteral("10.0.0.8:5000"), QStringLiteral("10.0.0.8:5000")},
        // No adapter address: every address is this machine's.
        {2, QString(), QStringLiteral("10.0.0.8:1"), QStringLiteral("127.0.0.1")},
    };
    for (const Case &c : cases) {
        station.role = c.role;
        station.adapter = c.adapter;
        EXPECT_EQ(CmdImpl::Monitor::Modify::localizeMonitorAddress(c.address), c.expected)
            << c.role << " " << qPrintable(c.address);
    }
    // The sender names its own machine in a loopback address.
    station.adapter = QStringLiteral("10.0.0.5");
    st_MonitorInfoStru record;
    record.address = QStringLiteral("127.0.0.1");
    EXPECT_EQ(CmdImpl::Monitor::Modify(createGuid(), record).record().address, QStringLiteral("10.0.0.5"));
}

TEST(MonitorCommands, DarkCompensationGreyIsTheTruncatedPercentage)
{
    for (const auto &[percent, grey] : {std::pair{100, 254}, {50, 127}, {20, 51}, {0, 0}, {1, 2}})
        EXPECT_EQ(CmdImpl::Monitor::SynDeforMerge::greyLevel(percent), grey) << percent;
}

TEST(MonitorCommands, WarpAndBlendAreTakenOnlyFromProvenPeersAndWithinTheReadersBounds)
{
    auto received = [](const QString &deformation, const OvCMD::CommandOrigin &origin) {
        OvDataPack pack;
        OvDataPack::pack(pack, createGuid(), deformation, QString(), 50);
        auto command = std::make_shared<CmdImpl::Monitor::SynDeforMerge>(pack);
        command->setReceived(true);
        command->setOrigin(origin);
        return command->canExecute();
    };
    EXPECT_TRUE(received(QStringLiteral("T1ZXQg=="), provenPeer));
    EXPECT_FALSE(received(QStringLiteral("T1ZXQg=="), unprovenPeer));
    const QString longest(CmdImpl::Monitor::SynDeforMerge::longestStreamText(), QLatin1Char('A'));
    EXPECT_TRUE(received(longest, provenPeer));
    EXPECT_FALSE(received(longest + QStringLiteral("AAAA"), provenPeer));
    // A pack without all four arguments is refused.
    OvDataPack partial;
    OvDataPack::pack(partial, createGuid());
    auto command = std::make_shared<CmdImpl::Monitor::SynDeforMerge>(partial);
    command->setReceived(true);
    command->setOrigin(provenPeer);
    EXPECT_FALSE(command->canExecute());
}

namespace {

QByteArray packBytes(const OvDataPack &pack)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << pack;
    return bytes;
}

QByteArray recordBytes(const st_MonitorInfoStru &record)
{
    OvDataPack fields;
    record.toPack(fields);
    return packBytes(fields);
}

} // namespace

// The Apply of the output editor builds each AddScreen from its record: the
// pack it carries to the peers is the one the record's pack form gives, and
// the screen it makes is the one a peer rebuilding it from that pack makes.
TEST(MonitorCommands, AnAddScreenBuiltFromItsRecordIsTheOneItsPackBuilds)
{
    struct Case {
        const char *name;
        std::function<void(st_MonitorInfoStru &)> edit;
    };
    const std::vector<Case> cases = {
        {"whole corners", [](st_MonitorInfoStru &) {}},
        {"halves and fractions",
         [](st_MonitorInfoStru &r) {
             r.position.pt[0] = {10.5, 11.5};
             r.position.pt[3] = {-3.5, 2.49};
             r.posInSrceenMangeDlg.pt[1] = {0.5, 19.75};
         }},
        {"beyond a float's whole numbers",
         [](st_MonitorInfoStru &r) { r.position.pt[2] = {16777217.0, -16777219.0}; }},
        {"not numbers and too large",
         [](st_MonitorInfoStru &r) {
             r.position.pt[1] = {std::nan(""), std::numeric_limits<double>::infinity()};
             r.posInSrceenMangeDlg.pt[2] = {1e20, -1e20};
         }},
        {"unknown splicing, locked, other guid",
         [](st_MonitorInfoStru &r) {
             r.splicing = 99;
             r.locked = true;
             r.guid = QStringLiteral("{editor-own}");
         }},
        {"texts and sizes",
         [](st_MonitorInfoStru &r) {
             r.name = QStringLiteral("屏幕 7");
             r.width = 19.25f;
             r.height = 10.5f;
             r.angle = 12.5f;
             r.sysrect = QRect(-5, 3, 0, 7);
             r.netdata = QByteArray("\x01\x02node", 6);
             r.deformation = QStringLiteral("warp");
         }},
    };
    ASSERT_TRUE(OvCMD::createCommand(CmdImpl::Monitor::AddScreenId, OvDataPack())) << "the pack builder is registered";
    for (bool w6 : {false, true}) {
        for (const Case &c : cases) {
            std::unique_ptr<st_MonitorInfoStru> record =
                w6 ? std::make_unique<st_W6MonitorInfoStru>() : std::make_unique<st_MonitorInfoStru>();
            if (w6) {
                auto *card = static_cast<st_W6MonitorInfoStru *>(record.get());
                card->cardType = 2;
                card->cardID = 3;
                card->portID = 4;
            }
            record->name = QStringLiteral("S1");
            record->position = record->posInSrceenMangeDlg = OvPointRectGeometry::rectAt(19, 10, 19, 10);
            c.edit(*record);
            const QString guid = createGuid();
            const std::string name = std::string(c.name) + (w6 ? " (W6)" : "");

            const auto direct = std::dynamic_pointer_cast<CmdImpl::Monitor::AddScreen>(
                OvMonitorCommands::addScreen(guid, *record));
            ASSERT_TRUE(direct) << name;
            // A copy handed over, as the editor's Apply hands its own: the same command.
            std::unique_ptr<st_MonitorInfoStru> handed =
                w6 ? std::make_unique<st_W6MonitorInfoStru>(static_cast<const st_W6MonitorInfoStru &>(*record))
                   : std::make_unique<st_MonitorInfoStru>(*record);
            const auto taken = std::dynamic_pointer_cast<CmdImpl::Monitor::AddScreen>(
                OvMonitorCommands::addScreen(guid, std::move(*handed)));
            ASSERT_TRUE(taken) << name;
            EXPECT_EQ(recordBytes(taken->record()), recordBytes(direct->record())) << name;
            EXPECT_EQ(packBytes(taken->args()), packBytes(direct->args())) << name;
            EXPECT_EQ(dynamic_cast<const st_W6MonitorInfoStru *>(&taken->record()) != nullptr, w6) << name;
            // The pack as the record's own pack form writes it, with the new GUID.
            st_MonitorInfoStru *named = record.get();
            const QString ownGuid = named->guid;
            named->guid = guid;
            const CmdImpl::Monitor::AddScreen written(guid, *named);
            named->guid = ownGuid;
            EXPECT_EQ(packBytes(direct->args()), packBytes(written.args())) << name;
            EXPECT_EQ(dynamic_cast<const st_W6MonitorInfoStru *>(&written.record()) != nullptr, w6)
                << name << ": a record built from keeps its form";

            // A peer rebuilds it from those bytes.
            const auto rebuilt = std::dynamic_pointer_cast<CmdImpl::Monitor::AddScreen>(
                OvCMD::createCommand(CmdImpl::Monitor::AddScreenId, direct->args().clone()));
            ASSERT_TRUE(rebuilt) << name;
            EXPECT_EQ(recordBytes(direct->record()), recordBytes(rebuilt->record())) << name;
            EXPECT_EQ(direct->record().guid, guid) << name;
            EXPECT_EQ(direct->record().locked, rebuilt->record().locked) << name;
            EXPECT_EQ(direct->record().splicing, rebuilt->record().splicing) << name;
            EXPECT_EQ(std::memcmp(&direct->record().position, &rebuilt->record().position, sizeof(PointRect)), 0)
                << name;
            EXPECT_EQ(std::memcmp(&direct->record().posInSrceenMangeDlg, &rebuilt->record().posInSrceenMangeDlg,
                                  sizeof(PointRect)),
                      0)
                << name;
            EXPECT_EQ(dynamic_cast<const st_W6MonitorInfoStru *>(&direct->record()) != nullptr, w6) << name;
            EXPECT_EQ(dynamic_cast<const st_W6MonitorInfoStru *>(&rebuilt->record()) != nullptr, w6) << name;
        }
    }
}

TEST(MonitorCommands, W2OutputsGetOneScreenPerPortNamedByTheProcessor)
{
    struct Ports : W2Manager
    {
        Ports() { install(this); }
        ~Ports() override { install(nullptr); }
        QList<PortArea> portLayouts(const QSize &size) const override
        {
            if (size != QSize(3840, 1080))
                return {};
            return {{QRect(0, 0, 1920, 1080), QStringLiteral("1")}, {QRect(1920, 0, 1920, 1080), QStringLiteral("2")}};
        }
    } ports;
    for (const auto &[w2, names] : {std::pair{0, QStringList{QStringLiteral("DVI-1"), QStringLiteral("DVI-2")}},
                                    {2, QStringList{QStringLiteral("DVI2-1"), QStringLiteral("DVI2-2")}}}) {
        st_MonitorInfoStru record;
        record.width = 3840;
        record.height = 1080;
        record.iW2Output = w2;
        record.posInSrceenMangeDlg.pt[0] = {100, 50};
        OvMonitorItem output(createGuid());
        output.setInfo(record);
        ASSERT_TRUE(output.isW2());
        const QList<st_MonitorInfoStru> screens = CmdImpl::Monitor::AddMonitor::screenRecordsFor(&output, record);
        QStringList seen;
        for (const st_MonitorInfoStru &screen : screens)
            seen << screen.name;
        EXPECT_EQ(seen, names) << w2;
        ASSERT_EQ(screens.size(), 2);
        // The areas sit where the output sits in the layout.
        EXPECT_EQ(screens[1].posInSrceenMangeDlg.pt[0].x, 2020);
        EXPECT_EQ(screens[1].posInSrceenMangeDlg.pt[2].y, 1130);
        EXPECT_EQ(screens[1].position.pt[0].x, 2020);
    }
    // A size no layout takes gives no screens.
    st_MonitorInfoStru other;
    other.width = 1920;
    other.height = 1080;
    other.iW2Output = 0;
    OvMonitorItem output(createGuid());
    output.setInfo(other);
    EXPECT_TRUE(CmdImpl::Monitor::AddMonitor::screenRecordsFor(&output, other).isEmpty());
}

TEST(MonitorCommands, AW6PortChangeFromAPeerReachesTheDeviceAndTheCardModel)
{
    // The processor's output card 2, read into the empty model when it connects.
    W6CardsManager::instance()->setInputCards({});
    W6CardsManager::instance()->setOutputCards({});
    auto card = std::make_shared<st_W6CardInfoStru>();
    card->iCardType = W6CardsManager::OutputCard;
    card->iCardID = 2;
    for (int p = 0; p < 4; ++p) {
        auto stored = std::make_shared<st_W6OutputPortInfo>();
        stored->iCard = 2;
        stored->iPort = p;
        stored->m_nGContrast = 77;
        card->ports.append(stored);
    }
    W6SimulatedDevice device({card});
    auto port = std::make_shared<st_W6OutputPortInfo>();
    port->iCard = 2;
    port->iPort = 3;
    port->iWidth = 1920;
    port->iHeight = 1080;
    port->sName = QStringLiteral("OUT-3");
    port->m_iDisplayRight = 1280;
    port->m_iDisplayBottom = 720;
    port->m_nRBrightness = port->m_nGBrightness = port->m_nBBrightness = 200;
    port->bSetValidRect = true;
    port->m_iValidWidth = 640;
    const auto sent = std::make_shared<CmdImpl::Monitor::W6CardPortModify>(port, 1, true);
    ASSERT_TRUE(runAsReceived(sent, provenPeer));
    ASSERT_EQ(device.operations(), (QStringList{QStringLiteral("outputPort"), QStringLiteral("apply")}));
    EXPECT_EQ(device.calls[0].first, 2);
    EXPECT_EQ(device.calls[0].second, 3);
    EXPECT_EQ(device.calls[0].record, port->block()) << "the whole record travels";
    EXPECT_EQ(device.calls[1].first, 2) << "output ports are applied";
    bool found = false;
    for (const auto &card : W6CardsManager::instance()->outputCards())
        for (const auto &modelled : card->ports)
            found = found || (card->iCardID == 2 && modelled->iPort == 3 && modelled->sName == QStringLiteral("OUT-3"));
    EXPECT_TRUE(found);
    // From a peer that did not prove the secret: nothing.
    ASSERT_TRUE(runAsReceived(sent, unprovenPeer));
    EXPECT_EQ(device.calls.size(), 2);
    // A kind that is neither input nor output does nothing, nor does a
    // record of the other kind.
    W6CardsManager::instance()->modifyPort(port, 5, false);
    W6CardsManager::instance()->modifyPort(port, 0, true);
    EXPECT_EQ(device.calls.size(), 2);
    W6CardsManager::instance()->setOutputCards({});
}

// A local port change writes its pack only for the station network; what
// the peers get is the whole record as it stood when the command ran, and a
// station without a network core writes none.
TEST(MonitorCommands, ALocalW6PortChangeSendsItsWholeRecordToThePeersOnly)
{
    W6CardsManager::instance()->setInputCards({});
    W6CardsManager::instance()->setOutputCards({});
    W6SimulatedDevice device;
    auto port = std::make_shared<st_W6InputPortInfo>();
    port->iCard = 1;
    port->iPort = 2;
    port->sName = QStringLiteral("IN-2");
    OvRecordingStationNetwork network;
    for (const bool core : {true, false}) {
        network.coreLoaded = core;
        network.sent.clear();
        const auto local = std::make_shared<CmdImpl::Monitor::W6CardPortModify>(port, 0, true);
        ASSERT_TRUE(OvCMD::executeCommand(local).executed);
        if (!core) {
            EXPECT_TRUE(network.sent.empty());
            continue;
        }
        ASSERT_EQ(network.sent.size(), 1u);
        const OvDataPack sent = network.sent.front().pack;
        EXPECT_EQ(network.sent.front().typeId, CmdImpl::Monitor::W6CardPortModifyId);
        EXPECT_EQ(sent.value(OvDataPack::positionalKey(0)).toInt(), 0);
        EXPECT_TRUE(sent.value(OvDataPack::positionalKey(2)).toBool());
        CmdImpl::Monitor::W6CardPortModify received(sent);
        ASSERT_TRUE(received.port());
        EXPECT_EQ(received.port()->sName, QStringLiteral("IN-2"));
        EXPECT_EQ(static_cast<st_W6InputPortInfo &>(*received.port()).block(), port->block());
    }
    EXPECT_EQ(device.operations(), (QStringList{QStringLiteral("inputPort"), QStringLiteral("apply"),
                                                QStringLiteral("inputPort"), QStringLiteral("apply")}));
}

namespace {

// A background-audio list whose calls are recorded.
struct AudioList : OvAudioPlayManager
{
    AudioList()
    {
        install(this);
        for (int i = 0; i < 3; ++i) {
            AudioPlayItem__ item;
            item.guid = QStringLiteral("{a%1}").arg(i);
            item.name = QStringLiteral("n%1").arg(i);
            item.path = QStringLiteral("/p%1.mp3").arg(i);
            item.volume = 10 * i;
            item.mode = 1;
            item.shortCut = i;
            list.append(item);
        }
    }
    ~AudioList() override { install(nullptr); }
    QList<AudioPlayItem__> playList() const override { return list; }
    int currentIndex() const override { return current; }
    void addAudioItems(const QString &guid, const QString &path) override { calls << QStringLiteral("add %1 %2").arg(guid, path); }
    void removeAudioItems(const QList<int> &indexes) override
    {
        QStringList text;
        for (int index : indexes)
            text << QString::number(index);
        calls << QStringLiteral("remove [%1]").arg(text.join(QLatin1Char(',')));
    }
    void playAudio(int index) override { current = index, calls << QStringLiteral("playAudio %1").arg(index); }
    void play() override { calls << QStringLiteral("play"); }
    void pause() override { calls << QStringLiteral("pause"); }
    void stop() override { calls << QStringLiteral("stop"); }
    void setAudioPlayItem(int index, const AudioPlayItem__ &item) override { list[index] = item; }

    QList<AudioPlayItem__> list;
    int current = -1;
    QStringList calls;
};

} // namespace

TEST(AudioPlayCommands, TheMaskTakesItsFieldsFromTheRecordAtTheSameIndex)
{
    using CmdImpl::AudioPlay::AudioItemBaseSet;
    AudioPlayItem__ record;
    record.guid = QStringLiteral("{new}");
    record.name = QStringLiteral("renamed");
    record.path = QStringLiteral("/q.wav");
    record.volume = 77;
    record.mode = 3;
    record.shortCut = 9;
    record.duration = 1234;
    struct Case
    {
        int mask;
        QString guid, name, path;
        int volume, mode, shortCut;
    };
    const Case cases[] = {
        {0x1, "{a1}", "n1", "/p1.mp3", 77, 1, 1},
        {0x2, "{a1}", "n1", "/p1.mp3", 10, 3, 1},
        {0x4, "{a1}", "n1", "/p1.mp3", 10, 1, 9},
        {0x8, "{a1}", "n1", "/q.wav", 10, 1, 1},
        {0x5, "{a1}", "n1", "/p1.mp3", 77, 1, 9},
        {0xFFFFFFF, "{new}", "renamed", "/q.wav", 77, 3, 9},
    };
    for (const Case &c : cases) {
        AudioList audio;
        const auto sent = std::make_shared<AudioItemBaseSet>(QStringLiteral("{a1}"), c.mask, record);
        ASSERT_TRUE(runAsReceived(sent, provenPeer));
        const AudioPlayItem__ &item = audio.list[1];
        EXPECT_EQ(item.guid, c.guid) << std::hex << c.mask;
        EXPECT_EQ(item.name, c.name) << std::hex << c.mask;
        EXPECT_EQ(item.path, c.path) << std::hex << c.mask;
        EXPECT_EQ(item.volume, c.volume) << std::hex << c.mask;
        EXPECT_EQ(item.mode, c.mode) << std::hex << c.mask;
        EXPECT_EQ(item.shortCut, c.shortCut) << std::hex << c.mask;
        EXPECT_EQ(audio.list[0].volume, 0) << "other entries stay";
    }
}

TEST(AudioPlayCommands, StopPlayPauseAndRemoveFindEntriesByGuid)
{
    using namespace CmdImpl::AudioPlay;
    AudioList audio;
    audio.current = 0;
    OvCMD::executeCommand(std::make_shared<AudioItemStop>(QStringLiteral("{nullptr_guid}")));
    EXPECT_EQ(audio.calls, QStringList{QStringLiteral("stop")});
    audio.calls.clear();
    OvCMD::executeCommand(std::make_shared<AudioItemStop>(QStringLiteral("{a2}")));
    EXPECT_EQ(audio.calls, (QStringList{QStringLiteral("playAudio 2"), QStringLiteral("stop")}));
    EXPECT_EQ(audio.current, 2);
    audio.calls.clear();
    OvCMD::executeCommand(std::make_shared<AudioItemPlayPause>(QStringLiteral("{a0}"), true));
    EXPECT_EQ(audio.calls, QStringList{QStringLiteral("play")}) << "the current entry plays, not the named one";
    audio.calls.clear();
    OvCMD::executeCommand(std::make_shared<AudioItemPlayPause>(QStringLiteral("{zz}"), true));
    OvCMD::executeCommand(std::make_shared<RemoveAudioItem>(QStringList{QStringLiteral("{zz}")}));
    OvCMD::executeCommand(std::make_shared<RemoveAudioItem>(QStringList{QStringLiteral("{a2}"), QStringLiteral("{a0}")}));
    EXPECT_EQ(audio.calls, (QStringList{QStringLiteral("remove []"), QStringLiteral("remove [0,2]")}));
}

TEST(AudioPlayCommands, ListsOfDifferentLengthsFromAPeerAreDropped)
{
    using namespace CmdImpl::AudioPlay;
    AudioList audio;
    const auto add = std::make_shared<AddAudioItem>(QStringList{QStringLiteral("{b0}"), QStringLiteral("{b1}")},
                                                    QStringList{QStringLiteral("/x.mp3"), QStringLiteral("/y.mp3")});
    ASSERT_TRUE(runAsReceived(add, provenPeer));
    EXPECT_EQ(audio.calls, (QStringList{QStringLiteral("add {b0} /x.mp3"), QStringLiteral("add {b1} /y.mp3")}));
    audio.calls.clear();
    OvDataPack uneven = add->args().clone();
    uneven.setValue(OvDataPack::positionalKey(1), QStringList{QStringLiteral("/x.mp3")});
    const auto bad = std::make_shared<AddAudioItem>(uneven);
    ASSERT_TRUE(runAsReceived(bad, provenPeer));
    EXPECT_TRUE(audio.calls.isEmpty());

    AudioPlayItem__ record;
    const auto set = std::make_shared<AudioItemBaseSet>(QStringList{QStringLiteral("{a0}"), QStringLiteral("{a1}")}, 0x1,
                                                        QList<AudioPlayItem__>{record});
    EXPECT_FALSE(OvCMD::executeCommand(set).executed);
}

TEST(LayerCommands, AddMakesTheSameLayerOnAPeerAndChangeIsAnnouncedOnlyThere)
{
    OvProgramItem program(createGuid(), QStringLiteral("P"));
    const auto add = std::make_shared<CmdImpl::Layer::Add>(&program, -1);
    EXPECT_EQ(std::any_cast<OvProgramLayerItem *>(add->getResult()), nullptr);
    ASSERT_TRUE(runAsReceived(add, provenPeer));
    ASSERT_EQ(program.getLayers().size(), 1);
    OvProgramLayerItem *layer = program.getLayers().first().get();
    EXPECT_EQ(layer->guid(), add->layerGuid());
    EXPECT_EQ(layer->name(), add->layerName());
    EXPECT_FALSE(add->layerName().isEmpty());

    OvBusRecorder bus{CmdImpl::Layer::ChangedByPeerMessage, CmdImpl::Layer::MovedMessage};
    st_ProgramLayerInfoStru record = layer->info();
    record.name = QStringLiteral("Renamed");
    record.height = 48;
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Layer::Change>(layer, record)).executed);
    EXPECT_EQ(layer->name(), QStringLiteral("Renamed"));
    EXPECT_TRUE(bus.ids.isEmpty()) << "made here: nothing to announce";
    record.height = 64;
    ASSERT_TRUE(runAsReceived(std::make_shared<CmdImpl::Layer::Change>(layer, record), provenPeer));
    EXPECT_EQ(layer->height(), 64);
    EXPECT_EQ(bus.ids, QList<int>{CmdImpl::Layer::ChangedByPeerMessage});
    // The layer's own setter goes through the command with its layout.
    layer->setHeight(20);
    EXPECT_EQ(layer->height(), 20);
    // A layer that is gone fails the precondition.
    const auto gone = std::make_shared<CmdImpl::Layer::Move>(nullptr, 0);
    EXPECT_TRUE(OvCMD::executeCommand(gone).executed) << "{nullptr_guid} passes";
    OvDataPack unknown = gone->args().clone();
    unknown.setValue(OvDataPack::positionalKey(0), createGuid());
    EXPECT_FALSE(OvCMD::executeCommand(std::make_shared<CmdImpl::Layer::Move>(unknown)).executed);
}

TEST(ControlCommands, AddRemoveAndChangeKeepALabelInStep)
{
    OvProgramItem program(createGuid(), QStringLiteral("P"));
    const auto addLayer = std::make_shared<CmdImpl::Layer::Add>(&program, -1);
    OvCMD::executeCommand(addLayer);
    OvProgramLayerItem *layer = std::any_cast<OvProgramLayerItem *>(addLayer->getResult());
    ASSERT_NE(layer, nullptr);

    OvBusRecorder bus{CmdImpl::Control::AddedMessage, CmdImpl::Control::RemovingMessage, CmdImpl::Control::ChangedMessage};
    const auto add = std::make_shared<CmdImpl::Control::Add>(layer, OvControlItem::Pause, 1500);
    ASSERT_TRUE(runAsReceived(add, provenPeer));
    ASSERT_EQ(layer->controlItems().size(), 1);
    OvControlItem *label = layer->controlItems().first();
    EXPECT_EQ(label->guid(), add->controlGuid());
    EXPECT_EQ(label->type(), int(OvControlItem::Pause));
    EXPECT_EQ(label->offsetTime(), 1500);
    EXPECT_TRUE(label->name().isEmpty());
    EXPECT_TRUE(label->pack().parent().isSame(layer->pack())) << "its pack joins the layer's";
    EXPECT_EQ(bus.ids, QList<int>{CmdImpl::Control::AddedMessage});

    // A setter with the current value runs no command.
    OvRecordingStationNetwork network;
    CommandsTest::SettingsTest::SetUpTestSuite();
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    label->setOffsetTime(1500);
    EXPECT_TRUE(network.sent.empty());
    label->setName(QStringLiteral("Cue"));
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].typeId, CmdImpl::Control::ChangeControlId);

    // Received, the change takes the carried values but the layer index.
    const auto change = std::make_shared<CmdImpl::Control::ChangeControl>(label);
    OvDataPack carried = change->controlPack();
    carried.setValue(QStringLiteral("name"), QStringLiteral("FromPeer"));
    carried.setValue(QStringLiteral("seekTime"), 9000);
    carried.setValue(QStringLiteral("layerIndex"), 7);
    ASSERT_TRUE(runAsReceived(change, provenPeer));
    EXPECT_EQ(label->name(), QStringLiteral("FromPeer"));
    EXPECT_EQ(label->seekTime(), 9000);
    EXPECT_EQ(label->layer(), layer);

    const QString guid = label->guid();
    bus.ids.clear();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Control::Remove>(label)).executed);
    EXPECT_EQ(bus.ids, QList<int>{CmdImpl::Control::RemovingMessage});
    EXPECT_FALSE(OvSafeObjectRegistry::instance()->contains(guid));
    EXPECT_TRUE(layer->controlItems().isEmpty());
    EXPECT_FALSE(OvCMD::executeCommand(std::make_shared<CmdImpl::Control::Remove>(guid)).executed);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable"));
}

TEST(CanvasCommands, ClearingAStageOfLockedFilesRemovesThemOnlyWhenAsked)
{
    OvStageItem stage(createGuid(), QStringLiteral("Stage"));
    ProgramTest::StandInMedia media(MT_Video, createGuid());
    OvProgramItem program(createGuid(), QStringLiteral("P"));
    program.open(&stage, true);
    auto layer = program.addLayer(createGuid(), QStringLiteral("L"), -1);
    auto file = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(createGuid(), &media), &media, nullptr);
    layer->addFile(file);
    file->setLocked(true, false);
    ASSERT_TRUE(file->isLocked());
    const auto keep = std::make_shared<CmdImpl::Canvas::ClearStage>(stage.guid(), false);
    ASSERT_TRUE(OvCMD::executeCommand(keep).executed);
    EXPECT_FALSE(std::any_cast<bool>(keep->getResult()));
    EXPECT_EQ(program.fileCount(), 1);
    const auto clear = std::make_shared<CmdImpl::Canvas::ClearStage>(stage.guid(), true);
    ASSERT_TRUE(OvCMD::executeCommand(clear).executed);
    EXPECT_TRUE(std::any_cast<bool>(clear->getResult()));
    EXPECT_EQ(program.fileCount(), 0);
    program.close();
}

TEST_F(SettingsTest, CanvasClearStageWithoutAStageRemovesNothingAndPreviewModeIsStoredFirst)
{
    const auto clear = std::make_shared<CmdImpl::Canvas::ClearStage>(createGuid(), false);
    ASSERT_TRUE(OvCMD::executeCommand(clear).executed);
    EXPECT_FALSE(std::any_cast<bool>(clear->getResult()));
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Canvas::SetPreviewMode>(2)).executed);
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("CanvasPreviewMode")), 2);
    EXPECT_FALSE(OvCMD::executeCommand(std::make_shared<CmdImpl::Canvas::SetPreviewMode>(3)).executed);
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("CanvasPreviewMode")), 2);
}

namespace {
// The fuzz target's id table, in its order.
const int fuzzIds[] = {701, 702, 703, 704, 705, 706, 707, 708, 709, 801, 802, 803, 804, 805, 806, 807,
                       808, 809, 810, 451, 452, 453, 455, 328, 329, 330, 331, 551, 552, 602, 606,
                       603, 605};
}

// Each family command comes back from the byte form a peer receives with
// the same arguments. With OV_WRITE_FUZZ_SEEDS set to a folder, the bytes
// are also written there as seeds of the family_command fuzz target.
TEST(FamilyCommandWireForm, EachCommandComesBackFromItsStreamForm)
{
    const QString program = QStringLiteral("{f0220000-0000-0000-0000-000000000001}");
    const QString layer = QStringLiteral("{f0220000-0000-0000-0000-000000000002}");
    AudioPlayItem__ record;
    record.guid = QStringLiteral("{a1}");
    record.volume = 30;
    st_MonitorInfoStru output;
    output.name = QStringLiteral("Out");
    st_ProgramLayerInfoStru layerRecord;
    layerRecord.guid = layer;
    OvDataPack synPack;
    OvDataPack::pack(synPack, createGuid(), QStringLiteral("T1ZXQg=="), QString(), 100);
    OvDataPack layerAdd;
    OvDataPack::pack(layerAdd, createGuid(), program, QStringLiteral("L2"), -1);
    OvDataPack controlAdd;
    OvDataPack::pack(controlAdd, layer, createGuid(), 1, 500, QString());
    OvDataPack layerChange = CmdImpl::Layer::Change::argsOf(layer, layerRecord);
    const std::vector<std::pair<const char *, OvCMD::CommandPtr>> commands = {
        {"modify", std::make_shared<CmdImpl::Monitor::Modify>(createGuid(), output)},
        {"syn", std::make_shared<CmdImpl::Monitor::SynDeforMerge>(synPack)},
        {"audio-add", std::make_shared<CmdImpl::AudioPlay::AddAudioItem>(QStringList{QStringLiteral("{b}")},
                                                                         QStringList{QStringLiteral("/x.mp3")})},
        {"audio-set", std::make_shared<CmdImpl::AudioPlay::AudioItemBaseSet>(QStringLiteral("{a1}"), 0xFFFFFFF, record)},
        {"audio-stop", std::make_shared<CmdImpl::AudioPlay::AudioItemStop>(QStringLiteral("{a2}"))},
        {"layer-add", std::make_shared<CmdImpl::Layer::Add>(layerAdd)},
        {"layer-change", std::make_shared<CmdImpl::Layer::Change>(layerChange)},
        {"control-add", std::make_shared<CmdImpl::Control::Add>(controlAdd)},
        {"clear-stage", std::make_shared<CmdImpl::Canvas::ClearStage>(createGuid(), false)},
        {"preview-mode", std::make_shared<CmdImpl::Canvas::SetPreviewMode>(1)},
    };
    const QString seeds = qEnvironmentVariable("OV_WRITE_FUZZ_SEEDS");
    for (const auto &[name, command] : commands) {
        const QByteArray bytes = OvDataPack::toByteArray(command->args().clone());
        OvDataPack back;
        ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, back)) << name;
        const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(command->type(), back);
        ASSERT_NE(rebuilt, nullptr) << name;
        EXPECT_TRUE(rebuilt->args().compare(command->args())) << name;
        if (seeds.isEmpty())
            continue;
        const int index = int(std::find(std::begin(fuzzIds), std::end(fuzzIds), command->type()) - std::begin(fuzzIds));
        QFile seed(QDir(seeds).filePath(QStringLiteral("seed-%1").arg(QString::fromLatin1(name))));
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write(QByteArray(1, char(0x80 | index)) + bytes);
    }
}

namespace {
// The stage area's stages as the programs reach them: any stage registered
// under its GUID.
struct RegisteredStages : OvStages
{
    RegisteredStages() { install(this); }
    ~RegisteredStages() override { install(nullptr); }
    OvStageItem *stage(const QString &guid) const override { return OvSafeObject::castGet<OvStageItem>(guid); }
};

// Programs made through the host's registry, the pre-edit stage, and a
// media library with a pre-plan group.
struct StagedPrograms
{
    StagedPrograms()
    {
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        library.makeDefaultGroups(false);
        group = new OvMediaGroup(createGuid(), QStringLiteral("预案"), 8);
        library.root()->addChild(group, -1, false);
    }
    ~StagedPrograms()
    {
        // An output switch a command announced ends with the real stage's
        // cut, which no player core finishes here: end it as that cut does,
        // so that the switch detector is idle for whatever runs next.
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgOutputEnd, std::any(), false);
        for (OvProgramItem *program : manager->programs())
            program->close();
        manager->setRegistry(nullptr);
    }
    OvProgramManager *manager = OvProgramManager::instance();
    RegisteredStages stages;
    OvStageItem real{OvStageItem::realOutputGuid, QStringLiteral("Real")};
    OvStageItem preedit{OvStageItem::preeditGuid, QStringLiteral("Preedit")};
    OvMediaLibraryManager library;
    OvMediaGroup *group = nullptr;
};
} // namespace

TEST(CanvasCommands, CopyingTheOutputRefillsThePreEditStageFromOneCopyPerSourcePrePlan)
{
    StagedPrograms staged;
    OvProgramManager *manager = staged.manager;
    OvMediaLibraryManager &library = staged.library;
    OvMediaGroup *group = staged.group;
    OvStageItem &preedit = staged.preedit;
    OvStageItem &real = staged.real;
    const QString prePlanGuid = createGuid();
    OvDataPack stored = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("stored"), {createGuid()});
    OvPrePlanMediaItem *prePlan =
        OvPrePlanMediaItem::makeFromProgramPacks(prePlanGuid, {stored}, QStringLiteral("Cue"), 0, 0, group, false);
    ASSERT_NE(prePlan, nullptr);
    const int prePlansBefore = library.itemCount();

    // Two output programs from the one pre-plan; one keeps the output's name.
    const QString outputName = QCoreApplication::translate("OvMediaLibraryManager", "实时节目");
    OvProgramItem *named = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), outputName, {}));
    OvProgramItem *other = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("Side"), {}));
    ASSERT_NE(named, nullptr);
    ASSERT_NE(other, nullptr);
    for (OvProgramItem *program : {named, other}) {
        program->setFromPreplan(prePlanGuid, 0);
        program->open(&real, true);
    }
    // What the pre-edit stage held before goes.
    OvProgramItem *old = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("Old"), {}));
    old->open(&preedit, true);
    ASSERT_EQ(manager->realStagePrograms().size(), 2);
    ASSERT_EQ(manager->preeditStagePrograms().size(), 1);

    OvBusRecorder bus{CmdImpl::Canvas::CopyOutputToPreedit::OutputSwitchBegins,
                      CmdImpl::Canvas::CopyOutputToPreedit::PreeditRefilled,
                      CmdImpl::Canvas::CopyOutputToPreedit::OutputSwitchEnds};
    const auto copy = std::make_shared<CmdImpl::Canvas::CopyOutputToPreedit>(QMap<QString, QString>{});
    ASSERT_TRUE(runAsReceived(copy, provenPeer));
    EXPECT_EQ(bus.ids, (QList<int>{2107, 2111, 2108}));
    const QList<OvProgramItem *> copied = manager->preeditStagePrograms();
    ASSERT_EQ(copied.size(), 2);
    QStringList names;
    for (OvProgramItem *program : copied)
        names << program->getName();
    EXPECT_EQ(names, (QStringList{QCoreApplication::translate("OvMediaLibraryManager", "预编节目"), QStringLiteral("stored")}));
    EXPECT_EQ(library.itemCount(), prePlansBefore + 1) << "one copy of the one source pre-plan";
}

TEST(CanvasCommands, TheStagingMapGivesEveryPreEditObjectANewIdAndTheSourcePrePlansTheOfferedOne)
{
    StagedPrograms staged;
    OvProgramManager *manager = staged.manager;
    OvMediaGroup *group = staged.group;
    OvStageItem &preedit = staged.preedit;
    const QString prePlanGuid = createGuid();
    ASSERT_NE(OvPrePlanMediaItem::makeFromProgramPacks(prePlanGuid, {}, QStringLiteral("Cue"), 0, 0, group, false), nullptr);
    ProgramTest::StandInMedia media(MT_Video, createGuid());
    OvProgramItem *program = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("P"), {}));
    program->setFromPreplan(prePlanGuid, 0);
    program->open(&preedit, true);
    auto layer = program->addLayer(createGuid(), QStringLiteral("L"), -1);
    QStringList files;
    for (const QString &clone : {QStringLiteral("{c1}"), QStringLiteral("{c1}"), QStringLiteral("{nullptr_guid}")}) {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &media);
        record.cloneID = clone;
        auto file = OvProgramFileKinds::makeFile(record, &media, nullptr);
        layer->addFile(file);
        files << file->guid();
    }

    const auto offered = std::make_shared<CmdImpl::Canvas::PreeditOutputBegin>(QStringList{QStringLiteral("{offered}")});
    const QMap<QString, QString> map = offered->idMap();
    EXPECT_EQ(map.value(prePlanGuid), QStringLiteral("{offered}"));
    for (const QString &old : QStringList{program->guid(), layer->guid()} + files)
        EXPECT_TRUE(map.contains(old) && map.value(old) != old) << qPrintable(old);
    EXPECT_TRUE(map.contains(QStringLiteral("{c1}")));
    EXPECT_FALSE(map.contains(QStringLiteral("{nullptr_guid}")));
    EXPECT_EQ(map.size(), 1 + 1 + 1 + 3 + 1);
    EXPECT_NE(CmdImpl::Canvas::PreeditOutputBegin::idMapOf({}).value(prePlanGuid), QStringLiteral("{offered}"));

    // A slave that receives it announces the switch and builds its own map.
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 8);
    OvBusRecorder bus{CmdImpl::Canvas::PreeditOutputBegin::OutputSwitchBegins};
    ASSERT_TRUE(runAsReceived(offered, provenPeer));
    EXPECT_EQ(bus.ids, QList<int>{2107});
    EXPECT_TRUE(std::any_cast<QStringList>(offered->getResult()).isEmpty());
    OvConfiger::instance()->removeConfigValue(QStringLiteral("OrvaneDeviceRole"));
    for (const auto &file : layer->fileList())
        layer->removeFile(file.get());
}

// A peer rebuilds the layer command of a large split from its pack: the
// 9,801 screens of a 99 x 99 split are taken, a list past the bound is not.
TEST(MonitorCommands, ALargeSplitsLayerListIsTakenFromAPeer)
{
    for (const auto &[count, taken] : {std::pair{99 * 99, true}, {CmdImpl::Monitor::UpdateScreenLayer::mostScreens, true},
                                       {CmdImpl::Monitor::UpdateScreenLayer::mostScreens + 1, false}}) {
        QStringList guids;
        for (int i = 0; i < count; ++i)
            guids << QStringLiteral("{screen-%1}").arg(i);
        // Built from the list, as the editor's Apply does: the command is
        // the one its pack builds, and the pack is written when asked for.
        const auto sent = std::dynamic_pointer_cast<CmdImpl::Monitor::UpdateScreenLayer>(
            OvMonitorCommands::updateScreenLayer(guids));
        ASSERT_TRUE(sent) << count;
        EXPECT_EQ(sent->canExecute(), taken) << count;
        const auto rebuilt = std::dynamic_pointer_cast<CmdImpl::Monitor::UpdateScreenLayer>(
            OvCMD::createCommand(CmdImpl::Monitor::UpdateScreenLayerId, sent->args().clone()));
        ASSERT_TRUE(rebuilt) << count;
        EXPECT_EQ(rebuilt->canExecute(), taken) << count;
        EXPECT_EQ(sent->guids(), rebuilt->guids()) << count;
        if (taken) {
            EXPECT_EQ(rebuilt->guids(), guids) << count;
        }
        // The pack is the one the list form writes.
        const CmdImpl::Monitor::UpdateScreenLayer written(guids);
        EXPECT_TRUE(sent->args().compare(written.args())) << count;
    }
    // A list with an element that is no text is refused too.
    OvDataPack element;
    element.setValue(OvDataPack::positionalKey(0), 7);
    OvDataPack list;
    list.appendChild(element);
    OvDataPack args;
    args.setValue(OvDataPack::positionalKey(0), 0);
    args.appendChild(list);
    const auto damaged = OvCMD::createCommand(CmdImpl::Monitor::UpdateScreenLayerId, args);
    ASSERT_TRUE(damaged);
    EXPECT_FALSE(damaged->canExecute());
}

// An AddScreen built from its record writes its pack only when it is asked
// for: run with a station network, the peers get the pack the record's own
// pack form writes; run without one, the pack is written when read.
TEST(MonitorCommands, AnAddScreenSendsThePackItsRecordWrites)
{
    st_MonitorInfoStru record;
    record.name = QStringLiteral("S1");
    record.splicing = 99;
    record.position = record.posInSrceenMangeDlg = OvPointRectGeometry::rectAt(19.4, 10.6, 19, 10);
    for (const bool core : {true, false}) {
        OvRecordingStationNetwork network;
        network.coreLoaded = core;
        const QString guid = createGuid();
        st_MonitorInfoStru named = record;
        named.guid = guid;
        const CmdImpl::Monitor::AddScreen written(guid, named);
        const OvCMD::CommandPtr direct = OvMonitorCommands::addScreen(guid, record);
        ASSERT_TRUE(direct) << core;
        OvMonitorCommands::run(direct);
        if (core) {
            ASSERT_EQ(network.sent.size(), 1u);
            EXPECT_EQ(network.sent.front().typeId, CmdImpl::Monitor::AddScreenId);
            EXPECT_EQ(packBytes(network.sent.front().pack), packBytes(written.args()));
        } else {
            EXPECT_TRUE(network.sent.empty());
        }
        EXPECT_EQ(packBytes(direct->args()), packBytes(written.args())) << core;
    }
}
