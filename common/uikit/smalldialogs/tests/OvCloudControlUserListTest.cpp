// The remote-control user list as its readers see it: the exact bytes of
// "CloudControlUserData", damaged data read as no users, passwords kept
// only as hashes (an older clear value still verifies and is hashed at the
// next write), the earlier "CloudUsers" form converted once, and the rights
// texts.
#include "smalldialogs/OvCloudControlUserList.h"
#include "smalldialogs/OvCloudUserPasswords.h"

#include "ovconfig/OvConfiger.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

QByteArray be32(quint32 value)
{
    QByteArray bytes;
    for (int shift : {24, 16, 8, 0})
        bytes.append(char((value >> shift) & 0xff));
    return bytes;
}

QByteArray qtString(const QString &text)
{
    QByteArray bytes = be32(quint32(text.size() * 2));
    for (QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    return bytes;
}

struct StoreTest : ::testing::Test
{
    void SetUp() override { config.loadConfig(); }
    QTemporaryDir dir;
    OvConfiger config{OvConfigLocations::underRoot(dir.path())};
};

} // namespace

TEST(OvCloudControlUserListTest, TheBytesAreACountThenNamePasswordAndRightsPerUserInOrder)
{
    const QString hashA = OvCloudUserPasswords::hashPassword(QStringLiteral("a"), 1000);
    const QString hashB = OvCloudUserPasswords::hashPassword(QStringLiteral("b"), 1000);
    const QByteArray bytes = OvCloudControlUserList::toBytes(
        {{QString::fromUtf8("张三"), hashA, 7}, {QStringLiteral("bob"), hashB, 4}});
    const QByteArray expected = be32(2) + qtString(QString::fromUtf8("张三")) + qtString(hashA) + be32(7)
                                + qtString(QStringLiteral("bob")) + qtString(hashB) + be32(4);
    EXPECT_EQ(bytes.toHex(), expected.toHex());
    const OvCloudControlUserList::Users back = OvCloudControlUserList::fromBytes(bytes);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].userName, QString::fromUtf8("张三"));
    EXPECT_EQ(back[1].password, hashB);
    EXPECT_EQ(back[1].supportMode, 4);
    // An empty password stays empty text, and a null name reads back.
    const QByteArray empty = OvCloudControlUserList::toBytes({{QString(), QString(), 0}});
    EXPECT_EQ(empty.toHex(), (be32(1) + be32(0xffffffff) + be32(0xffffffff) + be32(0)).toHex());
}

TEST(OvCloudControlUserListTest, EmptyShortOrImpossibleDataReadsAsNoUsers)
{
    const QByteArray good = OvCloudControlUserList::toBytes({{QStringLiteral("ann"), QString(), 1}});
    struct Case { const char *what; QByteArray bytes; };
    for (const Case &c : {Case{"empty", QByteArray()}, Case{"three bytes", QByteArray("\0\0\0", 3)},
                          Case{"cut", good.left(good.size() - 1)}, Case{"negative count", be32(0xffffffff)},
                          Case{"count beyond the data", be32(1000000) + good.mid(4)},
                          Case{"odd string length", be32(1) + be32(3) + QByteArray("abc") + be32(0) + be32(0)}})
        EXPECT_TRUE(OvCloudControlUserList::fromBytes(c.bytes).isEmpty()) << c.what;
    EXPECT_EQ(OvCloudControlUserList::fromBytes(good).size(), 1);
}

TEST_F(StoreTest, AClearPasswordOfAnOlderVersionStillVerifiesAndIsHashedAtTheNextWrite)
{
    // Written in the clear by an older version.
    config.setConfigValue(OvCloudControlUserList::settingKey,
                          be32(1) + qtString(QStringLiteral("ann")) + qtString(QStringLiteral("pw ann")) + be32(1));
    OvCloudControlUserList::Users users = OvCloudControlUserList::load(config);
    ASSERT_EQ(users.size(), 1);
    EXPECT_TRUE(OvCloudControlUserList::verify(users[0], QStringLiteral("pw ann")));
    EXPECT_FALSE(OvCloudControlUserList::verify(users[0], QStringLiteral("pw ann ")));
    EXPECT_FALSE(OvCloudControlUserList::verify(users[0], QStringLiteral("pw")));
    OvCloudControlUserList::save(config, users);
    const QByteArray stored = config.getConfigByteArray(OvCloudControlUserList::settingKey);
    EXPECT_FALSE(stored.contains(qtString(QStringLiteral("pw ann")).mid(4)));
    users = OvCloudControlUserList::load(config);
    EXPECT_TRUE(OvCloudControlUserList::isHashed(users[0].password));
    EXPECT_TRUE(OvCloudControlUserList::verify(users[0], QStringLiteral("pw ann")));
    // No stored password lets nobody in.
    EXPECT_FALSE(OvCloudControlUserList::verify({QStringLiteral("x"), QString(), 1}, QString()));
}

TEST_F(StoreTest, TheEarlierFormIsConvertedOnceAndRemoved)
{
    const QString hash = OvCloudUserPasswords::hashPassword(QStringLiteral("pw-bob"), 1000);
    config.setConfigValue(OvCloudControlUserList::settingKey,
                          OvCloudControlUserList::toBytes({{QStringLiteral("ann"), QString(), 0}}));
    config.setConfigValue(OvCloudControlUserList::earlierKey,
                          QVariantList{QVariantMap{{"name", "bob"}, {"roles", 6}, {"hash", hash}},
                                       QVariantMap{{"name", "ann"}, {"roles", 1}, {"hash", hash}}});
    const OvCloudControlUserList::Users users = OvCloudControlUserList::load(config);
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[0].supportMode, 0) << "a user already in the list keeps its record";
    EXPECT_EQ(users[1].userName, QStringLiteral("bob"));
    EXPECT_EQ(users[1].supportMode, 6);
    EXPECT_TRUE(OvCloudControlUserList::verify(users[1], QStringLiteral("pw-bob")));
    EXPECT_FALSE(config.isStored(OvCloudControlUserList::earlierKey));
    EXPECT_FALSE(OvCloudControlUserList::convertEarlierForm(config));
    EXPECT_EQ(OvCloudControlUserList::load(config).size(), 2);
}

TEST(OvCloudControlUserListTest, RightsTextsFollowTheTableOrder)
{
    struct Case { int rights; const char *text; };
    for (const Case &c : {Case{7, "云控-管理员、云控-云中控、云控-讲解员"}, Case{4, "云控-讲解员"}, Case{0, ""},
                          Case{5, "云控-管理员、云控-讲解员"}, Case{8, ""}, Case{-1, "云控-管理员、云控-云中控、云控-讲解员"}})
        EXPECT_EQ(OvCloudControlUserList::rightsText(c.rights), QString::fromUtf8(c.text)) << c.rights;
}
