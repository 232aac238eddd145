#pragma once
// One run of a host program: loads libOrvaneDll.so from the program's own
// folder, calls its start-up exports in their order, runs the event loop and
// releases everything. Returns the process exit code.
#include <QString>
#include <QStringList>

#include <cstdint>

struct OvHostOptions
{
    QString productName = QStringLiteral("Orvane");
    QString exeName = QStringLiteral("Orvane");   // "Display" for the display station
    std::uint32_t token = 0;
    int quitAfterMs = -1;       // end the event loop after this long (tests)
    int stallAfterLoopMs = 0;   // wait this long before releasing (tests of the watchdog)
    bool printMarkers = false;  // one line on stdout per step (tests)
    QStringList projectCommands;  // "<command>[=<argument>]", run once the window is made (tests)
};

#include "stage/OvStageExports.h"

class QLibrary;

class OvHostSession
{
public:
    explicit OvHostSession(const OvHostOptions &options);
    int run(int &argc, char **argv);

    // The folder of the running executable.
    static QString programFolder();
    // A library's by-name command entry (OvProjectHostCommand and the like).
    using HostCommandFn = int (*)(const char *command, const char *argument, char *answer, int answerSize);
    // Runs each "<command>[=<argument>]" line and prints
    // "<prefix> <command> <answer>" ("unknown" for a refused one).
    static void runHostCommands(HostCommandFn command, const QStringList &lines, const char *prefix);

private:
    void mark(const char *text) const;
    void runProjectCommands(QLibrary &library) const;
    // Installs the host's stage registry into the library's stage manager
    // and makes the fixed stages.
    // Fills the library's effect type table and time-line map with the
    // host's, before anything reads them.
    void fillEffectTables(QLibrary &library) const;
    void installStageRegistry(QLibrary &library, OvSetStageRegistryFn install) const;

    OvHostOptions options;
};
