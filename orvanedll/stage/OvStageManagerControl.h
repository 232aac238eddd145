#pragma once
// What the global commands ask of the stages (commands/OvStageControl),
// answered by the stage manager's stages: current stage, play, pause, stop,
// black-out and the last program's canvas. The stage manager installs it
// with its registry.
#include "commands/OvStageControl.h"

class OvStageManagerControl : public OvStageControl
{
public:
    static OvStageManagerControl *shared();

    bool hasStage(const QString &guid) const override;
    bool setCurrentStage(const QString &guid) override;
    void play(const QString &guid, qint64 clock) override;
    void pause(const QString &guid, qint64 clock) override;
    void stop(const QString &guid, qint64 clock) override;
    void black(const QString &guid, bool black, qint64 clock, std::function<void()> done) override;
    bool isCurrentProgramPlaying(const QString &guid) const override;
    void showLastProgramCanvas(const QString &guid) override;
};
