#pragma once
// Runs one child program to its end on the calling thread, with an argument
// vector (never a shell) and its standard output and error merged into one
// pipe, read in chunks of at most 1023 bytes. The exit code is the child's,
// or kTerminated (stopped, crashed or the pipe failed) or kNotStarted (the
// program was not found or could not start).
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class CmdRunner
{
public:
    static constexpr quint32 kTerminated = 88888888u;
    static constexpr quint32 kNotStarted = 88888889u;
    static constexpr int kChunkBytes = 1023;
    // How long a child asked to end may take before it is killed.
    static constexpr int kTerminateGraceMs = 3000;

    using OutputHandler = std::function<void(const char *bytes, int count)>;

    void setOutputHandler(OutputHandler handler) { outputHandler = std::move(handler); }
    // A flag another thread may set to end the child: it is signalled at
    // once (SIGTERM, then SIGKILL after kTerminateGraceMs) and the run
    // answers kTerminated.
    void setStopFlag(const std::atomic<bool> *flag) { stopFlag = flag; }

    quint32 run(const QString &program, const QStringList &arguments);
    // From the output handler: ends the running child as the stop flag does.
    bool terminate();

    quint32 exitCode() const { return lastExitCode; }
    // The program and arguments last run, joined by spaces (for the log).
    QString commandLine() const { return lastCommandLine; }

    // The absolute path of the program, searched in PATH only (never the
    // current folder); a name with a slash stays as it is. Searched once
    // for each PATH and logged; empty when not found.
    static QString resolveProgram(const QString &program);

private:
    bool stopRequested() const;

    OutputHandler outputHandler;
    const std::atomic<bool> *stopFlag = nullptr;
    std::atomic<bool> terminateAsked{false};
    quint32 lastExitCode = 0;
    QString lastCommandLine;
};
