#pragma once
// How the remote client sees the program files on the canvas: one list
// entry per file (name, GUID, mute, the four corners in canvas units and the
// media it shows), the list of every file active on one side's stage, and
// the entry of a moved file (the same keys without "bMute").
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

class OvProgramFileItem;
class OvProgramItem;

class OvRemoteProgramFiles
{
public:
    static constexpr unsigned long webPageType = 0x1000;
    static constexpr int playingState = 9;

    // The file's entry; empty for a file without a render rectangle.
    static QJsonObject entry(OvProgramFileItem *file);
    // The entry of a moved file.
    static QJsonObject positionEntry(OvProgramFileItem *file);
    // The programs of the real-output stage when the program is on output,
    // else those of the pre-edit stage; none without a program.
    static QList<OvProgramItem *> sideOf(OvProgramItem *program);
    // Every file of the programs (W6 programs left out), layer by layer,
    // that is active at its program's progress and has a rectangle.
    static QJsonArray listOf(const QList<OvProgramItem *> &programs);
    // {"curPos", "duration"} as decimal milliseconds and "state" 1 while
    // the file plays.
    static QJsonObject playStateOf(OvProgramFileItem *file);
    // The live program file of a GUID, or null.
    static OvProgramFileItem *find(const QString &guid);

private:
    static QJsonObject mediaOf(OvProgramFileItem *file);
};
