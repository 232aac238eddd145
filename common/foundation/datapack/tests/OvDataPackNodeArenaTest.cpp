#include "datapack/OvDataPack.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <thread>

namespace {

// A node made with others in one piece lives and dies as its own: its
// handles, its parent's weak link and its tables behave as a lone node's,
// whichever of the list goes first and on whatever thread.
TEST(DataPackNodeRoom, PacksMadeTogetherLiveAndDieEachAsItsOwn)
{
    for (const int count : {0, 1, 7, 8, 9, 1000}) {
        QVector<OvDataPack> packs = OvDataPack::newPacks(count);
        ASSERT_EQ(packs.size(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(packs[i].name(), OvDataPack().name());
            EXPECT_TRUE(packs[i].isEmpty());
            packs[i].setValue(QStringLiteral("_key0"), i);
        }
        for (int i = 1; i < count; ++i)
            EXPECT_FALSE(packs[i].isSame(packs[i - 1]));
        if (count < 2)
            continue;
        // A child's link to a parent that went expires, though the parent's
        // neighbours still hold the room.
        OvDataPack child;
        packs[0].appendChild(child);
        EXPECT_TRUE(child.parent().isSame(packs[0]));
        packs.removeFirst();
        EXPECT_FALSE(child.parent().isValid());
        // The last of them goes on another thread, after the rest went here.
        OvDataPack last = packs.last();
        packs.clear();
        EXPECT_EQ(last.value(QStringLiteral("_key0")).toInt(), count - 1);
        std::thread([held = std::move(last)]() mutable { held = OvDataPack::nullHandle(); }).join();
    }
}

// Long lists copied and read in one piece are the same tree: values, names,
// order and each child's parent.
TEST(DataPackNodeRoom, LongListsCopyAndReadAsTheyWere)
{
    OvDataPack root;
    OvDataPack holder;
    holder.setName(QStringLiteral("list"));
    for (int i = 0; i < 300; ++i) {
        OvDataPack element;
        element.setValue(QStringLiteral("_key0"), QStringLiteral("element %1").arg(i));
        if (i % 50 == 0)
            element.appendChild(OvDataPack());
        holder.appendChild(element);
    }
    root.appendChild(holder);
    const OvDataPack copy = root.clone();
    const OvDataPack read = OvDataPack::fromByteArray(OvDataPack::toByteArray(root));
    for (const OvDataPack &tree : {copy, read}) {
        EXPECT_TRUE(tree.compare(root));
        const OvDataPack list = tree.firstChild();
        EXPECT_EQ(list.name(), QStringLiteral("list"));
        ASSERT_EQ(list.childCount(), 300);
        for (int i = 0; i < 300; ++i) {
            const OvDataPack element = list.childAt(i);
            EXPECT_TRUE(element.parent().isSame(list));
            EXPECT_EQ(element.valueText(QStringLiteral("_key0")), QStringLiteral("element %1").arg(i));
            EXPECT_EQ(element.childCount(), i % 50 == 0 ? 1 : 0);
        }
        EXPECT_EQ(OvDataPack::toByteArray(tree), OvDataPack::toByteArray(root));
    }
}

} // namespace
