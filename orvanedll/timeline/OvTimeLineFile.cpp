#include "timeline/OvTimeLineFile.h"

#include "timeline/OvTimeCellTimeCommand.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeLinePayload.h"

#include "commands/ProgramFileMoveLayer.h"
#include "commands/ProgramFileSetPlayProperty.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"

#include <QWidget>

#include <algorithm>
#include <tuple>

OvTimeLineFile::OvTimeLineFile(OvProgramFileItem *file, OvTimeLineLayer *layer)
    : QObject(), m_file(file), m_layer(layer)
{
    const st_ProgramFileInfoStru &record = file->record();
    m_start = record.offsettime;
    m_end = m_start + std::max<qint64>(record.playtime, 0);
    OvMsgEngine::instance()->subscribe(this, MsgTimeProperty);
}

OvTimeLineFile::~OvTimeLineFile()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    // The view points at this node and the file's effects: it goes along,
    // with its connections, rather than staying a hidden child of the row.
    if (m_effectView) {
        m_effectView->disconnect();
        m_effectView->deleteLater();
    }
}

QString OvTimeLineFile::name() const { return m_file ? m_file->record().name : QString(); }

QImage OvTimeLineFile::thumbnail() const
{
    OvMediaItemBase *media = m_file ? m_file->mediaItem() : nullptr;
    return media ? media->thumbnail().toImage() : QImage();
}

PLAY_PROPERTY OvTimeLineFile::playProperty() const
{
    // The file keeps what it was last given even before its render
    // rectangle exists; the record follows only once it does.
    return m_file ? m_file->currentPlayProperty() : PLAY_PROPERTY{};
}

void OvTimeLineFile::setPlayProperty(const PLAY_PROPERTY &property)
{
    if (!m_file)
        return;
    if (!m_gestureStart)
        m_gestureStart = playProperty();
    // Each pointer step runs here only, kept neither for undo nor for the
    // peers: the commit is what they get.
    auto step = std::make_shared<CmdImpl::ProgramFile::SetPlayProperty>(m_file->guid(), property);
    step->setSyncFlags(0);
    OvCMD::OvCommandManager::instance()->runCommand(step, true);
}

bool OvTimeLineFile::takeGestureEdit(OvTimeCellTimeCommand::Edit *edit)
{
    if (!m_file || !m_gestureStart)
        return false;
    edit->fileGuid = m_file->guid();
    edit->after = playProperty();
    edit->after.inPlaylist = 0;
    edit->before = *m_gestureStart;
    edit->before.inPlaylist = 0;
    m_gestureStart.reset();
    return true;
}

void OvTimeLineFile::commitPlayProperty()
{
    OvTimeCellTimeCommand::Edit edit;
    if (takeGestureEdit(&edit))
        OvCMD::executeCommand(std::make_shared<OvTimeCellTimeCommand>(QList<OvTimeCellTimeCommand::Edit>{edit}));
}

OvDataPack OvTimeLineFile::bindData() const { return m_file ? m_file->pack().clone() : OvDataPack(); }

void OvTimeLineFile::moveToLayer(OvTimeLineLayer *layer)
{
    if (m_file && layer && layer->layer() && layer != m_layer)
        OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::MoveLayer>(m_file, layer->layer()));
}

void OvTimeLineFile::setEffectView(QWidget *view)
{
    if (m_effectView && m_effectView != view)
        m_effectView->deleteLater();
    m_effectView = view;
}

void OvTimeLineFile::timePropertyDone(const QString &name, qint64 value)
{
    if (name == QLatin1String("offset")) {
        m_end += value - m_start;
        m_start = value;
    } else if (name == QLatin1String("duration")) {
        // The length counts from the file's own start on the program.
        m_end = m_start + value;
    }
}

void OvTimeLineFile::customEvent(QEvent *event)
{
    if (int(event->type()) != MsgTimeProperty) {
        QObject::customEvent(event);
        return;
    }
    using Change = std::tuple<OvProgramFileItem *, QString, qint64>;
    const Change *change = OvTimeLinePayload::value<Change>(event);
    if (change && std::get<0>(*change) && std::get<0>(*change) == m_file)
        timePropertyDone(std::get<1>(*change), std::get<2>(*change));
}
