#pragma once
// The program-file commands the core replacer runs between its own
// lock-step points, installed when the library loads: the core renewal
// (BatchReplaceNewCore), the file seek and the program's PlayPauseEx, each
// at once on this station (every station runs the replacement itself).
#include "programs/OvProgFileCoreReplacer.h"

class OvContentReplaceCommands : public OvReplaceCommands
{
public:
    void replaceNewCores(const QStringList &fileGuids, const QList<OvProgramSingleFile *> &files) override;
    void seekFile(OvProgramSingleFile *file, qint64 position) override;
    void playPauseEx(OvProgramItem *program, bool playing, const QList<OvProgramSingleFile *> &files,
                     qint64 clock) override;
};
