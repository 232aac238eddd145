// The program pack: binding a program to it, writing a program's state into
// it, making a new one, building layers and files from saved layer packs,
// and merging programs into one pack.
#include "programs/OvProgramItem.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramFileLook.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvProgramPackNames.h"
#include "programs/OvProgramSource.h"
#include "programs/OvStageItem.h"
#include "programs/OvStationOutputs.h"

#include "media/OvCoreMediaUser.h"
#include "media/OvMediaItemBase.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/st_MonitorInfoStru.h"

#include <QCoreApplication>

namespace {


// The name after a taken one: "-1" appended, or the number after the last
// "-" counted on by one ("a-b" counts from 0).
QString nextLayerName(const QString &name)
{
    const int dash = name.lastIndexOf(QLatin1Char('-'));
    if (dash < 0)
        return name + QStringLiteral("-1");
    const long long number = name.mid(dash + 1).toLongLong();
    return name.left(dash + 1) + QString::number(number + 1);
}

OvDataPack runStateOf(OvProgramFileItem *file)
{
    file->record().runtime_autoPlay = file->playState() == OvProgramFileItem::Playing;
    file->record().runtime_llCurPos = file->refreshPosition();
    OvDataPack state;
    state.setName(QStringLiteral("runtime_file"));
    state.setValue(QStringLiteral("guid"), file->guid());
    state.setValue(QStringLiteral("bAutoPlay"), file->record().runtime_autoPlay);
    state.setValue(QStringLiteral("llCurPos"), file->record().runtime_llCurPos);
    if (file->mediaType() & OvProgramOfficeFileItem::kOfficeMask)
        state.setRuntimeValue(QStringLiteral("runtime_iCurrentPage"), file->record().runtime_iCurrentPage);
    return state;
}

} // namespace

void OvProgramItem::bind(const OvDataPack &pack)
{
    m_binder.attach(pack);
    layerList();
}

void OvProgramItem::setData(const OvDataPack &pack)
{
    if (m_core)
        close();
    // A program opened from a library program is a time-line program: its
    // kind is the source's, not what this item held before.
    const QString from = pack.valueText(QStringLiteral("from"));
    if (!from.isEmpty() && OvSafeObjectRegistry::instance()->contains(from)) {
        const auto *source = OvSafeObject::castGet<OvProgramSource>(from);
        setFromPreplan(from, source ? source->dataType() : m_dataType);
    }
    bind(pack);
}

void OvProgramItem::packdata(OvDataPack pack)
{
    updateDuration();
    pack.setName(OvProgramPackNames::program);
    pack.setValue(QStringLiteral("name"), m_info.name);
    pack.setValue(QStringLiteral("from"), m_info.from);
    pack.setValue(QStringLiteral("invokeType"), m_invokeType);
    OvStageItem *stage = performStage();
    pack.setValue(QStringLiteral("stage"), stage ? stage->guid() : QString());
    pack.setRuntimeValue(QStringLiteral("runtime_bAutoPlay"), m_info.runtime_bAutoPlay);
    pack.setRuntimeValue(QStringLiteral("runtime_progress"), m_info.runtime_progress);
    OvDataPack files;
    for (OvProgramFileItem *file : getAllFiles())
        files.appendChild(runStateOf(file));
    pack.setRuntimeValue(QStringLiteral("runtime_files"), OvDataPack::toByteArray(files));
}

OvDataPack OvProgramItem::makeProgramPack(const QString &guid, const QString &name, const QStringList &layerGuids)
{
    OvDataPack pack;
    pack.setName(OvProgramPackNames::program);
    pack.setValue(QStringLiteral("tl_spacing"), 200.0f);
    st_ProgramInfoStru record;
    record.guid = guid;
    record.name = name;
    record.toPack(pack);
    OvDataPack layers;
    layers.setName(OvProgramPackNames::layerList);
    pack.appendChild(layers);
    for (int i = 0; i < layerGuids.size(); ++i) {
        st_ProgramLayerInfoStru layer;
        layer.guid = layerGuids.at(i);
        layer.name = QCoreApplication::translate("OvProgramItem", "图层") + QString::number(i + 1);
        OvDataPack layerPack;
        layer.toPack(layerPack);
        layerPack.setName(OvProgramPackNames::layer);
        layers.appendChild(layerPack);
    }
    return pack;
}

OvProgramItem::LayerPtr OvProgramItem::addLayer(OvDataPack layerPack, bool create)
{
    // The file items make packs of their own, which the layer appends
    // again as it takes each file: the saved ones leave the layer's pack in
    // one pass.
    const QVector<OvDataPack> filePacks = layerPack.takeChildren(OvProgramPackNames::file);
    QVector<OvDataPack> labelPacks;
    for (const OvDataPack &child : layerPack.children()) {
        if (child.name() == OvProgramPackNames::label)
            labelPacks.append(child);
    }
    auto layer = std::make_shared<OvProgramLayerItem>(layerPack, this);
    appendLayer(layer, -1, layerPack);
    // Asked once for the layer: the station's kind is a setting, read for
    // every file of a program that opens otherwise.
    const OvStationOutputs *outputs = OvStationOutputs::instance();
    const bool displayStation = outputs->isDisplayStation();
    int counter = 0;
    layer->holdContentChanges();
    for (const OvDataPack &filePack : filePacks) {
        // Read once: the record decides the file's place, kind and core.
        st_ProgramFileInfoStru record = st_ProgramFileInfoStru::readFrom(filePack);
        if (displayStation && !outputs->showsPlacement(record.position))
            continue;
        const bool audio = record.type == 2;
        IOrvaneMedia *shared = cloneSourceCore(record.resourceid);
        if (IOrvaneMedia *running = continueProgressFrom(record))
            shared = running;
        if (FilePtr file = layer->createFileItem(record, shared, audio || create)) {
            // A program that performs on a stage places the file on its
            // canvas as it takes it.
            if (!m_canvas || !addProgFile(layer.get(), file, true))
                layer->addFile(file);
            layer->moveFile(file.get(), counter);
            OvProgramFileLook::reportUnapplied(file.get());
        }
        ++counter;
    }
    layer->releaseContentChanges();
    // The label packs stay where they are in the layer's pack.
    for (const OvDataPack &labelPack : labelPacks) {
        auto *label = new OvControlItem(labelPack);
        label->attachToLayer(layer.get());
        OvMsgEngine::instance()->sendPointer(this, MsgLabelBuilt, label, false);
    }
    return layer;
}

IOrvaneMedia *OvProgramItem::cloneSourceCore(const QString &resourceId) const
{
    auto *source = OvSafeObject::castGet<OvProgramSource>(m_info.from);
    if (!source)
        return nullptr;
    // The new file's place: counted only for a program that has a source,
    // as counting walks every file of the program.
    const int index = fileCount();
    // The file of the same media at the same place in a program of the
    // source; the last such program wins.
    IOrvaneMedia *shared = nullptr;
    for (OvProgramItem *program : source->cloneSourcePrograms()) {
        OvProgramFileItem *match = program->getOneFile([program, &resourceId, index](OvProgramFileItem *file) {
            return file->record().resourceid == resourceId && program->getFileIndexInProgram(file) == index;
        });
        if (match && match->coreObj())
            shared = match->coreObj();
    }
    return shared;
}

IOrvaneMedia *OvProgramItem::continueProgressFrom(st_ProgramFileInfoStru &record) const
{
    OvStageItem *stage = performStage();
    if (!stage || !stage->isReal() || !record.continueProgress)
        return nullptr;
    auto *media = OvSafeObject::castGet<OvMediaItemBase>(record.resourceid);
    if (!media)
        return nullptr;
    for (OvCoreMediaUser *user : media->allCoreUsers()) {
        auto *running = dynamic_cast<OvProgramFileItem *>(user);
        OvProgramItem *other = running ? running->program() : nullptr;
        if (!other || other == this || other->performStage() != stage)
            continue;
        // The new file goes on where the one already shown is, on its core.
        const st_ProgramFileInfoStru &from = running->record();
        record.endMode = from.endMode;
        record.playCount = from.playCount;
        record.playMode = from.playMode;
        record.enableTimeCut = from.enableTimeCut;
        record.starttime = from.starttime;
        record.endtime = from.endtime;
        record.nextPlayResourceId = from.nextPlayResourceId;
        record.playtime = from.playtime;
        record.fSpeed = from.fSpeed;
        return running->coreObj();
    }
    return nullptr;
}

OvDataPack OvProgramItem::merge(const QList<OvProgramItem *> &programs, bool shift) const
{
    OvDataPack result = bindData().clone();
    QStringList taken;
    for (const LayerPtr &layer : getLayers())
        taken.append(layer->name());
    OvDataPack list = result.child(OvProgramPackNames::layerList);
    if (!list.isValid()) {
        list.setName(OvProgramPackNames::layerList);
        result.insertChild(list, 0);
    }
    for (OvProgramItem *program : programs) {
        for (const LayerPtr &layer : program->getLayers()) {
            // The copy is renamed, never the live layer: merging makes a pack
            // to send or save and must not change what is shown or undone.
            QString name = layer->name();
            while (taken.contains(name))
                name = nextLayerName(name);
            OvDataPack copy = layer->pack().clone();
            copy.setValue(QStringLiteral("name"), name);
            for (OvDataPack file : copy.children()) {
                if (file.name() != OvProgramPackNames::file)
                    continue;
                const qint64 offset = file.value(QStringLiteral("offsettime")).toLongLong();
                file.setValue(QStringLiteral("offsettime"), shift ? offset + program->getInsertOffset() : 0);
            }
            list.appendChild(copy);
            taken.append(name);
        }
    }
    return result;
}

OvDataPack OvProgramItem::mergeProgramsPack(QList<OvProgramItem *> programs, const QString &name)
{
    OvDataPack merged;
    if (programs.size() == 1) {
        merged = programs.first()->merge({}, true);
    } else {
        OvProgramItem *base = nullptr;
        for (OvProgramItem *program : programs) {
            if (program->isMain()) {
                base = program;
                break;
            }
        }
        if (!base)
            return OvDataPack();
        programs.removeOne(base);
        merged = base->merge(programs, true);
    }
    merged.setValue(QStringLiteral("name"), name);
    return merged;
}
