#include "control/external/OvTimeCodeHostSteps.h"

#include "control/external/OvAudioIn.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvTimeCodeManager.h"
#include "commands/TimeCodeAddOrder.h"
#include "commands/TimeCodeSetCurrentUseOrder.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvHostProjectSave.h"
#include "shell/OvUserOperations.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"

namespace OvTimeCodeHostSteps {

namespace {

class FixedRoleNetwork : public OvSDNetwork
{
public:
    int role = 2;
    int localRole() const override { return role; }
};

QString openInput()
{
    OvAudioIn *input = OvAudioIn::instance();
    const QMap<int, QString> names = input->deviceNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (input->isOpened(it.key()))
            return it.value();
    return QStringLiteral("none");
}

OvPrePlanMediaItem *prePlanNamed(const QString &name)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *root = library ? library->root() : nullptr;
    if (!root)
        return nullptr;
    const QList<OvPrePlanMediaItem *> found =
        root->findChildren<OvPrePlanMediaItem>([&name](OvPrePlanMediaItem *item) { return item->name() == name; }, true);
    return found.isEmpty() ? nullptr : found.first();
}

QString addOrder(const QString &argument)
{
    OvTimeCodeManager *manager = OvTimeCodeManager::instance();
    TimeCodePreplansOrder__ order(manager->newOrderName(), createGuid());
    for (const QString &entry : argument.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        OvPrePlanMediaItem *prePlan = prePlanNamed(entry.section(QLatin1Char('@'), 0, 0));
        if (!prePlan)
            return QStringLiteral("no pre-plan ") + entry;
        TimeCodePreplan__ made;
        made.resourceid = prePlan->safeId();
        made.name = TimeCodePreplan__::displayName(made.resourceid);
        made.unmomentString(entry.section(QLatin1Char('@'), 1));
        order.preplans.append(made);
    }
    order.sortByMoment();
    OvCMD::executeCommand(std::make_shared<CmdImpl::TimeCodeCommand::AddOrder>(order));
    OvCMD::executeCommand(std::make_shared<CmdImpl::TimeCodeCommand::SetCurrentUseOrder>(manager->orders().size() - 1));
    return QStringLiteral("%1 entries=%2 in-use=%3").arg(order.name).arg(order.preplans.size()).arg(manager->orderInUse());
}

QString save()
{
    return saveProjectForHost();
}

// The station network sets the role while it runs; a host without its core
// takes a fixed stand-in.
QString setRole(const QString &argument)
{
    const int role = argument.toInt();
    OvSDNetwork *running = OvSDNetwork::isInstalled() ? OvSDNetwork::shared() : nullptr;
    static FixedRoleNetwork network;
    if (running && running != &network && running->hasCore()) {
        running->setDeviceRole(role);
        waitForHostState([running, role] { return running->localRole() == role; }, 5000);
    } else {
        network.role = role;
        OvSDNetwork::install(&network);
    }
    return QStringLiteral("role=%1").arg(OvSDNetwork::shared()->localRole());
}

} // namespace

QString state()
{
    const OvStageItem *real = OvStageManager::instance()->stage(CmdImpl::GlobalCtrl::RealStageGuid);
    const TCPacket last = OvTimeCodeManager::instance()->lastLtcTime();
    return QStringLiteral("ltc=%1 tc=%2 stage=%3")
        .arg(openInput(), last.offsetTimeCodeText(OvTimeCodeManager::ltcOffset()))
        .arg(real ? real->playState() : -1);
}

bool run(const QByteArray &command, const QString &argument, QString *answer)
{
    if (command == "tc-order")
        *answer = addOrder(argument);
    else if (command == "save")
        *answer = save();
    else if (command == "station-role")
        *answer = setRole(argument);
    else
        return false;
    return true;
}

} // namespace OvTimeCodeHostSteps
