// The display footer of a master: one entry per distinct output address in
// address text order, states from connection, relation, holder and clock
// synchronisation, exact address matching, the project and node messages,
// and the "more" popup.
#include "shell/window/OvDisplayStatusWidget.h"
#include "shell/tests/OvStationFakes.h"

#include "msgbus/OvMsgEngine.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
OvNetData display(const QString &address, const QString &name, const QString &holder)
{
    OvNetData node;
    node.address = QHostAddress(address);
    node.name = name;
    node.identifier = QStringLiteral("Orvane");
    node.role = 16;
    node.boundKey = holder;
    return node;
}

class DisplayFooter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        net.local.address = QHostAddress(QStringLiteral("10.0.0.1"));
        net.local.identifier = QStringLiteral("Orvane");
        net.local.role = 2;
    }
    // A display machine connected to, related with and held by this master.
    void addOurs(const QString &address, const QString &name)
    {
        net.addNode(display(address, name, net.local.key()), true);
        net.related.append(address);
        net.outputs.append({address, QStringLiteral("out ") + name});
    }
    void send(int id, const std::any &value)
    {
        OvMsgEngine::instance()->sendMessage(id, value, false);
        QApplication::processEvents();
    }
    QString tip(OvDisplayStatusWidget &footer, const char *label)
    {
        return footer.findChild<QLabel *>(QString::fromLatin1(label))->toolTip();
    }
    OvTest::StationFakes net;
};
}

TEST_F(DisplayFooter, EntriesFollowAddressTextOrderOnePerMachineAndClockSync)
{
    addOurs(QStringLiteral("10.0.0.9"), QStringLiteral("nine"));
    addOurs(QStringLiteral("10.0.0.10"), QStringLiteral("ten"));
    net.outputs.append({QStringLiteral("10.0.0.9"), QStringLiteral("second output")});   // same machine
    net.outputs.append({QStringLiteral("10.0.0.77"), QStringLiteral("unknown")});          // no node
    net.outputs.append({QStringLiteral("not an address"), QStringLiteral("bad")});
    OvDisplayStatusWidget footer;
    EXPECT_TRUE(footer.entries().isEmpty());   // no project yet
    send(1158, true);
    ASSERT_EQ(footer.entries().size(), 3);
    EXPECT_EQ(footer.entries().at(0).text, QStringLiteral(" ten(10.0.0.10) "));
    EXPECT_EQ(footer.entries().at(1).text, QStringLiteral(" unknown(10.0.0.77) "));
    EXPECT_EQ(footer.entries().at(2).text, QStringLiteral(" nine(10.0.0.9) "));
    EXPECT_EQ(footer.entries().at(0).state, 0);
    EXPECT_EQ(footer.entries().at(1).state, 1);
    EXPECT_EQ(tip(footer, "label_1st"), QStringLiteral(" ten(10.0.0.10) 时钟未同步"));
    EXPECT_TRUE(footer.findChild<QLabel *>(QStringLiteral("label_3th"))->isVisibleTo(&footer));
    EXPECT_FALSE(footer.findChild<QLabel *>(QStringLiteral("label_4th"))->isVisibleTo(&footer));
    EXPECT_FALSE(footer.findChild<QPushButton *>(QStringLiteral("btn_more"))->isVisibleTo(&footer));

    send(1103, QStringLiteral("10.0.0.10"));
    EXPECT_EQ(footer.entries().at(0).state, 2);
    EXPECT_EQ(tip(footer, "label_1st"), QStringLiteral(" ten(10.0.0.10) 连接正常"));
    send(2517, OvPeerMessage(QStringLiteral("10.0.0.10"), net.nodes.value(QStringLiteral("10.0.0.10"))));
    EXPECT_EQ(footer.entries().at(0).state, 0);   // reconnected: waits for a new confirmation

    send(1159, true);
    EXPECT_TRUE(footer.entries().isEmpty());
    EXPECT_FALSE(footer.findChild<QLabel *>(QStringLiteral("label"))->isVisibleTo(&footer));
    send(1103, QStringLiteral("10.0.0.10"));
    send(1158, true);
    EXPECT_EQ(footer.entries().at(0).state, 2);
}

TEST_F(DisplayFooter, StatesNeedRelationAndHolderAndAddressesMatchExactly)
{
    // Connected but held by another control end, and one not related.
    net.addNode(display(QStringLiteral("192.168.1.10"), QStringLiteral("ten"), QStringLiteral("10.0.0.5:Orvane")), true);
    net.related.append(QStringLiteral("192.168.1.10"));
    net.addNode(display(QStringLiteral("192.168.1.20"), QStringLiteral("twenty"), net.local.key()), true);
    net.outputs = {{QStringLiteral("192.168.1.1"), QStringLiteral("one")},
                   {QStringLiteral("192.168.1.10"), QStringLiteral("x")},
                   {QStringLiteral("192.168.1.20"), QStringLiteral("y")}};
    OvDisplayStatusWidget footer;
    send(1158, true);
    ASSERT_EQ(footer.entries().size(), 3);
    // 192.168.1.1 is not 192.168.1.10, though its text is part of it.
    EXPECT_EQ(footer.entries().at(0).text, QStringLiteral(" one(192.168.1.1) "));
    EXPECT_EQ(footer.entries().at(1).text, QStringLiteral(" ten(192.168.1.10) "));
    for (const auto &entry : footer.entries())
        EXPECT_EQ(entry.state, 1) << entry.text.toStdString();

    // Not a master, or no core: empty.
    net.role = 8;
    footer.refreshDisplayStatus();
    EXPECT_TRUE(footer.entries().isEmpty());
    net.role = 2;
    net.core = false;
    footer.refreshDisplayStatus();
    EXPECT_TRUE(footer.entries().isEmpty());
}

TEST_F(DisplayFooter, MoreThanFourMachinesOpenAPopupThatIsRebuiltAndClosedByAPress)
{
    for (int i = 1; i <= 6; ++i)
        addOurs(QStringLiteral("10.0.1.%1").arg(i), QStringLiteral("m%1").arg(i));
    QWidget window;
    window.resize(800, 400);
    auto *footer = new OvDisplayStatusWidget(&window);
    footer->move(10, 360);
    window.show();
    send(1158, true);
    auto *more = footer->findChild<QPushButton *>(QStringLiteral("btn_more"));
    ASSERT_TRUE(more->isVisible());
    EXPECT_TRUE(footer->findChild<QLabel *>(QStringLiteral("label_4th"))->isVisible());
    more->click();
    ASSERT_NE(footer->popup(), nullptr);
    EXPECT_EQ(footer->popup()->height(), 6 * 30 + 20);
    EXPECT_EQ(footer->popup()->findChildren<QLabel *>().size(), 12);

    addOurs(QStringLiteral("10.0.1.7"), QStringLiteral("m7"));
    send(1203, true);
    ASSERT_NE(footer->popup(), nullptr);
    EXPECT_EQ(footer->popup()->height(), 7 * 30 + 20);

    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(footer->popup(), nullptr);
    send(1203, true);   // a closed popup stays closed
    EXPECT_EQ(footer->popup(), nullptr);
}

TEST_F(DisplayFooter, NodeMessagesOfOtherRolesChangeNothing)
{
    addOurs(QStringLiteral("10.0.2.1"), QStringLiteral("d"));
    OvDisplayStatusWidget footer;
    send(1158, true);
    send(1103, QStringLiteral("10.0.2.1"));
    OvNetData slave = net.nodes.value(QStringLiteral("10.0.2.1"));
    slave.role = 8;
    send(2518, OvPeerMessage(QStringLiteral("10.0.2.1"), slave));
    EXPECT_EQ(footer.synchronisedNames(), QStringList{QStringLiteral("10.0.2.1")});
    send(2516, OvRelationMessage(QStringLiteral("10.0.2.1"), {}, false));
    EXPECT_TRUE(footer.synchronisedNames().isEmpty());
    send(2514, true);
    EXPECT_EQ(net.syncs, 1);
}
