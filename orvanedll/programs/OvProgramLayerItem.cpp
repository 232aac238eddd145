#include "programs/OvProgramLayerItem.h"

#include "stage/OvRenderRectBase.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramLog.h"
#include "programs/ProgramCommand.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "media/E_MediaType.h"
#include "media/OvCoreSingleCoreMediaItemBase.h"
#include "media/OvMediaItemBase.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvProgramManager.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneProgram.h"

#include <tuple>

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramPackNames.h"

namespace {

OvProgramLayerItem::FileMaker &fileMaker()
{
    static OvProgramLayerItem::FileMaker maker;
    return maker;
}

} // namespace

OvProgramLayerItem::OvProgramLayerItem(const st_ProgramLayerInfoStru &record, OvProgramItem *program)
    : m_program(program)
    , m_record(record)
{
    bindRecord();
}

OvProgramLayerItem::OvProgramLayerItem(const QString &guid, const QString &name, OvProgramItem *program)
    : m_program(program)
{
    m_record.guid = guid;
    m_record.name = name;
    bindRecord();
}

OvProgramLayerItem::OvProgramLayerItem(const OvDataPack &pack, OvProgramItem *program)
    : m_program(program)
{
    m_record.fromPack(pack);
    m_record.bindTo(m_binder);
    m_binder.attach(pack);
}

OvProgramLayerItem::~OvProgramLayerItem()
{
    releaseLabels();
    for (const auto &file : m_files) {
        if (file->layer() == this)
            file->setLayer(nullptr);
    }
}

void OvProgramLayerItem::bindRecord()
{
    m_record.bindTo(m_binder);
    m_binder.pack().setName(OvProgramPackNames::layer);
}

void OvProgramLayerItem::setFileMaker(FileMaker maker)
{
    fileMaker() = std::move(maker);
}

std::shared_ptr<OvProgramFileItem> OvProgramLayerItem::createFileItem(const OvDataPack &filePack,
                                                                      IOrvaneMedia *sharedCore, bool create) const
{
    st_ProgramFileInfoStru record;
    record.fromPack(filePack);
    return createFileItem(record, sharedCore, create);
}

std::shared_ptr<OvProgramFileItem> OvProgramLayerItem::createFileItem(const st_ProgramFileInfoStru &record,
                                                                      IOrvaneMedia *sharedCore, bool create) const
{
    if (fileMaker())
        return fileMaker()(record, sharedCore, create);
    return std::make_shared<OvProgramFileItem>(record, sharedCore);
}

int OvProgramLayerItem::index() const
{
    return m_program ? m_program->indexOf(this) : -1;
}

int OvProgramLayerItem::indexOfFile(const OvProgramFileItem *file) const
{
    for (int i = 0; i < m_files.size(); ++i) {
        if (m_files.at(i).get() == file)
            return i;
    }
    return -1;
}

void OvProgramLayerItem::addFile(const std::shared_ptr<OvProgramFileItem> &file)
{
    if (!file)
        return;
    std::shared_ptr<OvProgramFileItem> kept = file;
    if (OvProgramLayerItem *former = file->layer())
        kept = former->takeFile(file.get());   // a move, not a removal
    if (!kept)
        kept = file;
    const bool overOverlay = !m_files.isEmpty() && isOverlayKind(m_files.last()->mediaType());
    m_files.append(kept);
    kept->setLayer(this);
    pack().appendChild(kept->pack());
    announceContentChanged(kept->program());
    // An ordinary file goes below the overlays it would otherwise cover.
    if (!overOverlay || isOverlayKind(kept->mediaType()))
        return;
    for (int i = m_files.size() - 2; i >= 0; --i) {
        if (!isOverlayKind(m_files.at(i)->mediaType())) {
            moveFile(kept.get(), i + 1);
            return;
        }
    }
    if (m_program && kept->hasRect())
        moveFile(kept.get(), 0);
}

OvProgramFileItem *OvProgramLayerItem::addFileFromPack(const OvDataPack &filePack, IOrvaneRenderObject *sharedCore,
                                                       bool visible)
{
    OvProgramManager *manager = OvProgramManager::instance();
    return manager ? manager->addMedia2Program(filePack, sharedCore, this, visible, true) : nullptr;
}

std::shared_ptr<OvProgramFileItem> OvProgramLayerItem::takeFile(const OvProgramFileItem *file)
{
    const int at = indexOfFile(file);
    if (at < 0)
        return nullptr;
    std::shared_ptr<OvProgramFileItem> kept = m_files.takeAt(at);
    OvProgramItem *program = kept->program();
    kept->pack().removeFromParent();
    kept->setLayer(nullptr);
    announceContentChanged(program);
    return kept;
}

void OvProgramLayerItem::announceContentChanged(OvProgramItem *program)
{
    if (m_contentHolds > 0) {
        m_contentChangedHeld = true;
        return;
    }
    OvMsgEngine::instance()->sendMessage(MsgContentChanged, program, false);
}

void OvProgramLayerItem::holdContentChanges()
{
    ++m_contentHolds;
}

void OvProgramLayerItem::releaseContentChanges()
{
    if (m_contentHolds == 0 || --m_contentHolds > 0 || !m_contentChangedHeld)
        return;
    m_contentChangedHeld = false;
    OvMsgEngine::instance()->sendMessage(MsgContentChanged, m_program, false);
}

bool OvProgramLayerItem::removeFile(const OvProgramFileItem *file)
{
    auto *target = const_cast<OvProgramFileItem *>(file);
    if (!target || !OvSafeObjectRegistry::instance()->isAlive(target) || target->layer() != this)
        return false;
    // Another thread working on the file keeps it; this thread holds the
    // write lock until the file is torn down, so none can start meanwhile.
    if (!target->tryLockForWrite())
        return false;
    // Delivered at once, while the file still lives.
    OvMsgEngine::instance()->sendPointer(target, MsgFileRemoved, target, false);
    const std::shared_ptr<OvProgramFileItem> kept = takeFile(target);
    OvSafeObject::invalidate(target);
    silenceRemovedFile(target);
    target->removeRect();
    target->unlock();
    return bool(kept);
}

void OvProgramLayerItem::silenceRemovedFile(OvProgramFileItem *file)
{
    if (!m_program)
        return;
    IOrvaneMedia *core = file->coreObj();
    OvMediaItemBase *media = file->mediaItem();
    auto *single = dynamic_cast<OvCoreSingleCoreMediaItemBase *>(media);
    const bool keptOpen = media && (media->mediaType() & (MT_Capture | MT_Ndi)) && single && single->alwaysOpenFlag();
    if (m_program->isOutput() && core && !keptOpen) {
        bool otherOutput = false;
        for (OvProgramFileItem *user : file->usersOfSameCore(false)) {
            OvProgramItem *userProgram = user->program();
            otherOutput = otherOutput || (userProgram && userProgram->isOutput());
        }
        if (!otherOutput)
            core->EnableStream(1, 0);
    }
    if (IOrvaneRenderItem *item = file->renderItem())
        m_program->deleteRenderItem(item);
    if (!file->hasOtherCoreUser(false) && !keptOpen) {
        file->setCloneSyncEnabled(false);
        file->setAudioEnabled(false, true);
        file->setCloneSyncEnabled(true);
    }
    m_program->updateDuration();
}

void OvProgramLayerItem::moveFile(const OvProgramFileItem *file, int index)
{
    const int from = indexOfFile(file);
    if (from < 0 || m_files.isEmpty() || index < 0)
        return;
    const int to = qMin(index, m_files.size() - 1);
    if (to == from)
        return;
    const int start = m_program ? m_program->getLayerFileStartIndex(this) : 0;
    const int oldIndex = start + from;
    m_files.move(from, to);
    OvProgramFileItem *moved = m_files.at(to).get();
    if (m_program && m_program->coreObj() && moved->renderItem())
        m_program->coreObj()->SetRenderItemLayer(moved->renderItem(), start + to);
    OvDataPack filePack = moved->pack();
    filePack.removeFromParent();
    pack().insertChild(filePack, to);
    OvMsgEngine::instance()->sendMessage(moved, MsgFileMoved,
                                         std::tuple<OvProgramFileItem *, int, int>(moved, oldIndex, start + to),
                                         false);
}

void OvProgramLayerItem::change(const st_ProgramLayerInfoStru &record)
{
    // The command's arguments: the layer's GUID, then the index of the
    // child that carries the record.
    OvDataPack args;
    args.setValue(OvDataPack::positionalKey(0), m_record.guid);
    OvDataPack info;
    st_ProgramLayerInfoStru copy = record;
    copy.toPack(info);
    args.setValue(OvDataPack::positionalKey(1), args.childCount());
    args.appendChild(info);
    if (OvCMD::CommandPtr command = OvCMD::createCommand(LayerChangeId, args)) {
        OvCMD::executeCommand(command);
        return;
    }
    // Without the layer commands in this build the change applies here
    // only (it cannot be undone).
    qCWarning(lcProgram, "layer %s changed without the layer-change command", qUtf8Printable(m_record.name));
    applyInfo(record);
}

void OvProgramLayerItem::setHeight(int height)
{
    st_ProgramLayerInfoStru record = m_record;
    record.height = height;
    change(record);
}

void OvProgramLayerItem::setMute(bool mute)
{
    st_ProgramLayerInfoStru record = m_record;
    record.mute = mute;
    change(record);
}

void OvProgramLayerItem::setVisible(bool visible)
{
    st_ProgramLayerInfoStru record = m_record;
    record.visible = visible;
    change(record);
}

void OvProgramLayerItem::changeName(const QString &name)
{
    st_ProgramLayerInfoStru record = m_record;
    record.name = name;
    change(record);
}

void OvProgramLayerItem::applyInfo(const st_ProgramLayerInfoStru &record)
{
    // A hidden layer hides its files' border frames; shown again, a frame
    // returns only while its file lies in its span.
    if (record.visible != m_record.visible) {
        for (const std::shared_ptr<OvProgramFileItem> &file : m_files) {
            if (OvRenderRectBase *rect = file->renderRect())
                rect->setFrameVisible(OvRenderRectBase::Border, record.visible && file->isInTimeRange(-1));
        }
    }
    m_record.enable = record.enable;
    m_record.select = record.select;
    m_record.mute = record.mute;
    m_record.lock = record.lock;
    m_record.visible = record.visible;
    m_record.guid = record.guid;
    m_record.name = record.name;
    m_record.height = record.height;
}

void OvProgramLayerItem::addControlItem(OvControlItem *control)
{
    if (control && !m_controls.contains(control))
        m_controls.append(control);
}

void OvProgramLayerItem::removeControlItem(OvControlItem *control)
{
    m_controls.removeOne(control);
}

void OvProgramLayerItem::releaseLabels()
{
    while (!m_controls.isEmpty()) {
        OvControlItem *control = m_controls.last();
        control->releaseWithLayer();
        delete control;
    }
}

void OvProgramLayerItem::removeAllLabels()
{
    // Each label leaves the list (and its program's) as it is removed, and
    // its pack leaves the layer's pack. Every station clears its own
    // programs, so the removal stays on this one.
    for (OvControlItem *control : QList<OvControlItem *>(m_controls)) {
        OvDataPack args;
        args.setValue(OvDataPack::positionalKey(0), control->guid());
        if (OvCMD::CommandPtr remove = OvCMD::createCommand(ControlRemoveId, args))
            CmdImpl::ProgramCommand::executeLocally(remove);
    }
    // A label whose GUID a label of another program took over is not found
    // by the command; it goes all the same.
    while (!m_controls.isEmpty()) {
        OvControlItem *control = m_controls.last();
        qCWarning(lcProgram) << "Label" << control->name() << "was not found by its GUID; removed directly";
        control->pack().removeFromParent();
        delete control;
    }
}

qint64 OvProgramLayerItem::minDuration() const
{
    qint64 end = 0;
    for (const auto &file : m_files)
        end = qMax(end, file->endTime());
    for (const OvControlItem *control : m_controls)
        end = qMax(end, control->offsetTime());
    return end;
}

void OvProgramLayerItem::gatherKeyPoints(std::vector<qint64> &points) const
{
    for (const auto &file : m_files)
        points.push_back(file->record().offsettime);
    for (const OvControlItem *control : m_controls)
        points.push_back(control->offsetTime());
}
