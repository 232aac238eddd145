// What a program asks of all its files at once: frames shown for a time,
// sound switches applied again, a key offered to the current layer, and the
// core program following another one's progress.
#include "programs/OvProgramItem.h"

#include "programs/OvProgramSingleFile.h"

#include "ovconfig/OvConfiger.h"

#include "interfaces/IOrvaneProgram.h"

void OvProgramItem::refreshFileFrame(qint64 time)
{
    applyTimeEffects(time == -1 ? getProgress() : time);
    const bool realMode = OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
    if (realMode != isOutput())
        return;
    if (time == -1)
        time = getProgress();
    for (OvProgramFileItem *file : getAllFiles())
        file->updateFrameVisibility(time);
}

void OvProgramItem::applyTimeEffects(qint64 time)
{
    for (OvProgramFileItem *file : getAllFiles())
        file->applyTimeEffects(time);
}

void OvProgramItem::followKeyFrames(bool playing)
{
    // The clock runs while the program plays; the frame it stops on gets its
    // values once more.
    if (playing) {
        if (!m_keyFrameTimer) {
            m_keyFrameTimer = startTimer(keyFrameIntervalMs, Qt::PreciseTimer);
            m_instructions.startFrom(getProgress());
        }
        return;
    }
    if (m_keyFrameTimer) {
        killTimer(m_keyFrameTimer);
        m_keyFrameTimer = 0;
        applyTimeEffects(getProgress());
    }
}

void OvProgramItem::updateFileSetting()
{
    for (OvProgramFileItem *file : getAllFiles()) {
        if (auto *single = dynamic_cast<OvProgramSingleFile *>(file))
            single->setAudioEnabled(single->isAudioEnabled());
    }
}

bool OvProgramItem::executeShortcut(int key) const
{
    return m_currentLayer && m_currentLayer->executeShortcut(key);
}

HRESULT OvProgramItem::syncPlayProgress(OvProgramItem *other)
{
    if (!m_core)
        return S_FALSE;
    return m_core->SyncPlayProgress(other ? other->coreObj() : nullptr);
}
