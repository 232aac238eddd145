#pragma once
// The stages of the stage area by GUID, for programs that refer to a stage
// other than the one they perform on (a W6 program numbers its windows on the
// W6 stage the operating mode names). The stage area installs itself; until
// then no stage is known.
#include "shell/OvInstalledSeam.h"

#include <QString>

class OvCanvasItem;
class OvProgramItem;
class OvStageItem;

class OvStages : public OvInstalledSeam<OvStages>
{
public:
    virtual ~OvStages() = default;
    // The stage with the GUID, or null.
    virtual OvStageItem *stage(const QString &guid) const;
    // The program of the current stage's current canvas: the program being
    // edited; null without a current stage or canvas.
    virtual OvProgramItem *currentCanvasProgram() const { return nullptr; }
    // Makes the canvas the stage's current canvas (the stage announces it).
    virtual void showCanvas(OvStageItem *stage, OvCanvasItem *canvas) const
    {
        (void)stage;
        (void)canvas;
    }
};
