#pragma once
// Starting programs: always a program path and an argument vector handed to
// the system as they are, never a command line read by a shell, so no text in
// an argument can change what runs.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct OvProcessResult
{
    bool started = false;
    bool finished = false;    // ended on its own before the time-out
    int exitCode = -1;
    QByteArray output;        // standard output
    QByteArray errors;        // standard error
    QString error;            // why it did not start or finish
};

struct OvLaunchOptions
{
    QString workingDirectory;
    // The environment of the program: this process's own unless set.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString standardOutputFile;   // detached starts only; empty: discarded
};

class OvProcessLauncher
{
public:
    using Options = OvLaunchOptions;

    // Starts the program and lets it run on its own: nobody waits for it.
    static bool startDetached(const QString& program, const QStringList& arguments,
                              const Options& options, qint64* pid = nullptr, QString* error = nullptr);
    static bool startDetached(const QString& program, const QStringList& arguments,
                              qint64* pid = nullptr, QString* error = nullptr);

    // Runs the program to its end (killed after timeoutMs) and collects its output.
    static OvProcessResult run(const QString& program, const QStringList& arguments,
                               int timeoutMs = 30000, const Options& options = Options());

    // The absolute path of an executable file, looked up in PATH for a bare name;
    // empty when there is none.
    static QString resolveProgram(const QString& program);
};
