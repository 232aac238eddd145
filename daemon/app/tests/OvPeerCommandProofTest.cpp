#include "app/OvPeerCommandProof.h"

#include "smalldialogs/OvCloudUserPasswords.h"

#include <gtest/gtest.h>

#include <functional>

namespace PeerCommandProofTests {

constexpr qint64 now = 1700000000000;

// A machine with the password "open sesame", hashed with few rounds so the
// suite stays quick.
OvDataPack publishedOf(const QString &stored)
{
    OvCloudUserPasswords::Parts parts;
    EXPECT_TRUE(OvCloudUserPasswords::split(stored, &parts));
    OvDataPack published;
    published.setValue("hasPassword", true);
    published.setValue("salt", parts.salt);
    published.setValue("iterations", parts.iterations);
    return published;
}

OvDataPack startRequest()
{
    OvDataPack pack;
    pack.setValue("appType", 1);
    pack.setValue("appModel", 1);
    pack.setValue("connectName", "stage-a");
    return pack;
}

struct Case
{
    const char *what;
    std::function<void(OvDataPack &pack, int &type, QString &target, qint64 &at)> change;
};

TEST(OvPeerCommandProof, OnlyTheUnchangedCommandForThisMachineWithinTheWindowPasses)
{
    const QString stored = OvCloudUserPasswords::hashPassword("open sesame", 1000);
    OvCloudUserPasswords::Parts target;
    ASSERT_TRUE(OvCloudUserPasswords::split(stored, &target));
    const QByteArray asker = OvPeerCommandProof::keyFor("open sesame", publishedOf(stored));
    ASSERT_EQ(asker, target.hash);

    const Case cases[] = {
        {"unchanged", nullptr},
        {"another value", [](OvDataPack &p, int &, QString &, qint64 &) { p.setValue("appModel", 0); }},
        {"a value added", [](OvDataPack &p, int &, QString &, qint64 &) { p.setValue("appParam", "x"); }},
        {"another command", [](OvDataPack &, int &t, QString &, qint64 &) { t = 1512; }},
        {"another machine", [](OvDataPack &, int &, QString &n, qint64 &) { n = "stage-b"; }},
        {"too late", [](OvDataPack &, int &, QString &, qint64 &at) { at += OvPeerCommandProof::windowMs + 1; }},
        {"from the future", [](OvDataPack &, int &, QString &, qint64 &at) { at -= OvPeerCommandProof::windowMs + 1; }},
        {"no proof", [](OvDataPack &p, int &, QString &, qint64 &) { p.removeValue("proofMac"); }},
    };
    for (const Case &one : cases) {
        OvDataPack pack = startRequest();
        OvPeerCommandProof::sign(pack, 1510, "stage-a", asker, now);
        int type = 1510;
        QString name = "stage-a";
        qint64 at = now;
        if (one.change)
            one.change(pack, type, name, at);
        OvPeerCommandProof checker;
        QString why;
        EXPECT_EQ(checker.verify(pack, type, name, target.hash, at, &why), one.change == nullptr) << one.what;
        EXPECT_EQ(why.isEmpty(), one.change == nullptr) << one.what << why.toStdString();
    }
}

TEST(OvPeerCommandProof, AProofPassesOnceAndNeedsThePasswordOfTheTarget)
{
    const QString stored = OvCloudUserPasswords::hashPassword("open sesame", 1000);
    const OvDataPack published = publishedOf(stored);
    OvCloudUserPasswords::Parts target;
    ASSERT_TRUE(OvCloudUserPasswords::split(stored, &target));

    OvPeerCommandProof checker;
    QString why;
    OvDataPack pack = startRequest();
    OvPeerCommandProof::sign(pack, 1510, "stage-a", OvPeerCommandProof::keyFor("open sesame", published), now);
    EXPECT_TRUE(checker.verify(pack, 1510, "stage-a", target.hash, now, &why));
    EXPECT_FALSE(checker.verify(pack, 1510, "stage-a", target.hash, now + 10, &why)) << "a replay";

    OvDataPack guessed = startRequest();
    OvPeerCommandProof::sign(guessed, 1510, "stage-a", OvPeerCommandProof::keyFor("open sesame!", published), now);
    EXPECT_FALSE(checker.verify(guessed, 1510, "stage-a", target.hash, now, &why));

    // A machine without a password takes none of these commands.
    OvDataPack any = startRequest();
    OvPeerCommandProof::sign(any, 1510, "stage-a", QByteArray(32, 'k'), now);
    EXPECT_FALSE(checker.verify(any, 1510, "stage-a", QByteArray(), now, &why));
    EXPECT_TRUE(OvPeerCommandProof::keyFor("open sesame", OvDataPack()).isEmpty());
}

TEST(OvPeerCommandProof, TheGuardedCommandsAreThoseThatChangeOrReadIntoTheMachine)
{
    // 1517 announces an installer that the target will then take.
    for (int type = 1507; type <= 1518; ++type) {
        const bool guarded = type == 1508 || type == 1510 || type == 1511 || type == 1512 || type == 1515
                             || type == 1516 || type == 1517;
        EXPECT_EQ(OvPeerCommandProof::isGuarded(type), guarded) << type;
    }
}

} // namespace PeerCommandProofTests
