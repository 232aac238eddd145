// The picture of a simulated monitor window made off the window's thread.
#include "displays/OvAnalogMonitor.h"
#include "displays/OvOutputPictureMaker.h"

#include "support/OvWaitUntil.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(OutputPictureMaker, SizesAskedForWhileOneIsMadeEndInTheLastOne)
{
    const QImage source = OvAnalogMonitor::defaultOutputPicture();
    OvOutputPictureMaker maker;
    QSignalSpy made(&maker, &OvOutputPictureMaker::made);
    EXPECT_TRUE(maker.picture(source, QStringLiteral("A"), QSize(640, 360)).isNull()) << "nothing made yet";
    EXPECT_TRUE(maker.picture(source, QStringLiteral("A"), QSize(320, 180)).isNull());
    EXPECT_TRUE(maker.picture(source, QStringLiteral("B"), QSize(160, 90)).isNull());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return made.count() > 0; }));
    EXPECT_EQ(made.count(), 1) << "told once, for the last one asked for";
    EXPECT_TRUE(maker.isMadeFor(source, QStringLiteral("B"), QSize(160, 90)));
    EXPECT_FALSE(maker.isMadeFor(source, QStringLiteral("A"), QSize(160, 90)));
    const QImage shown = maker.picture(source, QStringLiteral("B"), QSize(160, 90));
    EXPECT_EQ(shown.size(), QSize(160, 90));

    // The same again is the same picture, not made again.
    EXPECT_EQ(maker.picture(source, QStringLiteral("B"), QSize(160, 90)).cacheKey(), shown.cacheKey());
    // Another size gives the last one until it is made.
    EXPECT_EQ(maker.picture(source, QStringLiteral("B"), QSize(200, 100)).cacheKey(), shown.cacheKey());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return made.count() > 1; }));
    EXPECT_EQ(maker.picture(source, QStringLiteral("B"), QSize(200, 100)).size(), QSize(200, 100));
}

TEST(OutputPictureMaker, OneComposedPictureServesEveryWindowOfAPictureAndSlogan)
{
    const QImage source = OvAnalogMonitor::defaultOutputPicture();
    const QImage first = OvOutputPictureMaker::composed(source, QStringLiteral("今晚"));
    EXPECT_EQ(OvOutputPictureMaker::composed(source, QStringLiteral("今晚")).constBits(), first.constBits());
    const QImage other = OvOutputPictureMaker::composed(source, QStringLiteral("明晚"));
    EXPECT_NE(other.constBits(), first.constBits());
    EXPECT_NE(other, first) << "another slogan";
    EXPECT_EQ(other, OvAnalogMonitor::composeOutputPicture(source, QStringLiteral("明晚"), false));
}
