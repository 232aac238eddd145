// The order in which a word-art engine dispatches its events and enters its
// states, read from its own trace (the "orvane.wordart" debug output): what
// construction does before anyone can connect, the cycle of switching and
// showing, events that no state takes, and events posted while another is
// being handled, which wait their turn.
#include "WordArtTestSupport.h"

#include <QLoggingCategory>
#include <QMutex>

#include <gtest/gtest.h>

using namespace RovivizeRore;
using namespace WordArtTest;

namespace EventOrderTest {

QStringList *g_trace = nullptr;
QMutex g_traceMutex;
QtMessageHandler g_previousHandler = nullptr;

void recordTrace(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "orvane.wordart") == 0 && type == QtDebugMsg) {
        QMutexLocker lock(&g_traceMutex);
        if (g_trace)
            g_trace->append(message);
        return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Records the engine's trace while it lives; `take` hands over what was
// said since the last take.
struct WordArtEventOrder : ::testing::Test
{
    void SetUp() override
    {
        g_trace = &trace;
        g_previousHandler = qInstallMessageHandler(recordTrace);
        QLoggingCategory::setFilterRules(QStringLiteral("orvane.wordart.debug=true"));
    }
    void TearDown() override
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(g_previousHandler);
        g_trace = nullptr;
    }
    // One line per entry, so that a failure shows the two traces readably.
    std::string take()
    {
        QMutexLocker lock(&g_traceMutex);
        QStringList said;
        said.swap(trace);
        return said.join(QLatin1Char('\n')).toStdString();
    }

    QStringList trace;
    ManualClock time;
};

// Two lines switched in 100 ms by the transition `index`, staying `stay` ms.
OvRovivizeRoreInfo twoLines(int index, int stay)
{
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("A\nB"));
    info.transitionIndex = index;
    info.transitionDuration = 100;
    info.stayDuration = stay;
    return info;
}

std::string lines(const QStringList &entries)
{
    return entries.join(QLatin1Char('\n')).toStdString();
}

// A layout of the transition `index`: root, paging with its layout, the
// first line reported, and the still picture of stopped.
QStringList layoutOf(int index)
{
    return {"enter root", "enter paging", QStringLiteral("transition %1").arg(index), "lineChanged 0", "enter stopped"};
}

QStringList reloadOf(int index)
{
    return QStringList{"event ReloadEvent"} + layoutOf(index)
        + QStringList{"event PlayEvent", "enter playing", "enter switching"};
}

} // namespace EventOrderTest

using namespace EventOrderTest;

TEST_F(WordArtEventOrder, ConstructionLaysOutReportsTheFirstLineAndIsSwitchingItIn)
{
    OvRovivizeRore engine(nullptr, time.clock());
    EXPECT_EQ(take(), lines(layoutOf(-1) + reloadOf(-1)))
        << "the first line is reported from inside the constructor, before anyone can connect";
    EXPECT_EQ(engine.state(), OvRovivizeRore::State::Switching);
}

TEST_F(WordArtEventOrder, SwitchingShowingAndSwitchingAgainInTheirOrder)
{
    OvRovivizeRore engine(nullptr, time.clock());
    engine.setInfo(twoLines(0, 200));
    take();

    struct Step
    {
        qint64 at;
        QStringList said;
    } steps[] = {
        {50, {"event UpdateEvent"}},
        // The switch's last step posts its end, handled in the same update.
        {100, {"event UpdateEvent", "event SwitchDoneEvent", "enter showing"}},
        {299, {"event UpdateEvent"}},
        // The stay is over: the next line is reported before its switch.
        {300, {"event UpdateEvent", "lineChanged 1", "event SwitchEvent", "enter switching"}},
        {400, {"event UpdateEvent", "event SwitchDoneEvent", "enter showing"}},
        {600, {"event UpdateEvent", "lineChanged 0", "event SwitchEvent", "enter switching"}},
    };
    for (const Step &step : steps) {
        time.now = step.at;
        engine.update();
        EXPECT_EQ(take(), lines(step.said)) << "at " << step.at;
    }
    engine.play();
    EXPECT_EQ(take(), lines({"dropped PlayEvent"})) << "playing takes no play";
}

TEST_F(WordArtEventOrder, ARandomTransitionIsChosenBeforeTheSwitchEnds)
{
    OvRovivizeRore engine(nullptr, time.clock());
    engine.setInfo(twoLines(-1, 5000));
    take();
    time.now = 100;
    engine.update();
    EXPECT_EQ(take(), lines({"event UpdateEvent", "transition -1", "event SwitchDoneEvent", "enter showing"}));
}

TEST_F(WordArtEventOrder, TheTickerNeedsNoPlayAndLeavingItStops)
{
    OvRovivizeRore engine(nullptr, time.clock());
    engine.setInfo(plainInfo(QStringLiteral("A\nB")));
    take();
    engine.setHorizontalScroll(true);
    EXPECT_EQ(take(), lines({"event ReloadEvent", "enter root", "enter scrolling"}));
    engine.update();
    EXPECT_EQ(take(), lines({"event UpdateEvent"}));
    engine.setHorizontalScroll(false);
    EXPECT_EQ(take(), lines(QStringList{"event ReloadEvent"} + layoutOf(-1))) << "back to paging without a play";
    engine.update();
    EXPECT_EQ(take(), lines({"dropped UpdateEvent"}));
    engine.play();
    EXPECT_EQ(take(), lines({"event PlayEvent", "enter playing", "enter switching"}));
}

// A setting changed from a lineChanged slot, while the update that reported
// the line is being handled: its reload waits behind the switch already
// posted, first in first out.
TEST_F(WordArtEventOrder, EventsPostedWhileOneIsHandledWaitTheirTurn)
{
    OvRovivizeRore engine(nullptr, time.clock());
    engine.setInfo(twoLines(5, 0));
    QObject::connect(&engine, &OvRovivizeRore::lineChanged, [&engine](const QTextLine &line) {
        if (line.lineNumber() == 1)
            engine.setText(QStringLiteral("C\nD"));
    });
    take();
    time.now = 100;
    engine.update();
    engine.update();
    const QStringList expected = QStringList{"event UpdateEvent", "event SwitchDoneEvent", "enter showing",
                                             "event UpdateEvent", "lineChanged 1", "event SwitchEvent",
                                             "enter switching"}
        + reloadOf(5);
    EXPECT_EQ(take(), lines(expected));
    EXPECT_EQ(engine.currentLineIndex(), 0) << "the new text starts from its first line";
}
