// The W6 manager over the simulated device: the switch effect it hands the
// device, what a connection leads to by the card model and the station's
// role, notices that come from the library's own thread, the address
// parser, and the card model's project form.
#include "w6/W6CardsManager.h"
#include "w6/W6Manager.h"
#include "w6/W6SimulatedDevice.h"

#include "datapack/OvDataPackXml.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvBusRecorder.h"
#include "support/OvScopedSetting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace W6ManagerTest {

using CardPtr = W6CardsManager::CardPtr;

std::shared_ptr<st_W6Port> inputPort(int card, int port, const QString &name)
{
    auto record = std::make_shared<st_W6InputPortInfo>();
    record->iCard = card;
    record->iPort = port;
    record->iActive = 1;
    record->sName = name;
    record->m_width = 1920;
    record->m_height = 1080;
    return record;
}

std::shared_ptr<st_W6Port> outputPort(int card, int port)
{
    auto record = std::make_shared<st_W6OutputPortInfo>();
    record->iCard = card;
    record->iPort = port;
    record->m_iValidWidth = 640;
    record->m_iValidHeight = 480;
    record->bSetValidRect = port % 2 == 0;
    return record;
}

CardPtr card(int type, int id, int ports = 4)
{
    auto made = std::make_shared<st_W6CardInfoStru>();
    made->iCardType = type;
    made->iCardID = id;
    for (int p = 0; p < ports; ++p)
        made->ports.append(type == 0 ? inputPort(id, p, QStringLiteral("IN%1-%2").arg(id).arg(p)) : outputPort(id, p));
    return made;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class W6ManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { clearModel(); }
    void TearDown() override { clearModel(); }
    static void clearModel()
    {
        W6CardsManager::instance()->setInputCards({});
        W6CardsManager::instance()->setOutputCards({});
    }
    // The device connects (the notice posted, then handled).
    static void connectDevice(W6SimulatedDevice &device)
    {
        const int target[4] = {192, 168, 1, 20};
        const int local[4] = {192, 168, 1, 2};
        device.connectNetwork(target, local, 5000);
        settle();
    }
    static QStringList operationsAfter(const W6SimulatedDevice &device, const QString &first)
    {
        const QStringList all = device.operations();
        return all.mid(all.indexOf(first) + 1);
    }
};

TEST(W6SwitchEffect, FramesAreSixtiethsOfTheLengthTruncatedTowardZero)
{
    struct Case { int milliseconds; int frames; };
    for (const Case c : {Case{1000, 60}, Case{1010, 60}, Case{16, 0}, Case{-20, -1}, Case{0, 0}, Case{2500, 150}}) {
        const W6SwitchEffect effect = W6SwitchEffect::fromLength(c.milliseconds);
        EXPECT_EQ(effect.effect, 0);
        EXPECT_EQ(effect.frames, c.frames) << c.milliseconds;
    }
    EXPECT_EQ(sizeof(W6SwitchEffect), 8u);
}

TEST(W6Address, ParsesFourDottedBytesAndRefusesTheRest)
{
    struct Case { const char *text; bool ok; int a, b, c, d; };
    const Case cases[] = {
        {"192.168.1.10", true, 192, 168, 1, 10},
        {"0.0.0.0", true, 0, 0, 0, 0},
        {"255.255.255.255", true, 255, 255, 255, 255},
        {"192.168.1", false, 0, 0, 0, 0},
        {"1..2.3", false, 0, 0, 0, 0},
        {"a.b.c.d", false, 0, 0, 0, 0},
        {"1.2.3.256", false, 0, 0, 0, 0},
        {"1.2.3.4.5", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"::1", false, 0, 0, 0, 0},
        {"10", false, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        int out[4] = {-7, -7, -7, -7};
        EXPECT_EQ(W6Manager::parseIPv4Address(QString::fromLatin1(c.text), out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out[0], c.a);
            EXPECT_EQ(out[1], c.b);
            EXPECT_EQ(out[2], c.c);
            EXPECT_EQ(out[3], c.d);
        } else {
            EXPECT_EQ(out[0], -7) << c.text << ": a refused text leaves the output alone";
        }
    }
}

TEST_F(W6ManagerTest, WithoutALibraryThereIsNoDeviceAndTheReasonIsSaid)
{
    ASSERT_FALSE(W6Manager::instance()->isAvailable());
    EXPECT_EQ(W6Manager::instance()->device(), nullptr);
    EXPECT_EQ(W6Manager::instance()->unavailableReason(), QStringLiteral("W6 device library not available"));
    // Nothing to push to and nothing crashes.
    W6Manager::instance()->onConnectW6Succeeded(true);
    W6Manager::instance()->onReadDeviceInfo();
    EXPECT_FALSE(W6CardsManager::instance()->pushAllPorts());
}

TEST_F(W6ManagerTest, AConnectionWithAnEmptyModelReadsAllDataWhateverTheRole)
{
    for (int role : {0, 2, 3}) {
        clearModel();
        OvScopedSetting roleSetting(QStringLiteral("OrvaneDeviceRole"), role);
        W6SimulatedDevice device({card(0, 0), card(1, 1), card(2, 7)});
        clearModel();   // the install filled it; a connection finds it empty
        OvBusRecorder bus({W6Manager::showWaitMessage, W6Manager::hideWaitMessage});
        connectDevice(device);
        settle();
        EXPECT_EQ(bus.ids, (QList<int>{W6Manager::showWaitMessage, W6Manager::hideWaitMessage})) << role;
        const QStringList after = operationsAfter(device, QStringLiteral("connectNetwork"));
        ASSERT_GE(after.size(), 2) << role;
        EXPECT_EQ(after.mid(0, 2), (QStringList{"readAllData", "hardwareInfo"})) << role;
        EXPECT_FALSE(after.contains(QStringLiteral("inputPort"))) << role;
        // The full read brought the model: card type 2 is dropped.
        EXPECT_EQ(W6CardsManager::instance()->inputCards().size(), 1) << role;
        EXPECT_EQ(W6CardsManager::instance()->outputCards().size(), 1) << role;
        if (role == W6Manager::masterRole)
            EXPECT_EQ(after.mid(2), (QStringList{"switchEffect", "prepareStage", "prepareStage", "apply"}));
        else
            EXPECT_EQ(after.size(), 2) << role;
    }
}

TEST_F(W6ManagerTest, AMasterWithStoredCardsPushesInputsThenOutputsThenStagesThenAppliesAllOnce)
{
    OvScopedSetting roleSetting(QStringLiteral("OrvaneDeviceRole"), W6Manager::masterRole);
    W6SimulatedDevice device({card(0, 3), card(0, 4), card(1, 5)});
    ASSERT_FALSE(W6CardsManager::instance()->isEmpty());
    QStringList stages;
    W6Manager::installStageWriter([&] {
        stages << QStringLiteral("real") << QStringLiteral("preview");
        device.openWindow(0, W6WindowRecord());
    });
    connectDevice(device);
    W6Manager::installStageWriter(nullptr);
    ASSERT_TRUE(W6Manager::instance()->isConnected());

    const QVector<W6SimulatedDevice::Call> &calls = device.calls;
    QStringList sequence;
    for (const W6SimulatedDevice::Call &call : calls.mid(1))
        sequence << (call.operation.endsWith(QLatin1String("Port"))
                         ? QStringLiteral("%1 %2/%3").arg(call.operation).arg(call.first).arg(call.second)
                         : call.operation + (call.operation == QLatin1String("apply") ? QString::number(call.first)
                                                                                    : QString()));
    QStringList expected;
    for (int id : {3, 4})
        for (int p = 0; p < 4; ++p)
            expected << QStringLiteral("inputPort %1/%2").arg(id).arg(p);
    for (int p = 0; p < 4; ++p)
        expected << QStringLiteral("outputPort 5/%1").arg(p);
    expected << QStringLiteral("open") << QStringLiteral("apply255");
    EXPECT_EQ(sequence, expected);
    EXPECT_EQ(stages, (QStringList{"real", "preview"}));
    // An output without a set valid area is sent, and kept, as 0 x 0.
    const W6SimulatedDevice::Call &firstOutput = calls.at(1 + 8);
    ASSERT_EQ(firstOutput.record.size(), st_W6OutputPortInfo::blockSize);
    const auto *words = reinterpret_cast<const qint32 *>(firstOutput.record.constData());
    EXPECT_EQ(qFromLittleEndian(words[10]), 640) << "port 0 has its valid area set";
    const W6SimulatedDevice::Call &secondOutput = calls.at(1 + 9);
    EXPECT_EQ(qFromLittleEndian(reinterpret_cast<const qint32 *>(secondOutput.record.constData())[10]), 0);
    EXPECT_EQ(qFromLittleEndian(reinterpret_cast<const qint32 *>(secondOutput.record.constData())[11]), 0);
}

TEST_F(W6ManagerTest, AControlEndThatIsMasterTooDoesNothingWithStoredCards)
{
    OvScopedSetting roleSetting(QStringLiteral("OrvaneDeviceRole"), 3);
    W6SimulatedDevice device({card(0, 0)});
    OvBusRecorder bus({W6Manager::showWaitMessage});
    connectDevice(device);
    EXPECT_EQ(device.operations(), QStringList{"connectNetwork"});
    EXPECT_TRUE(bus.ids.isEmpty());
}

TEST_F(W6ManagerTest, AFailedConnectionIsLoggedAndLeadsToNothing)
{
    QStringList logged;
    W6Manager::installLogSink([&](int source, const QString &text) { logged << QString::number(source) + text; });
    W6SimulatedDevice device;
    device.setConnectResult(false);
    connectDevice(device);
    W6Manager::installLogSink(nullptr);
    EXPECT_FALSE(W6Manager::instance()->isConnected());
    EXPECT_EQ(device.operations(), QStringList{"connectNetwork"});
    EXPECT_EQ(logged, QStringList{QStringLiteral("4096W6Manager::UpdateConnectState W6连接失败.")});
}

TEST_F(W6ManagerTest, NoticesFromTheLibrarysThreadAreHandledOnTheMainThread)
{
    W6SimulatedDevice device;
    device.setNoticesFromOwnThread(true);
    QThread *handledOn = nullptr;
    QObject::connect(W6Manager::instance(), &W6Manager::Signal_W6Connected, W6Manager::instance(),
                     [&] { handledOn = QThread::currentThread(); });
    const int target[4] = {10, 0, 0, 9};
    device.connectNetwork(target, target, 5000);
    EXPECT_EQ(device.operations(), QStringList{"connectNetwork"}) << "nothing ran on the library's thread";
    settle();
    EXPECT_EQ(handledOn, QThread::currentThread());
    EXPECT_EQ(device.operations().mid(1, 1), QStringList{"readAllData"});
    QObject::disconnect(W6Manager::instance(), &W6Manager::Signal_W6Connected, W6Manager::instance(), nullptr);
    QObject::connect(W6Manager::instance(), &W6Manager::Signal_W6Connected, W6Manager::instance(),
                     &W6Manager::onConnectW6Succeeded);
}

TEST_F(W6ManagerTest, ASettingsChangeNamingTheSwitchLengthReachesTheDeviceOthersDoNot)
{
    W6SimulatedDevice device;
    OvScopedSetting length(QStringLiteral("SwitchEffLen"), 1000);
    OvMsgEngine::instance()->sendMessage(W6Manager::settingsChangedMessage, QStringList{"Volume"}, false);
    EXPECT_TRUE(device.calls.isEmpty());
    OvMsgEngine::instance()->sendMessage(W6Manager::settingsChangedMessage, QStringList{"Mute", "SwitchEffLen"}, false);
    ASSERT_EQ(device.operations(), QStringList{"switchEffect"});
    EXPECT_EQ(device.calls.first().first, 60);
}

TEST_F(W6ManagerTest, OtherNoticesReadTheDeviceAndSignal)
{
    W6SimulatedDevice device;
    int hardware = 0, inputs = 0, play = -1;
    QObject::connect(W6Manager::instance(), &W6Manager::Signal_W6HardwareInfoChanged, W6Manager::instance(), [&] { ++hardware; });
    QObject::connect(W6Manager::instance(), &W6Manager::Signal_W6DeviceInputInfoChanged, W6Manager::instance(), [&] { ++inputs; });
    QObject::connect(W6Manager::instance(), &W6Manager::Signal_W6PlayStateChanged, W6Manager::instance(), [&](int s) { play = s; });
    device.receiver()->UpdateHardwareInfo();
    device.receiver()->UpdateDeviceInputInfo(9, 2, 3);
    device.receiver()->UpdatePlayState(W6::Paused);
    device.receiver()->UpdateSlot5();
    settle();
    EXPECT_EQ(hardware, 1);
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(play, int(W6::Paused));
    ASSERT_EQ(device.operations(), (QStringList{"hardwareInfo", "inputInfo"}));
    EXPECT_EQ(device.calls.at(1).first, 2);
    EXPECT_EQ(device.calls.at(1).second, 3);
    QObject::disconnect(W6Manager::instance(), &W6Manager::Signal_W6HardwareInfoChanged, nullptr, nullptr);
    QObject::disconnect(W6Manager::instance(), &W6Manager::Signal_W6DeviceInputInfoChanged, nullptr, nullptr);
    QObject::disconnect(W6Manager::instance(), &W6Manager::Signal_W6PlayStateChanged, nullptr, nullptr);
}

TEST_F(W6ManagerTest, ACardWithFewerPortsIsPushedWithThePortsItHasAndLogged)
{
    OvScopedSetting roleSetting(QStringLiteral("OrvaneDeviceRole"), W6Manager::masterRole);
    W6SimulatedDevice device({card(0, 1, 2)});
    QStringList logged;
    W6Manager::installLogSink([&](int, const QString &text) { logged << text; });
    connectDevice(device);
    W6Manager::installLogSink(nullptr);
    EXPECT_EQ(device.operations().count(QStringLiteral("inputPort")), 2);
    EXPECT_EQ(logged.filter(QStringLiteral("pushAllPorts card 1 has 2 ports")).size(), 1) << qPrintable(logged.join('\n'));
}

TEST_F(W6ManagerTest, TheCardsPackRoundTripsAndDropsOtherCardTypes)
{
    W6CardsManager *cards = W6CardsManager::instance();
    CardPtr in = card(0, 2);
    auto *edited = static_cast<st_W6InputPortInfo *>(in->ports[1].get());
    edited->m_enableEdid = true;
    edited->m_screen = 3;
    edited->sDisplayName = QStringLiteral("舞台左");
    CardPtr out = card(1, 6);
    static_cast<st_W6OutputPortInfo *>(out->ports[2].get())->m_bEnableOutput = false;
    static_cast<st_W6OutputPortInfo *>(out->ports[2].get())->reserved[0] = 99;
    cards->setInputCards({in});
    cards->setOutputCards({out});
    OvDataPack pack = cards->toPack();
    EXPECT_EQ(pack.name(), QStringLiteral("Cards"));
    ASSERT_EQ(pack.children().size(), 2);
    EXPECT_EQ(pack.children().at(0).name(), QStringLiteral("card"));
    EXPECT_EQ(pack.children().at(0).children().at(0).name(), QStringLiteral("port"));
    OvDataPack stray;
    stray.setName(QStringLiteral("card"));
    stray.setValue(QStringLiteral("iCardType"), 2);
    stray.setValue(QStringLiteral("iCardID"), 9);
    stray.appendChild(st_W6CardInfoStru::portPack(*inputPort(9, 0, QStringLiteral("x"))));
    pack.appendChild(stray);

    // Through the project's XML form, as a saved project holds it.
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    ASSERT_TRUE(OvDataPackXml::write(writer, pack));
    OvDataPack read;
    ASSERT_TRUE(OvDataPackXml::readDocument(xml, read)) << xml.constData();
    clearModel();
    OvBusRecorder bus({W6CardsManager::cardsLoadedMessage});
    cards->loadFromPack(read);
    EXPECT_EQ(bus.ids, QList<int>{W6CardsManager::cardsLoadedMessage});
    ASSERT_EQ(cards->inputCards().size(), 1);
    ASSERT_EQ(cards->outputCards().size(), 1);
    const auto loadedIn = cards->inputCards().first();
    EXPECT_EQ(loadedIn->iCardID, 2);
    ASSERT_EQ(loadedIn->ports.size(), 4);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(loadedIn->ports[p]->fields(), in->ports[p]->fields()) << p;
    const auto loadedOut = cards->outputCards().first();
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(loadedOut->ports[p]->fields(), out->ports[p]->fields()) << p;
    EXPECT_EQ(static_cast<st_W6OutputPortInfo *>(loadedOut->ports[2].get())->reserved[0], 0)
        << "no key carries the reserved words";
}

TEST_F(W6ManagerTest, KeysAPortPackLacksReadAsZeroNotAsANewRecordsDefaults)
{
    OvDataPack cardsPack;
    OvDataPack inCard;
    inCard.setValue(QStringLiteral("iCardType"), 0);
    inCard.appendChild(OvDataPack());
    OvDataPack outCard;
    outCard.setValue(QStringLiteral("iCardType"), 1);
    outCard.appendChild(OvDataPack());
    cardsPack.appendChild(inCard);
    cardsPack.appendChild(outCard);
    W6CardsManager::instance()->loadFromPack(cardsPack);
    const auto in = std::dynamic_pointer_cast<st_W6InputPortInfo>(W6CardsManager::instance()->inputCards().at(0)->ports.at(0));
    const auto out = std::dynamic_pointer_cast<st_W6OutputPortInfo>(W6CardsManager::instance()->outputCards().at(0)->ports.at(0));
    ASSERT_TRUE(in && out);
    EXPECT_EQ(in->portType, 0);
    EXPECT_EQ(in->m_screen, 0);
    EXPECT_FALSE(out->m_bEnableOutput);
    EXPECT_EQ(out->screen, 0);
}

TEST_F(W6ManagerTest, AProjectOpeningOrClosedEmptiesTheModel)
{
    for (int message : {W6CardsManager::projectOpeningMessage, W6CardsManager::projectClosedMessage}) {
        W6CardsManager::instance()->setInputCards({card(0, 0)});
        OvMsgEngine::instance()->sendSignal(message, false);
        EXPECT_TRUE(W6CardsManager::instance()->isEmpty()) << message;
    }
}

} // namespace W6ManagerTest
