// The parts of the split group follow the W6 input cards.
#include "LibraryTestItems.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "invoker/InvokerHelper.h"
#include "w6/W6CardsManager.h"
#include "w6/W6SimulatedDevice.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

using CardPtr = W6CardsManager::CardPtr;

CardPtr card(int id, int type, const QList<st_W6Port> &ports)
{
    auto made = std::make_shared<st_W6CardInfoStru>();
    made->iCardID = id;
    made->iCardType = type;
    for (const st_W6Port &port : ports)
        made->ports.append(std::make_shared<st_W6Port>(port));
    return made;
}

st_W6Port port(int cardIndex, int portIndex, bool active, const QString &name, const QString &shown = {})
{
    st_W6Port made;
    made.iCard = cardIndex;
    made.iPort = portIndex;
    made.iActive = active ? 1 : 0;
    made.sName = name;
    made.sDisplayName = shown;
    return made;
}

struct SplitGroupTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        useTemporarySettings();
        InvokerHelper::initOnLoad();
    }

    QTemporaryDir folder;
    OvMediaLibraryManager manager;
    QList<OvMediaItemBase *> parts;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        manager.makeDefaultGroups(false);
        OvMediaGroup *group = manager.createGroup(OvMediaLibraryManager::splitGroupId, "split", 1,
                                                  manager.groupOfType(1), -1, false, true);
        ASSERT_NE(group, nullptr);
        QImage image(16, 9, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int i = 0; i < 6; ++i) {
            const QString path = folder.filePath(QString("part%1.png").arg(i));
            ASSERT_TRUE(image.save(path));
            const QString id = createGuid();
            manager.addFiles(group, {path}, {id}, -1);
            parts.append(manager.itemById(id));
            ASSERT_NE(parts.last(), nullptr);
        }
    }

    void TearDown() override
    {
        W6CardsManager::instance()->setInputCards({});
        W6CardsManager::instance()->setOutputCards({});
    }
};

} // namespace

TEST_F(SplitGroupTest, PartsShowTheirPortsNamesAndStatesAndTheRestHide)
{
    W6CardsManager::instance()->setInputCards({
        card(0, 0, {port(0, 0, true, "IN1", "Camera"), port(0, 1, false, "IN2")}),
        card(1, 1, {port(1, 0, true, "OUT")}),        // not a split card
        card(9, 0, {port(9, 3, true, "far away")}),   // past the group's children
    });
    manager.refreshSplitGroup();

    EXPECT_FALSE(parts.at(0)->isVisible()) << "the first child stands for no port";
    EXPECT_TRUE(parts.at(1)->isVisible());
    EXPECT_TRUE(parts.at(1)->isEnabled());
    EXPECT_EQ(parts.at(1)->name(), QString("Camera")) << "the display name first";
    EXPECT_TRUE(parts.at(2)->isVisible()) << "an inactive port's part is shown";
    EXPECT_FALSE(parts.at(2)->isEnabled()) << "but disabled";
    EXPECT_EQ(parts.at(2)->name(), QString("IN2"));
    for (int i = 3; i < parts.size(); ++i)
        EXPECT_FALSE(parts.at(i)->isVisible()) << "part " << i << " has no port";
}

TEST_F(SplitGroupTest, WithoutCardsEveryPartHides)
{
    manager.refreshSplitGroup();
    for (OvMediaItemBase *part : parts)
        EXPECT_FALSE(part->isVisible());
}

TEST(SplitGroup, WithoutTheGroupNothingHappens)
{
    useTemporarySettings();
    OvMediaLibraryManager manager;
    manager.makeDefaultGroups(false);
    W6CardsManager::instance()->setInputCards({card(0, 0, {port(0, 0, true, "IN1")})});
    manager.refreshSplitGroup();
    W6CardsManager::instance()->setInputCards({});
    EXPECT_EQ(manager.splitGroup(), nullptr);
}

TEST_F(SplitGroupTest, ADeviceThatConnectsFillsTheCardsAndThePartsFollowThem)
{
    // One input card, one output card and a card of a type the model keeps
    // no list for; the parts follow without being asked.
    W6SimulatedDevice device({card(0, 0, {port(0, 0, true, "IN1", "Stage left"), port(0, 1, true, "IN2")}),
                              card(1, 1, {port(1, 0, true, "OUT1")}), card(2, 7, {})});
    ASSERT_EQ(W6CardsManager::instance()->inputCards().size(), 1);
    ASSERT_EQ(W6CardsManager::instance()->outputCards().size(), 1);
    EXPECT_EQ(W6CardsManager::instance()->outputCards().first()->iCardID, 1);
    EXPECT_EQ(parts.at(1)->name(), QString("Stage left"));
    EXPECT_TRUE(parts.at(1)->isVisible());
    EXPECT_EQ(parts.at(2)->name(), QString("IN2"));
    EXPECT_FALSE(parts.at(3)->isVisible());

    // A model already learned (or loaded with the project) is not read again
    // when another device connects.
    W6SimulatedDevice second({card(0, 0, {port(0, 0, true, "other")})});
    EXPECT_EQ(parts.at(1)->name(), QString("Stage left"));
}

TEST(W6Cards, WithoutADeviceNothingIsRead)
{
    EXPECT_FALSE(W6CardsManager::instance()->readFromDevice(nullptr));
    W6SimulatedDevice empty;
    EXPECT_TRUE(W6CardsManager::instance()->isEmpty()) << "a device with no cards leaves the model empty";
}
