#pragma once
// Base of the commands on program files (the media placed on program
// layers): each finds its files again by GUID every time it runs, and the
// ones that play, pause, seek, mute or re-time a file first give the pre-edit
// program's copies of that file cores of their own, so that the change meant
// for one program does not reach the other through a shared core.
#include "commands/OvContentCommand.h"

#include <QList>

class OvProgramFileItem;
class OvProgramItem;

class OvProgramFileCommand : public OvContentCommand
{
public:
    using OvContentCommand::OvContentCommand;

    // The live program file under the GUID, or null.
    static OvProgramFileItem *findFile(const QString &guid);
    // The pre-edit stage's current program, or null.
    static OvProgramItem *preeditProgram();
    // Every file of the pre-edit program that shares its core with one of
    // the files (or is one of them) takes a core of its own.
    static void splitPreeditCores(const QList<OvProgramFileItem *> &files);
    // The player core's frame-aligned clock `frames` frames ahead on this
    // station; 0 (at once) without a player.
    static qint64 nextFrameTime(int frames = 2);
};
