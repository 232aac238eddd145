// The linkage-device page: its per-user settings, the network recall frame
// on a real UDP socket, and the recalls it refuses (no user mode chosen, no
// port, no splicer), each said under the button.
#include "control/linkage/OvLinkageDeviceWidget.h"
#include "shell/OvFileIniManager.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include "widgets/OvToolButton.h"

namespace LinkagePageTest {

class OvLinkageDeviceWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *key : {"usermode", "commode", "linkIpSet"})
            OvFileIniManager::setValue(QString::fromLatin1(key), QVariant());
        ASSERT_TRUE(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
    }
    QString link() const { return QStringLiteral("127.0.0.1,%1").arg(listener.localPort()); }
    QByteArray received(int waitMs = 3000)
    {
        if (!listener.hasPendingDatagrams() && !listener.waitForReadyRead(waitMs))
            return QByteArray();
        return listener.receiveDatagram().data().toHex(' ');
    }

    QUdpSocket listener;
};

TEST(OvLinkageDeviceWidget, TheRecallFrameCarriesTheModeAndItsSum)
{
    const struct
    {
        int mode;
        const char *frame;
    } cases[] = {{3, "e9 01 11 03 00 fe 0d 0a"}, {1, "e9 01 11 01 00 fc 0d 0a"}, {32, "e9 01 11 20 00 1b 0d 0a"}};
    for (const auto &c : cases)
        EXPECT_EQ(OvLinkageDeviceWidget::recallFrame(c.mode).toHex(' '), QByteArray(c.frame)) << c.mode;
}

TEST_F(OvLinkageDeviceWidgetTest, ANetworkRecallSendsTheFrameAndStoresTheMode)
{
    OvFileIniManager::setValue(QStringLiteral("linkIpSet"), link());
    OvFileIniManager::setValue(QStringLiteral("usermode"), 3);
    OvLinkageDeviceWidget page;
    EXPECT_EQ(page.userModes()->currentIndex(), 2);
    EXPECT_EQ(page.userModes()->count(), 32);
    EXPECT_TRUE(page.networkButton()->isChecked());
    EXPECT_EQ(page.addressEdit()->text(), QStringLiteral("127.0.0.1"));
    page.recallButton()->click();
    EXPECT_EQ(received(), QByteArray("e9 01 11 03 00 fe 0d 0a"));
    page.userModes()->setCurrentIndex(6);
    page.recallButton()->click();
    EXPECT_EQ(received(), QByteArray("e9 01 11 07 00 02 0d 0a"));
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("usermode")).toInt(), 7);
    EXPECT_EQ(page.statusLabel()->text(), QStringLiteral("已发送用户设置 7"));
}

TEST_F(OvLinkageDeviceWidgetTest, WithoutAUserModeNothingCanBeRecalled)
{
    OvFileIniManager::setValue(QStringLiteral("linkIpSet"), link());
    OvLinkageDeviceWidget page;
    EXPECT_EQ(page.userModes()->currentIndex(), -1);
    EXPECT_FALSE(page.recallButton()->isEnabled()) << "mode 0 does not exist";
    page.setMode();
    EXPECT_TRUE(received(300).isEmpty());
    page.userModes()->setCurrentIndex(0);
    EXPECT_TRUE(page.recallButton()->isEnabled());
}

TEST_F(OvLinkageDeviceWidgetTest, AnAddressWithoutAPortSendsNothingAndSaysSo)
{
    OvFileIniManager::setValue(QStringLiteral("linkIpSet"), QStringLiteral("127.0.0.1"));
    OvFileIniManager::setValue(QStringLiteral("usermode"), 2);
    OvLinkageDeviceWidget page;
    EXPECT_EQ(page.addressEdit()->text(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(page.portEdit()->text().isEmpty());
    page.recallButton()->click();
    EXPECT_FALSE(page.statusLabel()->text().isEmpty());
    EXPECT_TRUE(received(300).isEmpty());
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("usermode")).toInt(), 2) << "nothing stored";
}

TEST_F(OvLinkageDeviceWidgetTest, TheConnectionKindAndAddressAreStoredAsTheyChange)
{
    OvLinkageDeviceWidget page;
    page.show();
    EXPECT_TRUE(page.findChild<QWidget *>(QStringLiteral("frame_com"))->isHidden());
    page.comButton()->click();
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("commode")).toInt(), 1);
    EXPECT_FALSE(page.findChild<QWidget *>(QStringLiteral("frame_com"))->isHidden());
    EXPECT_TRUE(page.findChild<QWidget *>(QStringLiteral("frame_net"))->isHidden());
    page.addressEdit()->setText(QStringLiteral("10.1.1.2"));
    page.portEdit()->setText(QStringLiteral("5000"));
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("linkIpSet")).toString(), QStringLiteral("10.1.1.2,5000"));
    EXPECT_EQ(page.comPorts()->itemText(0), QStringLiteral("未知"));
    EXPECT_EQ(page.baudRates()->count(), 8);
    page.userModes()->setCurrentIndex(4);
    page.recallButton()->click();
    EXPECT_FALSE(page.statusLabel()->text().isEmpty()) << "no splicer is known on a COM port";
    page.networkButton()->click();
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("commode")).toInt(), 0);
}

} // namespace LinkagePageTest
