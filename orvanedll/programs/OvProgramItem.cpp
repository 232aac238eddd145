#include "programs/OvProgramItem.h"

#include "programs/OvCoreSeekReports.h"

#include "stage/OvAbstractRenderObject.h"

#include "programs/OvProgramLog.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramPackNames.h"
#include "programs/OvProgramSource.h"
#include "programs/OvStageItem.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "uniquename/OvUniqueName.h"

#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <QMutexLocker>

namespace {

// Media kinds that carry sound a program can route: video, audio, capture,
// network stream, play list.
constexpr unsigned long soundKinds = 0x4A3;
constexpr unsigned long everyKind = ~0ul;

} // namespace

OvProgramItem::OvProgramItem(const QString &guid, const QString &name, QObject *)
    : QObject(nullptr)
{
    setSafeId(guid);
    m_info.guid = guid;
    m_info.name = name;
    m_info.bindTo(m_binder);
    OvDataPack pack = m_binder.pack();
    pack.setName(OvProgramPackNames::program);
    OvDataPack layers;
    layers.setName(OvProgramPackNames::layerList);
    pack.appendChild(layers);
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->subscribe(this, MsgCoreState);
    bus->subscribe(this, MsgMediaRenamed);
    bus->subscribe(this, MsgRefreshFrames, this);
    if (OvProgramManager *manager = OvProgramManager::instance())
        manager->enlist(this);
}

OvProgramItem::~OvProgramItem()
{
    if (OvProgramManager *manager = OvProgramManager::existing())
        manager->discharge(this);
    OvSafeObject::invalidate(this);
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    deleteCoreObj();
    clearLayer();
    dropCanvasRects();
    m_binder.pack().removeFromParent();
}

void OvProgramItem::setFromPreplan(const QString &preplanGuid, int dataType)
{
    m_info.from = preplanGuid;
    m_dataType = preplanGuid.isEmpty() ? 0 : dataType;
    if (auto *source = OvSafeObject::castGet<OvProgramSource>(preplanGuid))
        source->addProgram(this);
}

void OvProgramItem::setVolume(int volume)
{
    if (m_core)
        m_core->SetAudioVolume(volume);
    m_info.volume = volume;
}

// ---------------------------------------------------------------- layers

OvDataPack OvProgramItem::layerList() const
{
    OvDataPack pack = m_binder.pack();
    OvDataPack list = pack.child(OvProgramPackNames::layerList);
    if (!list.isValid()) {
        list.setName(OvProgramPackNames::layerList);
        pack.insertChild(list, 0);
    }
    return list;
}

void OvProgramItem::attachLayerPack(const OvDataPack &layerPack, int index)
{
    OvDataPack moved = layerPack;
    moved.removeFromParent();
    OvDataPack list = layerList();
    if (index < 0 || index >= list.childCount())
        list.appendChild(moved);
    else
        list.insertChild(moved, index);
}

OvProgramItem::LayerPtr OvProgramItem::appendLayer(const LayerPtr &layer, int index, const OvDataPack &pack)
{
    {
        QMutexLocker lock(&m_layerLock);
        attachLayerPack(pack, index);
        if (index < 0 || index > m_layers.size())
            m_layers.append(layer);
        else
            m_layers.insert(index, layer);
    }
    OvMsgEngine::instance()->sendMessage(MsgLayerAdded, layer.get(), false);
    return layer;
}

OvProgramItem::LayerPtr OvProgramItem::addLayer(const st_ProgramLayerInfoStru &record)
{
    auto layer = std::make_shared<OvProgramLayerItem>(record, this);
    return appendLayer(layer, -1, layer->pack());
}

OvProgramItem::LayerPtr OvProgramItem::addLayer(const QString &guid, const QString &name, int index)
{
    auto layer = std::make_shared<OvProgramLayerItem>(guid, name, this);
    return appendLayer(layer, index, layer->pack());
}

void OvProgramItem::changeLayer(OvProgramLayerItem *layer, int index)
{
    {
        QMutexLocker lock(&m_layerLock);
        const int from = indexOf(layer);
        if (from < 0)
            return;
        const int to = qBound(0, index, m_layers.size() - 1);
        m_layers.move(from, to);
        OvDataPack pack = layer->pack();
        pack.removeFromParent();
        layerList().insertChild(pack, to);
    }
    if (!m_core)
        return;
    // The core draws render items in program order: the layer's files take
    // the places after the files of the layers before it.
    const int start = getLayerFileStartIndex(layer);
    const auto files = layer->fileList();
    for (int i = 0; i < files.size(); ++i) {
        if (IOrvaneRenderItem *item = files.at(i)->renderItem())
            m_core->SetRenderItemLayer(item, start + i);
    }
}

bool OvProgramItem::deleteLayer(OvProgramLayerItem *layer)
{
    OvMsgEngine::instance()->sendMessage(MsgLayerDeleted, layer, false);
    layer->pack().removeFromParent();
    // A label tells its layer's program when it goes: it goes with the layer
    // leaving the program, whoever keeps the layer.
    layer->releaseLabels();
    const int at = indexOf(layer);
    if (at >= 0 && at < m_layers.size()) {
        QMutexLocker lock(&m_layerLock);
        if (m_currentLayer == layer)
            m_currentLayer = nullptr;
        m_layers.removeAt(at);
    }
    return true;
}

QList<OvProgramItem::LayerPtr> OvProgramItem::getLayers() const
{
    QMutexLocker lock(&m_layerLock);
    return m_layers;
}

int OvProgramItem::indexOf(const OvProgramLayerItem *layer) const
{
    for (int i = 0; i < m_layers.size(); ++i) {
        if (m_layers.at(i).get() == layer)
            return i;
    }
    return -1;
}

OvProgramLayerItem *OvProgramItem::getLayer(int index) const
{
    QMutexLocker lock(&m_layerLock);
    return index >= 0 && index < m_layers.size() ? m_layers.at(index).get() : nullptr;
}

void OvProgramItem::setCurrentLayer(OvProgramLayerItem *layer)
{
    if (layer == m_currentLayer)
        return;
    m_currentLayer = layer;
    OvMsgEngine::instance()->sendMessage(MsgCurrentLayer, layer, false);
}

OvProgramLayerItem *OvProgramItem::getCurrentLayer() const
{
    if (m_currentLayer)
        return m_currentLayer;
    return m_layers.isEmpty() ? nullptr : m_layers.first().get();
}

QString OvProgramItem::uniqueLayerName() const
{
    const OvUniqueName maker(QCoreApplication::translate("OvProgramItem", "图层"), OvUniqueName::NameTaken([this](const QString &name) {
                                 return hasLayerName(name);
                             }));
    return maker.uniqueName();
}

bool OvProgramItem::hasLayerName(const QString &name) const
{
    QMutexLocker lock(&m_layerLock);
    for (const LayerPtr &layer : m_layers) {
        if (layer->name() == name)
            return true;
    }
    return false;
}

int OvProgramItem::getLayerFileStartIndex(const OvProgramLayerItem *layer) const
{
    QMutexLocker lock(&m_layerLock);
    int start = 0;
    for (const LayerPtr &each : m_layers) {
        if (each.get() == layer)
            break;
        start += each->fileList().size();
    }
    return start;
}

void OvProgramItem::clearLayer()
{
    QMutexLocker lock(&m_layerLock);
    for (const LayerPtr &layer : m_layers)
        layer->releaseLabels();
    m_currentLayer = nullptr;
    m_layers.clear();
}

// ---------------------------------------------------------------- files

QList<OvProgramFileItem *> OvProgramItem::getFiles(const FileFilter &filter) const
{
    QList<OvProgramFileItem *> found;
    QMutexLocker lock(&m_layerLock);
    for (const LayerPtr &layer : m_layers) {
        for (const FilePtr &file : layer->fileList()) {
            if (file && (!filter || filter(file.get())))
                found.append(file.get());
        }
    }
    return found;
}

QList<OvProgramFileItem *> OvProgramItem::getAllFiles(unsigned long typeMask) const
{
    // Every kind selects every file, also one whose kind is not known.
    if (typeMask == everyKind)
        return getFiles({});
    return getFiles([typeMask](OvProgramFileItem *file) { return (file->mediaType() & typeMask) != 0; });
}

bool OvProgramItem::isEmpty() const
{
    QMutexLocker lock(&m_layerLock);
    for (const LayerPtr &layer : m_layers) {
        if (!layer->fileList().isEmpty())
            return false;
    }
    return true;
}

OvProgramFileItem *OvProgramItem::getOneFile(const FileFilter &filter) const
{
    return getFiles(filter).value(0);
}

void OvProgramItem::enumFiles(const FileFilter &filter, const std::function<void(OvProgramFileItem *)> &action) const
{
    if (!action)
        return;
    for (OvProgramFileItem *file : getFiles(filter))
        action(file);
}

OvProgramFileItem *OvProgramItem::getProgramFileOfCloneID(const QString &id) const
{
    return getOneFile([&id](OvProgramFileItem *file) { return file->cloneID() == id && file->hasRect(); });
}

int OvProgramItem::getFileIndexInProgram(const OvProgramFileItem *file) const
{
    OvProgramLayerItem *layer = file->layer();
    if (!layer || layer->program() != this)
        return 0;
    return getLayerFileStartIndex(layer) + layer->indexOfFile(file);
}

OvProgramFileItem *OvProgramItem::getOneProgramFileAuioEnabled(const OvProgramFileItem *except) const
{
    return getOneFile([except](OvProgramFileItem *file) {
        return file != except && (file->mediaType() & soundKinds) && file->isAudioEnabled() && file->hasRect();
    });
}

void OvProgramItem::setLocked(bool locked)
{
    enumFiles({}, [locked](OvProgramFileItem *file) { file->setLocked(locked); });
}

// ---------------------------------------------------------------- core

bool OvProgramItem::createProgCoreObj(IVideoPlayerCOM *player)
{
    if (!m_binder.pack().isValid())
        return false;
    if (m_core)
        return true;
    if (!player) {
        qCWarning(lcProgram) << "no player object: program" << m_info.name << "has no core";
        return false;
    }
    IOrvaneProgram *core = nullptr;
    const HRESULT result = player->CreateProgram(&core);
    if (FAILED(result) || !core) {
        qCWarning(lcProgram) << "the player core refused program" << m_info.name << "code" << result;
        return false;
    }
    m_core = core;
    m_player = player;
    m_clockSync = dataType() == 1;
    m_core->SetSyncMode(m_clockSync);
    m_core->SetDuration(m_info.duration);
    return true;
}

void OvProgramItem::deleteCoreObj()
{
    if (!m_core)
        return;
    if (m_player)
        m_player->RemoveProgram(m_core);
    OvCoreSeekReports::forget(m_core);
    m_core->Release();
    m_core = nullptr;
    m_player = nullptr;
}

bool OvProgramItem::isLoaded() const
{
    int32_t loaded = 0;
    return m_core && SUCCEEDED(m_core->IsLoaded(&loaded)) && loaded != 0;
}

HRESULT OvProgramItem::addRenderItem(IOrvaneRenderItem *item)
{
    return m_core ? m_core->AddRenderItem(item) : S_FALSE;
}

HRESULT OvProgramItem::deleteRenderItem(IOrvaneRenderItem *item)
{
    return m_core ? m_core->DeleteRenderItem(item) : S_FALSE;
}

// ---------------------------------------------------------------- stage

void OvProgramItem::open(OvStageItem *stage, bool visible)
{
    if (!m_canvas && stage)
        m_canvas = stage->beginPerform(this);
    if (m_canvas)
        m_canvas->setVisible(visible);
    OvMsgEngine::instance()->sendPointer(this, MsgOpenBegin, this, false);
    const QVector<OvDataPack> layerPacks = layerList().children();
    for (const OvDataPack &layerPack : layerPacks) {
        if (layerPack.name() == QLatin1String("layer"))
            addLayer(layerPack, true);
    }
    keepTimeLineLength();
    if (!m_refreshTimer)
        m_refreshTimer = startTimer(500, Qt::CoarseTimer);
    OvMsgEngine::instance()->sendPointer(this, MsgOpenEnd, this, false);
}

// A time-line program runs on its own clock up to its duration and ends
// there. A program saved from a stage never had a duration set (it holds
// the 1 ms of a new program): it would end as it starts, before any of its
// files could play. Such a program runs at least as long as what it holds.
void OvProgramItem::keepTimeLineLength()
{
    if (dataType() != 1)
        return;
    const qint64 least = getMinDuration();
    if (duration() < least)
        setDuration(least);
}

bool OvProgramItem::close()
{
    OvMsgEngine::instance()->sendPointer(this, MsgCloseBegin, this, false);
    endRender();
    deleteCoreObj();
    if (m_refreshTimer) {
        killTimer(m_refreshTimer);
        m_refreshTimer = 0;
    }
    followKeyFrames(false);
    return true;
}

void OvProgramItem::endRender()
{
    clearContent(true, false);
    // The rectangles drawing into the canvas go while it still exists: the
    // stage may delete it.
    dropCanvasRects();
    if (m_canvas) {
        if (OvStageItem *stage = m_canvas->stage())
            stage->endPerform(this);
    }
    m_canvas = nullptr;
}

OvCanvasItem *OvProgramItem::startRender(OvStageItem *stage, bool visible)
{
    if (!m_canvas && stage)
        m_canvas = stage->beginPerform(this);
    setProgramVisible(visible);
    return nullptr;
}

void OvProgramItem::setProgramVisible(bool visible)
{
    if (m_canvas)
        m_canvas->setVisible(visible);
}

bool OvProgramItem::isVisible() const
{
    return m_canvas && m_canvas->isVisible();
}

OvStageItem *OvProgramItem::performStage() const
{
    return m_canvas ? m_canvas->stage() : nullptr;
}

bool OvProgramItem::isOutput() const
{
    OvStageItem *stage = performStage();
    return stage && stage->isReal();
}

bool OvProgramItem::isPreedit() const
{
    OvStageItem *stage = performStage();
    return stage && stage->isPreedit();
}

// ---------------------------------------------------------------- messages

void OvProgramItem::customEvent(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    if (!message)
        return;
    switch (int(event->type())) {
    case MsgCoreState:
        if (const int *state = message->valueAs<int>())
            reportCoreState(*state);
        break;
    case MsgRefreshFrames:
        if (const qint64 *time = message->valueAs<qint64>())
            refreshFileFrame(*time);
        break;
    case MsgMediaRenamed:
        if (const auto *renamed = message->valueAs<std::pair<QString, QString>>()) {
            if (m_info.name == renamed->first) {
                m_info.name = renamed->second;
                OvMsgEngine::instance()->sendPointer(MsgRenamed, this, false);
            }
        }
        break;
    default:
        break;
    }
}

void OvProgramItem::timerEvent(QTimerEvent *event)
{
    if (m_keyFrameTimer && event->timerId() == m_keyFrameTimer) {
        const qint64 progress = getProgress();
        applyTimeEffects(progress);
        // Last: an instruction may pause or stop the program.
        m_instructions.follow(progress);
        return;
    }
    watchFileEnds();
}
