#pragma once
// Reads one text-command datagram: spaces are dropped, then the words
// "run", "halt" and gotoControlCue"<n>" are taken in order where each
// begins; any other character is skipped. A word counts only where it
// starts, so "rrun" runs once.
#include <QString>
#include <QVector>

class OvTextCommandParser
{
public:
    enum Kind { Run, Halt, GotoCue };
    struct Command
    {
        Kind kind;
        int cue = 0;
        bool operator==(const Command &other) const { return kind == other.kind && cue == other.cue; }
    };

    static QString withoutSpaces(const QString &text);
    static QVector<Command> parse(const QString &text);
};
