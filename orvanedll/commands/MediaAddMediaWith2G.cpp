#include "commands/MediaAddMediaWith2G.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {

const OvCMD::CommandRegistration<AddTable> addTableRegistration(AddTable::typeId);
const OvCMD::CommandRegistration<AddRovivizeRore> addRovivizeRoreRegistration(AddRovivizeRore::typeId);
const OvCMD::CommandRegistration<AddDebug> addDebugRegistration(AddDebug::typeId);
const OvCMD::CommandRegistration<AddNumClock> addNumClockRegistration(AddNumClock::typeId);
const OvCMD::CommandRegistration<AddSimClock> addSimClockRegistration(AddSimClock::typeId);
const OvCMD::CommandRegistration<AddWeather> addWeatherRegistration(AddWeather::typeId);
const OvCMD::CommandRegistration<AddBoxBody> addBoxBodyRegistration(AddBoxBody::typeId);
const OvCMD::CommandRegistration<AddLottery> addLotteryRegistration(AddLottery::typeId);

using Maker = OvMediaItemBase *(OvMediaLibraryManager::*)(OvMediaGroup *, const QString &, const QString &);

Maker makerOf(int typeId)
{
    switch (typeId) {
    case AddTable::typeId:
        return &OvMediaLibraryManager::addTable;
    case AddRovivizeRore::typeId:
        return &OvMediaLibraryManager::addRovivizeRore;
    case AddDebug::typeId:
        return &OvMediaLibraryManager::addDebug;
    case AddNumClock::typeId:
        return &OvMediaLibraryManager::addNumClock;
    case AddSimClock::typeId:
        return &OvMediaLibraryManager::addSimClock;
    case AddWeather::typeId:
        return &OvMediaLibraryManager::addWeather;
    case AddBoxBody::typeId:
        return &OvMediaLibraryManager::addBoxBody;
    case AddLottery::typeId:
        return &OvMediaLibraryManager::addLottery;
    default:
        return nullptr;
    }
}

} // namespace

AddMediaWith2G::AddMediaWith2G(const QString &id, OvMediaGroup *group) : m_id(id), m_group(group)
{
    argWriter().text(m_id).pointer(group);
    addPointerPrecondition(OvContentArgWriter::guidOf(group), &AddMediaWith2G::m_group);
}

AddMediaWith2G::AddMediaWith2G(const OvDataPack &pack) : MediaAddCommand(pack)
{
    OvContentArgReader reader(pack);
    m_id = reader.text();
    const QString groupGuid = reader.guid();
    takeReadResult(reader);
    addPointerPrecondition(groupGuid, &AddMediaWith2G::m_group);
}

OvCMD::RemoteCommandAttributes AddMediaWith2G::attributes() const
{
    return OvCMD::OvCommandBase::attributes();
}

void AddMediaWith2G::addKind(int typeId)
{
    OvMediaLibraryManager *manager = library();
    const Maker maker = makerOf(typeId);
    finish(manager && maker ? (manager->*maker)(m_group, QString(), m_id) : nullptr);
}

} // namespace CmdImpl::Media
