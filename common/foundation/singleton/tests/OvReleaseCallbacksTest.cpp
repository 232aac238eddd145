#include "singleton/OvReleaseCallbacks.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>

namespace {

struct ReleaseOrderCase
{
    const char *name;
    QStringList registered;   // closures registered before the run
    QString nestedFrom;       // this closure registers "nested" while it runs
    QStringList expectedRuns;
};

void PrintTo(const ReleaseOrderCase &c, std::ostream *os) { *os << c.name; }

class ReleaseOrder : public ::testing::TestWithParam<ReleaseOrderCase> {};

TEST_P(ReleaseOrder, RunsNewestFirstIncludingClosuresAddedDuringTheRun)
{
    runReleaseCallbacks(); // start from an empty list
    const ReleaseOrderCase &c = GetParam();
    QStringList runs;
    for (const QString &name : c.registered) {
        addReleaseCallback([&runs, name, nested = c.nestedFrom] {
            runs << name;
            if (name == nested)
                addReleaseCallback([&runs] { runs << QStringLiteral("nested"); });
        });
    }
    runReleaseCallbacks();
    EXPECT_EQ(runs, c.expectedRuns);

    runs.clear();
    runReleaseCallbacks();
    EXPECT_TRUE(runs.isEmpty()) << "the list is emptied by one run";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseOrder,
    ::testing::Values(
        ReleaseOrderCase{"Empty", {}, {}, {}},
        ReleaseOrderCase{"Single", {"A"}, {}, {"A"}},
        ReleaseOrderCase{"ReverseOfRegistration", {"A", "B", "C"}, {}, {"C", "B", "A"}},
        ReleaseOrderCase{"NestedRunsBeforeOlder", {"A", "B", "C"}, "B", {"C", "B", "nested", "A"}},
        ReleaseOrderCase{"NestedFromOldest", {"A", "B"}, "A", {"B", "A", "nested"}}),
    [](const ::testing::TestParamInfo<ReleaseOrderCase> &info) { return std::string(info.param.name); });

TEST(ReleaseCallbacks, EmptyClosureIsIgnored)
{
    runReleaseCallbacks();
    bool ran = false;
    addReleaseCallback(std::function<void()>());
    addReleaseCallback([&ran] { ran = true; });
    EXPECT_NO_THROW(runReleaseCallbacks());
    EXPECT_TRUE(ran);
}

} // namespace
