#include "commands/ProgramFileAddEffectEx.h"

#include "commands/ProgramFileEnableEffect.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

#include <memory>

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<AddEffectEx> addEffectExRegistration(AddEffectEx::typeId);

const QStringList addReservedKeys{QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("enable"),
                               QStringLiteral("lineEdit")};
const QString savedEffectsName = QStringLiteral("Effects");

bool holdsType(OvRenderRectBase *rect, int type)
{
    for (const auto &effect : rect->effectObjList(true))
        if (effect && effect->type() == type)
            return true;
    return false;
}
} // namespace

AddEffectEx::AddEffectEx(const QString &fileGuid, const OvDataPack &effect) : m_fileGuid(fileGuid), m_effect(effect)
{
    argWriter().text(m_fileGuid);
    args().appendChild(effect.clone());
}

AddEffectEx::AddEffectEx(const OvDataPack &pack) : OvProgramFileEffectCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    takeReadResult(reader);
    if (pack.childCount() > 0)
        m_effect = pack.firstChild();
    else
        refuseRead(QStringLiteral("no effect pack"));
}

void AddEffectEx::redo()
{
    OvProgramFileItem *file = findFile(m_fileGuid);
    OvRenderRectBase *rect = rectOf(file);
    if (!rect || !m_effect.isValid())
        return;
    const int effectType = m_effect.value(QStringLiteral("type")).toInt();
    if (holdsType(rect, effectType))
        return;
    const bool enabled = m_effect.value(QStringLiteral("enable")).toBool();
    QList<RenderEffectParam> params = paramsOf(m_effect, addReservedKeys);
    // The cover's shape text is its "coverImage" value, wherever it stands.
    QString coverText;
    if (effectType == CoverEffect)
        coverText = m_effect.valueText(QStringLiteral("coverImage"));
    params = completeParams(file, effectType, params, coverText);
    OvRenderEffectObj *added = rect->addRenderEffectObj(effectType, std::move(params));
    if (!added)
        return;
    // From now on the pack reads the effect: what the enable, modify and
    // line-edit commands change is what the project saves.
    added->bind(m_effect);
    auto enable = std::make_shared<EnableEffect>(m_fileGuid, effectType, enabled);
    enable->setSyncFlags(0);
    OvCMD::executeCommand(enable);
    if (!(file = findFile(m_fileGuid)))
        return;
    // The file's saved effects hold this very pack from now on.
    OvDataPack filePack = file->pack();
    OvDataPack effects = filePack.child(savedEffectsName);
    if (effects.indexInParent() < 0) {
        effects.setName(savedEffectsName);
        filePack.appendChild(effects);
    }
    effects.appendChild(m_effect);
    announce(file, MsgEffectAdded, effectType);
}

} // namespace CmdImpl::ProgramFile
