#include "commands/ProgramFileChangeRenderRect.h"

#include "commands/OvRemoteFileReport.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectChangeArgs.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<ChangeRenderRect> changeRenderRectRegistration(ChangeRenderRect::typeId);
}

ChangeRenderRect::ChangeRenderRect(const QList<OvRenderEditChangeItem> &entries)
{
    // The canvas editor's form of the same keys.
    const OvDataPack written = OvRenderRectChangeArgs::pack(entries);
    OvDataPack own = args();
    for (const auto &value : written.values())
        own.setValue(value.key, value.value);
    for (const OvDataPack &child : written.children())
        own.appendChild(child.clone());
    for (const OvRenderEditChangeItem &entry : entries) {
        m_fileGuids.append(entry.fileGuid);
        m_rectTexts.append(OvRenderRectChangeArgs::areaText(entry.area));
        m_angles.append(entry.angle);
    }
}

ChangeRenderRect::ChangeRenderRect(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuids = reader.textScalarList(mostEntries);
    m_rectTexts = reader.textScalarList(mostEntries);
    for (const QVariant &angle : reader.scalarList(mostEntries))
        m_angles.append(angle.toFloat());
    takeReadResult(reader);
    if (m_rectTexts.size() != m_fileGuids.size() || m_angles.size() != m_fileGuids.size())
        refuseRead(QStringLiteral("%1 files with %2 rectangles and %3 angles")
                       .arg(m_fileGuids.size())
                       .arg(m_rectTexts.size())
                       .arg(m_angles.size()));
}

PointRect ChangeRenderRect::rectOfText(const QString &text)
{
    PointRect rect{};
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 8)
        return rect;
    for (int corner = 0; corner < 4; ++corner) {
        rect.pt[corner].x = double(parts.at(2 * corner).toFloat());
        rect.pt[corner].y = double(parts.at(2 * corner + 1).toFloat());
    }
    return rect;
}

void ChangeRenderRect::redo()
{
    QList<OvProgramFileItem *> changed;
    for (int i = 0; i < m_fileGuids.size() && i < m_rectTexts.size() && i < m_angles.size(); ++i) {
        OvProgramFileItem *file = findFile(m_fileGuids.at(i));
        OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
        if (!rect)
            return;
        const PointRect area = rectOfText(m_rectTexts.at(i));
        const float angle = m_angles.at(i);
        file->record().position = area;
        file->record().angle = angle;
        rect->dstRect() = area;
        rect->info().angle = angle;
        rect->update(true);
        file->applyPreviewMode();
        changed.append(file);
    }
    if (!changed.isEmpty())
        OvRemoteFileReport::shared()->filesMoved(changed);
}

} // namespace CmdImpl::ProgramFile
