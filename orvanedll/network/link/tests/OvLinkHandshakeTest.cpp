#include "network/link/OvLinkHandshake.h"

#include <gtest/gtest.h>

namespace {

using Side = OvLinkHandshake::Side;
using Outcome = OvLinkHandshake::Outcome;

struct Ends
{
    Outcome connecting;
    Outcome accepting;
};

// Runs the exchange between two sides as the channel does: both send their
// hello, each answers the other's hello with its proof.
Ends exchange(OvLinkHandshake &c, OvLinkHandshake &a)
{
    QByteArray proofC, proofA, none;
    c.take(a.hello(), &proofC, nullptr);
    a.take(c.hello(), &proofA, nullptr);
    if (!proofA.isEmpty())
        c.take(proofA, &none, nullptr);
    if (!proofC.isEmpty())
        a.take(proofC, &none, nullptr);
    return {c.outcome(), a.outcome()};
}

} // namespace

TEST(OvLinkHandshakeTest, BothSidesMustHoldTheSameSecret)
{
    struct Case
    {
        const char *name;
        QByteArray secretC, secretA;
        bool local;
        Ends expected;
    };
    const Case cases[] = {
        {"same secret", "s3cret", "s3cret", false, {Outcome::Proven, Outcome::Proven}},
        {"same secret on this machine", "s3cret", "s3cret", true, {Outcome::Proven, Outcome::Proven}},
        {"other secret", "s3cret", "other", false, {Outcome::Refused, Outcome::Refused}},
        {"one side without", "s3cret", "", true, {Outcome::Refused, Outcome::Refused}},
        {"neither has one, on this machine", "", "", true, {Outcome::LocalOnly, Outcome::LocalOnly}},
        {"neither has one, from another machine", "", "", false, {Outcome::Refused, Outcome::Refused}},
    };
    for (const Case &c : cases) {
        OvLinkHandshake connecting(Side::Connecting, c.secretC, c.local);
        OvLinkHandshake accepting(Side::Accepting, c.secretA, c.local);
        const Ends ends = exchange(connecting, accepting);
        EXPECT_EQ(ends.connecting, c.expected.connecting) << c.name;
        EXPECT_EQ(ends.accepting, c.expected.accepting) << c.name;
    }
}

TEST(OvLinkHandshakeTest, AProofFitsNeitherTheOtherSideNorAnotherConnection)
{
    // An attacker without the secret opens two connections to one station
    // and hands each the other's challenge and proof.
    OvLinkHandshake first(Side::Accepting, "s3cret", false);
    OvLinkHandshake second(Side::Accepting, "s3cret", false);
    QByteArray proofFirst, proofSecond, none;
    first.take(second.hello(), &proofFirst, nullptr);
    second.take(first.hello(), &proofSecond, nullptr);
    QString why;
    EXPECT_EQ(first.take(proofSecond, &none, &why), Outcome::Refused);
    EXPECT_FALSE(why.isEmpty());
    // Its own challenge sent back is refused outright.
    OvLinkHandshake mirror(Side::Accepting, "s3cret", false);
    EXPECT_EQ(mirror.take(mirror.hello(), &none, nullptr), Outcome::Refused);
}

TEST(OvLinkHandshakeTest, AnythingBeforeTheChallengeIsRefused)
{
    const QByteArray notHandshake[] = {QByteArray(), QByteArray("\0\0\0\0", 4), QByteArray::fromHex("0000000B00000000")};
    for (const QByteArray &record : notHandshake) {
        OvLinkHandshake side(Side::Connecting, "s3cret", true);
        QByteArray answer;
        EXPECT_EQ(side.take(record, &answer, nullptr), Outcome::Refused) << record.toHex().constData();
        EXPECT_TRUE(answer.isEmpty());
    }
}
