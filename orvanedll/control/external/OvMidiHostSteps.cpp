#include "control/external/OvMidiHostSteps.h"

#include "control/external/OvMidiExtrnalControlManager.h"
#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiOut.h"
#include "control/external/OvMidiTimeCodeSender.h"

#include "commands/PreplanModifyPrePlanTimeCode.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"

#include <tuple>

namespace {

QString names(const QMap<ECD_ID, QString> &devices, const std::function<bool(const ECD_ID &)> &keep)
{
    QStringList kept;
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        if (keep(it.key()))
            kept << it.value();
    return kept.join(QLatin1Char(';'));
}

QString bindMidi(const QString &argument)
{
    OvMidiExtrnalControlManager *manager = OvMidiExtrnalControlManager::instance();
    const int id = argument.section(QLatin1Char('|'), 0, 0).toInt();
    const QStringList key = argument.section(QLatin1Char('|'), 1).split(QLatin1Char('/'));
    if (key.size() != 3)
        return QStringLiteral("not saved");
    MidiInvokeConf conf = manager->invokeConf(id);
    conf.chno = {key[0].toInt(), key[1].toInt(), quint8(key[2].toInt())};
    manager->setInvokeConf(id, conf);
    return manager->writeConfig() ? QStringLiteral("saved") : QStringLiteral("not saved");
}

OvPrePlanMediaItem *preplanNamed(const QString &name)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *root = library ? library->groupOfType(OvMediaLibraryManager::prePlansGroupType) : nullptr;
    OvPrePlanMediaItem *found = nullptr;
    std::function<void(OvMediaNode *)> walk = [&](OvMediaNode *node) {
        for (int i = 0; node && !found && i < node->childCount(); ++i) {
            auto *item = dynamic_cast<OvPrePlanMediaItem *>(node->childAt(i));
            if (item && item->name() == name)
                found = item;
            else
                walk(node->childAt(i));
        }
    };
    walk(root);
    return found;
}

QString sendPreplanTimeCode(const QString &argument)
{
    OvPrePlanMediaItem *prePlan = preplanNamed(argument.section(QLatin1Char('|'), 0, 0));
    if (!prePlan)
        return QStringLiteral("no such pre-plan");
    const qint64 offset = argument.section(QLatin1Char('|'), 1).toLongLong();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::ModifyPrePlanTimeCode>(
        prePlan, true, offset, prePlan->timeCodeLoop(), prePlan->timeCodeLoopPeriod()));
    // What the pre-plan page announces after its command.
    OvMsgEngine::instance()->sendMessage(2622, std::make_tuple(true, prePlan), false);
    return QStringLiteral("sends");
}

} // namespace

QString OvMidiHostSteps::state()
{
    OvMidiIn *in = OvMidiIn::instance();
    OvMidiOut *out = OvMidiOut::instance();
    return QStringLiteral("midi-in=%1 midi-out=%2 loop=%3 mtc=%4")
        .arg(names(in->deviceList(), [](const ECD_ID &) { return true; }),
             names(out->deviceList(), [out](const ECD_ID &id) { return out->isOpened(id); }),
             names(out->deviceList(), [out](const ECD_ID &id) { return out->isLoopback(id); }))
        .arg(OvMidiTimeCodeSender::instance()->isSendingPreplan() || OvMidiTimeCodeSender::instance()->isSendingFile()
                 ? 1
                 : 0);
}

bool OvMidiHostSteps::run(const QByteArray &command, const QString &argument, QString *answer)
{
    if (command == "bind-midi")
        *answer = bindMidi(argument);
    else if (command == "preplan-tc")
        *answer = sendPreplanTimeCode(argument);
    else
        return false;
    return true;
}
