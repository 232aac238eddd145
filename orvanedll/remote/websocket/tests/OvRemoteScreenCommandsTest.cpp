// Output, screen and central-control commands: output corners rounded
// halves to even, screen corners under literal dotted keys, the texture
// fallback, and central control refused while this build has none.
#include "RemoteCommandsFixture.h"

#include "remote/websocket/OvRemoteCentralControl.h"
#include "remote/websocket/OvRemoteScreenCommands.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"

#include "OvHostMonitorRegistry.h"

#include <QJsonArray>

namespace {

class ScreenTest : public RemoteCommandsTest
{
protected:
    void SetUp() override
    {
        RemoteCommandsTest::SetUp();
        OvMonitorManager::instance()->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    }
    void TearDown() override
    {
        OvMonitorManager::instance()->clearAll();
        OvMonitorManager::instance()->setRegistry(nullptr);
        RemoteCommandsTest::TearDown();
    }
    static void add(bool screen, const QString &name, const PointRect &place, bool closed = false)
    {
        st_MonitorInfoStru record;
        record.name = name;
        record.guid = createGuid();
        record.position = place;
        record.posInSrceenMangeDlg = place;
        record.width = float(place.pt[1].x - place.pt[0].x);
        record.height = float(place.pt[2].y - place.pt[0].y);
        record.bClosed = closed;
        if (screen)
            OvMonitorManager::instance()->addScreen(record);
        else
            OvMonitorManager::instance()->addMonitor(record);
    }
};

TEST_F(ScreenTest, EmptyListsLeaveDataOut)
{
    EXPECT_FALSE(parsed(handler.onResponeMonitors(request({}))).contains("data"));
    const QJsonObject screens = parsed(handler.onResponeUpdateScreenList(request({})));
    EXPECT_EQ(screens.value("OrvaneMsg").toString(), "OrvaneMsg_UpdateScreenList");
    EXPECT_EQ(screens.value("code").toInt(), 1);
    EXPECT_FALSE(screens.contains("data"));
}

TEST_F(ScreenTest, OutputsAreRoundedHalvesToEvenAndScreensKeepTheirCorners)
{
    add(false, QStringLiteral("输出1"), OvPointRectGeometry::rectAt(0.5, 1.5, 1920, 1079.9), true);
    add(true, QStringLiteral("屏幕1"), OvPointRectGeometry::rectAt(10.25, 20.5, 800.5, 600));
    const QJsonArray outputs = parsed(handler.onResponeMonitors(request({}))).value("data").toArray();
    ASSERT_EQ(outputs.size(), 1);
    const QJsonObject output = outputs.at(0).toObject();
    EXPECT_EQ(output.value("name").toString(), QStringLiteral("输出1"));
    EXPECT_TRUE(output.value("type").toBool());
    EXPECT_TRUE(output.value("isclose").toBool());
    EXPECT_EQ(output.value("position").toString(), "0,2,1920,2,0,1081,1920,1081");
    const QJsonArray screens = parsed(handler.onResponeUpdateScreenList(request({}))).value("data").toArray();
    ASSERT_EQ(screens.size(), 1);
    const QJsonObject rect = screens.at(0).toObject().value("dstRect").toObject();
    EXPECT_EQ(rect.value("leftTop.x").toDouble(), 10.25);
    EXPECT_EQ(rect.value("leftTop.y").toDouble(), 20.5);
    EXPECT_EQ(rect.value("rightBottom.x").toDouble(), 810.75);
    EXPECT_EQ(rect.value("leftBottom.y").toDouble(), 620.5);
    EXPECT_EQ(rect.size(), 8);
    EXPECT_FALSE(rect.contains("leftTop"));
}

TEST_F(ScreenTest, WithoutAnAdapterTheTextureIs15000)
{
    const QJsonObject reply = parsed(handler.onResponeGetMaxTexture(request({{"x", 1}})));
    EXPECT_EQ(reply.value("data"), QJsonValue(QJsonObject{{"textureWidth", 15000}, {"textureHeight", 15000}}));
}

TEST_F(ScreenTest, CentralControlIsRefusedAndNothingIsSent)
{
    const QJsonObject command{{"connectionType", 1}, {"address", "10.0.0.9"}, {"port", 4001}, {"commandText", "PWR ON"}};
    for (int mode : {0, 1, 2, 4}) {
        const QJsonObject reply = parsed(OvRemoteCentralControl::executeCommand(request(command), mode, "c"));
        EXPECT_EQ(reply.value("OrvaneMsg").toString(), "OrvaneMsg_ExcuteCentreControlCommand");
        EXPECT_EQ(reply.value("code").toInt(-1), 0) << mode;
        EXPECT_FALSE(reply.value("data").toObject().value("msg").toString().isEmpty());
    }
    const QJsonObject pictures = parsed(handler.onResponeGetCentreControlPublicConfiger(request({})));
    EXPECT_EQ(pictures.value("code").toInt(-1), 0);
    EXPECT_TRUE(pictures.value("data").toObject().contains("error"));
}

} // namespace
