// The pad LEDs of the MIDI bindings: the LED state of each bound command
// from the program's state, the colour of that state sent as a note-on to
// the bound key, and the bus messages that change states.
#include "control/external/OvMidiExtrnalControlManager.h"

#include "control/external/ExternalControlID.h"
#include "control/external/OvMidiOut.h"
#include "control/external/OvPadPalette.h"
#include "control/external/OvPreplanGroupFollower.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "msgbus/OvAnyDataEvent.h"
#include "ovconfig/OvConfiger.h"

#include <QEvent>

namespace {
const QByteArray introduction = QByteArray::fromHex("F047012960000442000000F7");

bool setting(const char *key)
{
    return OvConfiger::instance()->value(QLatin1String(key)).toBool();
}

OvStageItem *stageOfMode(int mode)
{
    OvStageManager *stages = OvStageManager::instance();
    if (mode == 1)
        return stages->stage(OvStageItem::realOutputGuid);
    if (mode == 2)
        return stages->stage(OvStageItem::preeditGuid);
    return stages->currentStage();
}
} // namespace

void OvMidiExtrnalControlManager::sendLed(const Channel_Midi &key, int colour) const
{
    OvMidiOut *out = output();
    if (!out || key.chn == -1 || colour < 0 || colour >= OvPadPalette::size)
        return;
    const char note = char(key.key & 0x7F);
    if (key.chn != 0) {
        out->sendNoteMessage(QByteArray() + char(0x90 | (key.chn - 1)) + note + char(colour));
        return;
    }
    for (int channel = 15; channel >= 0; --channel)
        out->sendNoteMessage(QByteArray() + char(0x90 | channel) + note + char(colour));
}

void OvMidiExtrnalControlManager::clearLed(const Channel_Midi &key) const
{
    OvMidiOut *out = output();
    if (!out || key.chn == -1)
        return;
    const char note = char(key.key & 0x7F);
    if (key.chn != 0) {
        out->sendNoteMessage(QByteArray() + char(0x80 | (key.chn - 1)) + note + char(0));
        return;
    }
    for (int channel = 15; channel >= 0; --channel)
        out->sendNoteMessage(QByteArray() + char(0x80 | channel) + note + char(0));
}

void OvMidiExtrnalControlManager::onMidiOutDeviceChanged(int type)
{
    if (type != ECD_MidiOut)
        return;
    sendIntroduction();
    refreshLeds();
}

void OvMidiExtrnalControlManager::onMidiOutDeviceOpened(int type, const QVariant &id)
{
    if (type != ECD_MidiOut || !output() || output()->isLoopback(id))
        return;
    sendIntroduction();
    refreshLeds();
}

void OvMidiExtrnalControlManager::sendIntroduction() const
{
    OvMidiOut *out = output();
    if (!out)
        return;
    const QMap<ECD_ID, QString> devices = out->deviceList();
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        if (it.value() == QLatin1String("APC40 mkII") && !out->isLoopback(it.key()))
            out->sendMessage(it.key(), introduction);
}

void OvMidiExtrnalControlManager::refreshLeds() const
{
    for (auto it = m_ledStates.cbegin(); it != m_ledStates.cend(); ++it) {
        const MidiInvokeConf conf = m_table.value(it.key());
        const auto colour = conf.statusClr.constFind(it.value());
        if (conf.isValidForLeds() && colour != conf.statusClr.cend())
            sendLed(conf.chno, colour->first);
    }
}

int OvMidiExtrnalControlManager::stateOf(int id, const MidiInvokeConf &conf) const
{
    OvStageItem *stage = stageOfMode(conf.mode);
    switch (id) {
    case ECI_GlobalPlayPause:
        if (!stage)
            return Bound;
        return stage->playState() == 0 ? Playing : stage->playState() == 1 ? Paused : Bound;
    case ECI_GlobalStop: return !stage || stage->playState() == 2 ? Stopped : NotStopped;
    case ECI_Mute: return setting("Mute") ? Muted : NotMuted;
    case ECI_SwitchCanvasMode: return !stage || stage->isReal() ? RealMode : PreeditMode;
    case ECI_GlobalLock: return setting("RT_Locked") ? Locked : Unlocked;
    case ECI_BlackOutput: return setting("RT_BlackOutput") ? Blacked : NotBlacked;
    default:
        return id >= ECI_PreplanCallFirst && id <= ECI_PreplanCallLast ? ledStateOfPreplan(id) : Bound;
    }
}

void OvMidiExtrnalControlManager::updateLed(int id, const MidiInvokeConf &conf)
{
    if (conf.chno.type == 1)
        return;
    const int state = stateOf(id, conf);
    m_ledStates.insert(id, state);
    sendLed(conf.chno, conf.statusClr.value(state, {0, 0}).first);
}

int OvMidiExtrnalControlManager::ledStateOfPreplan(int id) const
{
    const int n = id - ECI_PreplanCallFirst;
    if (n < 0 || n >= ExternalControl::preplanCallCount)
        return -1;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *group = OvPreplanGroupFollower::activePreplanGroup();
    if (!library || !group || !library->isAlive(group))
        return -1;
    if (n >= group->childCount())
        return Unused;
    auto *item = dynamic_cast<OvPrePlanMediaItem *>(group->childAt(n));
    if (!item || !library->isAlive(item))
        return -1;
    const bool real = item == library->realPrePlan();
    const bool preedit = item == library->preeditPrePlan();
    if (real)
        return preedit ? OnBoth : OnReal;
    if (preedit)
        return OnPreedit;
    return m_usedPreplans.contains(item->safeId()) ? Used : Unused;
}

QList<OvMidiExtrnalControlManager::Change> OvMidiExtrnalControlManager::preplanChanges() const
{
    QList<Change> changes;
    for (int id = ECI_PreplanCallFirst; id <= ECI_PreplanCallLast; ++id)
        if (m_table.contains(id) && m_table.value(id).isValidForLeds())
            changes.append({id, ledStateOfPreplan(id)});
    return changes;
}

QList<OvMidiExtrnalControlManager::Change> OvMidiExtrnalControlManager::resetChanges() const
{
    static const QHash<int, int> reset{{ECI_GlobalStop, NotStopped},   {ECI_Mute, NotMuted},
                                       {ECI_SwitchCanvasMode, RealMode}, {ECI_GlobalLock, Unlocked},
                                       {ECI_BlackOutput, NotBlacked}};
    QList<Change> changes;
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it) {
        if (!it->isValidForLeds())
            continue;
        const bool call = it.key() >= ECI_PreplanCallFirst && it.key() <= ECI_PreplanCallLast;
        changes.append({it.key(), call ? int(Unused) : reset.value(it.key(), Bound)});
    }
    return changes;
}

void OvMidiExtrnalControlManager::noteProgramOpened()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return;
    auto *pre = setting("RealMode") ? library->realPrePlan() : library->preeditPrePlan();
    if (!pre || !library->isAlive(pre))
        return;
    const int number = pre->indexInParent() + 1;
    if (number >= 1 && number <= ExternalControl::preplanCallCount)
        m_usedPreplans.insert(pre->safeId());
}

QList<OvMidiExtrnalControlManager::Change> OvMidiExtrnalControlManager::changesOf(int message, const QEvent *event)
{
    const auto *any = dynamic_cast<const OvAnyDataEvent *>(event);
    switch (message) {
    case 1012: return {{ECI_Mute, setting("Mute") ? Muted : NotMuted}};
    case 1106: return {{ECI_GlobalLock, setting("RT_Locked") ? Locked : Unlocked}};
    case 1158: m_projectOpen = true; return preplanChanges();
    case 1159:
        m_usedPreplans.clear();
        m_projectOpen = false;
        return resetChanges();
    case 1254:
        if (!m_projectOpen)
            return {};
        noteProgramOpened();
        return preplanChanges();
    case 1601:
    case 1603:
    case 1610: return m_projectOpen ? preplanChanges() : QList<Change>();
    case 1705: return preplanChanges();
    case 2106: {
        OvStageItem *stage = OvStageManager::instance()->currentStage();
        return stage ? QList<Change>{{ECI_SwitchCanvasMode, stage->isReal() ? RealMode : PreeditMode}} : QList<Change>();
    }
    case 2110: {
        const bool *black = any ? any->valueAs<bool>() : nullptr;
        return black ? QList<Change>{{ECI_BlackOutput, *black ? Blacked : NotBlacked}} : QList<Change>();
    }
    case 2114: {
        const int *state = any ? any->valueAs<int>() : nullptr;
        if (!state || *state < 0 || *state > 2)
            return {};
        if (*state == 2)
            return {{ECI_GlobalStop, Stopped}, {ECI_GlobalPlayPause, Bound}};
        return {{ECI_GlobalStop, NotStopped}, {ECI_GlobalPlayPause, *state == 0 ? Playing : Paused}};
    }
    default: return {};
    }
}

void OvMidiExtrnalControlManager::apply(const QList<Change> &changes)
{
    for (const Change &change : changes) {
        const MidiInvokeConf conf = m_table.value(change.first);
        const auto colour = conf.statusClr.constFind(change.second);
        if (!conf.isValidForLeds() || colour == conf.statusClr.cend()
            || m_ledStates.value(change.first, 0) == change.second)
            continue;
        m_ledStates.insert(change.first, change.second);
        sendLed(conf.chno, colour->first);
    }
}

void OvMidiExtrnalControlManager::customEvent(QEvent *event)
{
    apply(changesOf(int(event->type()), event));
}
