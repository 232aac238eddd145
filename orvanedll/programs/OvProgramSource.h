#pragma once
// What a program opened from a pre-plan needs of that pre-plan: to be listed
// among the programs it follows. Pre-plan items implement it; a program finds
// its pre-plan by GUID through the safe-object registry and a cast, so the
// programs area does not depend on the media library.
#include "datapack/OvDataPack.h"

#include <QList>
#include <QMap>
#include <QString>

class OvProgramItem;

class OvProgramSource
{
public:
    virtual ~OvProgramSource() = default;

    virtual void addProgram(OvProgramItem *program) = 0;
    // What the source is in the library: 0 pre-plan, 1 program (a time line
    // whose files play at their own start times), 2 sub-program.
    virtual int dataType() const { return 0; }
    // While a project is open, the programs opened from the pre-plan this
    // one was cloned from (that pre-plan's own, in order); the files of a
    // clone's programs share their cores. Empty for a pre-plan that is no
    // clone.
    virtual QList<OvProgramItem *> cloneSourcePrograms() const { return {}; }
    // The program pack a stage opens: the second one for a W6 stage, else
    // the first; an invalid pack when the pre-plan has none.
    virtual OvDataPack programPackFor(bool w6Stage) const
    {
        (void)w6Stage;
        return OvDataPack();
    }
    // Writes the files of the open programs back into the program packs.
    virtual void refreshPackedFiles() {}
    // Gives back the player-core objects the pre-plan holds.
    virtual void releaseProgramCores() {}
    // A copy of the pre-plan with new ids (the map's, else new ones) in the
    // library's default place for copies; null when none could be made.
    virtual OvProgramSource *cloneProgramSource(const QMap<QString, QString> &guidMap)
    {
        (void)guidMap;
        return nullptr;
    }
};
