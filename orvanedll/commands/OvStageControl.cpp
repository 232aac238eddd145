#include "commands/OvStageControl.h"

#include "logging/OvLogging.h"

namespace {
void noStageManager(const char *operation, const QString &guid)
{
    qCInfo(lcOrvane) << "No stage manager in this build:" << operation << "of stage" << guid << "not done";
}
} // namespace

bool OvStageControl::hasStage(const QString &) const
{
    return false;
}

bool OvStageControl::setCurrentStage(const QString &guid)
{
    noStageManager("making current", guid);
    return false;
}

void OvStageControl::play(const QString &guid, qint64)
{
    noStageManager("play", guid);
}

void OvStageControl::pause(const QString &guid, qint64)
{
    noStageManager("pause", guid);
}

void OvStageControl::stop(const QString &guid, qint64)
{
    noStageManager("stop", guid);
}

void OvStageControl::black(const QString &guid, bool, qint64, std::function<void()>)
{
    noStageManager("black-out", guid);
}

bool OvStageControl::isCurrentProgramPlaying(const QString &) const
{
    return false;
}

void OvStageControl::showLastProgramCanvas(const QString &guid)
{
    noStageManager("showing the last canvas", guid);
}
