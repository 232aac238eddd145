#pragma once
// What the global commands ask of the stage manager: which stage is current,
// and playing, pausing, stopping and blacking out a stage by GUID. The
// built-in object answers with the stage manager's stages (and any stage
// registered under its GUID); a stage it does not know is logged and nothing
// is done.
#include "shell/OvInstalledSeam.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class OvStageItem;

class OvStageControl : public OvInstalledSeam<OvStageControl>
{
public:
    static OvStageControl *instance() { return shared(); }

    virtual ~OvStageControl() = default;
    virtual bool hasStage(const QString &guid) const;
    // Makes the stage current; false when there is no such stage.
    virtual bool setCurrentStage(const QString &guid);
    virtual void play(const QString &guid, qint64 clock);
    virtual void pause(const QString &guid, qint64 clock);
    virtual void stop(const QString &guid, qint64 clock);
    // Fades the stage to black (or back) at the time; `done` runs when the
    // change is complete.
    virtual void black(const QString &guid, bool black, qint64 clock, std::function<void()> done);
    // Whether the stage's current program plays (false without one).
    virtual bool isCurrentProgramPlaying(const QString &guid) const;
    // Makes the canvas of the stage's last program the current canvas.
    virtual void showLastProgramCanvas(const QString &guid);

protected:
    static OvStageItem *stageOf(const QString &guid);
};
