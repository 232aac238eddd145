// The central-control protocol's effect commands on the current program:
// a J4 adds and removes effects of the type table and sets one parameter
// per effect from its slider; a J7 switches six effects on and off and
// steps their two parameters. Every change runs as a program-file effect
// command on the main thread.
#include "control/protocols/OvVideoProtocolFrame.h"

#include "control/devices/OvControlLog.h"
#include "control/protocols/OvConsoleEffectScale.h"
#include "control/protocols/OvConsoleLibrary.h"

#include "commands/OvUserCallerImpl.h"
#include "invoker/InvokerHelper.h"
#include "media/OvEffectTypes.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderEffectObj.h"

#include <QPointer>

namespace OvVideoProtocolEffects {

// The table entry of a J4 effect number (from 1), or null.
const OvEffectTypeEntry *tableEntry(int number)
{
    const QList<OvEffectTypeEntry> &table = g_EffectStringList();
    return number >= 1 && number <= table.size() ? &table[number - 1] : nullptr;
}

void modifyLater(OvProgramFileItem *file, int type, const QList<RenderEffectParam> &params)
{
    QPointer<OvProgramFileItem> target(file);
    InvokerHelper::instance()->invokeAction([target, type, params] {
        if (target)
            OvProgramFileEffects::executeModifyEffect(target, type, params);
    });
}

} // namespace OvVideoProtocolEffects

void OvVideoProtocol::addOrRemoveEffect(const Frame &f)
{
    const OvEffectTypeEntry *entry = OvVideoProtocolEffects::tableEntry(f.at(5));
    const int action = f.at(6);
    if (!entry || (action != 0 && action != 1))
        return;
    OvControlLog::line((action == 1 ? QStringLiteral("添加特效: ") : QStringLiteral("移除特效: ")) + entry->picturePath);
    for (OvProgramFileItem *file : OvConsoleLibrary::programFiles(OvConsoleLibrary::currentProgram())) {
        if (action == 1)
            OvProgramFileEffects::executeAddEffectOfType(file, entry->type, entry->params);
        else
            OvProgramFileEffects::executeRemoveEffect(file, entry->type);
    }
}

// b5 entries from byte 6: an effect number and its slider value (high
// byte first); an entry with a number outside the table is one byte long.
void OvVideoProtocol::setEffectParams(const Frame &f)
{
    const int entries = f.at(5);
    const int dataEnd = f.size() - 3;
    int at = 6;
    for (int n = 0; n < entries && at < dataEnd; ++n) {
        const OvEffectTypeEntry *entry = OvVideoProtocolEffects::tableEntry(f.at(at));
        if (!entry) {
            ++at;
            continue;
        }
        const int value = f.at(at + 1) * 256 + f.at(at + 2);
        at += 3;
        for (OvProgramFileItem *file : OvConsoleLibrary::programFiles(OvConsoleLibrary::currentProgram())) {
            const OvRenderEffectObj *effect = OvConsoleLibrary::effectOf(file, entry->type);
            if (!effect)
                continue;
            QList<RenderEffectParam> params = effect->getParams();
            if (OvConsoleEffectScale::applyConsoleValue(entry->type, params, value))
                OvVideoProtocolEffects::modifyLater(file, entry->type, params);
        }
    }
}

void OvVideoProtocol::switchEffects(const Frame &f)
{
    const int bits = f.at(6);
    const QList<OvProgramFileItem *> files = OvConsoleLibrary::programFiles(OvConsoleLibrary::currentProgram());
    for (int k = 0; k < m_stepEffects.size(); ++k) {
        const int type = m_stepEffects[k];
        const bool wanted = bits & (1 << k);
        for (OvProgramFileItem *file : files) {
            const OvRenderEffectObj *effect = OvConsoleLibrary::effectOf(file, type);
            if (!effect || effect->getEffectEnabled() == wanted)
                continue;
            const QString fileId = file->guid();
            handOver([fileId, type, wanted] {
                if (OvUserCallerImpl *caller = facade())
                    caller->enableProgramFileEffect(fileId, type, wanted ? 1 : 0);
            });
        }
    }
}

void OvVideoProtocol::stepEffectParam(const Frame &f)
{
    const int effect = f.at(5);
    if (effect < 1 || effect > m_stepEffects.size())
        return;
    const int type = m_stepEffects[effect - 1];
    const QStringList names = m_stepParamNames.value(type).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const int parameter = f.at(6);
    if (parameter < 1 || parameter > names.size())
        return;
    const QString name = names[parameter - 1];
    const int direction = f.at(7) != 0 ? 1 : -1;
    for (OvProgramFileItem *file : OvConsoleLibrary::programFiles(OvConsoleLibrary::currentProgram())) {
        const OvRenderEffectObj *found = OvConsoleLibrary::effectOf(file, type);
        if (!found || !found->getEffectEnabled())
            continue;
        QList<RenderEffectParam> params = found->getParams();
        if (OvConsoleEffectScale::stepParamValue(type, name, params, direction))
            OvVideoProtocolEffects::modifyLater(file, type, params);
    }
}
