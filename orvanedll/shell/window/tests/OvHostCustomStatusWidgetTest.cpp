// The station footer: the peer health flag table, the cloud-platform states
// and the address check, the peer area of each station role, and the slave
// icons that follow connection and clock synchronisation.
#include "shell/window/OvHostCustomStatusWidget.h"
#include "shell/OvWindowServices.h"
#include "shell/OvWebSocketManager.h"
#include "shell/tests/OvStationFakes.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QProxyStyle>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class Cloud : public OvWebSocketManager
{
public:
    Cloud() { OvWebSocketManager::install(this); }
    ~Cloud() override { OvWebSocketManager::install(nullptr); }
    int cloudState() const override { return state; }
    int state = 0;
};

OvNetData station(const char *address, const char *name, int role)
{
    OvNetData node;
    node.address = QHostAddress(QString::fromLatin1(address));
    node.name = QString::fromUtf8(name);
    node.identifier = QStringLiteral("Orvane");
    node.role = role;
    return node;
}

class HostFooter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        net.local = station("10.0.0.1", "主控", 2);
        net.role = 2;
    }
    void send(int id, const std::any &value)
    {
        OvMsgEngine::instance()->sendMessage(id, value, false);
        QApplication::processEvents();
    }
    template <class T>
    T *child(OvHostCustomStatusWidget &footer, const char *name)
    {
        return footer.findChild<T *>(QString::fromLatin1(name));
    }
    OvTest::StationFakes net;
};

// A master station whose device takes the backup role too.
struct MasterWithBackup : OvTest::StationFakes
{
    MasterWithBackup()
    {
        local = station("10.0.0.1", "主控", 2);
        role = 2;
    }
    int deviceRoleBits() const override { return 2 | 4; }
};

// Whether the widget's text shows in about that colour.
bool showsColour(QWidget *widget, QRgb colour)
{
    const QImage shown = widget->grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(colour)) < 12 && qAbs(qGreen(pixel) - qGreen(colour)) < 12
                && qAbs(qBlue(pixel) - qBlue(colour)) < 12)
                return true;
        }
    return false;
}

} // namespace

TEST(HostFooterHealth, FlagTableGivesTheFirstFailuresStatusAndEveryMessage)
{
    const quint32 all = 0x1 | 0x2 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200;
    struct Case { quint32 flags; int mode; bool controlEnd; const char *status; QStringList messages; };
    const Case cases[] = {
        {all, 0, false, "normal", {}},
        {all & ~0x8u & ~0x40u, 0, false, "warning", {QStringLiteral("版本不匹配"), QStringLiteral("时钟未同步")}},
        {all & ~0x1u & ~0x40u, 0, false, "error", {QStringLiteral("网络异常"), QStringLiteral("时钟未同步")}},
        {all & ~0x100u & ~0x200u, 0, false, "warning", {QStringLiteral("未启动连接"), QStringLiteral("不允许控制端接入")}},
        {all & ~0x20u, 0, false, "error", {QStringLiteral("已被10.0.0.9连接")}},
        // A control end in mode 1 has no work mode to match.
        {all & ~0x10u, 1, true, "normal", {}},
        {all & ~0x10u, 1, false, "error", {QStringLiteral("工作模式不匹配")}},
        {all & ~0x10u, 0, true, "error", {QStringLiteral("工作模式不匹配")}},
        {0, 0, false, "error",
         {QStringLiteral("网络异常"), QStringLiteral("密码错误"), QStringLiteral("未检测到程序"),
          QStringLiteral("工作模式不匹配"), QStringLiteral("已被10.0.0.9连接"), QStringLiteral("版本不匹配"),
          QStringLiteral("未启动连接"), QStringLiteral("不允许控制端接入"), QStringLiteral("时钟未同步")}},
    };
    for (const Case &c : cases) {
        const auto health = OvHostCustomStatusWidget::peerHealth(c.flags, c.mode, c.controlEnd,
                                                                 QStringLiteral("10.0.0.9:Orvane"));
        EXPECT_EQ(health.dataStatus, QString::fromLatin1(c.status)) << std::hex << c.flags;
        EXPECT_EQ(health.messages, c.messages) << std::hex << c.flags;
    }
}

TEST(HostFooterCloud, StatesAndAddressCheck)
{
    struct Case { int state; const char *address; const char *text; const char *style; };
    const Case cases[] = {
        {0, "192.168.1.5", "", ""},
        {1, "cloud.example.com", "云平台连接中", "color : white"},
        {2, "192.168.1.5", "云平台连接已断开", "color : red"},
        {2, "", "云平台连接已断开", "color : red"},
        {2, "ab", "地址格式不正确", "color : red"},
        {2, "cloud.example!", "地址格式不正确", "color : red"},
        // A dot must be a dot, and a port a port.
        {2, "cloudXexample", "地址格式不正确", "color : red"},
        {2, "cloud.example.com:8080", "云平台连接已断开", "color : red"},
        {2, "cloud.example.com:99999", "地址格式不正确", "color : red"},
        {2, "user@cloud.example.com", "地址格式不正确", "color : red"},
        {3, "ab", "云平台已连接", "color : white"},
        {4, "ab", "地址格式不正确", "color : red"},
        {4, "wss://cloud.example.com:443", "云平台注册失败", "color : red"},
    };
    for (const Case &c : cases) {
        const auto shown = OvHostCustomStatusWidget::cloudText(c.state, QString::fromLatin1(c.address));
        EXPECT_EQ(shown.first, QString::fromUtf8(c.text)) << c.state << " " << c.address;
        EXPECT_EQ(shown.second, QString::fromLatin1(c.style)) << c.state << " " << c.address;
    }
}

TEST_F(HostFooter, CloudLabelFollowsTheClientAndTheAddressSetting)
{
    Cloud cloud;
    cloud.state = 2;
    OvConfiger::instance()->setConfigValue(QStringLiteral("CloudPlatformAddress"), QStringLiteral("ab"));
    OvHostCustomStatusWidget footer;
    QLabel *label = child<QLabel>(footer, "label_cloudPlatform");
    EXPECT_EQ(label->text(), QStringLiteral("地址格式不正确"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("CloudPlatformAddress"), QStringLiteral("192.168.1.5"));
    send(1102, QStringList{QStringLiteral("CloudPlatformAddress")});
    EXPECT_EQ(label->text(), QStringLiteral("云平台连接已断开"));
    EXPECT_EQ(label->styleSheet(), QStringLiteral("color : red"));
    cloud.state = 3;
    send(OvWebSocketManager::CloudStateChanged, 0);
    EXPECT_EQ(label->text(), QStringLiteral("云平台已连接"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("CloudPlatformAddress"), QString());
}

TEST_F(HostFooter, LongStationNameIsCutUntilTheNetworkAnswers)
{
    net.core = false;
    OvConfiger::instance()->setConfigValue(QStringLiteral("EquipmentName"), QStringLiteral("一二三四五六七八九十一二三四五六七八九十零"));
    OvHostCustomStatusWidget footer;
    EXPECT_TRUE(child<QLabel>(footer, "label_masterInfo")->text().startsWith(
        QStringLiteral("本机名称:一二三四五六七八九十一二三四五六七八九十... (")));
    footer.refreshPeers();
    EXPECT_TRUE(child<QLabel>(footer, "label_masterInfo")->text().startsWith(QStringLiteral("本机名称:")));
    net.core = true;
    footer.refreshPeers();
    EXPECT_EQ(child<QLabel>(footer, "label_masterInfo")->text(), QStringLiteral("本机:主控 (10.0.0.1)"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("EquipmentName"), QString());
}

TEST_F(HostFooter, MasterWithoutTheBackupRoleOrARelatedControlEndHidesTheirAreas)
{
    OvHostCustomStatusWidget footer;
    footer.show();
    footer.refreshPeers();
    EXPECT_TRUE(child<QFrame>(footer, "frame_host")->isVisible());
    EXPECT_FALSE(child<QFrame>(footer, "frame_backup")->isVisible());
    EXPECT_FALSE(child<QFrame>(footer, "frame_custom")->isVisible());
    EXPECT_EQ(child<QLabel>(footer, "label_custom")->text(), QStringLiteral("无控制端连接"));
}

TEST_F(HostFooter, MasterBackupAndControlEndPeersWithTheirHealth)
{
    // Replace the plain fake by one whose device takes the backup role too.
    net.core = true;
    MasterWithBackup stations;
    OvHostCustomStatusWidget footer;
    footer.show();
    footer.refreshPeers();
    QLabel *backup = child<QLabel>(footer, "label_backupInfo");
    EXPECT_TRUE(child<QFrame>(footer, "frame_backup")->isVisible());
    EXPECT_EQ(backup->text(), QStringLiteral("无备端"));
    EXPECT_EQ(backup->toolTip(), QStringLiteral("无备端"));
    EXPECT_EQ(backup->property("dataStatus").toString(), QStringLiteral("normal"));

    const OvNetData node = stations.addNode(station("10.0.0.4", "备机", 4), true);
    const quint32 all = 0x1 | 0x2 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200;
    stations.addStatus(node.peerKey(), all & ~0x8u & ~0x40u);
    footer.refreshPeers();
    EXPECT_EQ(backup->text(), QStringLiteral("备端: 备机(10.0.0.4)"));
    EXPECT_EQ(backup->property("dataStatus").toString(), QStringLiteral("warning"));
    EXPECT_EQ(backup->toolTip(), QStringLiteral("版本不匹配\n时钟未同步"));

    // A related control end in mode 1 is not asked for a matching work mode.
    const OvNetData control = stations.addNode(station("10.0.0.7", "控制", 1), true);
    stations.related.append(control.peerKey());
    stations.addStatus(control.peerKey(), all & ~0x10u)->role = 1;
    footer.refreshPeers();
    EXPECT_TRUE(child<QFrame>(footer, "frame_custom")->isVisible());
    QLabel *custom = child<QLabel>(footer, "label_custom");
    EXPECT_EQ(custom->text(), QStringLiteral("控制端:控制(10.0.0.7) "));
    EXPECT_EQ(custom->toolTip(), QString());
    EXPECT_EQ(custom->property("dataStatus").toString(), QStringLiteral("normal"));
}

// The footer refreshes its peers every second: a refresh that changes no
// label's health styles nothing again (the footer's whole style sheet read
// again each second held the window for a quarter of a second on a loaded
// machine), and one that does shows the label in its new colour.
TEST_F(HostFooter, ARefreshStylesAgainOnlyWhenALabelsHealthChanged)
{
    // Counts what the style sheet's style hands to the application's style.
    struct Polished : QProxyStyle
    {
        using QProxyStyle::QProxyStyle;
        void polish(QWidget *widget) override
        {
            widgets.append(widget);
            QProxyStyle::polish(widget);
        }
        using QProxyStyle::polish;
        QList<QWidget *> widgets;
    };
    auto *polished = new Polished(QApplication::style()->objectName());
    QApplication::setStyle(polished);
    net.core = true;
    MasterWithBackup stations;
    OvHostCustomStatusWidget footer;
    footer.show();
    footer.refreshPeers();
    QLabel *backup = child<QLabel>(footer, "label_backupInfo");
    ASSERT_EQ(backup->property("dataStatus").toString(), QStringLiteral("normal"));
    EXPECT_TRUE(showsColour(backup, qRgb(0xab, 0xaf, 0xb2))) << "the plain colour";

    polished->widgets.clear();
    for (int i = 0; i < 3; ++i)
        footer.refreshPeers();
    EXPECT_TRUE(polished->widgets.isEmpty()) << "nothing changed, " << polished->widgets.size() << " styled again";

    const OvNetData node = stations.addNode(station("10.0.0.4", "备机", 4), true);
    stations.addStatus(node.peerKey(), 0x1 | 0x2 | 0x10 | 0x20 | 0x80 | 0x100 | 0x200);
    footer.refreshPeers();
    EXPECT_EQ(backup->property("dataStatus").toString(), QStringLiteral("warning"));
    EXPECT_TRUE(polished->widgets.contains(backup));
    EXPECT_TRUE(showsColour(backup, qRgb(0xf0, 0xb4, 0x3c))) << "the warning's colour";
    EXPECT_FALSE(showsColour(backup, qRgb(0xab, 0xaf, 0xb2)));
}

TEST_F(HostFooter, SlaveShowsItsMasterOrSaysThereIsNone)
{
    net.role = 8;
    net.local.role = 8;
    OvHostCustomStatusWidget footer;
    footer.show();
    footer.refreshPeers();
    QLabel *custom = child<QLabel>(footer, "label_custom");
    EXPECT_FALSE(child<QFrame>(footer, "frame_host")->isVisible());
    EXPECT_FALSE(child<QFrame>(footer, "frame_backup")->isVisible());
    EXPECT_EQ(custom->text(), QStringLiteral("无主端"));
    EXPECT_EQ(child<QPushButton>(footer, "pushButton_custom")->toolTip(), QStringLiteral("无主端连接"));
    const OvNetData master = net.addNode(station("10.0.0.2", "主机", 2), true);
    net.related.append(master.peerKey());
    footer.refreshPeers();
    EXPECT_EQ(custom->text(), QStringLiteral("主端:主机(10.0.0.2) "));
}

TEST_F(HostFooter, SlaveIconsFollowConnectionAndClockSync)
{
    net.role = 2 | 8;
    const OvNetData one = net.addNode(station("10.0.1.1", "一", 8), true);
    const OvNetData two = net.addNode(station("10.0.1.2", "二", 8), false);
    OvHostCustomStatusWidget footer;
    auto pictures = [&footer] {
        QStringList names;
        for (QLabel *icon : footer.slaveIcons())
            names << icon->objectName();
        return names;
    };
    EXPECT_EQ(pictures(), (QStringList{"icon_cong_shiyibu.png", "icon_cong_error.png"}));
    send(1103, one.peerKey());
    EXPECT_EQ(pictures(), (QStringList{"icon_cong_nor.png", "icon_cong_error.png"}));
    EXPECT_EQ(footer.slaveIcons().first()->toolTip(), QStringLiteral("名称:一 (10.0.1.1)"));
    EXPECT_EQ(footer.slaveIcons().first()->whatsThis(), one.peerKey());
    send(2517, OvPeerMessage(one.peerKey(), one));
    EXPECT_EQ(pictures(), (QStringList{"icon_cong_shiyibu.png", "icon_cong_error.png"}));
    (void)two;
}

TEST_F(HostFooter, ADoubleClickOnASlaveIconOpensThatSlavesSettings)
{
    net.role = 2 | 8;
    const OvNetData one = net.addNode(station("10.0.1.1", "一", 8), true);
    QStringList opened;
    OvWindowServices::shared().showStationSettings = [&opened](const QString &name, int role) {
        opened << QStringLiteral("%1 %2").arg(name).arg(role);
    };
    OvHostCustomStatusWidget footer;
    ASSERT_EQ(footer.slaveIcons().size(), 1);
    QTest::mouseDClick(footer.slaveIcons().first(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{one.peerKey() + QStringLiteral(" 8")});
    OvWindowServices::shared().showStationSettings = nullptr;
}

TEST_F(HostFooter, ButtonsPostTheirMessages)
{
    OvHostCustomStatusWidget footer;
    EXPECT_FALSE(footer.settingsConnectButton()->isVisibleTo(&footer));
    EXPECT_EQ(footer.manageButton()->objectName(), QStringLiteral("pushButton_host"));
    EXPECT_EQ(footer.manageButton()->toolTip(), QStringLiteral("从端管理"));
}
