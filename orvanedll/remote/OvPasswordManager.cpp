#include "remote/OvPasswordManager.h"

#include "network/link/OvStationSettingsRecords.h"
#include "shell/OvLogCategories.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvStartupHooks.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "singleton/OvReleaseCallbacks.h"
#include "smalldialogs/OvAccessProof.h"
#include "smalldialogs/OvCloudUserPasswords.h"
#include "smalldialogs/OvConnectionPasswords.h"
#include "smalldialogs/OvLockPassword.h"


#include <tuple>

namespace {

constexpr int settingsChanged = 1102;
constexpr int namedDataArrived = 2520;
constexpr int controlEnd = 1, master = 2;

const bool hook = earlySingletonHooks().add(OvEarlySingleton::PasswordManager, [] { OvPasswordManager::instance(); });

} // namespace

OvPasswordManager::OvPasswordManager() = default;

OvPasswordManager::~OvPasswordManager()
{
    if (isInstalled() && shared() == this) {
        install(nullptr);
        OvSDNetwork::setPasswordCheck({});
    }
}

OvPasswordManager *OvPasswordManager::instance()
{
    static OvPasswordManager *made = [] {
        auto *manager = new OvPasswordManager;
        manager->start();
        install(manager);
        OvConnectionPasswords::setInstance(manager);
        addReleaseCallback([manager] { delete manager; });
        return manager;
    }();
    return made;
}

OvConnectionPasswords *OvPasswordManager::store() const
{
    OvConnectionPasswords *installed = OvConnectionPasswords::instance();
    if (installed && installed != this)
        return installed;
    OvConfiger *settings = OvConfiger::instance();
    if (!m_ownStore && settings)
        const_cast<OvPasswordManager *>(this)->m_ownStore = std::make_unique<OvSealedConnectionPasswords>(*settings);
    return m_ownStore.get();
}

void OvPasswordManager::start()
{
    if (m_started)
        return;
    m_started = true;
    sealLegacyTable();
    for (int id : {settingsChanged, namedDataArrived})
        OvMsgEngine::instance()->subscribe(this, id);
    OvSDNetwork::PasswordCheck check;
    check.accepted = [this](const QString &key) { return isPasswordAccepted(key); };
    check.proof = [this](const OvNetData &peer, const OvNetData &own) { return proof(peer, own); };
    OvSDNetwork::setPasswordCheck(check);
    publishPassword();
}

QMap<QString, QString> OvPasswordManager::readLegacyTable(const QString &text)
{
    return OvStationSettingsRecords::readPlainPasswords(QByteArray::fromBase64(text.toLocal8Bit()));
}

void OvPasswordManager::sealLegacyTable()
{
    OvConfiger *settings = OvConfiger::instance();
    OvConnectionPasswords *passwords = store();
    if (!settings || !passwords)
        return;
    const QVariant stored = settings->value(QLatin1String(settingKey));
    if (stored.type() != QVariant::String || stored.toString().isEmpty())
        return;
    // The older plain form: taken once, then kept sealed only.
    const QMap<QString, QString> legacy = readLegacyTable(stored.toString());
    settings->removeConfigValue(QLatin1String(settingKey));
    for (auto it = legacy.cbegin(); it != legacy.cend(); ++it)
        passwords->setPassword(it.key(), it.value());
    qCInfo(networkStatusCategory).noquote() << "Connection passwords of the older form sealed:" << legacy.size();
}

QString OvPasswordManager::password(const QString &connectionKey) const
{
    OvConnectionPasswords *passwords = store();
    return connectionKey.isEmpty() || !passwords ? QString() : passwords->password(connectionKey);
}

bool OvPasswordManager::setPassword(const QString &connectionKey, const QString &newPassword)
{
    OvConnectionPasswords *passwords = store();
    if (connectionKey.isEmpty() || !passwords)
        return false;
    if (passwords->password(connectionKey) == newPassword)
        return true;
    if (!passwords->setPassword(connectionKey, newPassword))
        return false;
    if (m_started)
        updateRelation(OvSDNetwork::shared()->nodeDataByKey(connectionKey).peerKey());
    return true;
}

void OvPasswordManager::setReportedPassword(const QString &key, const QString &reportedText)
{
    Reported reported = m_reported.value(key);
    reported.hasPassword = !reportedText.isEmpty();
    m_reported.insert(key, reported);
}

void OvPasswordManager::setReported(const QString &key, const Reported &reported)
{
    m_reported.insert(key, reported);
}

bool OvPasswordManager::isPasswordAccepted(const QString &key) const
{
    return !m_reported.value(key).hasPassword || !password(key).isEmpty();
}

QByteArray OvPasswordManager::proof(const OvNetData &peer, const OvNetData &own, const QString *typed) const
{
    const Reported reported = m_reported.value(peer.key());
    if (!reported.hasPassword || reported.salt.isEmpty() || reported.challenge.isEmpty())
        return QByteArray();
    const QString text = typed ? *typed : password(peer.key());
    return OvAccessProof::prove(text, reported.salt, reported.challenge, own.key(), peer.key());
}

void OvPasswordManager::checkPassword(const QString &key, const QString &typed, std::function<void(bool)> done)
{
    OvSDNetwork *network = OvSDNetwork::shared();
    const QByteArray answer = proof(network->nodeDataByKey(key), network->localNode(), &typed);
    if (answer.isEmpty() || !network->checkPeerProof(key, answer, done)) {
        qCDebug(networkStatusCategory).noquote() << "不存在此连接的密码，无法校验, key:" << key;
        if (done)
            done(false);
    }
}

void OvPasswordManager::publishPassword()
{
    OvConfiger *settings = OvConfiger::instance();
    const QString stored = settings ? OvLockPassword::storedHash(*settings) : QString();
    OvDataPack pack;
    pack.setValue(QStringLiteral("hasPassword"), !stored.isEmpty());
    pack.setValue(QStringLiteral("salt"), OvCloudUserPasswords::saltRecipe(stored));
    OvSDNetwork::shared()->setLocalData(QLatin1String(dataName), pack);
}

void OvPasswordManager::updateRelation(const QString &peerKey)
{
    OvSDNetwork *network = OvSDNetwork::shared();
    const OvNetData peer = network->nodeData(peerKey);
    const bool matching = isPasswordAccepted(peer.key());
    const int localRole = network->localNode().role;
    if (localRole != controlEnd && localRole != master)
        return;
    const QStringList names = network->nodeNames(peer.role);
    if (!names.contains(peerKey))
        return;
    if (matching && network->hasCore())
        network->buildRelation(peerKey, peer.role);
    else if (!matching)
        network->breakRelation(peerKey);
}

void OvPasswordManager::takeNamedData(const QString &peerKey, const QString &name, const OvDataPack &pack)
{
    if (name != QLatin1String(dataName))
        return;
    Reported reported;
    reported.hasPassword = pack.value(QStringLiteral("hasPassword")).toBool();
    reported.salt = pack.value(QStringLiteral("salt")).toString();
    reported.challenge = pack.value(QStringLiteral("challenge")).toByteArray();
    const QString key = OvSDNetwork::shared()->nodeData(peerKey).key();
    const bool changed = m_reported.value(key).hasPassword != reported.hasPassword;
    m_reported.insert(key, reported);
    if (changed)
        updateRelation(peerKey);
}

void OvPasswordManager::customEvent(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    if (!message)
        return;
    if (int(event->type()) == settingsChanged) {
        const auto *keys = message->valueAs<QStringList>();
        if (keys && keys->contains(OvLockPassword::settingKey))
            publishPassword();
    } else if (int(event->type()) == namedDataArrived) {
        if (const auto *value = message->valueAs<std::tuple<QString, QString, OvDataPack>>())
            takeNamedData(std::get<0>(*value), std::get<1>(*value), std::get<2>(*value));
    }
}
