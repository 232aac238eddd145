#pragma once
// How the library's by-name entries for host programs and scripts
// (OvProjectHostCommand, OvProgramEditHostCommand) answer: the text, cut to
// the caller's buffer and terminated, and 0 for a known command, -1 for an
// unknown one.
#include "shell/OvHostCommandWait.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QString>
#include <QtGlobal>

#include <cstring>

inline int answerHostCommand(const QString &text, bool known, char *answer, int answerSize)
{
    const QByteArray bytes = text.toUtf8();
    if (answer && answerSize > 0) {
        const int length = qMin(answerSize - 1, bytes.size());
        std::memcpy(answer, bytes.constData(), size_t(length));
        answer[length] = '\0';
    }
    return known ? 0 : -1;
}

// Runs one step of an entry's step table (command, argument, known) on the
// C arguments of the entry and answers as above.
template <class Steps>
int answerHostSteps(Steps run, const char *command, const char *argument, char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}

// Runs the pointer and key tool of the display (xdotool) with the
// arguments, as a person would use pointer and keys; the event loop runs
// meanwhile, so a drag's own loop follows the pointer. True when the tool
// ran and succeeded.
inline bool runPointerTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForStarted(5000))
        return false;
    waitForHostState([&tool] { return tool.state() == QProcess::NotRunning; }, 30000);
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}
