#include "programs/OvProgramLayerItem.h"

#include "programs/ControlRemove.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramLog.h"
#include "programs/ProgramCommand.h"

#include "msgbus/OvMsgEngine.h"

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
    if (OvProgramLayerItem *former = file->layer())
        former->takeFile(file.get());   // a move, not a removal
    m_files.append(file);
    file->setLayer(this);
    pack().appendChild(file->pack());
}

std::shared_ptr<OvProgramFileItem> OvProgramLayerItem::takeFile(const OvProgramFileItem *file)
{
    const int at = indexOfFile(file);
    if (at < 0)
        return nullptr;
    std::shared_ptr<OvProgramFileItem> kept = m_files.takeAt(at);
    kept->pack().removeFromParent();
    kept->setLayer(nullptr);
    return kept;
}

bool OvProgramLayerItem::removeFile(const OvProgramFileItem *file)
{
    const std::shared_ptr<OvProgramFileItem> kept = takeFile(file);
    if (!kept)
        return false;
    // Delivered at once, while the file still lives.
    OvMsgEngine::instance()->sendPointer(MsgFileRemoved, kept.get(), false);
    return true;
}

void OvProgramLayerItem::moveFile(const OvProgramFileItem *file, int index)
{
    const int from = indexOfFile(file);
    if (from < 0 || m_files.isEmpty())
        return;
    const int to = qBound(0, index, m_files.size() - 1);
    m_files.move(from, to);
    OvDataPack filePack = m_files.at(to)->pack();
    filePack.removeFromParent();
    pack().insertChild(filePack, to);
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
    while (!m_controls.isEmpty())
        delete m_controls.last();
}

void OvProgramLayerItem::removeAllLabels()
{
    // Each label leaves the list (and its program's) as it is removed, and
    // its pack leaves the layer's pack. Every station clears its own
    // programs, so the removal stays on this one.
    for (OvControlItem *control : QList<OvControlItem *>(m_controls))
        CmdImpl::ProgramCommand::executeLocally(std::make_shared<CmdImpl::Control::Remove>(control->guid()));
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
