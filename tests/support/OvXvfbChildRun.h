#pragma once
// Runs cases of this test program in a child process on a private Xvfb
// display, for what only a real X server shows: screen sizes, compositing,
// the pixels on the screen. The child cases are disabled, so they run only
// when asked for here; `environment` names what the child is to check.
#include "process/OvXvfbDisplay.h"
#include "support/OvChildCaseRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

struct OvXvfbChildResult
{
    bool started = false;
    bool passed = false;
    QString output;
};

// What the child is to know of this process's environment: the folder the
// pictures go to, when one is set.
inline QProcessEnvironment screenshotFolderEnvironment()
{
    QProcessEnvironment extra;
    if (qEnvironmentVariableIsSet("OV_SCREENSHOT_DIR"))
        extra.insert(QStringLiteral("OV_SCREENSHOT_DIR"), qEnvironmentVariable("OV_SCREENSHOT_DIR"));
    return extra;
}

// `onDisplay` runs once the display is up and before the child starts (to
// start a compositor there, for example).
// `wrapper` is the command line before the child program.
inline OvXvfbChildResult runChildOnXvfb(const QString &gtestFilter, int width, int height,
                                        const QProcessEnvironment &extra,
                                        const std::function<void(const OvXvfbDisplay &)> &onDisplay = {},
                                        const QStringList &wrapper = {})
{
    OvXvfbChildResult result;
    OvXvfbDisplay display;
    if (!display.start(width, height, 24)) {
        result.output = display.lastError();
        return result;
    }
    result.started = true;
    if (onDisplay)
        onDisplay(display);
    QTemporaryDir home;
    QProcessEnvironment env = display.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    const OvChildCaseResult run = runTestChild(gtestFilter, env, wrapper);
    result.passed = run.passed;
    result.output = run.output;
    return result;
}
