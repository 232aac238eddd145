// The global initialiser: its closures and the makers it keeps.
#include "project/OvGlobalInitializer.h"

#include <QImage>
#include <QPixmap>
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

namespace {
QPixmap filled(const QColor &colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}
} // namespace

TEST(OvGlobalInitializer, APictureTableTravelsAsOneChildInNameOrder)
{
    OvDataPack pack;
    pack.setValue(OvDataPack::positionalKey(0), 7);
    pack.appendChild(OvDataPack());  // a record argument before the table
    const QMap<QString, QPixmap> table{{"{b}", filled(Qt::red)}, {"{a}", filled(Qt::blue)}};
    OvGlobalInitializer::packPictureTable(pack, 1, table);
    EXPECT_EQ(pack.value(OvDataPack::positionalKey(1)).toInt(), 1) << "the next child's index";
    const OvDataPack entries = pack.childAt(1);
    ASSERT_EQ(entries.childCount(), 2);
    EXPECT_EQ(entries.childAt(0).valueText(OvDataPack::positionalKey(0)), "{a}");
    EXPECT_EQ(entries.childAt(1).valueText(OvDataPack::positionalKey(0)), "{b}");

    OvDataPack received;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(OvDataPack::toByteArray(pack), received));
    const QMap<QString, QPixmap> back = OvGlobalInitializer::unpackPictureTable(received, 1);
    ASSERT_EQ(back.keys(), table.keys());
    for (const QString &name : table.keys())
        EXPECT_EQ(back.value(name).toImage(), table.value(name).toImage()) << name.toStdString();

    // What does not hold a name and a picture is left out; a bad index gives nothing.
    received.childAt(1).childAt(0).setValue(OvDataPack::positionalKey(1), QStringLiteral("not a picture"));
    EXPECT_EQ(OvGlobalInitializer::unpackPictureTable(received, 1).keys(), QStringList{"{b}"});
    received.setValue(OvDataPack::positionalKey(1), 99);
    EXPECT_TRUE(OvGlobalInitializer::unpackPictureTable(received, 1).isEmpty());
}
