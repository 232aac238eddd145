// A text list argument: the pack it writes, entry by entry, and the texts
// read back, for lists from none to thousands of entries.
#include "command/OvCommandArgs.h"

#include "datapack/OvDataPack.h"

#include <gtest/gtest.h>

namespace {

// The form written one entry at a time: a child pack per text under "_key0".
OvDataPack plainList(const QStringList &texts)
{
    OvDataPack list;
    for (const QString &text : texts) {
        OvDataPack entry;
        entry.setValue(OvDataPack::positionalKey(0), text);
        list.appendChild(entry);
    }
    return list;
}

QStringList manyTexts(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << (i % 7 == 3 ? QString() : QStringLiteral("{guid-%1}").arg(i % 1000));
    return texts;
}

} // namespace

TEST(OvCommandArgs, ATextListIsOneChildOfEntriesAndReadsBack)
{
    const QList<QStringList> cases = {{}, {QStringLiteral("{a}")}, {QStringLiteral("{a}"), QString(), QStringLiteral("{a}")},
                                      manyTexts(5000)};
    for (const QStringList &texts : cases) {
        OvDataPack pack;
        // Children before the list: the key names the list's own index.
        pack.appendChild(OvDataPack());
        pack.setValue(OvDataPack::positionalKey(0), QStringLiteral("first"));
        OvCommandArgs::setTextList(pack, 1, texts);
        ASSERT_EQ(pack.childCount(), 2) << texts.size();
        EXPECT_EQ(pack.value(OvDataPack::positionalKey(1)).toInt(), 1);
        const OvDataPack list = pack.childAt(1);
        ASSERT_EQ(list.childCount(), texts.size());
        EXPECT_TRUE(list.compare(plainList(texts))) << "the same entries as written one by one, " << texts.size();
        for (int i = 0; i < texts.size(); ++i) {
            const QVariant value = list.childAt(i).value(OvDataPack::positionalKey(0));
            ASSERT_EQ(value.userType(), int(QMetaType::QString)) << i;
            EXPECT_EQ(value.toString(), texts.at(i)) << i;
        }
        bool ok = false;
        EXPECT_EQ(OvCommandArgs::textList(pack, 1, 10000, &ok), texts);
        EXPECT_TRUE(ok);
        if (!texts.isEmpty()) {
            EXPECT_TRUE(OvCommandArgs::textList(pack, 1, texts.size() - 1, &ok).isEmpty());
            EXPECT_FALSE(ok) << "more texts than allowed are refused";
        }
    }
}
