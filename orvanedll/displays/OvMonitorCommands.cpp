#include "displays/OvMonitorCommands.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/W6MonitorManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "shell/st_MonitorInfoStru.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

#include <QLoggingCategory>

#include <memory>
#include <mutex>

namespace OvMonitorCommands {
namespace {

Q_LOGGING_CATEGORY(lcMonitorCommands, "orvane.displays.commands")

// The record of a command's pack, in its W6 form when the pack says so.
std::unique_ptr<st_MonitorInfoStru> recordOf(const OvDataPack &args)
{
    const OvDataPack stored = args.child(QStringLiteral("record"));
    std::unique_ptr<st_MonitorInfoStru> record;
    if (args.value(QStringLiteral("w6")).toBool())
        record = std::make_unique<st_W6MonitorInfoStru>();
    else
        record = std::make_unique<st_MonitorInfoStru>();
    if (stored.isValid())
        record->fromPack(stored);
    record->guid = args.valueText(QStringLiteral("guid"));
    return record;
}

OvMonitorManager *managerOf(const st_MonitorInfoStru &record)
{
    if (dynamic_cast<const st_W6MonitorInfoStru *>(&record))
        return W6MonitorManager::instance();
    return OvMonitorManager::instance();
}

// The item of the GUID and the manager that lists it.
std::pair<OvMonitorItem *, OvMonitorManager *> findItem(const QString &guid)
{
    for (OvMonitorManager *manager : {OvMonitorManager::instance(), static_cast<OvMonitorManager *>(W6MonitorManager::instance())}) {
        for (const QList<OvMonitorItem *> *list : {&manager->monitors(), &manager->screens()})
            for (OvMonitorItem *item : *list)
                if (item->getInfo().guid == guid)
                    return {item, manager};
    }
    return {nullptr, nullptr};
}

class MonitorCommand : public OvCMD::OvCommandBase
{
public:
    MonitorCommand(int type, const OvDataPack &args) : OvCommandBase(args), m_type(type) {}

    int type() const override { return m_type; }
    void undo() override {}
    std::any getResult() const override { return m_result; }
    void redo() override;

private:
    void addMonitorRedo();

    int m_type;
    std::any m_result;
};

void MonitorCommand::addMonitorRedo()
{
    const OvDataPack pack = args();
    const auto record = recordOf(pack);
    OvMonitorManager *manager = managerOf(*record);
    OvMonitorItem *output = manager->addMonitor(*record);
    m_result = output;
    if (!output || !pack.value(QStringLiteral("createScreens")).toBool())
        return;
    // The output's default screen covers it whole.
    st_MonitorInfoStru screen;
    screen.name = manager->newScreenName();
    OvMonitorManager::copyOutputGeometry(output->getInfo(), screen);
    runLocally(addScreen(createGuid(), screen));
}

void MonitorCommand::redo()
{
    const OvDataPack pack = args();
    switch (m_type) {
    case AddMonitor:
        addMonitorRedo();
        break;
    case AddScreen: {
        const auto record = recordOf(pack);
        m_result = managerOf(*record)->addScreen(*record);
        break;
    }
    case Remove: {
        const auto [item, manager] = findItem(pack.valueText(QStringLiteral("guid")));
        if (item)
            m_result = item->isScreen() ? manager->removeScreen(item) : manager->removeMonitor(item);
        break;
    }
    case Modify: {
        const auto [item, manager] = findItem(pack.valueText(QStringLiteral("guid")));
        if (!item)
            break;
        const auto record = recordOf(pack);
        item->setInfo(*record);
        item->setTransform(E_ScreenTransformMode(record->transform));
        OvMsgEngine::instance()->sendMessage(item, outputModifiedMessage, std::any(item), false);
        break;
    }
    case SetBrightness:
    case SetContrast: {
        const int value = std::clamp(pack.value(QStringLiteral("value")).toInt(), 0, 100);
        if (m_type == SetBrightness)
            OvMonitorManager::instance()->setBrightness(value);
        else
            OvMonitorManager::instance()->setContrast(value);
        OvConfiger::instance()->setConfigValue(
            m_type == SetBrightness ? QStringLiteral("RT_OutputBrightness") : QStringLiteral("RT_OutputContrast"), value);
        break;
    }
    case SetAllEnabled:
        OvMonitorManager::instance()->setAllEnabled(pack.value(QStringLiteral("enabled")).toBool());
        break;
    case UpdateScreenLayer:
        OvMonitorManager::instance()->updateScreenLayers(pack.value(QStringLiteral("guids")).toStringList());
        break;
    default:
        qCWarning(lcMonitorCommands) << "monitor command" << m_type << "is not built here";
    }
}

OvCMD::CommandPtr build(int type, const OvDataPack &args)
{
    OvCMD::CommandPtr command = OvCMD::createCommand(type, args);
    if (!command)
        command = std::make_shared<MonitorCommand>(type, args);
    return command;
}

OvDataPack argsWithRecord(const QString &guid, const st_MonitorInfoStru &record)
{
    OvDataPack args;
    args.setValue(QStringLiteral("guid"), guid);
    args.setValue(QStringLiteral("w6"), dynamic_cast<const st_W6MonitorInfoStru *>(&record) != nullptr);
    OvDataPack stored;
    stored.setName(QStringLiteral("record"));
    record.toPack(stored);
    stored.setValue(QStringLiteral("guid"), guid);
    args.appendChild(stored);
    return args;
}

} // namespace

void registerBuilders()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int type : {AddMonitor, AddScreen, Remove, Modify, SetBrightness, SetContrast, SetAllEnabled,
                         UpdateScreenLayer})
            if (!OvCMD::commandBuilderMap().count(type))
                OvCMD::registerCommandBuilder(type, [type](const OvDataPack &args) -> OvCMD::CommandPtr {
                    return std::make_shared<MonitorCommand>(type, args);
                });
    });
}

OvCMD::CommandPtr addMonitor(const QString &guid, const st_MonitorInfoStru &record, bool createScreens)
{
    OvDataPack args = argsWithRecord(guid, record);
    args.setValue(QStringLiteral("createScreens"), createScreens);
    return build(AddMonitor, args);
}

OvCMD::CommandPtr addScreen(const QString &guid, const st_MonitorInfoStru &record)
{
    return build(AddScreen, argsWithRecord(guid, record));
}

OvCMD::CommandPtr remove(const QString &guid)
{
    OvDataPack args;
    args.setValue(QStringLiteral("guid"), guid);
    return build(Remove, args);
}

OvCMD::CommandPtr modify(const QString &guid, const st_MonitorInfoStru &record)
{
    return build(Modify, argsWithRecord(guid, record));
}

OvCMD::CommandPtr setBrightness(int value)
{
    OvDataPack args;
    args.setValue(QStringLiteral("value"), value);
    return build(SetBrightness, args);
}

OvCMD::CommandPtr setContrast(int value)
{
    OvDataPack args;
    args.setValue(QStringLiteral("value"), value);
    return build(SetContrast, args);
}

OvCMD::CommandPtr setAllEnabled(bool enabled)
{
    OvDataPack args;
    args.setValue(QStringLiteral("enabled"), enabled);
    return build(SetAllEnabled, args);
}

OvCMD::CommandPtr updateScreenLayer(const QStringList &screenGuids)
{
    OvDataPack args;
    args.setValue(QStringLiteral("guids"), screenGuids);
    return build(UpdateScreenLayer, args);
}

std::any runLocally(const OvCMD::CommandPtr &command)
{
    command->setSyncFlags(0);
    return OvCMD::executeCommand(command).result;
}

} // namespace OvMonitorCommands
