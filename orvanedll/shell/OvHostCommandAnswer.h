#pragma once
// How the library's by-name entries for host programs and scripts
// (OvProjectHostCommand, OvProgramEditHostCommand) answer: the text, cut to
// the caller's buffer and terminated, and 0 for a known command, -1 for an
// unknown one.
#include <QByteArray>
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
