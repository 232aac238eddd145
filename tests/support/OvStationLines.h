#pragma once
// The line protocol of station processes in tests: a station says what
// happens as lines on its standard output and runs the lines it reads from
// its standard input, until "quit" or the end of the input.
#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace OvTest {

inline void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Runs the event loop of a station process, handing each line read from the
// standard input to `runLine`, until the input closes or the loop exits.
inline int runLinesUntilQuit(const std::function<void(const QString &)> &runLine)
{
    QSocketNotifier lines(0, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&lines, &QSocketNotifier::activated, [&] {
        char chunk[4096];
        const ssize_t got = ::read(0, chunk, sizeof chunk);
        if (got <= 0) {
            QCoreApplication::exit(0);
            return;
        }
        pending.append(chunk, int(got));
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            if (line == QLatin1String("quit"))
                QCoreApplication::exit(0);
            else if (runLine)
                runLine(line);
        }
    });
    return QCoreApplication::exec();
}

} // namespace OvTest
