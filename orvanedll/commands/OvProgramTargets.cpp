#include "commands/OvProgramTargets.h"

#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"

#include "media/OvVideoPlayerLoader.h"
#include "network/OvNetPointer.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvSDNetwork.h"

#include "msgbus/OvMsgEngine.h"

#include <QTimer>

namespace OvProgramTargets {

namespace {
constexpr int controlEndOnly = 1;
constexpr quint16 leadFrames = 2;
constexpr int pointTimeoutMs = 2000;
}

OvProgramItem *program(const QString &guid)
{
    if (guid.isEmpty() || guid == OvContentArgWriter::nullGuid())
        return OvProgramManager::instance()->currentCanvasProgram();
    return OvSafeObject::castGet<OvProgramItem>(guid);
}

QList<OvProgramItem *> programs(const QStringList &guids)
{
    QList<OvProgramItem *> found;
    for (const QString &guid : guids) {
        OvProgramItem *item = program(guid);
        if (item && !found.contains(item))
            found.append(item);
    }
    return found;
}

QStringList guidList(OvContentArgReader &reader, int most)
{
    if (!reader.hasNext()) {
        reader.skip();
        return {};
    }
    OvContentArgReader probe = reader;
    const QVariant value = probe.value();
    if (value.userType() == QMetaType::QString || value.userType() == QMetaType::QStringList) {
        reader = probe;
        Q_UNUSED(most);
        return value.toStringList();
    }
    return reader.textScalarList(most);
}

bool waitsAtPoints()
{
    if (!OvSDNetwork::isInstalled())
        return false;
    OvSDNetwork *network = OvSDNetwork::shared();
    return network->hasCore() && network->localRole() != controlEndOnly;
}

QVariant nextFrameMoment()
{
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    return QVariant::fromValue(qlonglong(loader ? loader->queryRenderStat(leadFrames) : 0));
}

qint64 agreedMoment(OvNetPointer &point, int progress)
{
    return point.syncWhen(pointTimeoutMs, progress, waitsAtPoints, nextFrameMoment).toLongLong();
}

void reportProgress(OvNetPointer &point, int progress)
{
    if (waitsAtPoints())
        point.updateProgress(progress);
}

void postOutputProgram(OvProgramItem *program)
{
    constexpr int outputProgramMessage = 1018;
    // A raw pointer is never posted on the bus: it is sent on the later turn.
    const QString guid = program ? program->guid() : QString();
    QTimer::singleShot(0, OvMsgEngine::instance(), [guid] {
        auto *live = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramItem>(guid);
        OvMsgEngine::instance()->sendPointer(outputProgramMessage, static_cast<void *>(live), false);
    });
}

} // namespace OvProgramTargets
