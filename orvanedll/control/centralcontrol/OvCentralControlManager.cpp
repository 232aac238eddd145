#include "control/centralcontrol/OvCentralControlManager.h"

#include "control/centralcontrol/OvCCtrlComSender.h"
#include "control/centralcontrol/OvCCtrlJsonReader.h"
#include "control/centralcontrol/OvCCtrlNetworkSender.h"
#include "control/centralcontrol/OvCCtrlSplicerModule.h"
#include "control/devices/OvComDevManager.h"
#include "control/devices/OvControlLog.h"
#include "safeobject/OvGuid.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace CentralControl;

namespace centralmanager_detail {
const QString kModuleList = QStringLiteral("ModuleList");
const QString kModuleJson = QStringLiteral("moduleJson");
const QString kImageDataList = QStringLiteral("ImageDataList");
const QString kImageSrcType = QStringLiteral("ImageSrcType");
const QString kImagePath = QStringLiteral("ImagePath");

OvCCtrlCommonModule *commonOf(const OvCentralControlManager::ModulePtr &module)
{
    return qobject_cast<OvCCtrlCommonModule *>(module.data());
}

// A splicer's commands reach clients only while "enableCmd" is on.
bool clientsSeeCommands(const OvCentralControlManager::ModulePtr &module)
{
    if (!module->isVisible())
        return false;
    auto *splicer = qobject_cast<OvCCtrlSplicerModule *>(module.data());
    return !splicer || splicer->splicerData()->enableCmd;
}

// A linkage command of the splicer holds "#param1" and "#param2", which the
// client fills with ids (or a volume) before it asks: each stands for one
// short id, and the rest of the text must be the stored one.
bool sameText(const QString &stored, const QString &requested)
{
    if (stored == requested)
        return true;
    if (!stored.contains(QLatin1String("#param")))
        return false;
    QString pattern = QRegularExpression::escape(stored);
    for (const char *placeholder : {"\\#param1", "\\#param2", "#param1", "#param2"})
        pattern.replace(QLatin1String(placeholder), QStringLiteral("[0-9A-Za-z_.\\-]{1,32}"));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(requested).hasMatch();
}

bool sameTarget(const st_CommonCmdLet &stored, const st_CommonCmdSendStru &request)
{
    if (stored.connectionType == st_CommonCmdLet::Com)
        return stored.com == request.com;
    return stored.address == request.address && stored.port == request.port;
}

st_CommonCmdSendStru requestOf(const st_CommonCmdLet &command)
{
    st_CommonCmdSendStru request;
    request.connectionType = command.connectionType;
    request.commandSendType = command.commandSendType;
    request.address = command.address;
    request.port = command.port;
    request.com = command.com;
    request.baudRate = command.baudRate;
    request.comDataBits = command.comDataBits;
    request.comStopBit = command.comStopBit;
    request.comParity = command.comParity;
    request.commandText = command.commandText;
    return request;
}
} // namespace centralmanager_detail
using namespace centralmanager_detail;

OvCentralControlManager::OvCentralControlManager() = default;
OvCentralControlManager::~OvCentralControlManager() = default;

void OvCentralControlManager::makeSenders()
{
    if (!m_senders.isEmpty())
        return;
    m_senders.insert(st_CommonCmdLet::Udp, new OvCCtrlNetworkSender(this));
    m_senders.insert(st_CommonCmdLet::Tcp, new OvCCtrlNetworkSender(this));
    m_senders.insert(st_CommonCmdLet::Com, new OvCCtrlComSender(this));
}

void OvCentralControlManager::load()
{
    makeSenders();
    const QMap<int, QString> pictures = storedPictures();
    const QJsonObject modules = storedModules();
    applyConfig(buildConfigJson(modules, pictures), true);
    m_keepStoredData = false;
}

QMap<int, QString> OvCentralControlManager::storedPictures()
{
    const QStringList stored = OvConfiger::instance()->getConfigStringList(imageKey);
    QMap<int, QString> pictures;
    if (!stored.isEmpty())
        pictures.insert(0, stored.at(0));
    if (stored.size() > 1)
        pictures.insert(1, stored.at(1));
    return pictures;
}

QJsonObject OvCentralControlManager::storedModules()
{
    const QByteArray stored = OvConfiger::instance()->getConfigByteArray(dataKey);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored, &error);
    // An unreadable value stays as it is, for the operator to mend: only a
    // save from the configuration page replaces it.
    m_keepStoredData = !stored.isEmpty() && !document.isObject();
    if (m_keepStoredData)
        OvControlLog::line(QStringLiteral("中控配置 %1 无法读取 (%2), 保留原值").arg(dataKey, error.errorString()));
    return document.object();
}

bool OvCentralControlManager::sendCommand(const st_CommonCmdSendStru &request)
{
    OvCCtrlCommandSender *chosen = m_senders.value(request.connectionType);
    return chosen && chosen->send(request);
}

std::optional<st_CommonCmdSendStru> OvCentralControlManager::storedCommandFor(const st_CommonCmdSendStru &request) const
{
    for (const ModulePtr &module : m_modules) {
        OvCCtrlCommonModule *common = commonOf(module);
        if (!common || !clientsSeeCommands(module))
            continue;
        for (const CmdLetPtr &command : OvCCtrlCommonModule::commandsUnder(common->rootCmdLet())) {
            if (command->connectionType == request.connectionType && command->commandSendType == request.commandSendType
                && sameTarget(*command, request) && sameText(command->commandText, request.commandText)) {
                st_CommonCmdSendStru filled = requestOf(*command);
                filled.commandText = request.commandText;
                return filled;
            }
        }
    }
    return std::nullopt;
}

OvCentralControlManager::StoredSend OvCentralControlManager::sendStoredCommand(const st_CommonCmdSendStru &request)
{
    const std::optional<st_CommonCmdSendStru> stored = storedCommandFor(request);
    if (!stored) {
        OvControlLog::line(QStringLiteral("中控命令被拒绝: 没有可见模块含有该命令 (connectionType %1, %2 characters)")
                               .arg(request.connectionType)
                               .arg(request.commandText.size()));
        return StoredSend::NotStored;
    }
    if (sendCommand(*stored))
        return StoredSend::Sent;
    OvControlLog::line(QStringLiteral("中控命令发送失败 (connectionType %1, %2 characters)")
                           .arg(stored->connectionType)
                           .arg(stored->commandText.size()));
    return StoredSend::Failed;
}

void OvCentralControlManager::applyConfig(const QJsonObject &config, bool atStartUp)
{
    applyModules(config.value(kModuleJson).toObject(), atStartUp);
    applyPictures(picturesOf(config.value(kImageDataList).toArray()), atStartUp);
}

void OvCentralControlManager::applyModules(const QJsonObject &wanted, bool atStartUp)
{
    if (wanted == moduleListJson())
        return;
    const QStringList oldPorts = atStartUp ? QStringList() : comPortsInUse(m_modules);
    m_modules = parseModuleList(wanted);
    if (atStartUp)
        addStartUpDefaults(m_modules);
    const QStringList newPorts = comPortsInUse(m_modules);
    OvComDevManager *serial = OvComDevManager::instance();
    for (const QString &port : newPorts)
        if (!oldPorts.contains(port))
            serial->acquireByName(port);
    for (const QString &port : oldPorts)
        if (!newPorts.contains(port))
            serial->releaseByName(port);
    // As received: defaults made above reach the store with the next save.
    if (!m_keepStoredData)
        OvConfiger::instance()->setConfigValue(dataKey, QJsonDocument(wanted).toJson(QJsonDocument::Compact));
    OvMsgEngine::instance()->sendMessage(this, ModulesStored, std::any(), true);
}

void OvCentralControlManager::addStartUpDefaults(ModuleList &modules)
{
    if (modules.isEmpty())
        modules.append(createModule(tr("模块1"), OvAbstractCentralCtrlModule::CommonModule));
    const bool hasSplicer = std::any_of(modules.cbegin(), modules.cend(), [](const ModulePtr &module) {
        return module->moduleType() == OvAbstractCentralCtrlModule::SplicerModule;
    });
    if (!hasSplicer)
        modules.append(createModule(tr("拼接器"), OvAbstractCentralCtrlModule::SplicerModule));
}

void OvCentralControlManager::applyPictures(const QMap<int, QString> &pictures, bool atStartUp)
{
    if (!pictures.isEmpty() && pictures == m_images)
        return;
    if (!atStartUp || pictures.size() > 1)
        m_images = pictures;
    else
        m_images = {{0, defaultNamePicture}, {1, hostLogoPicture}};
    OvConfiger::instance()->setConfigValue(imageKey, QStringList(m_images.values()));
    OvMsgEngine::instance()->sendMessage(this, PicturesStored, std::any(), false);
}

QMap<int, QString> OvCentralControlManager::picturesOf(const QJsonArray &list)
{
    QMap<int, QString> pictures;
    for (const QJsonValue &element : list) {
        const QJsonObject picture = element.toObject();
        pictures.insert(OvCCtrlJsonReader::intOf(picture, kImageSrcType), OvCCtrlJsonReader::stringOf(picture, kImagePath));
    }
    return pictures;
}

QJsonObject OvCentralControlManager::moduleListJson() const
{
    return moduleListToJson(m_modules);
}

QJsonObject OvCentralControlManager::moduleListToJson(const ModuleList &modules)
{
    QJsonArray list;
    for (const ModulePtr &module : modules)
        list.append(module->toJson());
    return {{kModuleList, list}};
}

OvCentralControlManager::ModuleList OvCentralControlManager::parseModuleList(const QJsonObject &object)
{
    ModuleList modules;
    for (const QJsonValue &element : object.value(kModuleList).toArray()) {
        if (modules.size() >= OvCCtrlJsonReader::maxModules)
            break;
        const QJsonObject json = element.toObject();
        const int type = OvCCtrlJsonReader::intOf(json, QStringLiteral("moduleType"));
        if (type == OvAbstractCentralCtrlModule::CommonModule)
            modules.append(ModulePtr(new OvCCtrlCommonModule(json, type)));
        else if (type == OvAbstractCentralCtrlModule::SplicerModule)
            modules.append(ModulePtr(new OvCCtrlSplicerModule(json)));
    }
    return modules;
}

OvCentralControlManager::ModulePtr OvCentralControlManager::createModule(const QString &name, int type)
{
    OvCCtrlCommonModule *module = nullptr;
    if (type == OvAbstractCentralCtrlModule::CommonModule) {
        module = new OvCCtrlCommonModule(name, type);
        OvCCtrlCommonModule::newCmdLet(tr("组1"), st_CommonCmdLet::Container, module->rootCmdLet());
    } else if (type == OvAbstractCentralCtrlModule::SplicerModule) {
        module = new OvCCtrlSplicerModule(name);
        OvCCtrlSplicerModule::addDefaultCommands(module->rootCmdLet());
    } else {
        return ModulePtr();
    }
    // Its id from the start, as its nodes have: otherwise every reading
    // of the stored list (each start, an import) would give it a new one,
    // and clients would take it for another module.
    module->moduleData()->guid = createGuid();
    return ModulePtr(module);
}

QJsonObject OvCentralControlManager::buildConfigJson(const QJsonObject &moduleList, const QMap<int, QString> &pictures)
{
    QJsonArray list;
    for (auto at = pictures.cbegin(); at != pictures.cend(); ++at)
        list.append(QJsonObject{{kImageSrcType, at.key()}, {kImagePath, at.value()}});
    return {{kModuleJson, moduleList}, {kImageDataList, list}};
}

QStringList OvCentralControlManager::comPortsInUse(const ModuleList &modules)
{
    QStringList ports;
    for (const ModulePtr &module : modules) {
        OvCCtrlCommonModule *common = commonOf(module);
        if (!common)
            continue;
        for (const CmdLetPtr &command : OvCCtrlCommonModule::commandsUnder(common->rootCmdLet()))
            if (command->connectionType == st_CommonCmdLet::Com && !ports.contains(command->com))
                ports.append(command->com);
    }
    return ports;
}
