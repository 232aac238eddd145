#include "commands/ProgramFileChangeRenderRect.h"

#include "commands/OvRemoteFileReport.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvEditGestureStart.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectChangeArgs.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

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

OvCMD::RemoteCommandAttributes ChangeRenderRect::attributes() const
{
    // 0x35. A move received from a peer is that station's operator's to
    // undo, not this one's: undoing it here would leave the stations apart.
    const OvCMD::RemoteCommandAttributes shared(contentAttributes);
    return isReceived() ? shared : shared | OvCMD::KeepInHistory;
}

QList<OvRenderEditChangeItem> ChangeRenderRect::entries() const
{
    QList<OvRenderEditChangeItem> list;
    for (int i = 0; i < m_fileGuids.size() && i < m_rectTexts.size() && i < m_angles.size(); ++i)
        list.append(OvRenderEditChangeItem{m_fileGuids.at(i), rectOfText(m_rectTexts.at(i)), m_angles.at(i)});
    return list;
}

void ChangeRenderRect::place(const QList<OvRenderEditChangeItem> &entries, QList<OvRenderEditChangeItem> *previous)
{
    QList<OvProgramFileItem *> changed;
    for (const OvRenderEditChangeItem &entry : entries) {
        OvProgramFileItem *file = findFile(entry.fileGuid);
        OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
        if (!rect)
            return;
        if (previous) {
            // A pointer gesture's rectangle stood where the gesture found
            // it; anything else where the file's record keeps it.
            OvRenderEditChangeItem before{entry.fileGuid, file->record().position, file->record().angle};
            OvEditGestureStart::placementOf(rect, &before.area, &before.angle);
            previous->append(before);
        }
        file->record().position = entry.area;
        file->record().angle = entry.angle;
        rect->dstRect() = entry.area;
        rect->info().angle = entry.angle;
        rect->update(true);
        file->applyPreviewMode();
        changed.append(file);
    }
    if (!changed.isEmpty())
        OvRemoteFileReport::shared()->filesMoved(changed);
}

void ChangeRenderRect::redo()
{
    // The manager sends a command to the peers on its first run only; a
    // redo from the history sends the placement it makes again.
    if (m_ran && !isReceived())
        OvCMD::OvCommandManager::instance()->relayCommand(std::make_shared<ChangeRenderRect>(entries()));
    m_ran = true;
    m_before.clear();
    place(entries(), &m_before);
}

void ChangeRenderRect::undo()
{
    if (m_before.isEmpty())
        return;
    place(m_before, nullptr);
    // The manager runs an undo here only; the peers that took the change
    // take the placement it restores as a change of their own.
    if (!isReceived())
        OvCMD::OvCommandManager::instance()->relayCommand(std::make_shared<ChangeRenderRect>(m_before));
}

} // namespace CmdImpl::ProgramFile
