#include "features/diagnostics/OvAutoTestLogView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace AutoTestLogViewTest {

QStringList shown(const QTextBrowser &view)
{
    QStringList lines;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    return lines;
}

struct Step
{
    const char *what;
    std::function<void(OvAutoTestLogView &)> act;
    QStringList shownAfterFlush;
};

TEST(AutoTestLogView, ShowsTheLinesOfABatchAsTheyWereWritten)
{
    const QStringList none;
    const std::vector<Step> steps = {
        {"one line", [](OvAutoTestLogView &log) { log.add("a", false); }, {"a"}},
        {"a batch after it",
         [](OvAutoTestLogView &log) {
             log.add("b", false);
             log.add("c", false);
         },
         {"a", "b", "c"}},
        {"a line that empties the view, and one after it",
         [](OvAutoTestLogView &log) {
             log.add("d", false);
             log.add("e", true);
             log.add("f", false);
         },
         {"e", "f"}},
        {"an empty line keeps its place", [](OvAutoTestLogView &log) { log.add(QString(), false); }, {"e", "f", ""}},
        {"cleared with lines waiting",
         [](OvAutoTestLogView &log) {
             log.add("g", false);
             log.clear();
         },
         none},
        {"after a clear", [](OvAutoTestLogView &log) { log.add("h", false); }, {"h"}},
        {"emptied by the only line of a batch", [](OvAutoTestLogView &log) { log.add("i", true); }, {"i"}},
    };
    QTextBrowser view;
    OvAutoTestLogView log(&view);
    for (const Step &step : steps) {
        step.act(log);
        log.flush();
        EXPECT_EQ(shown(view), step.shownAfterFlush) << step.what;
        EXPECT_EQ(log.waiting(), 0) << step.what;
    }
    // The view's own undo history does not grow with the log.
    EXPECT_FALSE(view.document()->isUndoAvailable());
}

TEST(AutoTestLogView, LinesShowOnceTheEventLoopTurnsWithoutAFlush)
{
    QTextBrowser view;
    OvAutoTestLogView log(&view);
    log.add("waits", false);
    EXPECT_TRUE(shown(view).isEmpty());
    QElapsedTimer clock;
    clock.start();
    while (log.waiting() > 0 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(shown(view), QStringList{"waits"});
}

} // namespace AutoTestLogViewTest
