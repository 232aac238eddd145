#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"

#include "DataPackTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QStringList keysOf(const OvOrderedMap &table)
{
    QStringList keys;
    for (const auto &entry : table)
        keys << entry.key;
    return keys;
}

QStringList namesOf(const QVector<OvDataPack> &packs)
{
    QStringList names;
    for (const OvDataPack &pack : packs)
        names << pack.name();
    return names;
}

using DataPackTest::named;

} // namespace

TEST(OvOrderedMap, KeepsInsertionOrderAndUpdatesInPlace)
{
    OvOrderedMap table;
    table.insert("b", 1);
    table.insert("a", 2);
    table.insert("b", 3);
    EXPECT_EQ(keysOf(table), QStringList({"b", "a"}));
    EXPECT_EQ(table.value("b").toInt(), 3);
    EXPECT_FALSE(table.remove("zzz"));
    EXPECT_EQ(table.size(), 2);
    EXPECT_TRUE(table.remove("b"));
    EXPECT_EQ(keysOf(table), QStringList({"a"}));
    EXPECT_EQ(table.value("a").toInt(), 2);
    EXPECT_FALSE(table.contains("b"));
}

// Tables of none, one and a few entries, changed every way a pack changes
// them, copied and moved: order, lookups and sizes stay those of a plain list.
TEST(OvOrderedMap, SmallTablesBehaveAsAPlainListThroughEveryChange)
{
    struct Step
    {
        // i insert, r remove, a append unread, c clear, p copy, m move, s reserve,
        // n `value` entries read into slots made at once, their keys `key`0, `key`1, ...
        char op;
        const char *key;
        int value;
    };
    const std::vector<std::vector<Step>> cases = {
        {{'i', "a", 1}},
        {{'i', "a", 1}, {'i', "a", 2}},
        {{'i', "a", 1}, {'i', "b", 2}, {'r', "a", 0}, {'r', "b", 0}, {'i', "c", 3}},
        {{'i', "a", 1}, {'r', "a", 0}, {'i', "b", 2}, {'i', "c", 3}},
        {{'a', "a", 1}, {'m', "", 0}, {'i', "b", 2}},
        {{'i', "a", 1}, {'p', "", 0}, {'i', "a", 5}, {'i', "b", 6}},
        {{'i', "a", 1}, {'c', "", 0}, {'i', "b", 2}, {'m', "", 0}},
        {{'s', "", 4}, {'a', "a", 1}, {'a', "b", 2}, {'r', "a", 0}},
        {{'i', "a", 1}, {'s', "", 3}, {'a', "b", 2}, {'a', "c", 3}, {'r', "b", 0}},
        {{'n', "a", 1}, {'i', "b", 2}, {'r', "a0", 0}},
        {{'n', "a", 1}, {'n', "b", 2}, {'i', "c", 3}, {'m', "", 0}},
        {{'n', "a", 3}, {'n', "b", 1}, {'r', "a1", 0}, {'i', "a0", 9}},
        {{'s', "", 5}, {'n', "a", 1}, {'n', "b", 20}, {'r', "b7", 0}, {'i', "a0", 4}},
        {{'n', "a", 0}, {'n', "b", 17}, {'c', "", 0}, {'n', "c", 2}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        OvOrderedMap table;
        QVector<QPair<QString, int>> model;
        for (const Step &step : cases[c]) {
            const QString key = QString::fromLatin1(step.key);
            auto at = std::find_if(model.begin(), model.end(), [&key](const auto &e) { return e.first == key; });
            switch (step.op) {
            case 'i':
                table.insert(key, step.value);
                if (at != model.end())
                    at->second = step.value;
                else
                    model.append({key, step.value});
                break;
            case 'a':
                table.appendUnindexed(key, step.value);
                table.rebuildIndex();
                model.append({key, step.value});
                break;
            case 'n': {
                OvOrderedMap::Entry *fresh = table.appendUnindexedSlots(step.value);
                for (int j = 0; j < step.value; ++j) {
                    EXPECT_TRUE(fresh[j].key.isNull() && !fresh[j].value.isValid()) << "case " << c;
                    fresh[j] = {key + QString::number(j), j};
                    model.append({fresh[j].key, j});
                }
                table.rebuildIndexOfDistinctKeys();
                break;
            }
            case 'r':
                EXPECT_TRUE(table.remove(key)) << "case " << c;
                model.erase(at);
                break;
            case 'c':
                table.clear();
                model.clear();
                break;
            case 's':
                table.reserve(table.size() + step.value);
                break;
            case 'p': {
                const OvOrderedMap copy = table;
                table.insert(QStringLiteral("only-in-original"), 0);
                table = copy;
                break;
            }
            case 'm': {
                OvOrderedMap moved = std::move(table);
                EXPECT_TRUE(table.isEmpty()) << "case " << c << ": a table moved from is empty";
                EXPECT_EQ(table.begin(), table.end()) << "case " << c;
                table = std::move(moved);
                EXPECT_TRUE(moved.isEmpty()) << "case " << c;
                break;
            }
            }
            ASSERT_EQ(table.size(), model.size()) << "case " << c << " after " << step.op << step.key;
            EXPECT_EQ(table.isEmpty(), model.isEmpty()) << "case " << c;
            int i = 0;
            for (const auto &entry : table) {
                EXPECT_EQ(entry.key, model.at(i).first) << "case " << c;
                EXPECT_EQ(table.at(i).value.toInt(), model.at(i).second) << "case " << c;
                EXPECT_EQ(table.value(entry.key).toInt(), model.at(i).second) << "case " << c;
                ++i;
            }
            EXPECT_FALSE(table.contains(QStringLiteral("only-in-original"))) << "case " << c;
        }
    }
}

TEST(OvOrderedMap, LookupStaysRightAfterManyInsertsAndRemoves)
{
    OvOrderedMap table;
    for (int i = 0; i < 500; ++i)
        table.insert(QString::number((i * 7919) % 500), i);
    for (int i = 0; i < 500; i += 3)
        table.remove(QString::number(i));
    for (int i = 0; i < 500; ++i) {
        const bool removed = i % 3 == 0;
        ASSERT_EQ(table.contains(QString::number(i)), !removed) << i;
    }
    // List order is still the order of first insertion.
    int previous = -1;
    for (const auto &entry : table) {
        EXPECT_GT(entry.value.toInt(), previous);
        previous = entry.value.toInt();
    }
}

TEST(OvOrderedMap, GrowingAndShrinkingAcrossTheSmallTableSizeKeepsLookups)
{
    OvOrderedMap table;
    for (int i = 0; i < 40; ++i) {
        table.insert(QStringLiteral("k%1").arg(i), i);
        for (int j = 0; j <= i; ++j)
            ASSERT_EQ(table.value(QStringLiteral("k%1").arg(j)).toInt(), j);
    }
    for (int i = 39; i >= 0; --i) {
        ASSERT_TRUE(table.remove(QStringLiteral("k%1").arg(i)));
        ASSERT_FALSE(table.contains(QStringLiteral("k%1").arg(i)));
        if (i > 0) {
            ASSERT_EQ(table.value(QStringLiteral("k%1").arg(i - 1)).toInt(), i - 1);
        }
    }
    EXPECT_TRUE(table.isEmpty());
}

TEST(OvOrderedMap, RemovingARepeatedKeyLeavesTheEarlierEntryUnreachable)
{
    OvOrderedMap table;
    table.appendUnindexed("k", 1);
    table.appendUnindexed("k", 2);
    table.rebuildIndex();
    EXPECT_TRUE(table.remove("k"));
    EXPECT_EQ(table.size(), 1);
    EXPECT_FALSE(table.contains("k"));
    EXPECT_TRUE(table.hasShadowedEntries());
    table.insert("k", 3);
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.value("k").toInt(), 3);
}

TEST(OvOrderedMap, RepeatedKeyIndexesTheLaterEntry)
{
    OvOrderedMap table;
    table.appendUnindexed("k", 1);
    table.appendUnindexed("x", 2);
    table.appendUnindexed("k", 3);
    table.rebuildIndex();
    EXPECT_EQ(keysOf(table), QStringList({"k", "x", "k"}));
    EXPECT_TRUE(table.hasShadowedEntries());
    EXPECT_FALSE(table.isIndexed(0));
    EXPECT_TRUE(table.isIndexed(2));
    EXPECT_EQ(table.value("k").toInt(), 3);
    table.insert("k", 4);
    EXPECT_EQ(table.at(0).value.toInt(), 1);
    EXPECT_EQ(table.at(2).value.toInt(), 4);
}

TEST(OvDataPack, NewPackIsValidNamedUnkownAndEmpty)
{
    OvDataPack pack;
    EXPECT_TRUE(pack.isValid());
    EXPECT_EQ(pack.name(), "unkown");
    EXPECT_TRUE(pack.isEmpty());
    pack.setRuntimeValue("runtime_x", 1);
    EXPECT_TRUE(pack.isEmpty());

    OvDataPack withValue;
    withValue.setValue("a", 1);
    EXPECT_FALSE(withValue.isEmpty());
    OvDataPack withChild;
    withChild.appendChild(OvDataPack());
    EXPECT_FALSE(withChild.isEmpty());

    const OvDataPack null = OvDataPack::nullHandle();
    EXPECT_FALSE(null.isValid());
    EXPECT_TRUE(null.isEmpty());
    EXPECT_FALSE(null.clone().isValid());
}

TEST(OvDataPack, CopiesShareOneNodeAndSwapExchanges)
{
    OvDataPack a;
    OvDataPack b = a;
    b.setValue("k", 5);
    EXPECT_TRUE(a.isSame(b));
    EXPECT_EQ(a.value("k").toInt(), 5);
    OvDataPack c = named("c");
    a.swap(c);
    EXPECT_EQ(a.name(), "c");
    EXPECT_TRUE(c.isSame(b));
}

TEST(OvDataPack, ValuesKeepOrderAndFallBackToDefaults)
{
    OvDataPack pack;
    pack.setValue("b", 1);
    pack.setValue("a", 2);
    pack.setValue("b", 3);
    EXPECT_EQ(keysOf(pack.values()), QStringList({"b", "a"}));
    EXPECT_EQ(pack.value("b").toInt(), 3);
    EXPECT_EQ(pack.value("missing", 42).toInt(), 42);
    EXPECT_EQ(pack.valueText("a"), "2");
    EXPECT_EQ(pack.valueText("missing", "none"), "none");
    pack.removeValue("nope");
    EXPECT_EQ(pack.values().size(), 2);

    OvOrderedMap more;
    more.insert("c", 4);
    more.insert("a", 5);
    pack.setValues(more);
    EXPECT_EQ(keysOf(pack.values()), QStringList({"b", "a", "c"}));
    EXPECT_EQ(pack.value("a").toInt(), 5);

    QStringList visited;
    pack.forEachValue([&](const QString &key, const QVariant &) { visited << key; });
    EXPECT_EQ(visited, QStringList({"b", "a", "c"}));
}

TEST(OvDataPack, ChildByNameReturnsAnUnattachedPackWhenMissing)
{
    OvDataPack parent;
    parent.appendChild(named("x"));
    OvDataPack missing = parent.child("y");
    EXPECT_EQ(missing.name(), "unkown");
    EXPECT_FALSE(missing.parent().isValid());
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_TRUE(parent.child("x").isSame(parent.childAt(0)));
}

TEST(OvDataPack, ChildAtOutOfRangeGivesAFreshPack)
{
    OvDataPack parent;
    for (int index : {-1, 0, 5}) {
        OvDataPack child = parent.childAt(index);
        EXPECT_TRUE(child.isValid());
        EXPECT_TRUE(child.isEmpty());
    }
    EXPECT_TRUE(parent.firstChild().isValid());
    EXPECT_EQ(parent.childCount(), 0);
}

TEST(OvDataPack, AppendMovesChildBetweenParents)
{
    OvDataPack first;
    OvDataPack second;
    OvDataPack child = named("c");
    first.appendChild(child);
    first.appendChild(child);
    EXPECT_EQ(first.childCount(), 1);
    second.appendChild(child);
    EXPECT_EQ(first.childCount(), 0);
    EXPECT_EQ(second.childCount(), 1);
    EXPECT_TRUE(child.parent().isSame(second));
    EXPECT_EQ(child.indexInParent(), 0);

    OvDataPack other = named("o");
    other.appendTo(second);
    EXPECT_EQ(namesOf(second.children()), QStringList({"c", "o"}));
}

TEST(OvDataPack, InsertCountsTheIndexAfterRemoval)
{
    OvDataPack parent;
    for (const char *name : {"a", "b", "c", "d"})
        parent.appendChild(named(name));
    OvDataPack a = parent.childAt(0);
    parent.insertChild(a, 2);
    EXPECT_EQ(namesOf(parent.children()), QStringList({"b", "c", "a", "d"}));
    parent.insertChild(named("e"), 99);
    EXPECT_EQ(namesOf(parent.children()), QStringList({"b", "c", "a", "d", "e"}));
    parent.insertChild(named("f"), 0);
    EXPECT_EQ(parent.childAt(0).name(), "f");
    EXPECT_TRUE(parent.childAt(0).parent().isSame(parent));
}

TEST(OvDataPack, RemoveClearAndSortChildren)
{
    OvDataPack parent;
    for (const char *name : {"c", "a", "b"})
        parent.appendChild(named(name));
    parent.sortChildren([](const OvDataPack &x, const OvDataPack &y) { return x.name() < y.name(); });
    EXPECT_EQ(namesOf(parent.children()), QStringList({"a", "b", "c"}));

    OvDataPack b = parent.childAt(1);
    b.removeFromParent();
    EXPECT_FALSE(b.parent().isValid());
    EXPECT_EQ(b.indexInParent(), -1);
    EXPECT_EQ(namesOf(parent.children()), QStringList({"a", "c"}));
    b.removeFromParent(); // no parent: nothing happens

    OvDataPack a = parent.childAt(0);
    parent.clearChildren();
    EXPECT_EQ(parent.childCount(), 0);
    EXPECT_FALSE(a.parent().isValid());
}

TEST(OvDataPack, ChildOutlivesItsParent)
{
    OvDataPack child;
    {
        OvDataPack parent;
        parent.appendChild(child);
        EXPECT_TRUE(child.parent().isValid());
    }
    EXPECT_FALSE(child.parent().isValid());
    EXPECT_EQ(child.indexInParent(), -1);
    child.removeFromParent();
}

TEST(OvDataPack, RefusesToPutAPackInsideItself)
{
    OvDataPack root;
    OvDataPack child;
    OvDataPack grandchild;
    root.appendChild(child);
    child.appendChild(grandchild);
    root.appendChild(root);
    grandchild.appendChild(root);
    grandchild.insertChild(child, 0);
    EXPECT_EQ(grandchild.childCount(), 0);
    EXPECT_EQ(root.childCount(), 1);
    EXPECT_TRUE(child.parent().isSame(root));
}

TEST(OvDataPack, AppendChildrenLinksAsAppendChildDoes)
{
    OvDataPack holder;
    OvDataPack elsewhere;
    OvDataPack moved = named("moved");
    elsewhere.appendChild(moved);
    OvDataPack twice = named("twice");
    holder.appendChildren({named("a"), twice, twice, moved, named("b")});
    EXPECT_EQ(namesOf(holder.children()), QStringList({"a", "twice", "moved", "b"}));
    for (const OvDataPack &child : holder.children())
        EXPECT_TRUE(child.parent().isSame(holder)) << child.name().toStdString();
    EXPECT_EQ(elsewhere.childCount(), 0);

    // A tree's root, or the pack itself, is refused below one of its own.
    OvDataPack root;
    OvDataPack child;
    root.appendChild(child);
    child.appendChildren({root, child});
    root.appendChildren({root});
    EXPECT_EQ(child.childCount(), 0);
    EXPECT_EQ(root.childCount(), 1);
    EXPECT_TRUE(child.parent().isSame(root));
}

TEST(OvDataPack, CloneIsDeepAndDropsRuntimeValues)
{
    OvDataPack source = named("s");
    source.setValue("a", 1);
    source.setRuntimeValue("runtime_x", 2);
    OvDataPack child = named("c");
    child.setValue("b", "text");
    source.appendChild(child);

    OvDataPack copy = source.clone();
    EXPECT_FALSE(copy.isSame(source));
    EXPECT_EQ(copy.name(), "s");
    EXPECT_FALSE(copy.runtimeValue("runtime_x").isValid());
    EXPECT_FALSE(copy.parent().isValid());
    EXPECT_TRUE(copy.childAt(0).parent().isSame(copy));
    EXPECT_TRUE(copy.compare(source));

    copy.setName("renamed");
    EXPECT_TRUE(copy.compare(source));
    copy.childAt(0).setValue("b", "changed");
    EXPECT_TRUE(copy.differs(source));
    EXPECT_EQ(child.value("b").toString(), "text");
}

TEST(OvDataPack, CompareCases)
{
    auto make = [](std::initializer_list<std::pair<const char *, QVariant>> entries) {
        OvDataPack pack;
        for (const auto &entry : entries)
            pack.setValue(entry.first, entry.second);
        return pack;
    };
    struct Case
    {
        const char *what;
        OvDataPack left;
        OvDataPack right;
        bool equal;
    };
    const Case cases[] = {
        {"same entries", make({{"a", 1}, {"b", 2}}), make({{"a", 1}, {"b", 2}}), true},
        {"other order", make({{"a", 1}, {"b", 2}}), make({{"b", 2}, {"a", 1}}), false},
        {"other value", make({{"a", 1}}), make({{"a", 2}}), false},
        {"converting equality", make({{"a", 5}}), make({{"a", "5"}}), true},
        {"more entries", make({{"a", 1}}), make({{"a", 1}, {"b", 1}}), false},
        {"null against pack", OvDataPack::nullHandle(), OvDataPack(), false},
        {"null against null", OvDataPack::nullHandle(), OvDataPack::nullHandle(), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.left.compare(c.right), c.equal) << c.what;

    OvDataPack withChild = make({{"a", 1}});
    withChild.appendChild(make({{"c", 1}}));
    OvDataPack otherChild = make({{"a", 1}});
    otherChild.appendChild(make({{"c", 2}}));
    EXPECT_TRUE(withChild.differs(otherChild));
    EXPECT_TRUE(withChild.differs(make({{"a", 1}})));
}

struct BoundObject
{
    int size = 0;
    QString mode;
    int setterCalls = 0;
    std::unique_ptr<OvDataBinder> binder = std::make_unique<OvDataBinder>();

    BoundObject()
    {
        binder->bind("size", [this] { return QVariant(size); },
                     [this](const QVariant &v) {
                         size = v.toInt();
                         ++setterCalls;
                     });
        binder->bind("runtime_mode", [this] { return QVariant(mode); }, [this](const QVariant &v) { mode = v.toString(); });
    }
};

TEST(OvDataBinder, BoundKeysGoToTheObject)
{
    BoundObject object;
    OvDataPack pack = object.binder->pack();
    EXPECT_TRUE(pack.isBound());
    pack.setValue("size", 7);
    EXPECT_EQ(object.size, 7);
    EXPECT_FALSE(pack.contains("size"));
    EXPECT_EQ(pack.value("size").toInt(), 7);
    pack.setRuntimeValue("runtime_mode", "live");
    EXPECT_EQ(object.mode, "live");
    EXPECT_EQ(pack.runtimeValue("runtime_mode").toString(), "live");
    pack.setValue("free", 1);
    EXPECT_TRUE(pack.contains("free"));

    pack.refreshBoundValues(false);
    EXPECT_EQ(pack.values().value("size").toInt(), 7);
    EXPECT_FALSE(pack.values().contains("runtime_mode"));
    EXPECT_EQ(pack.runtimeValues().value("runtime_mode").toString(), "live");
}

TEST(OvDataBinder, AttachHandsStoredValuesToSetters)
{
    BoundObject object;
    OvDataPack pack;
    pack.setValue("size", 12);
    pack.setValue("runtime_mode", "in values table");
    pack.setRuntimeValue("runtime_mode", "fast");
    OvDataPack old = object.binder->pack();

    object.binder->attach(pack);
    EXPECT_EQ(object.size, 12);
    EXPECT_EQ(object.mode, "fast");
    EXPECT_TRUE(object.binder->pack().isSame(pack));
    EXPECT_FALSE(old.isBound());

    object.size = 99;
    EXPECT_EQ(pack.value("size").toInt(), 99);
    const int calls = object.setterCalls;
    object.binder->attach(pack);
    EXPECT_EQ(object.setterCalls, calls);
}

TEST(OvDataBinder, PackFallsBackToItsTablesWhenTheBinderGoes)
{
    BoundObject object;
    OvDataPack pack = object.binder->pack();
    pack.setValue("size", 3);
    pack.refreshBoundValues(false);
    object.size = 4;
    EXPECT_EQ(pack.value("size").toInt(), 4);
    object.binder.reset();
    EXPECT_FALSE(pack.isBound());
    EXPECT_EQ(pack.value("size").toInt(), 3);
    pack.setValue("size", 5);
    EXPECT_EQ(pack.value("size").toInt(), 5);
}

TEST(OvDataBinder, CloneAndRecursiveRefreshReadTheLiveState)
{
    BoundObject object;
    object.size = 21;
    OvDataPack root;
    root.appendChild(object.binder->pack());
    root.refreshBoundValues(true);
    EXPECT_EQ(root.childAt(0).values().value("size").toInt(), 21);

    object.size = 22;
    OvDataPack copy = object.binder->pack().clone();
    EXPECT_EQ(copy.value("size").toInt(), 22);
    EXPECT_FALSE(copy.isBound());
}

struct FieldRecord
{
    int width = 0;
    QString title;
};

// One table for every FieldRecord, as a kind of record keeps its own.
const OvFieldTable &fieldRecordTable()
{
    static const OvFieldTable table = [] {
        OvFieldTable made;
        made.insert("width", OvFieldBinding{[](const void *r) { return QVariant(static_cast<const FieldRecord *>(r)->width); },
                                            [](void *r, const QVariant &v) { static_cast<FieldRecord *>(r)->width = v.toInt(); }});
        made.insert("title",
                    OvFieldBinding{[](const void *r) { return QVariant(static_cast<const FieldRecord *>(r)->title); },
                                   [](void *r, const QVariant &v) { static_cast<FieldRecord *>(r)->title = v.toString(); }});
        return made;
    }();
    return table;
}

TEST(OvDataBinder, SharedFieldTableServesEachRecordOnItsOwn)
{
    FieldRecord first;
    FieldRecord second;
    OvDataBinder firstBinder;
    OvDataBinder secondBinder;
    firstBinder.bindFields(fieldRecordTable(), &first);
    secondBinder.bindFields(fieldRecordTable(), &second);

    OvDataPack stored;
    stored.setValue("width", 640);
    stored.setValue("title", "stored");
    stored.setValue("free", 1);
    firstBinder.attach(stored);
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.title, "stored");
    EXPECT_EQ(second.width, 0);

    secondBinder.pack().setValue("width", 320);
    EXPECT_EQ(second.width, 320);
    EXPECT_EQ(first.width, 640);
    first.title = "live";
    EXPECT_EQ(stored.value("title").toString(), "live");
    EXPECT_EQ(stored.value("free").toInt(), 1);
}

TEST(OvDataBinder, ClosureBoundBesideFieldsKeepsOneOrderAndBothWork)
{
    FieldRecord record;
    int extra = 0;
    OvDataBinder binder;
    binder.bindFields(fieldRecordTable(), &record);
    binder.bind("extra", [&extra] { return QVariant(extra); }, [&extra](const QVariant &v) { extra = v.toInt(); });
    // A field bound again as a closure keeps its first place.
    int widthCalls = 0;
    binder.bind("width", [&record] { return QVariant(record.width * 10); },
                [&record, &widthCalls](const QVariant &v) {
                    record.width = v.toInt();
                    ++widthCalls;
                });

    OvDataPack pack = binder.pack();
    pack.setValue("title", "t");
    pack.setValue("extra", 5);
    pack.setValue("width", 7);
    EXPECT_EQ(record.title, "t");
    EXPECT_EQ(extra, 5);
    EXPECT_EQ(record.width, 7);
    EXPECT_EQ(widthCalls, 1);
    EXPECT_EQ(pack.value("width").toInt(), 70);

    pack.refreshBoundValues(false);
    QStringList keys;
    for (const auto &entry : pack.values())
        keys.append(entry.key);
    EXPECT_EQ(keys, QStringList({"width", "title", "extra"}));
}

TEST(OvDataPack, TakeChildrenOfOneName)
{
    struct Case
    {
        QStringList names;
        QStringList kept;
        int taken;
    };
    const Case cases[] = {
        {{}, {}, 0},
        {{"a", "b", "c"}, {"a", "b", "c"}, 0},
        {{"file", "file"}, {}, 2},
        {{"file", "label", "file", "file", "label", "file"}, {"label", "label"}, 4},
        {{"label", "file", "other"}, {"label", "other"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.names.join(QLatin1Char(','))));
        OvDataPack parent;
        QVector<OvDataPack> files;
        for (int i = 0; i < c.names.size(); ++i) {
            OvDataPack child = named(c.names.at(i));
            child.setValue(QStringLiteral("at"), i);
            if (c.names.at(i) == QLatin1String("file"))
                files.append(child);
            parent.appendChild(child);
        }
        // A copy of the list taken before keeps what it saw.
        const QVector<OvDataPack> before = parent.children();
        const QVector<OvDataPack> taken = parent.takeChildren(QStringLiteral("file"));
        EXPECT_EQ(namesOf(parent.children()), c.kept);
        ASSERT_EQ(taken.size(), c.taken);
        for (int i = 0; i < taken.size(); ++i) {
            EXPECT_TRUE(taken.at(i).isSame(files.at(i)));
            EXPECT_FALSE(taken.at(i).parent().isValid());
            EXPECT_EQ(taken.at(i).indexInParent(), -1);
        }
        for (int i = 0; i < parent.childCount(); ++i) {
            EXPECT_TRUE(parent.childAt(i).parent().isSame(parent));
            EXPECT_EQ(parent.childAt(i).indexInParent(), i);
        }
        EXPECT_EQ(namesOf(before), c.names);
    }
}
