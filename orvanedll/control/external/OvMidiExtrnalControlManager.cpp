#include "control/external/OvMidiExtrnalControlManager.h"

#include "control/external/ExternalControlID.h"
#include "control/external/OvBindingGate.h"
#include "control/external/OvExternalControlDatas.h"
#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiOut.h"
#include "control/external/OvPadPalette.h"

#include "project/OvProjectManager.h"

#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

#include <QDataStream>

namespace {
const char *midiLearnKey = "chno";
constexpr int statusColourLimit = 64;

struct Row
{
    int id, action, mode;
    bool modeSelect;
    int range;
    MidiInvokeConf::StatusColours colours;
};
} // namespace

OvMidiExtrnalControlManager::OvMidiExtrnalControlManager(OvMidiOut *output)
    : OvBindingManager(QStringLiteral("/ExternalControlConf_MIDI"), QStringLiteral("Midi"), QStringLiteral("1.0")),
      m_output(output)
{
    m_projectOpen = OvProjectManager::instance()->isProjectOpen();
    m_table = builtInTable();
    fillStateNames();
    qRegisterMetaType<Channel_Midi>("Channel_Midi");
    m_palettes = {{0, OvPadPalette::colours()}, {1, QStringList()}};
    for (int i = 0; i < OvPadPalette::size; ++i)
        m_palettes[1].second << QStringLiteral("#242425");
    m_studyTimer.setSingleShot(true);
    connect(&m_studyTimer, &QTimer::timeout, this, [this] {
        const QVariant kept = m_studyTimer.property(midiLearnKey);
        emit channelStudy(kept.canConvert<Channel_Midi>() ? kept.value<Channel_Midi>() : Channel_Midi());
    });
    if (OvMidiOut *out = this->output()) {
        connect(out, &OvMidiOut::deviceOpended, this,
                [this](ECD_Type type, ECD_ID id) { onMidiOutDeviceOpened(int(type), id); });
        connect(out, &OvMidiOut::deviceChanged, this, [this](ECD_Type type) { onMidiOutDeviceChanged(int(type)); });
    }
    for (int message : {1158, 1159, 1254, 1601, 1603, 1610, 2114, 2106, 1012, 2110, 1106, 1705})
        OvMsgEngine::instance()->subscribe(this, message);
    readConfig();
    // Bindings read back light their pads from the start.
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it)
        if (it->chno.chn != -1)
            updateLed(it.key(), it.value());
}

OvMidiExtrnalControlManager::~OvMidiExtrnalControlManager()
{
    for (int message : {1158, 1159, 1254, 1601, 1603, 1610, 2114, 2106, 1012, 2110, 1106, 1705})
        OvMsgEngine::instance()->unsubscribe(this, message);
}

OvMidiOut *OvMidiExtrnalControlManager::output() const
{
    return m_output ? m_output.data() : OvMidiOut::instance();
}

QHash<int, MidiInvokeConf> OvMidiExtrnalControlManager::builtInTable()
{
    const MidiInvokeConf::StatusColours bound{{0, {3, 0}}};
    const Row rows[] = {
        {100001, 2, 0, true, 100, {{0, {3, 0}}, {6, {95, 0}}, {7, {127, 0}}}},
        {100002, 1, 0, true, 100, {{8, {3, 0}}, {9, {95, 0}}}},
        {100003, 0, 1, false, 100, bound},
        {100004, 2, 1, false, 100, {{10, {95, 0}}, {11, {3, 0}}}},
        {100005, 1, 0, false, 100, bound},
        {100006, 2, 0, false, 100, bound},
        {100007, 1, 0, false, 100, {{0, {95, 0}}}},
        {100008, 1, 0, false, 100, {{13, {113, 0}}, {14, {114, 0}}}},
        {100009, 1, 0, true, 100, bound},
        {100010, 1, 0, true, 100, bound},
        {100011, 1, 0, true, 100, bound},
        {100012, 1, 0, false, 100, {{0, {96, 0}}}},
        {100013, 2, 0, false, 100, {{15, {96, 0}}, {16, {95, 0}}}},
        {100014, 2, 1, false, 100, {{17, {96, 0}}, {18, {95, 0}}}},
        {100015, 0, 0, true, 100, bound},
        {100016, 2, 0, true, 100, bound},
        {100017, 0, 0, true, 50, bound},
        {100018, 2, 0, true, 100, bound},
        {100019, 2, 0, true, 100, bound},
        {100020, 0, 0, true, 50, bound},
        {100021, 2, 0, false, 100, bound},
        {100022, 2, 0, false, 100, bound},
        {100023, 2, 0, true, 100, bound},
        {100024, 2, 0, true, 100, bound},
    };
    QHash<int, MidiInvokeConf> table;
    for (const Row &row : rows) {
        MidiInvokeConf conf;
        conf.action = row.action;
        conf.mode = row.mode;
        conf.modeSelect = row.modeSelect;
        conf.range = row.range;
        conf.statusClr = row.colours;
        table.insert(row.id, conf);
    }
    MidiInvokeConf call;
    call.action = 1;
    call.modeSelect = true;
    call.statusClr = {{1, {3, 0}}, {2, {12, 0}}, {3, {45, 0}}, {4, {15, 0}}, {5, {2, 0}}};
    for (int k = 0; k < ExternalControl::preplanCallCount; ++k)
        table.insert(ECI_PreplanCallFirst + k, call);
    return table;
}

void OvMidiExtrnalControlManager::fillStateNames()
{
    const QString names[] = {
        tr("绑定"), tr("未使用"), tr("实时中"), tr("预编中"), tr("实时&预编"), tr("已使用"), tr("播放"),
        tr("暂停"), tr("未停止"), tr("停止"),   tr("静音"),     tr("未静音"), tr("全局音量"), tr("实时"),
        tr("预编"), tr("已锁定"), tr("未锁定"), tr("已黑屏"),   tr("未黑屏"),
    };
    for (int state = 0; state <= NotBlacked; ++state)
        m_stateNames.insert(state, names[state]);
}

bool OvMidiExtrnalControlManager::onChannelInvoke(const QByteArray &message)
{
    if (!OvBindingGate::projectOpen())
        return false;
    QList<Call> calls;
    for (const QPair<int, int> &value : valuesOf(message))
        calls.append({value.first, m_table.value(value.first).mode, value.second});
    if (!calls.isEmpty())
        callSetters(calls, QStringLiteral("MIDI ") + QString::fromLatin1(message.left(3).toHex(' ')));
    return true;
}

QList<QPair<int, int>> OvMidiExtrnalControlManager::valuesOf(const QByteArray &message)
{
    // Status, key and value: anything shorter names no binding.
    if (message.size() < 3)
        return {};
    const int status = quint8(message[0]) & 0xF0;
    const bool noteOn = status == 0x90;
    const bool controller = status == 0xB0;
    const Channel_Midi key{controller ? 1 : 0, (quint8(message[0]) & 0x0F) + 1, quint8(quint8(message[1]) & 0x7F)};
    const int value = quint8(message[2]) & 0x7F;
    const QList<int> ids = idsOfChannel(key);
    if (ids.isEmpty() || !OvBindingGate::lockAllows(ids))
        return {};
    QList<QPair<int, int>> values;
    for (int id : ids) {
        const MidiInvokeConf conf = m_table.value(id);
        if (!conf.lock && !controller && !noteOn)
            continue;
        if (!OvBindingGate::modeAllows(conf.mode))
            continue;
        const std::optional<int> formed = controller ? ccValue(id, conf, value) : noteValue(id, conf, noteOn);
        if (formed)
            values.append({id, *formed});
    }
    return values;
}

std::optional<int> OvMidiExtrnalControlManager::ccValue(int id, const MidiInvokeConf &conf, int value)
{
    const OvExternalControlDatas::Getter getter = OvExternalControlDatas::instance()->getter(id);
    if (!getter || conf.action != 0)
        return std::nullopt;
    const int lo = int(conf.lValue * conf.range / 100.0);
    const int hi = int(conf.rValue * conf.range / 100.0);
    if (conf.valType == 1)
        return int((hi - lo) * (value / 127.0) + lo);
    if (conf.valType != 0)
        return std::nullopt;
    const auto last = m_lastCcValues.constFind(id);
    if (last == m_lastCcValues.cend()) {
        m_lastCcValues.insert(id, quint8(value));
        return std::nullopt;
    }
    const int next = getter(ExternalControlID(id)) + (value - *last);
    m_lastCcValues.insert(id, quint8(value));
    return next < lo ? lo : qMin(next, hi);
}

std::optional<int> OvMidiExtrnalControlManager::noteValue(int id, const MidiInvokeConf &conf, bool noteOn) const
{
    const OvExternalControlDatas::Getter getter = OvExternalControlDatas::instance()->getter(id);
    if (!getter)
        return std::nullopt;
    switch (conf.action) {
    case 0: {
        const int hi = int(conf.rValue * conf.range / 100.0);
        return getter(ExternalControlID(id)) == hi ? int(conf.lValue * conf.range / 100.0) : hi;
    }
    case 1: return 0;
    case 2:
        if (conf.lock)
            return int(noteOn != conf.inverted);
        return getter(ExternalControlID(id)) == 0 ? 1 : 0;
    default: return std::nullopt;
    }
}

bool OvMidiExtrnalControlManager::onChannelStudy(const QByteArray &message)
{
    if (m_learning && !m_learnAccept)
        return false;
    if (message.size() < 2)
        return false;
    m_studyTimer.stop();
    const int status = quint8(message[0]) & 0xF0;
    if (status == 0x80)
        return false;
    const Channel_Midi key{status == 0xB0 ? 1 : 0, (quint8(message[0]) & 0x0F) + 1,
                           quint8(quint8(message[1]) & 0x7F)};
    m_studyTimer.setProperty(midiLearnKey, QVariant::fromValue(key));
    m_studyTimer.start(learnDelayMs);
    return false;
}

bool OvMidiExtrnalControlManager::matches(const Channel_Midi &bound, const Channel_Midi &key)
{
    return bound.chn != -1 && bound.type == key.type && bound.key == key.key
           && (bound.chn == 0 || key.chn == 0 || bound.chn == key.chn);
}

QList<int> OvMidiExtrnalControlManager::idsOfChannel(const Channel_Midi &key) const
{
    QList<int> ids;
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it)
        if (matches(it->chno, key))
            ids.append(it.key());
    return ids;
}

int OvMidiExtrnalControlManager::idOfChannel(const Channel_Midi &key) const
{
    const QList<int> ids = idsOfChannel(key);
    return ids.isEmpty() ? 100000 : ids.first();
}

bool OvMidiExtrnalControlManager::categoryHeld(int category, int exceptId, const Channel_Midi &key) const
{
    if (key.chn == -1)
        return false;
    OvExternalControlDatas *datas = OvExternalControlDatas::instance();
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it)
        if (it.key() != exceptId && datas->categoryOf(it.key()) == category && matches(it->chno, key))
            return true;
    return false;
}

bool OvMidiExtrnalControlManager::isChannelTaken(int id, const Channel_Midi &key) const
{
    if (!m_table.contains(id))
        return true;
    using Datas = OvExternalControlDatas;
    const bool generalOrCalls = categoryHeld(Datas::General, id, key) || categoryHeld(Datas::PreplanCalls, id, key);
    if (Datas::instance()->categoryOf(id) == Datas::EffectParameters)
        return generalOrCalls;
    return generalOrCalls || categoryHeld(Datas::EffectParameters, id, key);
}

void OvMidiExtrnalControlManager::setInvokeConf(int id, const MidiInvokeConf &conf)
{
    if (!ExternalControl::isCommandId(id)) {
        qCDebug(lcOrvane) << "OvMidiExtrnalControlManager::setInvokeConf -> invail invoke type:" << id;
        return;
    }
    const MidiInvokeConf old = m_table.value(id);
    m_table.insert(id, conf);
    if (old.chno.chn != -1) {
        m_ledStates.remove(id);
        clearLed(old.chno);
    }
    if (conf.chno.chn != -1)
        updateLed(id, conf);
}

QString OvMidiExtrnalControlManager::noteText(int number)
{
    return OvMidiIn::noteKey(0, number & 0x7F).section(QLatin1Char('/'), 1);
}

QString OvMidiExtrnalControlManager::ccText(int number)
{
    return QStringLiteral("CC%1").arg(number);
}

QString OvMidiExtrnalControlManager::channelText(const Channel_Midi &key)
{
    if (key.chn == -1)
        return QString();
    const QString channel = key.chn == 0 ? QStringLiteral("omni/") : QStringLiteral("%1/").arg(key.chn);
    return channel + (key.type == 1 ? ccText(key.key) : noteText(key.key));
}

QString OvMidiExtrnalControlManager::commandNameOfChannel(const Channel_Midi &key) const
{
    const int id = idOfChannel(key);
    if (!ExternalControl::isCommandId(id))
        return QString();
    const QString name = OvExternalControlDatas::instance()->commandName(id);
    bool isNumber = false;
    name.toUInt(&isNumber);
    QString prefix;
    if (isNumber)
        prefix = tr("预案调用");
    else if (id == ECI_StrobeFrequency || id == ECI_StrobeSwitch)
        prefix = tr("闪屏");
    else if (id == ECI_AutoScaleFrequency || id == ECI_AutoScaleSwitch)
        prefix = tr("自动缩放");
    else if (id == ECI_AutoMoveSwitch || id == ECI_AutoMoveFrequency)
        prefix = tr("自动抖动");
    return prefix + name;
}

QString OvMidiExtrnalControlManager::paletteName(int palette)
{
    if (palette == 0)
        return QStringLiteral("APC40 mkII");
    return palette == 1 ? tr("其他") : QString();
}

QString OvMidiExtrnalControlManager::paletteColour(int palette, int index) const
{
    for (const Palette &entry : m_palettes)
        if (entry.first == palette)
            return entry.second.value(index);
    return QString();
}

QByteArray OvMidiExtrnalControlManager::statusColoursBytes(const MidiInvokeConf::StatusColours &colours)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(colours.size());
    for (auto it = colours.constEnd(); it != colours.constBegin();) {
        --it;
        out << qint32(it.key()) << qint32(it->first) << qint32(it->second);
    }
    return bytes;
}

std::optional<MidiInvokeConf::StatusColours> OvMidiExtrnalControlManager::statusColoursFrom(const QByteArray &bytes)
{
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > quint32(statusColourLimit))
        return std::nullopt;
    MidiInvokeConf::StatusColours colours;
    for (quint32 i = 0; i < count; ++i) {
        qint32 state = 0, colour = 0, palette = 0;
        in >> state >> colour >> palette;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        // A colour outside the pad's 0 to 127 is never sent; it is dropped.
        if (colour >= 0 && colour < OvPadPalette::size)
            colours.insert(state, {colour, palette});
    }
    return colours;
}

void OvMidiExtrnalControlManager::appendItems(OvDataPack &pack) const
{
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it) {
        OvDataPack item = newItem(it.key());
        item.setValue(QStringLiteral("chno_type"), it->chno.type);
        item.setValue(QStringLiteral("chno_chn"), it->chno.chn);
        item.setValue(QStringLiteral("chno_key"), int(it->chno.key));
        writeScheme(item, {it->action, it->mode, it->modeSelect, it->range});
        item.setValue(QStringLiteral("inverted"), it->inverted);
        item.setValue(QStringLiteral("lock"), it->lock);
        item.setValue(QStringLiteral("lValue"), it->lValue);
        item.setValue(QStringLiteral("rValue"), it->rValue);
        item.setValue(QStringLiteral("valType"), it->valType);
        item.setValue(QStringLiteral("statusClr"), statusColoursBytes(it->statusClr));
        pack.appendChild(item);
    }
}

void OvMidiExtrnalControlManager::takeItem(int id, const OvDataPack &item)
{
    if (!m_table.contains(id))
        return;
    MidiInvokeConf conf = m_table.value(id);
    const int type = item.value(QStringLiteral("chno_type")).toInt();
    const int chn = item.value(QStringLiteral("chno_chn")).toInt();
    const int key = item.value(QStringLiteral("chno_key")).toInt();
    if (type < 0 || type > 1 || chn < -1 || chn > 16 || key < 0 || key > 127)
        return;
    conf.chno = {type, chn, quint8(key)};
    const Scheme scheme = readScheme(item);
    conf.action = scheme.action;
    conf.mode = scheme.mode;
    conf.modeSelect = scheme.modeSelect;
    conf.range = scheme.range;
    conf.inverted = item.value(QStringLiteral("inverted")).toBool();
    conf.lock = item.value(QStringLiteral("lock")).toBool();
    conf.lValue = item.value(QStringLiteral("lValue")).toInt();
    conf.rValue = item.value(QStringLiteral("rValue")).toInt();
    conf.valType = item.value(QStringLiteral("valType")).toInt();
    if (const auto colours = statusColoursFrom(item.value(QStringLiteral("statusClr")).toByteArray()))
        conf.statusClr = *colours;
    m_table.insert(id, conf);
}
