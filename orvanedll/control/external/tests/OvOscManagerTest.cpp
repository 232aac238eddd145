// The OSC bindings: the address pattern table, the values each action forms
// from the float argument (non-finite ones refused), the built-in table, and
// the lock gating with its single deferred unlock.
#include "ExternalControlTestSupport.h"

#include "control/external/OvOscAddressMatch.h"
#include "control/external/OvOscManager.h"
#include "control/external/OscMessage.h"

#include "smalldialogs/OvLockPassword.h"
#include "support/OvDialogAutoAnswer.h"

#include <cmath>
#include <limits>

using namespace ExternalControlTest;

namespace {

QList<int> range(int first, int last)
{
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids << id;
    return ids;
}

QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(OscPatterns, MatchTheBuiltInAddressesAsTheTableSays)
{
    struct Case
    {
        const char *pattern;
        QList<int> ids;
    };
    const Case cases[] = {
        {"/osc/play/*", range(100001, 100006)},
        {"/osc/Call{Red,Green}", {100009, 100010}},
        {"/osc/Plan/[1-3]", range(100025, 100027)},
        {"/osc/Plan/?", range(100025, 100033)},
        {"/osc/Call*d", {100009}},
        {"/osc/Call*", range(100009, 100011)},
        {"/osc/play/Global*", range(100001, 100004)},
        {"/osc/*?", {}},
        {"/osc/Effect/*/switch", {100016, 100018, 100019}},
        {"/osc/*/switch", {}},
        {"/osc/Plan/[!1]", range(100026, 100033)},
        {"/osc/Plan/[12]", {100025, 100026}},
        {"/osc/Plan/1*", range(100034, 100043)},
        {"/osc/Plan/1", {100025}},
        {"/osc/Plan/[1-3", {}},
        {"/osc/Plan/[12", {}},
        {"/osc/Call{Red", {}},
        {"/osc/Call{}", {}},
        {"/osc/Call{Blue,}", {}},
        {"/osc/Plan/[]", range(100025, 100033)},
        {"/osc/Black", {100014}},
    };
    const OvOscManager manager;
    for (const Case &c : cases)
        EXPECT_EQ(sorted(manager.matchingIds(QString::fromLatin1(c.pattern))), c.ids) << c.pattern;
}

TEST(OscPatterns, NeverReadPastEitherText)
{
    EXPECT_FALSE(oscAddressMatch(QStringLiteral("/a"), QStringLiteral("/a[")));
    EXPECT_FALSE(oscAddressMatch(QStringLiteral("/ab"), QStringLiteral("/a[!")));
    EXPECT_FALSE(oscAddressMatch(QStringLiteral("/ab"), QStringLiteral("/a[b-")));
    EXPECT_FALSE(oscAddressMatch(QStringLiteral("/ab"), QStringLiteral("/a{")));
    EXPECT_TRUE(oscAddressMatch(QStringLiteral("/ab"), QStringLiteral("/a*")));
    EXPECT_FALSE(oscAddressMatch(QStringLiteral("/a"), QStringLiteral("/a*")));
    EXPECT_TRUE(oscAddressMatch(QStringLiteral("/abc"), QStringLiteral("/a{,x}bc")));
}

TEST(OscValues, FormEachActionsValueAndCallNothingWhereTheActionSaysSo)
{
    struct Case
    {
        int action;
        int range;
        float x;
        int expected; // INT_MIN: no call
    };
    constexpr int none = std::numeric_limits<int>::min();
    const Case cases[] = {
        {0, 100, 0.5f, 50},   {0, 50, 1.0f, 50},    {0, 50, 0.99f, 49}, {0, 100, -0.5f, -50},
        {1, 100, 1.0f, 1},    {1, 100, 0.0f, none}, {1, 100, 0.7f, 0},  {2, 100, 0.0f, 0},
        {2, 100, 0.3f, 1},    {2, 100, -2.0f, 1},   {-1, 100, 1.0f, none},
        {0, 100, 3e38f, std::numeric_limits<int>::max() - 127}, {1, 100, -3e38f, -2147483520},
    };
    for (const Case &c : cases) {
        OscInvokeConf conf;
        conf.action = c.action;
        conf.range = c.range;
        const std::optional<int> value = OvOscManager::valueOf(conf, c.x);
        EXPECT_EQ(value.value_or(none), c.expected) << c.action << " " << c.range << " " << c.x;
    }
}

TEST(OscTable, HoldsTheBuiltInBindingsAndRefusesIdsOutsideTheTable)
{
    OvOscManager manager;
    const auto table = manager.invokeConfs();
    ASSERT_EQ(table.size(), 56);
    EXPECT_EQ(table.value(100003), (OscInvokeConf{QStringLiteral("/osc/play/GlobalVolume"), 0, 1, false, 100}));
    EXPECT_EQ(table.value(100017).range, 50);
    EXPECT_EQ(table.value(100021).action, 1);
    EXPECT_EQ(table.value(100056).address, QStringLiteral("/osc/Plan/32"));
    manager.setInvokeConf(100057, {QStringLiteral("/x"), 1, 0, false, 100});
    manager.setInvokeConf(99999, {QStringLiteral("/x"), 1, 0, false, 100});
    EXPECT_EQ(manager.invokeConfs(), table);
    EXPECT_EQ(manager.invokeConf(100057), OscInvokeConf());
}

class OscInvoking : public Fixture
{
protected:
    static QByteArray record(const QString &address, const QList<OscArgument> &arguments)
    {
        OscMessage message;
        message.address = address;
        message.arguments = arguments;
        return message.toByteArray();
    }
    static QByteArray floatRecord(const QString &address, float x)
    {
        return record(address, {{OscArgument::Float32, QVariant(x)}});
    }
    OvOscManager manager;
};

TEST_F(OscInvoking, RefusesMessagesWithoutAFiniteFloatFirst)
{
    EXPECT_FALSE(manager.invoke(record(QStringLiteral("/osc/Black"), {})));
    EXPECT_FALSE(manager.invoke(record(QStringLiteral("/osc/Black"), {{OscArgument::Int32, QVariant(1)}})));
    EXPECT_FALSE(manager.invoke(floatRecord(QString(), 1.0f)));
    EXPECT_FALSE(manager.invoke(floatRecord(QStringLiteral("/osc/Black"), std::nanf(""))));
    EXPECT_FALSE(manager.invoke(floatRecord(QStringLiteral("/osc/Black"), std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(takePosted().isEmpty());
    EXPECT_TRUE(manager.invoke(floatRecord(QStringLiteral("/osc/nothing"), 1.0f)));
    EXPECT_TRUE(manager.invoke(floatRecord(QStringLiteral("/osc/Black"), 1.0f)));
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("black switch")});
}

TEST_F(OscInvoking, WhileLockedOnlyMessagesMatchingTheLockActAndThenAllTheirMatches)
{
    settings()->setConfigValue(QStringLiteral("RT_Locked"), true);
    manager.invoke(floatRecord(QStringLiteral("/osc/play/GlobalStop"), 1.0f));
    EXPECT_TRUE(takePosted().isEmpty());
    manager.invoke(floatRecord(QStringLiteral("/osc/Bl*k"), 1.0f));
    EXPECT_TRUE(takePosted().isEmpty());
    // Matches the lock and the black-out: both act (locking again is
    // refused by the facade, the black-out is posted).
    manager.invoke(floatRecord(QStringLiteral("/osc/{GlobalLock,Black}"), 1.0f));
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("black switch")});
}

TEST_F(OscInvoking, AnUnlockAskingForThePasswordRunsOnceWhileItsPromptIsOpen)
{
    const Prompted seen = cancelPromptedUnlock(
        [&] { return manager.isBusy(); }, [&] { manager.invoke(floatRecord(QStringLiteral("/osc/GlobalLock"), 0.0f)); },
        [&] {
            // A second unlock and another command while the prompt is open.
            manager.invoke(floatRecord(QStringLiteral("/osc/GlobalLock"), 0.0f));
            manager.invoke(floatRecord(QStringLiteral("/osc/GlobalLock"), 1.0f));
        });
    EXPECT_TRUE(seen.busyAfterSending) << "deferred to the loop";
    ASSERT_TRUE(seen.settled);
    EXPECT_EQ(seen.prompts, 1);
    EXPECT_TRUE(seen.busyInside);
    EXPECT_EQ(seen.timedOut, 0);
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_Locked"))) << "the prompt was cancelled";
    EXPECT_TRUE(takePosted().isEmpty());
}

} // namespace
