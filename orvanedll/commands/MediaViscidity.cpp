#include "commands/MediaViscidity.h"

#include "library/OvMediaLibraryManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {

const OvCMD::CommandRegistration<Viscidity> viscidityRegistration(Viscidity::typeId);

// The nodes one paste may carry.
constexpr int mostPastedNodes = 100000;

} // namespace

Viscidity::Viscidity(int mode, const QStringList &sourceGuids, const QString &targetGuid)
    : m_mode(mode), m_sourceGuids(sourceGuids), m_targetGuid(targetGuid)
{
    argWriter().integer(m_mode).textScalarList(m_sourceGuids).text(m_targetGuid);
}

Viscidity::Viscidity(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_mode = reader.integer();
    m_sourceGuids = reader.textScalarList(mostPastedNodes);
    m_targetGuid = reader.text();
    takeReadResult(reader);
}

void Viscidity::redo()
{
    qCDebug(lcOrvane) << "Viscidity::redo" << m_mode << m_sourceGuids.size() << m_targetGuid;
    if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
        library->pasteNodes(m_mode, m_sourceGuids, m_targetGuid);
}

} // namespace CmdImpl::Media
