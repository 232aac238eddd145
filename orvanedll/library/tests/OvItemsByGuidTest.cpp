#include "library/OvItemsByGuid.h"

#include "support/OvQtPrinters.h"

#include <QMap>

#include <gtest/gtest.h>

#include <random>

namespace {

// Distinct addresses standing for items: the list only keeps them.
OvMediaItemBase *itemNo(int n)
{
    static char places[64];
    return reinterpret_cast<OvMediaItemBase *>(&places[n % 64]);
}

void expectSameAs(const OvItemsByGuid &items, const QMap<QString, OvMediaItemBase *> &model)
{
    EXPECT_EQ(items.isEmpty(), model.isEmpty());
    EXPECT_EQ(items.keys(), model.keys());
    EXPECT_EQ(items.values(), model.values());
    EXPECT_EQ(items.first(), model.isEmpty() ? nullptr : model.first());
}

// Every step of many random runs of additions, replacements and removals
// over a few GUIDs, against the map the index held before: same GUIDs, same
// items, in GUID order, the first being the lowest.
TEST(OvItemsByGuid, KeepsTheItemsOfAPathInGuidOrderAsAMapDoes)
{
    const QStringList guids{QStringLiteral("{B}"), QStringLiteral("{A}"), QStringLiteral("{D}"),
                            QStringLiteral("{C}"), QStringLiteral("{a}"), QStringLiteral("{0}")};
    std::mt19937 random(68);
    for (int run = 0; run < 300; ++run) {
        OvItemsByGuid items;
        QMap<QString, OvMediaItemBase *> model;
        for (int step = 0; step < 24; ++step) {
            const QString &guid = guids.at(int(random() % unsigned(guids.size())));
            if (random() % 3 == 0) {
                items.remove(guid);
                model.remove(guid);
            } else {
                OvMediaItemBase *item = itemNo(int(random() % 64));
                items.insert(guid, item);
                model.insert(guid, item);
            }
            SCOPED_TRACE(testing::Message() << "run " << run << " step " << step);
            expectSameAs(items, model);
            if (HasFailure())
                return;
        }
    }
}

TEST(OvItemsByGuid, RemovingEveryGuidLeavesItEmpty)
{
    struct Case
    {
        QStringList added;
        QStringList removed;
    };
    const QVector<Case> cases{
        {{"{1}"}, {"{1}"}},
        {{"{1}", "{2}", "{3}"}, {"{1}", "{2}", "{3}"}},
        {{"{3}", "{2}", "{1}"}, {"{2}", "{3}", "{1}"}},
        {{"{2}", "{1}", "{2}"}, {"{9}", "{1}", "{2}"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.added.join(',').toStdString());
        OvItemsByGuid items;
        for (int i = 0; i < test.added.size(); ++i)
            items.insert(test.added.at(i), itemNo(i));
        for (const QString &guid : test.removed)
            items.remove(guid);
        EXPECT_TRUE(items.isEmpty());
        EXPECT_TRUE(items.keys().isEmpty());
        EXPECT_TRUE(items.values().isEmpty());
        EXPECT_EQ(items.first(), nullptr);
    }
    // A null item is not added.
    OvItemsByGuid items;
    items.insert(QStringLiteral("{1}"), nullptr);
    EXPECT_TRUE(items.isEmpty());
}

} // namespace
