// The remote-device banner: the id of the admitted device, and the drop
// it asks for from its button and when a project closes.
#include "control/linkage/OvIPadConnectWidget.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace IPadConnectWidgetTest {

// Every message 1015 with its int value.
class DropRequests : public QObject
{
public:
    DropRequests() { OvMsgEngine::instance()->subscribe(this, OvIPadConnectWidget::DropDevice); }
    ~DropRequests() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<int> codes;

protected:
    void customEvent(QEvent *event) override
    {
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const int *code = any ? any->valueAs<int>() : nullptr;
        codes.append(code ? *code : -1);
    }
};

TEST(OvIPadConnectWidget, ShowsTheLastAdmittedDevice)
{
    OvIPadConnectWidget banner;
    EXPECT_TRUE(banner.deviceLabel()->text().contains(QStringLiteral("(id:0)")));
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->sendText(1014, static_cast<void *>(nullptr), QByteArray("abc"), false);
    bus->sendText(1014, static_cast<void *>(nullptr), QByteArray("平板-2"), false);
    EXPECT_EQ(banner.deviceLabel()->text(),
              QStringLiteral("<p>远程设备<font color=#8befdb>(id:平板-2)</font>接入</p>"));
    // An id is text, never markup of the banner.
    bus->sendText(1014, static_cast<void *>(nullptr), QByteArray("<b>x</b>"), false);
    EXPECT_TRUE(banner.deviceLabel()->text().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
}

TEST(OvIPadConnectWidget, TheButtonAndAClosingProjectAskForOneDrop)
{
    OvIPadConnectWidget banner;
    DropRequests drops;
    const QString before = banner.deviceLabel()->text();
    banner.disconnectButton()->click();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !drops.codes.isEmpty(); }, 2000));
    OvTest::turnEventsFor(30);
    EXPECT_EQ(drops.codes, QList<int>{1});
    EXPECT_EQ(banner.deviceLabel()->text(), before);

    OvMsgEngine::instance()->sendSignal(1159, false);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return drops.codes.size() == 2; }, 2000));
    EXPECT_EQ(drops.codes.last(), 1);
}

} // namespace IPadConnectWidgetTest
