#pragma once
// The threads of this process, and a wait for what a round of a bench made
// to be gone before the next round starts. The player core ends a released
// file on the file's own threads, after the call that released it returns:
// a bench that starts its next round at once measures it beside the last
// round's teardown, and on a loaded machine piles up thousands of threads
// over a long run. A bench without an event loop also never runs the
// deferred deletes its rounds posted.
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace BenchThreads {

// How many threads this process has now.
inline int count()
{
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0;
    int threads = 0;
    while (dirent *entry = readdir(tasks)) {
        if (std::atoi(entry->d_name) > 0)
            ++threads;
    }
    closedir(tasks);
    return threads;
}

// Runs the deferred deletes and posted events, then waits until the
// process has no more than `atMost` threads or `limit` has passed; returns
// how many it has then.
inline int settle(int atMost, std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const auto until = std::chrono::steady_clock::now() + limit;
    int threads = count();
    while (threads > atMost && std::chrono::steady_clock::now() < until) {
        QThread::msleep(5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        threads = count();
    }
    return threads;
}

// Runs the work, then settle(), saying on stderr when the threads of `what`
// outlived the wait; returns what the work returned.
template <class Work>
auto settledAfter(const char *what, int atMost, Work &&work)
{
    auto result = work();
    const int left = settle(atMost);
    if (left > atMost)
        std::fprintf(stderr, "%s: %d threads left after a minute, %d before it\n", what, left, atMost);
    return result;
}

// A bench's rounds of two sides, ours and its anchor: one round of each to
// warm the caches and pools, then `rounds` rounds of both in turn, each side
// settled before the other starts so that neither is timed beside the
// other's teardown. Returns what each timed round of each side returned.
template <class Ours, class Anchor>
auto settledRounds(const char *what, int rounds, Ours &&ours, Anchor &&anchor)
{
    const int threads = count();
    settledAfter(what, threads, ours);
    settledAfter(what, threads, anchor);
    std::vector<decltype(ours())> ourRounds;
    std::vector<decltype(anchor())> anchorRounds;
    for (int r = 0; r < rounds; ++r) {
        ourRounds.push_back(settledAfter(what, threads, ours));
        anchorRounds.push_back(settledAfter(what, threads, anchor));
    }
    return std::make_pair(std::move(ourRounds), std::move(anchorRounds));
}

} // namespace BenchThreads
