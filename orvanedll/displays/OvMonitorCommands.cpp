#include "displays/OvMonitorCommands.h"

#include "displays/W6MonitorManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "w6/st_W6Port.h"

#include "command/OvCommandArgs.h"
#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

#include <QLoggingCategory>


namespace OvMonitorCommands {
namespace {

Q_LOGGING_CATEGORY(lcMonitorCommands, "orvane.displays.commands")

OvCMD::CommandPtr build(int type, const OvDataPack &args)
{
    OvCMD::CommandPtr command = OvCMD::createCommand(type, args);
    if (!command)
        qCWarning(lcMonitorCommands) << "monitor command" << type << "is not in this build; the change is not made";
    return command;
}

// Argument `index` as a child pack holding the record's keys.
void setRecord(OvDataPack &args, int index, const QString &guid, const st_MonitorInfoStru &record)
{
    OvDataPack fields;
    record.toPack(fields);
    fields.setValue(QStringLiteral("guid"), guid);
    if (dynamic_cast<const st_W6MonitorInfoStru *>(&record))
        fields.setValue(QStringLiteral("w6"), true);
    args.setValue(OvDataPack::positionalKey(index), args.childCount());
    args.appendChild(fields);
}

// The direct builder of its kind that the commands' library registered
// (each kind is a function type of its own).
template <class Builder>
Builder &registered()
{
    static Builder builder;
    return builder;
}

OvDataPack valueArgs(const QVariant &value)
{
    OvDataPack args;
    args.setValue(OvDataPack::positionalKey(0), value);
    return args;
}

} // namespace

OvCMD::CommandPtr addMonitor(const QString &guid, const st_MonitorInfoStru &record, bool createScreens)
{
    OvDataPack args = valueArgs(guid);
    setRecord(args, 1, guid, record);
    args.setValue(OvDataPack::positionalKey(2), createScreens);
    return build(AddMonitor, args);
}

bool registerAddScreenBuilder(AddScreenBuilder builder, AddScreenTaker taker)
{
    registered<AddScreenBuilder>() = std::move(builder);
    registered<AddScreenTaker>() = std::move(taker);
    return true;
}

OvCMD::CommandPtr addScreen(const QString &guid, const st_MonitorInfoStru &record)
{
    if (const AddScreenBuilder &direct = registered<AddScreenBuilder>())
        return direct(guid, record);
    OvDataPack args = valueArgs(guid);
    setRecord(args, 1, guid, record);
    return build(AddScreen, args);
}

OvCMD::CommandPtr addScreen(const QString &guid, st_MonitorInfoStru &&record)
{
    if (const AddScreenTaker &taker = registered<AddScreenTaker>())
        return taker(guid, std::move(record));
    return addScreen(guid, static_cast<const st_MonitorInfoStru &>(record));
}

OvCMD::CommandPtr remove(const QString &guid)
{
    return build(Remove, valueArgs(guid));
}

OvCMD::CommandPtr modify(const QString &guid, const st_MonitorInfoStru &record)
{
    OvDataPack args = valueArgs(guid);
    setRecord(args, 1, guid, record);
    return build(Modify, args);
}

OvCMD::CommandPtr setBrightness(int value)
{
    return build(SetBrightness, valueArgs(value));
}

OvCMD::CommandPtr setContrast(int value)
{
    return build(SetContrast, valueArgs(value));
}

OvCMD::CommandPtr setAllEnabled(bool enabled)
{
    return build(SetAllEnabled, valueArgs(int(enabled)));
}

bool registerScreenLayerBuilder(ScreenLayerBuilder builder)
{
    registered<ScreenLayerBuilder>() = std::move(builder);
    return true;
}

OvCMD::CommandPtr updateScreenLayer(const QStringList &screenGuids)
{
    if (const ScreenLayerBuilder &direct = registered<ScreenLayerBuilder>())
        return direct(screenGuids);
    OvDataPack args;
    OvCommandArgs::setTextList(args, 0, screenGuids);
    return build(UpdateScreenLayer, args);
}

OvCMD::CommandPtr w6CardPortModify(const st_W6Port &port, int kind, bool closing)
{
    OvDataPack args = valueArgs(kind);
    OvDataPack fields;
    for (const auto &field : port.fields())
        fields.setValue(field.first, field.second);
    args.setValue(OvDataPack::positionalKey(1), args.childCount());
    args.appendChild(fields);
    args.setValue(OvDataPack::positionalKey(2), closing);
    return build(W6CardPortModify, args);
}

std::any runLocally(const OvCMD::CommandPtr &command)
{
    if (!command)
        return {};
    command->setSyncFlags(0);
    return OvCMD::executeCommand(command).result;
}

std::any run(const OvCMD::CommandPtr &command)
{
    return command ? OvCMD::executeCommand(command).result : std::any();
}

} // namespace OvMonitorCommands
