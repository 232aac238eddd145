#pragma once
// The runner's own LibreOffice: a soffice started from an argument vector
// with a profile of its own under the runner's slot folder (macros never
// run there), in a process group of its own so that ending it ends all of
// its processes. Its PID is recorded in memory and in "soffice.pid" of the
// slot folder while it runs; only that process group is ever ended, never an
// office the user runs.
#include <QProcessEnvironment>
#include <QString>

#include <atomic>

class OvPrivateOffice
{
public:
    static constexpr int conversionTimeoutMs = 180000;

    // The slot folder of this runner: under the per-user data folder, named
    // by OV_RUNNER_SLOT ("standalone" without one).
    static QString slotFolder();
    static QString profileFolder();
    // The profile of the office that shows windows (slide shows).
    static QString showProfileFolder();
    static QString pidFile();

    // Writes the profile's settings that keep macros from running (once);
    // the show's profile also opens a presentation's editing window small.
    static bool prepareProfile(QString *reason = nullptr, bool forShow = false);

    // Converts the document to `format` ("pdf") into `outFolder`; the path
    // of the result, or empty with the reason.
    static QString convert(const QString &document, const QString &format, const QString &outFolder,
                           QString *reason = nullptr, int timeoutMs = conversionTimeoutMs);

    // Starts soffice with its windows on the display of `environment` (none
    // when headless), listening for UNO on the named pipe; false with the
    // reason.
    static bool startListening(const QString &pipeName, const QProcessEnvironment &environment,
                               QString *reason = nullptr, bool headless = false);
    // Waits up to `ms` for the listening soffice to end, then ends it.
    static void stopListening(int ms);
    // Whether the soffice of startListening() still runs (one that could
    // not open its display ends at once).
    static bool isListening();
    // The soffice program: OV_OFFICE_PROGRAM, else soffice on the PATH.
    static QString program();

    // The process the runner started and that still runs; 0 when none.
    static qint64 startedPid() { return runningPid.load(); }
    // Ends that process group at once, and the display server recorded for
    // it; callable from any thread.
    static void endStarted();
    // The private display server the office's windows live on (a child of
    // this runner), ended with the office when the runner must end fast;
    // 0 forgets it.
    static void recordDisplayServer(qint64 pid);

private:
    // Where the child reaper keeps the office's group and its display
    // server: a runner that dies unasked takes both with it.
    static constexpr int officeReaperPlace = 0;
    static constexpr int displayReaperPlace = 1;
    static void recordStarted(qint64 pid);

    static std::atomic<qint64> runningPid;
    static std::atomic<qint64> displayPid;
};
