// The layer node's edit operations and the drop of library media on the
// layer: each runs a command; the model follows the messages that result.
#include "timeline/OvTimeLineLayer.h"

#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineControl.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLineLog.h"
#include "timeline/OvTimeLineProgram.h"

#include "commands/ControlAdd.h"
#include "commands/ControlRemove.h"
#include "commands/LayerMove.h"
#include "commands/ProgramFileAdd.h"
#include "commands/ProgramFileRemove.h"
#include "commands/ProgramFileSetPlayProperty.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvEffectMediaItem.h"
#include "media/OvEntranceMeidaItem.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvPointRectGeometry.h"
#include "ui/medialibrary/OvMediaDragFormat.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"

#include <QMimeData>

namespace {
const QString effectFormat = QStringLiteral("ovmedia/effect");
const QString prePlanFormat = QStringLiteral("ovmedia/preplan");
constexpr int audioType = 0x2;
constexpr int shortcutType = 0x10000;
constexpr int shortcutGroupType = 1;
constexpr int audioSide = 512;
constexpr int defaultWidth = 960;
constexpr int defaultHeight = 540;

QString firstFormat(const QMimeData *data)
{
    const QStringList formats = data ? data->formats() : QStringList();
    return formats.isEmpty() ? QString() : formats.first();
}
} // namespace

bool OvTimeLineLayer::insertControl(int kind, int time)
{
    if (!m_layer)
        return false;
    OvCMD::executeCommand(std::make_shared<CmdImpl::Control::Add>(m_layer, kind, time));
    if (OvTimeLine *ruler = m_program->timeLine())
        ruler->followPointTime(time, false);
    return true;
}

bool OvTimeLineLayer::insertJumpControl(int time) { return insertControl(Jump, time); }
bool OvTimeLineLayer::insertPauseControl(int time) { return insertControl(Pause, time); }
bool OvTimeLineLayer::insertStopControl(int time) { return insertControl(Stop, time); }
bool OvTimeLineLayer::insertPlayControl(int time) { return insertControl(Play, time); }

bool OvTimeLineLayer::removeControl(OvTimeLineControl *node)
{
    if (node && node->control())
        OvCMD::executeCommand(std::make_shared<CmdImpl::Control::Remove>(node->control()));
    return true;
}

bool OvTimeLineLayer::removeFile(OvTimeLineFile *node)
{
    if (node && node->file())
        OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Remove>(node->file()->safeId()));
    return true;
}

void OvTimeLineLayer::moveTo(int index)
{
    if (m_layer)
        OvCMD::executeCommand(std::make_shared<CmdImpl::Layer::Move>(m_layer, index));
}

void OvTimeLineLayer::rename(const QString &name)
{
    if (m_layer && name != m_layer->name())
    {
        m_layer->changeName(name);
        // A change made here is announced to peers' rows only: this row
        // shows it at once.
        refreshRow();
    }
}

void OvTimeLineLayer::setHeight(int height)
{
    if (m_layer && height != m_layer->height())
    {
        m_layer->setHeight(height);
        // A change made here is announced to peers' rows only: this row
        // shows it at once.
        refreshRow();
    }
}

void OvTimeLineLayer::setVisibleFlag(bool visible)
{
    if (m_layer && visible != m_layer->isVisible())
    {
        m_layer->setVisible(visible);
        // A change made here is announced to peers' rows only: this row
        // shows it at once.
        refreshRow();
    }
}

void OvTimeLineLayer::setMuteFlag(bool mute)
{
    if (m_layer && mute != m_layer->isMuted())
    {
        m_layer->setMute(mute);
        // A change made here is announced to peers' rows only: this row
        // shows it at once.
        refreshRow();
    }
}

bool OvTimeLineLayer::acceptsMediaDrag(const QMimeData *data)
{
    const QString format = firstFormat(data);
    return format.contains(QLatin1String("ovmedia")) && !format.contains(QLatin1String("preplan"));
}

bool OvTimeLineLayer::isEffectDrag(const QMimeData *data) { return firstFormat(data) == effectFormat; }

bool OvTimeLineLayer::acceptsDrop(const QMimeData *data, bool effectAllowed)
{
    if (firstFormat(data) == effectFormat)
        return effectAllowed;
    return acceptsMediaDrag(data);
}

OvMediaItemBase *OvTimeLineLayer::draggedMedia(const QMimeData *data)
{
    const QString format = firstFormat(data);
    const QStringList ids = OvMediaDragFormat::readIds(data, OvMediaDragFormat::isWrittenHere(data), format);
    if (ids.isEmpty()) {
        qCWarning(lcTimeLine, "a drop of format %s names no media of this program; refused", qPrintable(format));
        return nullptr;
    }
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaItemBase *media = library ? library->itemById(ids.first()) : nullptr;
    if (!media)
        qCWarning(lcTimeLine, "a drop names the media %s, which the library does not hold; refused",
                  qPrintable(ids.first()));
    return media;
}

bool OvTimeLineLayer::dropMime(const QMimeData *data, OvTimeLineFile *target, int time)
{
    const QString format = firstFormat(data);
    if (!data || format == prePlanFormat || !m_layer)
        return false;
    OvMediaItemBase *media = draggedMedia(data);
    if (!media)
        return false;
    if (format == effectFormat)
        return dropEffect(media, target);
    OvProgramFileItem *file = target ? target->file() : nullptr;
    OvProgramManager *manager = OvProgramManager::existing();
    if (file && manager && OvMediaKinds::typeHasTrait0(media->mediaType()) && OvMediaKinds::typeHasTrait0(int(file->mediaType())))
        return manager->replaceFileMedia(file, media, true);
    return dropNewFile(media, time);
}

bool OvTimeLineLayer::dropEffect(OvMediaItemBase *media, OvTimeLineFile *target)
{
    auto *effect = qobject_cast<OvEffectMediaItem *>(media);
    if (!effect) {
        qCWarning(lcTimeLine, "an effect drop names %s, which is no effect; refused", qPrintable(media->safeId()));
        return false;
    }
    if (!target || !target->file())
        return false;
    return OvProgramFileEffects::executeAddEffectOfType(target->file(), int(effect->effectType()), effect->params());
}

bool OvTimeLineLayer::dropNewFile(OvMediaItemBase *media, int time)
{
    if (media->mediaType() == shortcutType) {
        auto *entrance = qobject_cast<OvEntranceMeidaItem *>(media);
        OvMediaLibraryManager *library = OvMediaLibraryManager::library();
        OvMediaGroup *group = library ? library->groupOfType(shortcutGroupType) : nullptr;
        media = entrance && group ? entrance->instance(group, createGuid()) : nullptr;
        if (!media)
            return false;
    }
    int width = audioSide;
    int height = audioSide;
    if (media->mediaType() != audioType) {
        media->resolution(width, height);
        width = width > 0 ? width : defaultWidth;
        height = height > 0 ? height : defaultHeight;
    }
    const PointRect rect = OvPointRectGeometry::rectAt(0, 0, width, height);
    auto add = std::make_shared<CmdImpl::ProgramFile::Add>(createGuid(), media->safeId(), m_layer->guid(), rect, time,
                                                           false);
    if (!OvCMD::executeCommand(add).executed)
        return false;
    // The placement may leave the new file at the program's start: the file
    // is then given the time it was dropped at, as a command of its own.
    const std::any made = add->getResult();
    auto *file = made.type() == typeid(OvProgramFileItem *) ? std::any_cast<OvProgramFileItem *>(made) : nullptr;
    if (file && file->currentPlayProperty().offsettime != time) {
        PLAY_PROPERTY property = file->currentPlayProperty();
        property.offsettime = time;
        OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::SetPlayProperty>(file->guid(), property));
    }
    if (OvTimeLine *ruler = m_program->timeLine())
        ruler->followPointTime(time, false);
    return true;
}
