#include "commands/MediaAddCapDev.h"

#include "library/OvMediaLibraryManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<AddCapDev> addCapDevRegistration(AddCapDev::typeId);
}

AddCapDev::AddCapDev(const QString &id, const QString &groupGuid, const st_CapDevParam &device)
    : m_id(id), m_groupGuid(groupGuid), m_device(device)
{
    argWriter().text(m_id).text(m_groupGuid).record(m_device);
}

AddCapDev::AddCapDev(const OvDataPack &pack) : MediaAddCommand(pack)
{
    OvContentArgReader reader(pack);
    m_id = reader.text();
    m_groupGuid = reader.text();
    m_device = reader.record(st_CapDevParam());
    takeReadResult(reader);
}

void AddCapDev::redo()
{
    qCDebug(lcOrvane) << "AddCapDev::redo" << m_id;
    OvMediaLibraryManager *manager = library();
    finish(manager ? manager->addCaptureDevice(groupOf(m_groupGuid), m_device.name, m_device.deviceSettings(), m_id)
                   : nullptr);
}

void AddCapDev::undo()
{
    qCDebug(lcOrvane) << "AddCapDev::undo";
}

} // namespace CmdImpl::Media
