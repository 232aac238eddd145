#include "remote/websocket/OvRemoteModuleList.h"


#include <QCoreApplication>
#include <QJsonArray>

namespace modulelist_detail {
const QString kModuleListKey = QStringLiteral("ModuleList");

bool isOff(const QJsonObject &module, const QString &key)
{
    return module.contains(key) && module.value(key) != QJsonValue(true);
}
} // namespace modulelist_detail
using namespace modulelist_detail;

QJsonObject OvRemoteModuleList::serverEntry()
{
    return {{QStringLiteral("moduleType"), 1},
            {QStringLiteral("moduleName"), QCoreApplication::translate("OvRemoteModuleList", "服务器")},
            {QStringLiteral("visible"), true}};
}

void OvRemoteModuleList::emptyCommands(QJsonObject &module)
{
    QJsonArray groups = module.value(QStringLiteral("commandGroups")).toArray();
    for (int g = 0; g < groups.size(); ++g) {
        QJsonObject group = groups.at(g).toObject();
        QJsonArray packages = group.value(QStringLiteral("commandPackages")).toArray();
        for (int p = 0; p < packages.size(); ++p) {
            QJsonObject package = packages.at(p).toObject();
            package.insert(QStringLiteral("commands"), QJsonArray());
            packages.replace(p, package);
        }
        group.insert(QStringLiteral("commandPackages"), packages);
        groups.replace(g, group);
    }
    module.insert(QStringLiteral("commandGroups"), groups);
}

QJsonObject OvRemoteModuleList::build(QJsonObject configuration)
{
    QJsonArray modules{serverEntry()};
    for (const QJsonValue &value : configuration.value(kModuleListKey).toArray()) {
        if (!value.isObject())
            continue;
        QJsonObject module = value.toObject();
        if (isOff(module, QStringLiteral("enableCmd")))
            emptyCommands(module);
        if (isOff(module, QStringLiteral("enableAudioMap")))
            module.insert(QStringLiteral("audioMatrixInfo"),
                          QJsonObject{{QStringLiteral("signalSourceAudioInputMap"), QJsonArray()},
                                      {QStringLiteral("windowAudioOutputMap"), QJsonArray()}});
        if (module.value(QStringLiteral("visible")) == QJsonValue(true))
            modules.append(module);
    }
    configuration.insert(kModuleListKey, modules);
    return configuration;
}
