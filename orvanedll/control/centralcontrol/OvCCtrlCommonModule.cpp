#include "control/centralcontrol/OvCCtrlCommonModule.h"

#include "control/centralcontrol/OvCCtrlJsonReader.h"
#include "safeobject/OvGuid.h"

namespace CentralControl {

namespace commonmodule_detail {
const QString kCommandGroups = QStringLiteral("commandGroups");
const QString kCommandPackages = QStringLiteral("commandPackages");
const QString kCommands = QStringLiteral("commands");
const QString kGroupName = QStringLiteral("groupName");
const QString kPackageName = QStringLiteral("packageName");
const QString kGuid = QStringLiteral("guid");

QString guidOr(const QJsonObject &json)
{
    const QString stored = OvCCtrlJsonReader::stringOf(json, kGuid);
    return stored.isEmpty() ? createGuid() : stored;
}

void appendUnder(const CmdLetPtr &node, const CmdLetPtr &parent)
{
    node->parent = parent;
    parent->children.append(node);
}
} // namespace commonmodule_detail
using namespace commonmodule_detail;

OvCCtrlCommonModule::OvCCtrlCommonModule(const QString &name, int type, QObject *parent)
    : OvAbstractCentralCtrlModule(parent)
{
    OvAbstractCentralCtrlModule::setVisible(true);
    setModuleType(type);
    if (type == SplicerModule)
        m_data = QSharedPointer<st_SplicerModuleStru>::create();
    else
        m_data = QSharedPointer<st_CommonModuleStru>::create();
    m_data->name = name;
    m_data->root->itemKind = st_CommonCmdLet::Container;
    m_data->root->name = name;
}

OvCCtrlCommonModule::OvCCtrlCommonModule(const QJsonObject &json, int type, QObject *parent)
    : OvCCtrlCommonModule(QString(), type, parent)
{
    if (type == CommonModule)
        OvCCtrlCommonModule::fromJson(json);
}

QString OvCCtrlCommonModule::moduleName()
{
    return m_data->name;
}

void OvCCtrlCommonModule::setModuleName(const QString &name)
{
    m_data->name = name;
    OvAbstractCentralCtrlModule::setModuleName(name);
}

void OvCCtrlCommonModule::setVisible(bool visible)
{
    OvAbstractCentralCtrlModule::setVisible(visible);
    m_data->visible = visible;
}

void OvCCtrlCommonModule::setImageIndex(int index)
{
    m_data->imageIndex = index;
}

int OvCCtrlCommonModule::imageIndex()
{
    return m_data->imageIndex;
}

CmdLetPtr OvCCtrlCommonModule::newCmdLet(const QString &name, int itemKind, const CmdLetPtr &parent, int position)
{
    auto node = CmdLetPtr::create();
    node->itemKind = itemKind;
    node->name = name;
    node->guid = createGuid();
    node->parent = parent;
    if (position < 0 || position > parent->children.size())
        parent->children.append(node);
    else
        parent->children.insert(position, node);
    return node;
}

QList<CmdLetPtr> OvCCtrlCommonModule::commandsUnder(const CmdLetPtr &node)
{
    QList<CmdLetPtr> found;
    for (const CmdLetPtr &child : node->children) {
        if (child->itemKind == st_CommonCmdLet::Command)
            found.append(child);
        else if (child->itemKind == st_CommonCmdLet::Container)
            found.append(commandsUnder(child));
    }
    return found;
}

// ---- writing ----------------------------------------------------------------------

QJsonObject OvCCtrlCommonModule::toJson()
{
    QJsonArray groups;
    for (const CmdLetPtr &child : m_data->root->children) {
        const QJsonObject written = nodeToJson(child);
        if (!written.isEmpty())
            groups.append(written);
    }
    return {{QStringLiteral("moduleType"), moduleType()},
            {QStringLiteral("moduleName"), m_data->name},
            {kGuid, m_data->guid},
            {QStringLiteral("lineMaxNum"), m_data->lineMaxNum},
            {QStringLiteral("orientation"), m_data->orientation},
            {QStringLiteral("visible"), isVisible()},
            {QStringLiteral("imageIndex"), m_data->imageIndex},
            {kCommandGroups, groups}};
}

QJsonObject OvCCtrlCommonModule::nodeToJson(const CmdLetPtr &node) const
{
    if (node->itemKind == st_CommonCmdLet::Command)
        return commandToJson(*node);
    if (node->itemKind != st_CommonCmdLet::Container)
        return QJsonObject();
    QJsonArray below;
    const bool isGroup = node->parent.toStrongRef() == m_data->root;
    for (const CmdLetPtr &child : node->children) {
        // A group lists its buttons, a button its commands.
        const int wanted = isGroup ? st_CommonCmdLet::Container : st_CommonCmdLet::Command;
        if (child->itemKind == wanted)
            below.append(nodeToJson(child));
    }
    if (isGroup)
        return {{kGroupName, node->name}, {kGuid, node->guid}, {kCommandGroups, QJsonArray()}, {kCommandPackages, below}};
    return {{kPackageName, node->name}, {kGuid, node->guid}, {kCommands, below}};
}

QJsonObject OvCCtrlCommonModule::commandToJson(const st_CommonCmdLet &command)
{
    return {{QStringLiteral("name"), command.name},
            {kGuid, command.guid},
            {QStringLiteral("connectionType"), command.connectionType},
            {QStringLiteral("address"), command.address},
            {QStringLiteral("port"), command.port},
            {QStringLiteral("com"), command.com},
            {QStringLiteral("baudRate"), command.baudRate},
            {QStringLiteral("commandSendType"), command.commandSendType},
            {QStringLiteral("commandText"), command.commandText},
            {QStringLiteral("delayTime"), command.delayTime},
            {QStringLiteral("comDataBits"), command.comDataBits},
            {QStringLiteral("comStopBit"), command.comStopBit},
            {QStringLiteral("comParity"), command.comParity}};
}

// ---- reading ----------------------------------------------------------------------

void OvCCtrlCommonModule::fromJson(const QJsonObject &json)
{
    using R = OvCCtrlJsonReader;
    m_data->name = R::stringOf(json, QStringLiteral("moduleName"));
    m_data->root->name = m_data->name;
    m_data->lineMaxNum = R::intOf(json, QStringLiteral("lineMaxNum"));
    m_data->orientation = R::intOf(json, QStringLiteral("orientation"));
    m_data->guid = guidOr(json);
    m_data->imageIndex = R::intOf(json, QStringLiteral("imageIndex"));
    setVisible(R::boolOf(json, QStringLiteral("visible"), true));
    m_nodesLeft = R::maxNodesPerModule;
    for (const QJsonValue &element : json.value(kCommandGroups).toArray())
        readNode(element.toObject(), m_data->root, 1);
}

void OvCCtrlCommonModule::readNode(const QJsonObject &json, const CmdLetPtr &parent, int depth)
{
    if (m_nodesLeft <= 0 || depth > OvCCtrlJsonReader::maxDepth)
        return;
    --m_nodesLeft;
    if (json.contains(kGroupName) || json.contains(kPackageName))
        readContainer(json, parent, depth);
    else
        readCommand(json, parent);
}

void OvCCtrlCommonModule::readContainer(const QJsonObject &json, const CmdLetPtr &parent, int depth)
{
    using R = OvCCtrlJsonReader;
    auto node = CmdLetPtr::create();
    node->itemKind = st_CommonCmdLet::Container;
    node->guid = guidOr(json);
    node->name = json.contains(kGroupName) ? R::stringOf(json, kGroupName) : R::stringOf(json, kPackageName);
    node->connectionType = R::intOf(json, QStringLiteral("connectionType"));
    appendUnder(node, parent);
    for (const QString &key : {kCommands, kCommandGroups, kCommandPackages})
        for (const QJsonValue &element : json.value(key).toArray())
            readNode(element.toObject(), node, depth + 1);
}

void OvCCtrlCommonModule::readCommand(const QJsonObject &json, const CmdLetPtr &parent)
{
    using R = OvCCtrlJsonReader;
    auto node = CmdLetPtr::create();
    node->itemKind = st_CommonCmdLet::Command;
    node->name = R::stringOf(json, QStringLiteral("name"));
    node->guid = guidOr(json);
    node->address = R::stringOf(json, QStringLiteral("address"));
    node->port = R::intOf(json, QStringLiteral("port"));
    // An unknown port is kept as written: it shows as missing, and the
    // operator's setting survives the next save.
    node->com = R::stringOf(json, QStringLiteral("com"));
    node->baudRate = R::intOf(json, QStringLiteral("baudRate"));
    node->commandSendType = R::intOf(json, QStringLiteral("commandSendType"));
    node->commandText = R::stringOf(json, QStringLiteral("commandText"));
    node->connectionType = R::intOf(json, QStringLiteral("connectionType"));
    node->delayTime = R::intOf(json, QStringLiteral("delayTime"));
    node->comDataBits = R::intOf(json, QStringLiteral("comDataBits"), 8);
    node->comStopBit = R::intOf(json, QStringLiteral("comStopBit"), 1);
    node->comParity = R::intOf(json, QStringLiteral("comParity"), 0);
    if (node->commandSendType != st_CommonCmdLet::DroppedType)
        appendUnder(node, parent);
}

} // namespace CentralControl
