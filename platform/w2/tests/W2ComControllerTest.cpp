// The register of W2 units, driven by simulated units that answer on their
// links: the identification reply brings the status query, reports add and
// update records, commands reach the unit and change the record only when
// it reports back, and a lost link takes its record with it.
#include "w2/W2ComController.h"
#include "w2/W2SimulatedDevice.h"

#include "support/OvWaitUntil.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

namespace {

QStringList names(const std::vector<W2DevInfoPtr> &devs)
{
    QStringList seen;
    for (const W2DevInfoPtr &record : devs)
        seen << record->devName;
    return seen;
}

} // namespace

TEST(W2ComController, AnAttachedUnitIsAskedForItsStatusAndRegisteredFromItsReport)
{
    W2ComController *controller = W2ComController::instance();
    QSignalSpy changed(controller, &W2ComController::W2DevsChanged);
    W2SimulatedDevice outside(QStringLiteral("COM7"), 255, QSize(3840, 2160));
    ASSERT_GE(outside.sent.size(), 1);
    EXPECT_EQ(outside.sent.first().toHex(), QByteArray("14fff40a000000110d0a")) << "the status query";
    const W2DevInfoPtr record = controller->dev(outside.devId());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->devName, QStringLiteral("W2_3840*2160"));
    EXPECT_EQ(record->comName, QStringLiteral("COM7"));
    EXPECT_EQ(outside.name(), QStringLiteral("W2_3840*2160")) << "the link is shown under the unit's name";
    EXPECT_EQ(names(controller->outsideDevs()), QStringList{QStringLiteral("W2_3840*2160")});
    EXPECT_TRUE(controller->insideDevs().empty());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.first().at(0).toBool());

    W2SimulatedDevice inside(QStringLiteral("COM3"), 3, QSize(1920, 1080), true);
    const W2DevInfoPtr on = controller->dev(inside.devId());
    ASSERT_TRUE(on);
    EXPECT_EQ(on->devName, QStringLiteral("PSW2_3"));
    EXPECT_TRUE(on->isOn);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_TRUE(changed.last().at(0).toBool());

    W2SimulatedDevice zero(QStringLiteral("COM9"), 255, QSize(0, 0));
    EXPECT_EQ(controller->dev(zero.devId())->devName, QStringLiteral("W2_0*0"));
}

TEST(W2ComController, BuiltInUnitsAreListedByPortAndALostLinkTakesItsRecord)
{
    W2ComController *controller = W2ComController::instance();
    auto four = std::make_unique<W2SimulatedDevice>(QStringLiteral("COM4"), 4, QSize(1920, 1080));
    W2SimulatedDevice one(QStringLiteral("COM1"), 1, QSize(1920, 1080));
    W2SimulatedDevice three(QStringLiteral("COM5"), 3, QSize(1920, 1080));
    EXPECT_EQ(names(controller->insideDevs()),
              (QStringList{QStringLiteral("PSW2_1"), QStringLiteral("PSW2_3"), QStringLiteral("PSW2_4")}));
    const W2DevInfoPtr kept = controller->dev(four->devId());
    QSignalSpy changed(controller, &W2ComController::W2DevsChanged);
    four.reset();
    EXPECT_EQ(names(controller->insideDevs()), (QStringList{QStringLiteral("PSW2_1"), QStringLiteral("PSW2_3")}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.first().at(0).toBool());
    EXPECT_EQ(kept->devName, QStringLiteral("PSW2_4")) << "a record a page holds stays valid";

    // Removing a unit nobody knows changes nothing and still tells the page.
    controller->removeDev(QStringLiteral("{no-such-unit}"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(changed.last().at(0).toBool());
}

TEST(W2ComController, CommandsReachTheUnitAndTheRecordFollowsOnlyItsReport)
{
    W2ComController *controller = W2ComController::instance();
    W2SimulatedDevice unit(QStringLiteral("COM2"), 255, QSize(3840, 1080));
    unit.setAnswering(false);
    const W2DevInfoPtr record = controller->dev(unit.devId());
    ASSERT_TRUE(record);
    QSignalSpy resized(controller, &W2ComController::W2DevResolutionRatioChanged);

    controller->devOnOff(unit.devId(), true);
    controller->devResolutionRatio(unit.devId(), 3);
    ASSERT_GE(unit.sent.size(), 3);
    EXPECT_EQ(unit.sent.at(unit.sent.size() - 2).toHex(), QByteArray("14fff10a00aa00b80d0a"));
    EXPECT_EQ(unit.sent.last().toHex(), QByteArray("14fff30a000300130d0a"));
    EXPECT_FALSE(record->isOn) << "not before the unit reports";
    EXPECT_EQ(record->width, 3840);
    EXPECT_EQ(resized.count(), 0);

    unit.report();
    EXPECT_TRUE(record->isOn);
    EXPECT_EQ(record->width, 7680);
    EXPECT_EQ(record->devName, QStringLiteral("W2_7680*1080"));
    ASSERT_EQ(resized.count(), 1);
    EXPECT_FALSE(resized.first().at(0).toBool());
    EXPECT_EQ(resized.first().at(1).toString(), unit.devId());

    // The same state again is no change.
    unit.report();
    EXPECT_EQ(resized.count(), 1);

    // A command to a unit without a link sends nothing and reports nothing.
    const int sent = unit.sent.size();
    controller->devOnOff(QStringLiteral("{no-such-unit}"), false);
    EXPECT_EQ(unit.sent.size(), sent);
}

TEST(W2ComController, OnlyTheSwitchChangingKeepsTheNameAndUpdateMakesAMissingRecord)
{
    W2ComController *controller = W2ComController::instance();
    W2SimulatedDevice unit(QStringLiteral("COM6"), 2, QSize(1920, 1080), true);
    QSignalSpy resized(controller, &W2ComController::W2DevResolutionRatioChanged);
    QSignalSpy changed(controller, &W2ComController::W2DevsChanged);
    unit.setState(2, QSize(1920, 1080), false);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_TRUE(resized.first().at(0).toBool());
    EXPECT_EQ(controller->dev(unit.devId())->devName, QStringLiteral("PSW2_2"));
    EXPECT_FALSE(controller->dev(unit.devId())->isOn);

    // A later report with another port: the record keeps its port, the
    // name follows the report, and nothing is signalled.
    unit.setState(5, QSize(1920, 1080), true);
    EXPECT_EQ(controller->dev(unit.devId())->port, 2);
    EXPECT_EQ(controller->dev(unit.devId())->devName, QStringLiteral("PSW2_5"));
    EXPECT_EQ(unit.name(), QStringLiteral("PSW2_5"));
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(changed.count(), 0);

    controller->updateDev(7, 1920, 1080, QStringLiteral("{made-by-update}"), false);
    ASSERT_TRUE(controller->dev(QStringLiteral("{made-by-update}")));
    EXPECT_EQ(controller->dev(QStringLiteral("{made-by-update}"))->devName, QStringLiteral("PSW2_7"));
    EXPECT_EQ(changed.count(), 1);
    controller->removeDev(QStringLiteral("{made-by-update}"));
}

TEST(W2ComController, AReportReadOnAnotherThreadIsAppliedOnTheControllersThread)
{
    W2ComController *controller = W2ComController::instance();
    W2SimulatedDevice unit(QStringLiteral("COM8"), 1, QSize(1920, 1080), false);
    std::thread reader([&] { unit.setState(1, QSize(3840, 2160), true); });
    reader.join();
    EXPECT_FALSE(controller->dev(unit.devId())->isOn) << "handed over, not applied on the reading thread";
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return controller->dev(unit.devId())->isOn; }));
    EXPECT_EQ(controller->dev(unit.devId())->width, 3840);
}
