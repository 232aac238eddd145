#include "control/devices/OvTextCommandParser.h"

namespace {

const QString runWord = QStringLiteral("run");
const QString haltWord = QStringLiteral("halt");
const QString cueWord = QStringLiteral("gotoControlCue");

// The end of a gotoControlCue"<n>" at `at` with its cue, or -1 when the
// quotes are missing or the text between them is not a number.
int readCue(const QString &text, int at, int *cue)
{
    const int open = text.indexOf(QLatin1Char('"'), at + cueWord.size());
    const int close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return -1;
    bool ok = false;
    *cue = text.mid(open + 1, close - open - 1).toInt(&ok, 10);
    return ok ? close + 1 : -1;
}

} // namespace

QString OvTextCommandParser::withoutSpaces(const QString &text)
{
    QString result = text;
    return result.remove(QLatin1Char(' '));
}

QVector<OvTextCommandParser::Command> OvTextCommandParser::parse(const QString &text)
{
    const QString line = withoutSpaces(text);
    QVector<Command> commands;
    int p = 0;
    while (p < line.size()) {
        if (line.midRef(p).startsWith(runWord)) {
            commands.append({Run, 0});
            p += runWord.size();
        } else if (line.midRef(p).startsWith(haltWord)) {
            commands.append({Halt, 0});
            p += haltWord.size();
        } else if (line.midRef(p).startsWith(cueWord)) {
            int cue = 0;
            const int end = readCue(line, p, &cue);
            if (end < 0) {
                p += cueWord.size();
                continue;
            }
            commands.append({GotoCue, cue});
            p = end;
        } else {
            ++p;
        }
    }
    return commands;
}
