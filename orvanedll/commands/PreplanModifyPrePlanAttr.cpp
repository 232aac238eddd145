#include "commands/PreplanModifyPrePlanAttr.h"

#include "library/OvPrePlanMediaItem.h"

#include "command/OvCommandFactory.h"
#include "datapack/PackSeeker.h"
#include "msgbus/OvMsgEngine.h"

namespace CmdImpl::Preplan {

namespace {

const OvCMD::CommandRegistration<ModifyPrePlanAttr> modifyPrePlanAttrRegistration(ModifyPrePlanAttr::typeId);
const QString fileRecordName = QStringLiteral("file");
constexpr int insertedInvokeType = 1;

QList<OvDataPack> filesBelow(const OvDataPack &program)
{
    QList<OvDataPack> files;
    PackSeeker(program).descendants(false).byName(fileRecordName).forEach([&files](const OvDataPack &file) {
        files.append(file);
    });
    return files;
}

} // namespace

ModifyPrePlanAttr::ModifyPrePlanAttr(const QString &prePlanGuid, const QString &name,
                                     const QList<st_ProgramFileInfoStru> &files, int invokeType)
    : m_prePlanGuid(prePlanGuid), m_name(name), m_files(files), m_inserted(invokeType == insertedInvokeType)
{
    QVector<OvDataPack> records;
    for (const st_ProgramFileInfoStru &file : m_files) {
        OvDataPack record;
        file.toPack(record);
        records.append(record);
    }
    argWriter().text(m_prePlanGuid).text(m_name).packList(records).boolean(m_inserted);
}

ModifyPrePlanAttr::ModifyPrePlanAttr(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_prePlanGuid = reader.text();
    m_name = reader.text();
    for (const OvDataPack &record : reader.packList(mostFiles)) {
        st_ProgramFileInfoStru file;
        file.fromPack(record);
        m_files.append(file);
    }
    m_inserted = reader.boolean();
    takeReadResult(reader);
}

void ModifyPrePlanAttr::redo()
{
    auto *prePlan = m_prePlanGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(m_prePlanGuid);
    if (!prePlan)
        return;
    prePlan->setName(m_name, true);
    prePlan->setInvokeType(m_inserted ? insertedInvokeType : 0);
    const OvDataPack program = prePlan->programPack().firstChild();
    if (!m_files.isEmpty() && !filesBelow(program).isEmpty()) {
        for (const st_ProgramFileInfoStru &file : m_files)
            prePlan->updateFileRecord(file.guid, file);
        prePlan->refreshFileSummaries();
    }
    chooseMainFile(program);
    OvMsgEngine::instance()->sendPointer(prePlan, OvPrePlanMediaItem::filesReplacedMessage,
                                         static_cast<void *>(prePlan), false);
}

// The file that ends the pre-plan (end mode 2 or 3, the last one) is its
// main file; without one the main file stays.
void ModifyPrePlanAttr::chooseMainFile(const OvDataPack &program) const
{
    QList<OvDataPack> files = filesBelow(program);
    int oldMain = -1;
    int newMain = -1;
    for (int index = 0; index < files.size(); ++index) {
        if (files[index].value(QStringLiteral("mainfile")).toBool())
            oldMain = index;
        const int endMode = files[index].value(QStringLiteral("endMode")).toInt();
        if (endMode == 2 || endMode == 3)
            newMain = index;
    }
    if (newMain < 0)
        return;
    files[newMain].setValue(QStringLiteral("mainfile"), true);
    if (oldMain >= 0 && oldMain != newMain)
        files[oldMain].setValue(QStringLiteral("mainfile"), false);
}

} // namespace CmdImpl::Preplan
