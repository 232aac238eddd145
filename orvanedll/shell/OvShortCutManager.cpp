#include "shell/OvShortCutManager.h"

#include "shell/OvLogCategories.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellMessageIds.h"

#include "command/OvStationNetwork.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QEvent>

namespace {
constexpr int backupStationRole = 4;
}

OvShortCutManager::OvShortCutManager()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance()) {
        for (int id : {int(OvShellMsg::SettingsChanged), int(OvShellMsg::LockSwitched),
                       int(OvShellMsg::ProjectOpen), int(OvShellMsg::ProjectClosing),
                       int(OvShellMsg::StationEvent), int(OvShellMsg::StationFirst)})
            bus->subscribe(this, id);
    }
}

OvShortCutManager::~OvShortCutManager() = default;

const QStringList &OvShortCutManager::displayStationKeys()
{
    static const QStringList keys = {QStringLiteral("Alt+9"), QStringLiteral("Ctrl+Shift+Alt+T"),
                                     QStringLiteral("Ctrl+Shift+Alt+L")};
    return keys;
}

const QStringList &OvShortCutManager::backupStationKeys()
{
    static const QStringList keys = {QStringLiteral("Ctrl+Shift+Alt+T"), QStringLiteral("Ctrl+Shift+Alt+L")};
    return keys;
}

const QStringList &OvShortCutManager::lockedKeys()
{
    static const QStringList keys = {
        QStringLiteral("Ctrl+L"), QStringLiteral("Ctrl+Shift+Alt+T"), QStringLiteral("Ctrl+Shift+Alt+L"),
        QStringLiteral("PageDown"), QStringLiteral("PageUp"), QStringLiteral("Up"),
        QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Right")};
    return keys;
}

const QStringList &OvShortCutManager::noProjectKeys()
{
    static const QStringList keys = {
        QStringLiteral("Ctrl+K"), QStringLiteral("Ctrl+L"), QStringLiteral("Ctrl+N"), QStringLiteral("Ctrl+O"),
        QStringLiteral("Ctrl+W"), QStringLiteral("Ctrl+Shift+Alt+T"), QStringLiteral("Ctrl+Shift+Alt+L")};
    return keys;
}

const QStringList &OvShortCutManager::officePagingKeys()
{
    static const QStringList keys = {QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"),
                                     QStringLiteral("Right")};
    return keys;
}

bool OvShortCutManager::isAllowed(const QString &name, const Context &context)
{
    return ruleRefusal(name, context).isEmpty();
}

QString OvShortCutManager::ruleRefusal(const QString &name, const Context &context)
{
    if (context.displayStation)
        return displayStationKeys().contains(name) ? QString() : tr("显示端不响应此快捷键。");
    if (context.backupStation && !backupStationKeys().contains(name))
        return tr("备端不响应快捷键，请先切为主端。");
    if (context.locked && !lockedKeys().contains(name))
        return tr("界面已锁定，按 Ctrl+L 解锁。");
    if (!context.projectPresent && !noProjectKeys().contains(name))
        return tr("请先新建或打开工程。");
    if (officePagingKeys().contains(name) && !context.officeTurning)
        return tr("方向键翻页未开启。");
    return QString();
}

OvShortCutManager::Context OvShortCutManager::currentContext()
{
    OvConfiger *settings = OvConfiger::instance();
    OvCMD::OvStationNetwork *network = OvCMD::OvStationNetwork::current();
    Context context;
    context.displayStation = settings->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display");
    context.backupStation = network && network->hasCore() && network->localRole() == backupStationRole;
    context.locked = settings->getConfigBool(QStringLiteral("RT_Locked"));
    context.projectPresent = OvProjectStateProbe::state() != OvProjectState::None;
    context.officeTurning = settings->getConfigBool(QStringLiteral("OfficeUltraTurning"));
    return context;
}

void OvShortCutManager::setContextSource(ContextSource source)
{
    contextSource = std::move(source);
}

void OvShortCutManager::setAvailability(Availability check)
{
    availability = std::move(check);
}

bool OvShortCutManager::isShortcutAllowed(const QString &name) const
{
    return refusal(name).isEmpty();
}

QString OvShortCutManager::refusal(const QString &name) const
{
    const QString missing = availability ? availability(name) : QString();
    if (!missing.isEmpty())
        return missing;
    return ruleRefusal(name, contextSource ? contextSource() : currentContext());
}

bool OvShortCutManager::explainKey(const QKeySequence &key)
{
    if (!globalHandler || key.isEmpty())
        return false;
    const QString wanted = key.toString(QKeySequence::PortableText);
    for (const OvShortCutEntryPtr &entry : globalHandler->entries()) {
        if (!entry->shortcut || entry->shortcut->key().toString(QKeySequence::PortableText) != wanted)
            continue;
        const QString reason = refusal(entry->name);
        if (reason.isEmpty())
            return false;  // it acts; the key went elsewhere on purpose
        emit refused(entry->name, reason);
        return true;
    }
    return false;
}

void OvShortCutManager::setReceiver(QWidget *receiver)
{
    globalReceiver = receiver;
}

OvShortCutHandler *OvShortCutManager::handler()
{
    if (globalHandler)
        return globalHandler;
    if (!globalReceiver)
        return nullptr;
    globalHandler = handlerFor(globalReceiver);
    globalHandler->setFilter([this](const QString &name) { return isShortcutAllowed(name); });
    return globalHandler;
}

bool OvShortCutManager::addShortcut(const QString &name, const QKeySequence &key,
                                    std::function<void()> function, bool autoRepeat)
{
    OvShortCutHandler *global = handler();
    return global && global->addShortcut(name, key, std::move(function), true, autoRepeat);
}

OvShortCutHandler *OvShortCutManager::handlerFor(QWidget *receiver)
{
    if (!receiver)
        return nullptr;
    auto *made = new OvShortCutHandler(receiver, this);
    handlerList.append(made);
    connect(made, &OvShortCutHandler::receiverGone, this, &OvShortCutManager::forget);
    return made;
}

void OvShortCutManager::forget(OvShortCutHandler *gone)
{
    handlerList.removeAll(gone);
    if (globalHandler == gone)
        globalHandler = nullptr;
}

bool OvShortCutManager::removeShortcut(const QString &name)
{
    return globalHandler && globalHandler->removeShortcut(name);
}

bool OvShortCutManager::isKeyRegistered(const QKeySequence &key) const
{
    if (!globalHandler)
        return false;
    const QString wanted = key.toString(QKeySequence::PortableText);
    for (const OvShortCutEntryPtr &entry : globalHandler->entries()) {
        if (entry->shortcut && entry->shortcut->key().toString(QKeySequence::PortableText) == wanted)
            return true;
    }
    return false;
}

void OvShortCutManager::refreshEnabled()
{
    if (globalHandler)
        globalHandler->refreshEnabled();
}

QList<OvShortCutHandler *> OvShortCutManager::handlers() const
{
    return handlerList;
}

bool OvShortCutManager::activate(const QString &name, Activation activation)
{
    for (OvShortCutHandler *candidate : qAsConst(handlerList)) {
        const OvShortCutEntryPtr entry = candidate->find(name);
        if (!entry || !entry->shortcut)
            continue;
        if (activation == Activation::AsKey && !candidate->accepts(name)) {
            const QString reason = candidate == globalHandler ? refusal(name) : QString();
            qCDebug(orvaneCategory) << "Shortcut not allowed now:" << name << reason;
            if (!reason.isEmpty())
                emit refused(name, reason);
            return false;
        }
        emit entry->shortcut->activated();
        return true;
    }
    return false;
}

void OvShortCutManager::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case OvShellMsg::SettingsChanged:
    case OvShellMsg::LockSwitched:
    case OvShellMsg::ProjectOpen:
    case OvShellMsg::ProjectClosing:
    case OvShellMsg::StationEvent:
    case OvShellMsg::StationFirst:
        refreshEnabled();
        break;
    default:
        QObject::customEvent(event);
    }
}
