// The output turner: a fifth of a degree more at every call, kept in whole
// degrees by the output's rectangle, and the output's record and its change
// message following; nothing without an output or a rectangle.
#include "DisplayTestRect.h"
#include "MonitorManagerFixture.h"

#include "displays/OvRotationRenderRect.h"

#include "support/OvBusRecorder.h"

#include <QCoreApplication>

using namespace MonitorTest;

namespace {

using RotationTest = MonitorManagerTest;

TEST_F(RotationTest, TheFirstOutputTurnsADegreeEveryFifthCallAndItsRecordFollows)
{
    OvRotationRenderRect turner;
    turner.onRotation(); // no output yet: nothing happens
    OvMonitorItem *output = addOutput(QStringLiteral("A"), rect(0, 0, 1920, 1080));
    ASSERT_NE(output, nullptr);
    turner.onRotation(); // no rectangle yet

    DisplayTestRect shown;
    shown.dstRect() = rect(0, 0, 1920, 1080);
    output->addRenderRect(&shown);
    OvBusRecorder changes({OvRotationRenderRect::outputChangedMessage});
    for (int call = 0; call < 3; ++call)
        turner.onRotation();
    EXPECT_FLOAT_EQ(turner.angle(), 1.0f);
    EXPECT_EQ(shown.angle(), 1.0f) << "whole degrees";
    EXPECT_EQ(output->getInfo().angle, 1.0f);
    EXPECT_NEAR(output->getInfo().width, 1920.0, 0.5);
    EXPECT_NEAR(output->getInfo().height, 1080.0, 0.5);
    EXPECT_EQ(output->getInfo().position.pt[0].x, shown.dstRect().pt[0].x);
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.ids.size(), 3) << "posted once a call";
    output->removeRenderRect(&shown);
}

} // namespace
