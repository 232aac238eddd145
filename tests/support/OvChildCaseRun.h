#pragma once
// Runs cases of this test program in a child process of its own (offscreen
// here; OvXvfbChildRun.h runs them on a private X display), for what a
// process takes from its environment once, at its start (the player core's
// sound driver, for one). The child cases are disabled, so
// they run only when asked for here; the child keeps this program's private
// home.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct OvChildCaseResult
{
    bool passed = false;
    QString output;
};

// Starts the disabled cases the filter names in a child of this program,
// for a test that talks to the child while it runs; `wrapper` is the command
// line before the program (one that runs it on another machine's network,
// say).
inline void startChildCases(QProcess &child, const QString &gtestFilter, const QStringList &wrapper = {})
{
    QStringList command = wrapper;
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + gtestFilter
            << QStringLiteral("--gtest_also_run_disabled_tests");
    const QString program = command.takeFirst();
    child.start(program, command);
}

// The child with its whole environment: passed when it ended of itself with
// every case passed, and told how it ended when not.
inline OvChildCaseResult runTestChild(const QString &gtestFilter, const QProcessEnvironment &env,
                                      const QStringList &wrapper = {})
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChildCases(child, gtestFilter, wrapper);
    // Only against a hang: on a loaded machine a child that makes its media
    // with ffmpeg and draws with software OpenGL took a minute.
    const bool finished = child.waitForFinished(300000);
    OvChildCaseResult result;
    result.output = QString::fromUtf8(child.readAll());
    result.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                    && result.output.contains(QStringLiteral("[  PASSED  ]"))
                    && !result.output.contains(QStringLiteral("[  FAILED  ]"));
    if (!finished)
        child.kill();
    // A child that passed its checks and then went down at its exit says so.
    if (finished && !result.passed)
        result.output += QStringLiteral("\nchild ended: %1, exit code %2\n")
                             .arg(child.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                            : QStringLiteral("normally"))
                             .arg(child.exitCode());
    return result;
}

// Offscreen, with this process's environment and `extra` over it.
inline OvChildCaseResult runChildCases(const QString &gtestFilter, const QProcessEnvironment &extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    return runTestChild(gtestFilter, env);
}
