#include "safeobject/OvStringTable.h"
#include "safeobject/OvGuid.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

namespace {

// Random inserts, look-ups and removals answer as an ordered map does: the
// table grows, wraps around its end and closes the gaps removals leave in
// its runs; a walk meets every key once.
TEST(StringTable, AnswersAsAnOrderedMapThroughRandomChanges)
{
    struct Case
    {
        int keys;
        int steps;
        bool reserved;
    };
    const Case cases[] = {{20, 3000, false}, {2000, 60000, false}, {2000, 60000, true}};
    for (const Case &c : cases) {
        QStringList pool;
        for (int i = 0; i < c.keys; ++i)
            pool.append(i % 2 ? createGuid() : QStringLiteral("{key-%1}").arg(i));
        std::mt19937 random(uint32_t(c.keys));
        std::uniform_int_distribution<int> pick(0, c.keys - 1), action(0, 3);
        OvStringTable<int> table;
        if (c.reserved)
            table.reserve(c.keys);
        std::map<QString, int> model;
        for (int step = 0; step < c.steps; ++step) {
            const QString &key = pool.at(pick(random));
            switch (action(random)) {
            case 0:
                table.insert(key, step);
                model[key] = step;
                break;
            case 1:
                table[key] += 1;
                model[key] += 1;
                break;
            case 2:
                ASSERT_EQ(table.remove(key), int(model.erase(key))) << c.keys << " keys, step " << step;
                break;
            default: {
                const auto found = table.constFind(key);
                ASSERT_EQ(found != table.cend(), model.count(key) == 1) << c.keys << " keys, step " << step;
                ASSERT_EQ(table.value(key, -1), model.count(key) ? model[key] : -1);
            }
            }
            ASSERT_EQ(table.size(), int(model.size()));
        }
        std::map<QString, int> walked;
        for (auto entry = table.cbegin(); entry != table.cend(); ++entry)
            EXPECT_TRUE(walked.emplace(entry.key(), entry.value()).second) << qPrintable(entry.key());
        EXPECT_EQ(walked, model) << c.keys << " keys";
        for (const auto &entry : model) {
            auto found = table.find(entry.first);
            ASSERT_NE(found, table.end());
            table.erase(found);
        }
        EXPECT_TRUE(table.isEmpty());
        EXPECT_EQ(table.cbegin(), table.cend());
    }
}

// A removed or cleared entry gives its value back at once (the indexes hold
// items' handles), and reserve never shrinks the table.
TEST(StringTable, GivesValuesBackAndKeepsItsRoom)
{
    auto held = std::make_shared<int>(7);
    OvStringTable<std::shared_ptr<int>> table;
    table.insert(QStringLiteral("{a}"), held);
    table.insert(QStringLiteral("{b}"), held);
    EXPECT_EQ(held.use_count(), 3);
    table.remove(QStringLiteral("{a}"));
    EXPECT_EQ(held.use_count(), 2);
    table.reserve(1000);
    const int room = table.capacity();
    EXPECT_GE(room, 1000);
    table.reserve(10);
    EXPECT_EQ(table.capacity(), room);
    EXPECT_EQ(*table.value(QStringLiteral("{b}")), 7);
    OvStringTable<std::shared_ptr<int>> other;
    other.swap(table);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(other.contains(QStringLiteral("{b}")));
    other.clear();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(other.contains(QStringLiteral("{b}")));
}

} // namespace
