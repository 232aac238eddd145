#include "statemachine/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SmTestA {
OV_DECLARE_EVENT(Go)
OV_DECLARE_EVENT(Back)
OV_DECLARE_EVENT(Work)
OV_DECLARE_EVENT(Open)
OV_DECLARE_EVENT(Ping)
}
namespace SmTestB {
OV_DECLARE_EVENT(Go)
}

namespace {

using Log = std::vector<std::string>;

// A machine that writes every enter, exit and action into a log.
class LoggingMachine : public StateMachine
{
public:
    Log log;

    StatePtr named(const std::string &name)
    {
        auto state = std::make_shared<State>();
        state->enter = [this, name] { log.push_back("enter " + name); };
        state->exit = [this, name] { log.push_back("exit " + name); };
        return state;
    }
    // Weak, so that states pointing at each other do not keep each other alive.
    TransitionTarget to(const StatePtr &state)
    {
        std::weak_ptr<State> weak = state;
        return [weak](const StatePtr &, const EventPtr &) { return weak.lock(); };
    }
    TransitionAction note(const std::string &text)
    {
        return [this, text](const StatePtr &, const EventPtr &) { log.push_back(text); };
    }
    template <class Kind>
    void post(int priority = 0, bool deferrable = false, int payload = 0)
    {
        auto event = Event::make<Kind>(payload);
        event->deferrable = deferrable;
        event->priority = priority;
        postEvent(event);
    }
};

TEST(StateMachine, StartEntersInitialStateAndRegionsParentFirst)
{
    LoggingMachine m;
    auto root = m.named("root");
    auto inner = m.named("inner");
    auto deep = m.named("deep");
    inner->addRegion(m.to(deep));
    root->addRegion(m.to(inner));
    m.start(m.to(root));
    EXPECT_EQ(m.log, (Log{"enter root", "enter inner", "enter deep"}));
    EXPECT_EQ(m.currentState(), root);
}

TEST(StateMachine, LeavingRunsExitsDeepestFirstThenEntersParentFirst)
{
    LoggingMachine m;
    auto a = m.named("a");
    auto a1 = m.named("a1");
    auto a1x = m.named("a1x");
    auto a2 = m.named("a2");
    a1->addRegion(m.to(a1x));
    a->addRegion(m.to(a1));
    a->addRegion(m.to(a2));
    auto b = m.named("b");
    auto b1 = m.named("b1");
    b->addRegion(m.to(b1));
    a->addTransition("Go", m.to(b), m.note("action"));
    m.start(m.to(a));
    m.log.clear();

    m.post<SmTestA::Go>();
    EXPECT_EQ(m.log, (Log{"action", "exit a1x", "exit a1", "exit a2", "exit a", "enter b", "enter b1"}));
    EXPECT_EQ(m.currentState(), b);
}

TEST(StateMachine, PostFromClosuresIsQueuedInPostingOrder)
{
    struct Case { const char *where; };
    for (const Case &c : {Case{"enter"}, Case{"exit"}, Case{"action"}}) {
        SCOPED_TRACE(c.where);
        LoggingMachine m;
        auto a = m.named("a");
        auto b = m.named("b");
        auto postTwo = [&m] {
            m.log.push_back("posting");
            m.post<SmTestA::Ping>();
            m.post<SmTestA::Back>();
            m.log.push_back("posted");
        };
        TransitionAction action = m.note("action");
        const std::string where = c.where;
        if (where == "enter")
            b->enter = [&m, postTwo] { m.log.push_back("enter b"); postTwo(); };
        else if (where == "exit")
            a->exit = [&m, postTwo] { m.log.push_back("exit a"); postTwo(); };
        else
            action = [postTwo](const StatePtr &, const EventPtr &) { postTwo(); };
        a->addTransition("Go", m.to(b), action);
        b->addTransition("Ping", StateMachine::stayTarget, m.note("ping"));
        b->addTransition("Back", m.to(a), m.note("back"));
        m.start(m.to(a));
        m.log.clear();

        m.post<SmTestA::Go>();
        // Nothing posted from inside runs before the current transition ends.
        const auto posted = std::find(m.log.begin(), m.log.end(), "posted");
        const auto enterB = std::find(m.log.begin(), m.log.end(), "enter b");
        const auto ping = std::find(m.log.begin(), m.log.end(), "ping");
        ASSERT_NE(ping, m.log.end());
        EXPECT_LT(posted, ping);
        EXPECT_LT(enterB, ping);
        EXPECT_EQ(m.log.back(), "enter a");
        EXPECT_EQ(*(ping + 1), "back");
        EXPECT_FALSE(m.isDispatching());
        EXPECT_EQ(m.queuedEventCount(), 0);
    }
}

TEST(StateMachine, EventsThatLeadNowhereAreForgotten)
{
    struct Case { const char *name; bool deferrable; bool rejected; bool hasTransition; size_t deferredAfter; };
    const Case cases[] = {
        {"no transition", false, false, false, 0},
        {"rejected", false, true, true, 0},
        {"deferrable without transition waits", true, false, false, 1},
        {"deferrable but rejected waits", true, true, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoggingMachine m;
        auto a = m.named("a");
        auto b = m.named("b");
        if (c.hasTransition) {
            auto t = a->addTransition("Go", m.to(b), m.note("action"));
            t->reject = [&c](const EventPtr &) { return c.rejected; };
        }
        m.start(m.to(a));
        m.log.clear();
        m.post<SmTestA::Go>(0, c.deferrable);
        EXPECT_TRUE(m.log.empty());
        EXPECT_EQ(m.currentState(), a);
        EXPECT_EQ(m.deferredEvents().size(), c.deferredAfter);
    }
}

TEST(StateMachine, DeferredEventRunsAfterALaterSwitchAndLeavesTheList)
{
    LoggingMachine m;
    auto closed = m.named("closed");
    auto open = m.named("open");
    closed->addTransition("Open", m.to(open));
    open->addTransition("Work", m.to(closed), m.note("work"));
    m.start(m.to(closed));
    m.post<SmTestA::Work>(0, true);
    ASSERT_EQ(m.deferredEvents().size(), 1u);
    m.log.clear();

    m.post<SmTestA::Open>();
    EXPECT_EQ(m.log, (Log{"exit closed", "enter open", "work", "exit open", "enter closed"}));
    EXPECT_TRUE(m.deferredEvents().empty());
}

// Each Open lets exactly one waiting Work through; the order in which the
// Works come out is the retry order of the deferred list.
class GateMachine : public LoggingMachine
{
public:
    GateMachine()
    {
        closedTarget = [this](const StatePtr &, const EventPtr &) {
            auto closed = std::make_shared<State>();
            closed->addTransition("Open", openTarget);
            return closed;
        };
        openTarget = [this](const StatePtr &, const EventPtr &) {
            auto open = std::make_shared<State>();
            open->addTransition("Work", closedTarget, [this](const StatePtr &, const EventPtr &e) {
                log.push_back(std::to_string(std::any_cast<int>(e->data)));
            });
            return open;
        };
        start(closedTarget);
    }
    TransitionTarget closedTarget;
    TransitionTarget openTarget;
};

TEST(StateMachine, DeferredEventsAreRetriedByPriorityThenSequence)
{
    struct Work { int priority; int id; };
    struct Case { const char *name; std::vector<Work> posted; Log expected; };
    const Case cases[] = {
        {"higher priority first", {{0, 1}, {5, 2}}, {"2", "1"}},
        {"equal priority in deferral order", {{3, 1}, {3, 2}, {3, 3}}, {"1", "2", "3"}},
        {"mixed", {{0, 1}, {5, 2}, {0, 3}, {5, 4}, {-2, 5}, {9, 6}}, {"6", "2", "4", "1", "3", "5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GateMachine m;
        for (const Work &w : c.posted)
            m.post<SmTestA::Work>(w.priority, true, w.id);
        ASSERT_EQ(m.deferredEvents().size(), c.posted.size());
        for (size_t i = 0; i < c.posted.size(); ++i)
            m.post<SmTestA::Open>();
        EXPECT_EQ(m.log, c.expected);
        EXPECT_TRUE(m.deferredEvents().empty());
    }
}

TEST(StateMachine, AcceptedEventLeavesDeferredListEvenWhenOthersSortAhead)
{
    LoggingMachine m;
    auto a = m.named("a");
    auto b = m.named("b");
    a->addTransition("Go", m.to(b));
    m.start(m.to(a));
    m.post<SmTestA::Work>(9, true, 1);  // waits: nothing takes Work
    m.post<SmTestA::Go>(0, true);       // deferrable, taken at once
    ASSERT_EQ(m.deferredEvents().size(), 1u);
    EXPECT_STREQ(m.deferredEvents().front()->name(), "Work");
    EXPECT_EQ(m.currentState(), b);
}

TEST(StateMachine, StayTargetRunsActionButNoExitOrEnterAndRetriesDeferredHead)
{
    LoggingMachine m;
    auto a = m.named("a");
    a->addTransition("Ping", StateMachine::stayTarget, m.note("ping"));
    a->addTransition("Work", StateMachine::stayTarget, m.note("work"));
    auto late = a->transitions["Work"];
    a->transitions.erase("Work");
    m.start(m.to(a));
    m.post<SmTestA::Work>(0, true);
    a->addTransition("Work", late);  // now a accepts the waiting Work
    m.log.clear();

    m.post<SmTestA::Ping>();
    EXPECT_EQ(m.log, (Log{"ping", "work"}));
    EXPECT_EQ(m.currentState(), a);
    EXPECT_TRUE(m.deferredEvents().empty());
}

TEST(StateMachine, NullTargetKeepsStateAfterItsAction)
{
    LoggingMachine m;
    auto a = m.named("a");
    a->addTransition("Go", [](const StatePtr &, const EventPtr &) { return StatePtr(); }, m.note("action"));
    m.start(m.to(a));
    m.log.clear();
    m.post<SmTestA::Go>();
    EXPECT_EQ(m.log, (Log{"action"}));
    EXPECT_EQ(m.currentState(), a);
}

TEST(StateMachine, RegionTakesEventBeforeParent)
{
    LoggingMachine m;
    auto parent = m.named("parent");
    auto r1 = m.named("r1");
    auto r1b = m.named("r1b");
    auto r2 = m.named("r2");
    auto r2b = m.named("r2b");
    r1->addTransition("Go", m.to(r1b), m.note("region1"));
    r2->addTransition("Go", m.to(r2b), m.note("region2"));
    auto other = m.named("other");
    parent->addTransition("Go", m.to(other), m.note("parent"));
    auto region1 = parent->addRegion(m.to(r1));
    auto region2 = parent->addRegion(m.to(r2));
    m.start(m.to(parent));
    m.log.clear();

    m.post<SmTestA::Go>();
    EXPECT_EQ(m.log, (Log{"region1", "exit r1", "enter r1b"}));
    EXPECT_EQ(m.currentState(), parent);
    EXPECT_EQ(region1->currentState(), r1b);
    EXPECT_EQ(region2->currentState(), r2);

    // r1b has no Go: the second region takes it next.
    m.log.clear();
    m.post<SmTestA::Go>();
    EXPECT_EQ(m.log, (Log{"region2", "exit r2", "enter r2b"}));

    // Neither region takes it now: the parent's own transition runs.
    m.log.clear();
    m.post<SmTestA::Go>();
    EXPECT_EQ(m.log.front(), "parent");
    EXPECT_EQ(m.currentState(), other);
}

TEST(StateMachine, RegionWhoseInitialStateIsStillCurrentIsNotEnteredAgain)
{
    LoggingMachine m;
    auto a = m.named("a");
    auto kept = m.named("kept");
    auto b = m.named("b");
    a->addRegion(m.to(kept));
    a->addTransition("Go", m.to(b));
    b->addTransition("Back", m.to(a));
    m.start(m.to(a));
    m.post<SmTestA::Go>();
    m.log.clear();
    m.post<SmTestA::Back>();
    EXPECT_EQ(m.log, (Log{"exit b", "enter a"}));
}

TEST(StateMachine, ClearEventsRemovesDeferredOnly)
{
    // The list holds priorities 7, 5, 5, 0; clearing happens while a Work of
    // priority 3 still sits in the queue, which clearEvents must not touch.
    struct Case { qint32 priority; std::vector<qint32> remaining; };
    const Case cases[] = {{-1, {3}}, {5, {7, 3, 0}}, {3, {7, 5, 5, 3, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.priority);
        LoggingMachine m;
        auto a = m.named("a");
        a->addTransition("Ping", StateMachine::stayTarget, [&m](const StatePtr &, const EventPtr &) {
            m.post<SmTestA::Work>(0, true);
            m.post<SmTestA::Work>(5, true);
            m.post<SmTestA::Work>(7, true);
            m.post<SmTestA::Work>(5, true);
        });
        a->addTransition("Go", StateMachine::stayTarget, [&m, &c](const StatePtr &, const EventPtr &) {
            m.post<SmTestA::Work>(3, true);
            EXPECT_EQ(m.queuedEventCount(), 1);
            m.clearEvents(c.priority);
        });
        m.start(m.to(a));
        m.post<SmTestA::Ping>();
        ASSERT_EQ(m.deferredEvents().size(), 4u);
        m.post<SmTestA::Go>();
        std::vector<qint32> remaining;
        for (const EventPtr &e : m.deferredEvents())
            remaining.push_back(e->priority);
        EXPECT_EQ(remaining, c.remaining);
    }
}

TEST(StateMachine, KindsOfTheSameNameInDifferentNamespacesAreOneKind)
{
    LoggingMachine m;
    auto a = m.named("a");
    a->addTransition("Go", StateMachine::stayTarget, m.note("go"));
    m.start(m.to(a));
    m.log.clear();
    m.post<SmTestA::Go>();
    m.post<SmTestB::Go>();
    EXPECT_EQ(m.log, (Log{"go", "go"}));
    EXPECT_STREQ(SmTestB::Go().name(), "Go");
}

TEST(StateMachine, ReadyMadeClosuresKeepDataAndAddRegions)
{
    LoggingMachine m;
    auto a = m.named("a");
    a->addTransition("Ping", StateMachine::stayTarget, StateMachine::keepEventData);
    auto regionState = m.named("region");
    a->addTransition("Go", StateMachine::withRegion(StateMachine::freshStateTarget, m.to(regionState)));
    m.start(m.to(a));
    m.post<SmTestA::Ping>(0, false, 42);
    EXPECT_EQ(std::any_cast<int>(a->data), 42);

    m.log.clear();
    m.post<SmTestA::Go>();
    ASSERT_NE(m.currentState(), a);
    ASSERT_EQ(m.currentState()->regions.size(), 1u);
    EXPECT_EQ(m.currentState()->regions.front()->currentState(), regionState);
    EXPECT_EQ(m.log, (Log{"exit a", "enter region"}));
}

TEST(StateMachine, AddTransitionReplacesAndReportsNull)
{
    State s;
    auto first = s.addTransition("Go", StateMachine::stayTarget);
    auto second = s.addTransition("Go", StateMachine::freshStateTarget);
    EXPECT_NE(first, second);
    EXPECT_EQ(s.transitionFor("Go"), second);
    EXPECT_FALSE(s.addTransition("Go", TransitionPtr()));
    EXPECT_EQ(s.transitionFor("Go"), nullptr);
    EXPECT_TRUE(s.addTransition("Back", first));
}

TEST(StateMachine, UnstartedMachineIgnoresEvents)
{
    LoggingMachine m;
    m.post<SmTestA::Go>();
    EXPECT_EQ(m.currentState(), nullptr);
    EXPECT_FALSE(m.isDispatching());
    m.start([](const StatePtr &, const EventPtr &) { return StatePtr(); });
    EXPECT_EQ(m.currentState(), nullptr);
}

} // namespace
