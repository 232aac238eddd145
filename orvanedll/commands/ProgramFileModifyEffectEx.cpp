#include "commands/ProgramFileModifyEffectEx.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<ModifyEffectEx> modifyEffectExRegistration(ModifyEffectEx::typeId);

// "lineEdit" is a parameter of a modified effect.
const QStringList modifyReservedKeys{QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("enable")};
} // namespace

ModifyEffectEx::ModifyEffectEx(const QString &fileGuid, const QVariant &coverText, const OvDataPack &effect)
    : m_fileGuid(fileGuid), m_coverText(coverText), m_effect(effect)
{
    argWriter().text(m_fileGuid).value(m_coverText);
    args().appendChild(effect.clone());
    // Redo only reads the pack: the station network shares it rather than
    // copying the effect's whole list on every step of a slider.
    fixArgs();
}

ModifyEffectEx::ModifyEffectEx(const OvDataPack &pack) : OvProgramFileEffectCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_coverText = reader.value();
    takeReadResult(reader);
    if (pack.childCount() > 0)
        m_effect = pack.firstChild();
    else
        refuseRead(QStringLiteral("no effect pack"));
    // The pack is the one its maker built for this command and handed over
    // (plain values, references stripped); redo only reads it.
    fixArgs();
}

void ModifyEffectEx::redo()
{
    OvProgramFileItem *file = findFile(m_fileGuid);
    if (!rectOf(file) || !m_effect.isValid())
        return;
    modifyEffect(file, m_effect.value(QStringLiteral("type")).toInt(), paramsOf(m_effect, modifyReservedKeys),
                 m_coverText.toString());
}

} // namespace CmdImpl::ProgramFile
