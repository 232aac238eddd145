#pragma once
// Carries out a program's time-line instructions as its playback reaches
// them: a pause instruction pauses the program, a stop stops it (back to its
// start), a jump moves it to the jump time or to the offset of the labelled
// instruction and plays on or pauses there as the jump says, and a play
// instruction lets it play on. Each station plays its own copy of the
// program on the stage's clock, so each carries out its own instructions.
//
// The program hands it its progress at every frame tick while it plays.
// Only progress made by playing reaches an instruction: a move of the
// position (a seek, a loop back to the start, a jump) starts the watch again
// from where the program then stands.
#include <QElapsedTimer>
#include <QList>
#include <QtGlobal>

class OvControlItem;
class OvProgramItem;

class OvInstructionWatch
{
public:
    explicit OvInstructionWatch(OvProgramItem *program) : m_program(program) {}

    // The program starts playing from the position: instructions after it
    // are watched.
    void startFrom(qint64 position);
    // The program's position is moved (a seek): the watch starts again from
    // there once the progress reaches it. Progress read before, the core's
    // from before the seek, is passed over for at most a second.
    void restartAt(qint64 position);
    // One look at the progress of the playing program: the instructions
    // passed since the last look are carried out in time order, up to the
    // first that stops the progress (pause, stop or jump).
    void follow(qint64 progress);

    // The instructions of the program whose offsets lie in (from, to], in
    // time order (layer order for one time).
    QList<OvControlItem *> reachedBetween(qint64 from, qint64 to) const;

private:
    // True when the instruction ended the program's run from here.
    bool carryOut(OvControlItem *instruction);
    bool jump(const OvControlItem *instruction, qint64 clock);

    OvProgramItem *m_program;
    qint64 m_from = -1;
    QElapsedTimer m_sinceLastLook;
    bool m_settling = false;
    QElapsedTimer m_settlingFor;
};
