#pragma once
// Moves the program on the output stage (or the pre-edit stage) to a
// position on every station in lock-step: pause, seek and resume each happen
// at a moment the stations agree at the points of
// "?redo@GroupSeek@Program@CmdImpl@@UEAAXXZ" (progress 387, 388, 396, 397,
// 412, 417; 2000 ms each). What played before plays on. Every station runs
// its own group seek; the pause, seek and resume run on each station only.
// Keys: 0 the output stage (false: the pre-edit stage), 1 the position (ms).
//
// A posted group seek still waiting takes over a newer one for the same
// stage (the newer one is dropped); one for the other stage is queued, so
// neither seek is lost.
#include "commands/OvContentCommand.h"

#include <QStringList>

class OvProgramItem;

namespace CmdImpl::Program {

class GroupSeek : public OvContentCommand
{
public:
    static constexpr int typeId = 417;
    static constexpr int pointTimeoutMs = 2000;
    static constexpr int seekWaitMs = 5000;
    static const QString pointName;

    GroupSeek(bool outputStage, qint64 position);
    explicit GroupSeek(const OvDataPack &pack);

    void redo() override;
    bool mergeWith(const OvCMD::CommandPtr &newer) override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

    bool outputStage() const { return m_output; }
    qint64 position() const { return m_position; }
    // The program the stage shows, or null.
    static OvProgramItem *stageProgram(bool outputStage);
    // Runs the command on this station only.
    static void runHere(const OvCMD::CommandPtr &command);
    // Blocks until the player core reports the program's seek done, at most
    // `ms`; it runs no events, so nothing else runs inside the redo (the
    // lock-step points are the redo's only turns of the event loop).
    static void waitUntilSought(const QString &programGuid, int ms);

private:
    void read(const OvDataPack &pack);

    bool m_output = false;
    qint64 m_position = 0;
};

} // namespace CmdImpl::Program
