// The central-control protocol's answers about the show: the status frames
// (one layout for the J4, two for the other consoles by firmware), the play
// progress and the name lists of groups, pre-plans, effect types and recent
// projects. Every frame is bounded by the 1024-byte reply buffer: counts
// and names are cut so that what is sent fits, and both length bytes are
// written.
#include "control/protocols/OvVideoProtocolFrame.h"

#include "control/devices/OvCentralControlSettings.h"
#include "control/devices/OvControlDev.h"
#include "control/protocols/OvConsoleEffectScale.h"
#include "control/protocols/OvConsoleLibrary.h"
#include "control/protocols/OvRecentProjectWait.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvEffectTypes.h"
#include "media/OvMediaGroup.h"
#include "namecodec/OvNameCodec.h"
#include "namecodec/OvNameEncoder.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "project/OvProjectRecorder.h"
#include "shell/OvFileIniManager.h"
#include "shell/OvSDNetwork.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvStageItem.h"

#include "interfaces/IOrvaneProgram.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace OvVideoProtocolStatus {

constexpr int masterRole = 2;
constexpr int consoleStatusLength = 49;
constexpr int consoleEffectStatusLength = 82;
constexpr int effectStatusVersion = 266;   // firmware 1.10
constexpr int consoleGroupBlocks = 9;
constexpr int tailBytes = 3;   // check byte, CR LF

int settingInt(const char *key)
{
    return OvConfiger::instance()->getConfigInt(QLatin1String(key));
}

bool settingBool(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QLatin1String(key));
}

// A value in base 255 in two bytes, as the J4 reads it.
void putBase255(unsigned char *at, int value)
{
    value = qBound(0, value, 255 * 255 - 1);
    at[0] = static_cast<unsigned char>(value / 255);
    at[1] = static_cast<unsigned char>(value % 255);
}

void putLength(unsigned char *buffer, int length)
{
    buffer[3] = static_cast<unsigned char>(length & 0xFF);
    buffer[4] = static_cast<unsigned char>(length >> 8);
}

unsigned char stateBit(OvProgramItem *program)
{
    return program ? static_cast<unsigned char>(1 << qBound(0, int(program->curState()), 2)) : 0;
}

// Bit i for each child i (below `count`) of the group that is a pre-plan.
quint32 preplanBits(const OvMediaGroup *group, int count)
{
    quint32 bits = 0;
    for (int i = 0; group && i < count; ++i)
        if (OvConsoleLibrary::preplanAt(group, i))
            bits |= quint32(1) << i;
    return bits;
}

// The stages a status needs: the real stage, and the pre-edit one where
// the program works with it.
bool stagesPresent()
{
    return OvConsoleLibrary::realStage() != nullptr;
}

bool anyFileHasEffect(OvProgramItem *program, int type, bool enabledOnly)
{
    for (OvProgramFileItem *file : OvConsoleLibrary::programFiles(program)) {
        const OvRenderEffectObj *effect = OvConsoleLibrary::effectOf(file, type);
        if (effect && (!enabledOnly || effect->getEffectEnabled()))
            return true;
    }
    return false;
}

QString withoutExtension(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace OvVideoProtocolStatus

bool OvVideoProtocol::replyJ4Status()
{
    using namespace OvVideoProtocolStatus;
    OvStageItem *real = OvConsoleLibrary::realStage();
    if (!stagesPresent())
        return false;
    OvStageItem *preedit = OvConsoleLibrary::preeditStage();
    const bool realMode = OvConsoleLibrary::realMode();
    unsigned char buffer[bufferSize] = {};
    buffer[1] = 0x02;
    buffer[2] = 0xFF;
    if (OvSDNetwork::shared()->localRole() == masterRole)
        buffer[7] |= 0x40;
    if (m_recentWait->settled())
        buffer[7] |= 0x80;
    if (!realMode)
        buffer[8] |= 0x02;
    if (settingBool("RT_Locked"))
        buffer[8] |= 0x04;
    if (OvProgramItem *program = real->currentProgram()) {
        buffer[11] = stateBit(program);
        if (settingBool("Mute"))
            buffer[11] |= 0x08;
        if (settingBool("RT_BlackOutput"))
            buffer[11] |= 0x10;
    }
    if (preedit)
        buffer[12] = stateBit(preedit->currentProgram());
    const OvMediaGroup *mainKV = OvConsoleLibrary::mainKVGroup();
    buffer[13] = static_cast<unsigned char>(OvConsoleLibrary::positionAmongPreplans(mainKV, OvConsoleLibrary::lastKV(realMode)));
    buffer[14] = static_cast<unsigned char>(preplanBits(mainKV, 8));
    buffer[19] = static_cast<unsigned char>(settingInt("Volume") & 0xFF);
    putBase255(buffer + 20, settingInt("SwitchEffLen") / 100);
    putBase255(buffer + 24, OvFileIniManager::value(QStringLiteral("seekStep"), 200).toInt());
    const int end = appendStatusEffects(buffer, appendStatusGroups(buffer, realMode));
    putLength(buffer, end + tailBytes);
    return sendReply(buffer);
}

// From byte 28: the last ordinary pre-plan's group and position, the active
// group, then the number of groups and one pre-plan count per group. The
// groups leave room for the effects section that follows.
int OvVideoProtocol::appendStatusGroups(unsigned char *buffer, bool real)
{
    const QList<OvMediaGroup *> groups = OvConsoleLibrary::groups(false);
    OvPrePlanMediaItem *last = OvConsoleLibrary::lastPreplan(real);
    if (!OvConsoleLibrary::lastKV(real) && last) {
        const auto *group = dynamic_cast<const OvMediaGroup *>(last->parent());
        const int groupPosition = int(groups.indexOf(const_cast<OvMediaGroup *>(group))) + 1;
        buffer[28] = static_cast<unsigned char>(groupPosition);
        buffer[29] = static_cast<unsigned char>(groupPosition ? OvConsoleLibrary::positionAmongPreplans(group, last) : 0);
    }
    const OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    const OvMediaGroup *active = library ? library->activeGroup() : nullptr;
    buffer[30] = static_cast<unsigned char>(active ? qMax(0, active->indexInParent()) : 0);
    const int effectBytes = 1 + qMax(1, (qMin(int(g_EffectStringList().size()), 255) + 7) / 8);
    const int room = bufferSize - 32 - effectBytes - 3;
    const int count = std::min({int(groups.size()), 255, room});
    buffer[31] = static_cast<unsigned char>(count);
    for (int i = 0; i < count; ++i)
        buffer[32 + i] = static_cast<unsigned char>(qMin(OvConsoleLibrary::preplanCount(groups[i]), 255));
    return 32 + count;
}

// The number of effect types, then one bit per type of the table that some
// file of the current program has (enabled or not).
int OvVideoProtocol::appendStatusEffects(unsigned char *buffer, int position)
{
    using namespace OvVideoProtocolStatus;
    const QList<OvEffectTypeEntry> &table = g_EffectStringList();
    const int count = qMin(int(table.size()), 255);
    buffer[position] = static_cast<unsigned char>(count);
    OvProgramItem *program = OvConsoleLibrary::currentProgram();
    for (int i = 0; i < count; ++i)
        if (anyFileHasEffect(program, table[i].type, false))
            buffer[position + 1 + i / 8] |= static_cast<unsigned char>(1 << (i % 8));
    return position + 1 + qMax(1, (count + 7) / 8);
}

bool OvVideoProtocol::replyConsoleStatus()
{
    using namespace OvVideoProtocolStatus;
    if (m_versionA == 0 || m_versionB == 0)
        reply(0, {0, 0}, 10, 0x04);
    if (!stagesPresent())
        return false;
    const bool realMode = OvConsoleLibrary::realMode();
    const bool j7 = isModel(COM::ConsoleJ7);
    const QList<OvMediaGroup *> groups = OvConsoleLibrary::groups(j7);
    OvPrePlanMediaItem *last = OvConsoleLibrary::lastPreplan(realMode);
    if (j7 && OvConsoleLibrary::lastKV(realMode))
        last = OvConsoleLibrary::lastKV(realMode);
    unsigned char buffer[bufferSize] = {};
    buffer[1] = 0x02;
    buffer[2] = 0xFF;
    putLength(buffer, consoleStatusLength);
    OvProgramItem *program = OvConsoleLibrary::currentProgram();
    if (settingBool("RT_BlackOutput"))
        buffer[5] |= 0x01;
    if (!program || !program->isProgramPlaying())
        buffer[5] |= 0x02;
    const OvMediaGroup *mainKV = OvConsoleLibrary::mainKVGroup();
    buffer[6] = static_cast<unsigned char>(OvConsoleLibrary::positionAmongPreplans(mainKV, OvConsoleLibrary::lastKV(realMode)));
    buffer[7] = static_cast<unsigned char>(preplanBits(mainKV, 6));
    if (last) {
        buffer[8] = static_cast<unsigned char>(groups.indexOf(dynamic_cast<OvMediaGroup *>(last->parent())) + 1);
        buffer[9] = static_cast<unsigned char>(last->indexInParent() + 1);
    }
    for (int j = 0; j < consoleGroupBlocks && j < groups.size(); ++j)
        qToLittleEndian(preplanBits(groups[j], 32), buffer + 10 + 4 * j);
    if (m_versionA >= effectStatusVersion) {
        putLength(buffer, consoleEffectStatusLength);
        appendConsoleStepEffects(buffer);
    }
    return sendReply(buffer);
}

// Byte 46: which of the six effects a J7 steps are enabled somewhere; then
// eight pairs of console values x 100 from byte 47 (the last two unused).
void OvVideoProtocol::appendConsoleStepEffects(unsigned char *buffer)
{
    using namespace OvVideoProtocolStatus;
    const QList<OvProgramFileItem *> files = OvConsoleLibrary::programFiles(OvConsoleLibrary::currentProgram());
    for (int k = 0; k < m_stepEffects.size(); ++k) {
        const int type = m_stepEffects[k];
        const OvRenderEffectObj *enabled = nullptr;
        for (OvProgramFileItem *file : files) {
            const OvRenderEffectObj *effect = OvConsoleLibrary::effectOf(file, type);
            if (effect && effect->getEffectEnabled()) {
                enabled = effect;
                break;
            }
        }
        if (!enabled)
            continue;
        buffer[46] |= static_cast<unsigned char>(1 << k);
        const QStringList names = m_stepParamNames.value(type).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int p = 0; p < names.size() && p < 2; ++p) {
            int top = 100;
            float step = 1;
            const float value = enabled->getParam(names[p]).value.toFloat();
            const float shown = OvConsoleEffectScale::toConsoleScale(type, names[p], value, top, step);
            qToBigEndian(quint16(qBound(0, qRound(shown * 100), 0xFFFF)), buffer + 47 + 4 * k + 2 * p);
        }
    }
}

void OvVideoProtocol::playProgress()
{
    OvProgramItem *program = OvProgramManager::instance()->programAt(0);
    qint64 percent = 0;
    if (program) {
        const qint64 duration = program->duration();
        int64_t position = 0;
        if (duration > 0 && program->coreObj() && SUCCEEDED(program->coreObj()->GetProgress(&position)))
            percent = qBound<qint64>(0, qint64(position) * 100 / duration, 100);
    }
    reply(12, {0, static_cast<unsigned char>(percent)});
}

QTextCodec *OvVideoProtocol::nameCodec()
{
    return OvNameCodec::codec(OvCentralControlSettings::nameCodec());
}

// index, 0x80, n and the name's n bytes; the name is cut to 255 bytes and
// to what fits before `limit` leaves room for the frame's tail.
bool OvVideoProtocol::appendNameEntry(unsigned char *buffer, int index, int &position, const QByteArray &name, int limit)
{
    const int room = limit - 3 - position - 3;
    if (room < 0)
        return false;
    const QByteArray bytes = name.left(qMin(255, room));
    buffer[position] = static_cast<unsigned char>(index & 0xFF);
    buffer[position + 1] = 0x80;
    buffer[position + 2] = static_cast<unsigned char>(bytes.size());
    std::memcpy(buffer + position + 3, bytes.constData(), size_t(bytes.size()));
    position += 3 + int(bytes.size());
    return true;
}

void OvVideoProtocol::replyGroupList(const Frame &f)
{
    const QList<OvMediaGroup *> groups = OvConsoleLibrary::groups(false);
    const int first = f.at(7);
    const int last = f.at(8);
    if (groups.isEmpty() || last < first)
        return;
    OvNameEncoder encoder(nameCodec());
    unsigned char buffer[bufferSize] = {};
    int position = 8;
    int count = 0;
    for (int i = first; i <= last && i < groups.size() && position <= listLimit; ++i) {
        if (!appendNameEntry(buffer, i, position, encoder.encode(groups[i]->name()), bufferSize))
            break;
        ++count;
    }
    if (count == 0)
        return;
    buffer[1] = 0x03;
    buffer[7] = static_cast<unsigned char>(count);
    OvVideoProtocolStatus::putLength(buffer, position + 3);
    sendReply(buffer);
}

void OvVideoProtocol::replyPreplanList(const Frame &f)
{
    const OvMediaGroup *group = OvConsoleLibrary::groups(false).value(f.at(6));
    const int first = f.at(7);
    if (!group || f.at(8) < first)
        return;
    OvNameEncoder encoder(nameCodec());
    unsigned char buffer[bufferSize] = {};
    int position = 8;
    int count = 0;
    // The i-th pre-plan among the group's children, from the first asked.
    int i = 0;
    for (const OvMediaNode *child : group->children()) {
        if (position > listLimit)
            break;
        if (!OvConsoleLibrary::isPreplan(child) || i++ < first)
            continue;
        const QString name = static_cast<const OvPrePlanMediaItem *>(child)->name();
        if (!appendNameEntry(buffer, i - 1, position, encoder.encode(name), bufferSize))
            break;
        ++count;
    }
    buffer[1] = 0x03;
    buffer[7] = static_cast<unsigned char>(count);
    OvVideoProtocolStatus::putLength(buffer, position + 3);
    sendReply(buffer);
}

void OvVideoProtocol::replyEffectTypes(const Frame &f)
{
    unsigned char buffer[bufferSize] = {};
    std::memcpy(buffer, f.bytes().constData(), size_t(f.size()));
    std::memset(buffer + 7, 0, size_t(bufferSize - 7));
    const QList<OvEffectTypeEntry> &table = g_EffectStringList();
    OvNameEncoder encoder(nameCodec());
    int position = 8;
    int count = 0;
    for (int i = 0; i < table.size() && count < 255; ++i) {
        if (!appendNameEntry(buffer, i, position, encoder.encode(table[i].name), bufferSize))
            break;
        ++count;
    }
    buffer[1] = 0x03;
    buffer[2] = 0x00;
    buffer[7] = static_cast<unsigned char>(count);
    OvVideoProtocolStatus::putLength(buffer, position + 3);
    sendReply(buffer);
}

// At most nine names (bytes 5 to 13 hold their lengths), each without its
// extension, one after the other from byte 14, cut to fit the frame.
bool OvVideoProtocol::replyRecentProjects()
{
    using namespace OvVideoProtocolStatus;
    const QVector<ProjectRecord> recent = OvProjectRecorder::instance()->recentProjects();
    OvNameEncoder encoder(nameCodec());
    unsigned char buffer[bufferSize] = {};
    buffer[2] = 0x10;
    int position = 14;
    for (int k = 0; k < recent.size() && k < recentProjectLimit; ++k) {
        const int room = bufferSize - tailBytes - position;
        const QByteArray name = encoder.encode(withoutExtension(recent[k].name)).left(qMin(255, room));
        buffer[5 + k] = static_cast<unsigned char>(name.size());
        std::memcpy(buffer + position, name.constData(), size_t(name.size()));
        position += int(name.size());
    }
    putLength(buffer, position + tailBytes);
    return sendReply(buffer);
}
