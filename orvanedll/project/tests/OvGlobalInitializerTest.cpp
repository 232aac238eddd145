// The global initialiser: its closures and the makers it keeps.
#include "project/OvGlobalInitializer.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(OvGlobalInitializer, ClosuresRunInOrderAlsoThoseAddedWhileRunning)
{
    OvGlobalInitializer *initializer = OvGlobalInitializer::instance();
    ASSERT_NE(initializer, nullptr);
    EXPECT_EQ(OvGlobalInitializer::instance(), initializer) << "one object for the process";
    QStringList order;
    initializer->addInitializer([&order] { order << "first"; });
    initializer->addInitializer(OvGlobalInitializer::Initializer());
    initializer->addInitializer([&order, initializer] {
        order << "second";
        initializer->addInitializer([&order] { order << "added while running"; });
    });
    initializer->runInitializers();
    EXPECT_EQ(order, (QStringList{"first", "second", "added while running"}));
}

TEST(OvGlobalInitializer, KeepsOneMakerPerTypeInEachMap)
{
    OvGlobalInitializer *initializer = OvGlobalInitializer::instance();
    int which = 0;
    initializer->itemMakers().insert(0x7000001, [&which](OvDataPack) { return which = 1, nullptr; });
    initializer->itemMakers().insert(0x7000001, [&which](OvDataPack) { return which = 2, nullptr; });
    ASSERT_TRUE(initializer->itemMakers().contains(0x7000001));
    EXPECT_EQ(initializer->itemMakers().value(0x7000001)(OvDataPack()), nullptr);
    EXPECT_EQ(which, 2);
    EXPECT_FALSE(initializer->recordMakers().contains(0x7000001)) << "the three maps are apart";
    initializer->itemMakers().remove(0x7000001);
}
