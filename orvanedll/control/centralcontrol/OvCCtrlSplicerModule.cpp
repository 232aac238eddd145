#include "control/centralcontrol/OvCCtrlSplicerModule.h"

#include "control/centralcontrol/OvCCtrlJsonReader.h"

#include <QJsonArray>

namespace CentralControl {

namespace splicermodule_detail {
const QString kSourceMap = QStringLiteral("signalSourceAudioInputMap");
const QString kWindowMap = QStringLiteral("windowAudioOutputMap");

struct PairKeys
{
    QString first;
    QString second;
};
const PairKeys kSourceKeys{QStringLiteral("signalSourceID"), QStringLiteral("audioInputID")};
const PairKeys kWindowKeys{QStringLiteral("windowID"), QStringLiteral("audioOutputID")};

QJsonArray pairsToJson(const QList<QPair<QString, QString>> &pairs, const PairKeys &keys)
{
    QJsonArray out;
    for (const auto &pair : pairs)
        out.append(QJsonObject{{keys.first, pair.first}, {keys.second, pair.second}});
    return out;
}

// Bounded like the tree: a stored list longer than the limit is cut.
QList<QPair<QString, QString>> pairsFromJson(const QJsonArray &array, const PairKeys &keys)
{
    QList<QPair<QString, QString>> pairs;
    for (const QJsonValue &element : array) {
        if (pairs.size() >= OvCCtrlJsonReader::maxNodesPerModule)
            break;
        const QJsonObject pair = element.toObject();
        pairs.append({OvCCtrlJsonReader::stringOf(pair, keys.first), OvCCtrlJsonReader::stringOf(pair, keys.second)});
    }
    return pairs;
}
} // namespace splicermodule_detail
using namespace splicermodule_detail;

OvCCtrlSplicerModule::OvCCtrlSplicerModule(const QString &name, QObject *parent)
    : OvCCtrlCommonModule(name, SplicerModule, parent), m_splicer(moduleData().dynamicCast<st_SplicerModuleStru>())
{
    resetConnection();
    setModuleType(SplicerModule);
}

OvCCtrlSplicerModule::OvCCtrlSplicerModule(const QJsonObject &json, QObject *parent)
    : OvCCtrlSplicerModule(QString(), parent)
{
    fromJson(json);
}

OvCCtrlSplicerModule::~OvCCtrlSplicerModule() = default;

void OvCCtrlSplicerModule::resetConnection()
{
    m_splicer->company = 0;
    m_splicer->deviceType = 0;
    m_splicer->address.clear();
    m_splicer->port = 56000;
    m_splicer->com = QStringLiteral("COM1");
    m_splicer->baudRate = 115200;
    m_splicer->audioMatrixInfo = QSharedPointer<st_AudioMatrixInfoStru>::create();
}

void OvCCtrlSplicerModule::addDefaultCommands(const CmdLetPtr &root)
{
    const CmdLetPtr group = newCmdLet(tr("组1"), st_CommonCmdLet::Container, root);
    newCmdLet(tr("切换信号源联动切换音频"), st_CommonCmdLet::Container, group);
    newCmdLet(tr("设置输出音量"), st_CommonCmdLet::Container, group);
}

QJsonObject OvCCtrlSplicerModule::toJson()
{
    QJsonObject out = OvCCtrlCommonModule::toJson();
    const st_SplicerModuleStru &s = *m_splicer;
    out.insert(QStringLiteral("company"), s.company);
    out.insert(QStringLiteral("deviceType"), s.deviceType);
    out.insert(QStringLiteral("connectionType"), s.connectionType);
    out.insert(QStringLiteral("address"), s.address);
    out.insert(QStringLiteral("port"), s.port);
    out.insert(QStringLiteral("com"), s.com);
    out.insert(QStringLiteral("baudRate"), s.baudRate);
    out.insert(QStringLiteral("enableCmd"), s.enableCmd);
    out.insert(QStringLiteral("enableAudioMap"), s.enableAudioMap);
    out.insert(QStringLiteral("audioMatrixInfo"), mapsToJson(*s.audioMatrixInfo));
    return out;
}

QJsonObject OvCCtrlSplicerModule::mapsToJson(const st_AudioMatrixInfoStru &maps)
{
    return {{kSourceMap, pairsToJson(maps.signalSourceAudioInputMap, kSourceKeys)},
            {kWindowMap, pairsToJson(maps.windowAudioOutputMap, kWindowKeys)}};
}

void OvCCtrlSplicerModule::fromJson(const QJsonObject &json)
{
    using R = OvCCtrlJsonReader;
    OvCCtrlCommonModule::fromJson(json);
    st_SplicerModuleStru &s = *m_splicer;
    s.company = R::intOf(json, QStringLiteral("company"));
    s.deviceType = R::intOf(json, QStringLiteral("deviceType"));
    s.connectionType = R::intOf(json, QStringLiteral("connectionType"));
    s.port = R::intOf(json, QStringLiteral("port"));
    s.baudRate = R::intOf(json, QStringLiteral("baudRate"));
    s.address = R::stringOf(json, QStringLiteral("address"));
    s.com = R::stringOf(json, QStringLiteral("com"));
    s.enableCmd = R::boolOf(json, QStringLiteral("enableCmd"));
    s.enableAudioMap = R::boolOf(json, QStringLiteral("enableAudioMap"));
    readMaps(json.value(QStringLiteral("audioMatrixInfo")).toObject(), *s.audioMatrixInfo);
}

// A list whose key is absent keeps what it holds.
void OvCCtrlSplicerModule::readMaps(const QJsonObject &json, st_AudioMatrixInfoStru &maps)
{
    if (json.contains(kSourceMap))
        maps.signalSourceAudioInputMap = pairsFromJson(json.value(kSourceMap).toArray(), kSourceKeys);
    if (json.contains(kWindowMap))
        maps.windowAudioOutputMap = pairsFromJson(json.value(kWindowMap).toArray(), kWindowKeys);
}

} // namespace CentralControl
