#include "programs/OvInstructionWatch.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"

#include "media/OvVideoPlayerLoader.h"

#include <algorithm>

namespace {

// Progress beyond the time that went by since the last look, by more than
// this, is a move of the position rather than playing (a busy event loop
// delays the ticks, never the progress).
constexpr qint64 moveTolerance = 500;
constexpr qint64 settleTimeout = 1000;

qint64 stageClock()
{
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    return loader ? loader->queryRenderStat(0) : 0;
}

} // namespace

void OvInstructionWatch::startFrom(qint64 position)
{
    m_settling = false;
    m_from = position;
    m_sinceLastLook.start();
}

void OvInstructionWatch::restartAt(qint64 position)
{
    m_from = position;
    m_settling = true;
    m_settlingFor.start();
    m_sinceLastLook.start();
}

void OvInstructionWatch::follow(qint64 progress)
{
    if (m_settling) {
        if (progress < m_from && m_settlingFor.elapsed() < settleTimeout)
            return;
        m_settling = false;
        m_from = qMin(m_from, progress);
        m_sinceLastLook.start();
    }
    const qint64 elapsed = m_sinceLastLook.isValid() ? m_sinceLastLook.restart() : 0;
    if (!m_sinceLastLook.isValid())
        m_sinceLastLook.start();
    const bool moved = m_from < 0 || progress < m_from || progress - m_from > elapsed + moveTolerance;
    const qint64 from = m_from;
    m_from = progress;
    if (moved)
        return;
    for (OvControlItem *instruction : reachedBetween(from, progress)) {
        if (carryOut(instruction))
            return;
    }
}

QList<OvControlItem *> OvInstructionWatch::reachedBetween(qint64 from, qint64 to) const
{
    QList<OvControlItem *> reached;
    for (const auto &layer : m_program->getLayers()) {
        for (OvControlItem *instruction : layer->controlItems()) {
            if (instruction->offsetTime() > from && instruction->offsetTime() <= to)
                reached.append(instruction);
        }
    }
    std::stable_sort(reached.begin(), reached.end(), [](const OvControlItem *a, const OvControlItem *b) {
        return a->offsetTime() < b->offsetTime();
    });
    return reached;
}

bool OvInstructionWatch::carryOut(OvControlItem *instruction)
{
    const qint64 clock = stageClock();
    qCDebug(lcProgram) << "instruction" << instruction->type() << "at" << instruction->offsetTime() << "of"
                       << m_program->getName() << "on clock" << clock;
    switch (instruction->type()) {
    case OvControlItem::Pause:
        m_program->pause(clock);
        return true;
    case OvControlItem::Stop:
        m_program->stop(clock);
        return true;
    case OvControlItem::Jump:
    case OvControlItem::RoundJump:
        return jump(instruction, clock);
    default:
        // A play instruction: the program plays on.
        return false;
    }
}

bool OvInstructionWatch::jump(const OvControlItem *instruction, qint64 clock)
{
    const qint64 target = instruction->isSeekTime() ? instruction->seekTime()
                                                    : m_program->getControlLabelTime(instruction->seekLabel());
    if (target < 0) {
        qCWarning(lcProgram).noquote() << "OvInstructionWatch::jump -> no instruction named" << instruction->seekLabel()
                                       << "in" << m_program->getName() << "; playing on";
        return false;
    }
    // A seek holds the core's clock; the jump says whether it goes on.
    m_program->seek(target, clock);
    if (instruction->play())
        m_program->play(clock);
    else
        m_program->pause(clock);
    return true;
}
