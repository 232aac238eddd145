// The "file" records of a pre-plan's programs: reading them, end modes,
// names and play times taken from their media, and media replacement.
#include "library/OvPrePlanMediaItem.h"

#include "library/OvLibraryLog.h"
#include "library/OvMediaLibraryManager.h"

#include "datapack/PackSeeker.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QSet>

namespace {

const QString fileRecordName = QStringLiteral("file");
const QString noCloneOfFile = QStringLiteral("{nullptr_guid}");
constexpr int timedKindsMask = 0x1 | 0x2 | 0x400;  // video, audio, play list

using Record = std::shared_ptr<st_ProgramFileInfoStru>;

void forEachFile(const OvDataPack &pack, const std::function<void(OvDataPack)> &visit)
{
    PackSeeker(pack).descendants(false).byName(fileRecordName).forEach([&visit](const OvDataPack &file) { visit(file); });
}

// Files of the programs as saved: program, layer list, layer, file.
void forEachPlacedFile(const OvDataPack &pack, const std::function<void(OvDataPack)> &visit)
{
    PackSeeker(pack).children().children().children().children().byName(fileRecordName).forEach(
        [&visit](const OvDataPack &file) { visit(file); });
}

void applyPlayModeRule(st_ProgramFileInfoStru &file)
{
    if (file.playMode != 0)
        return;
    if (file.type & timedKindsMask) {
        file.playMode = 2;
        file.playCount = 1;
    } else {
        file.playMode = 1;
    }
}

// A clone master switching to a chosen pre-plan plays its timed kinds by
// count whatever mode they had.
void applyMasterPlayModeRule(st_ProgramFileInfoStru &file)
{
    if (file.type & timedKindsMask) {
        if (file.playMode == 0)
            file.playCount = 1;
        file.playMode = 2;
    } else {
        file.playMode = 1;
    }
}

void setLooping(st_ProgramFileInfoStru &file)
{
    file.endMode = 4;
    file.playMode = 0;
    file.nextPlayResourceId.clear();
}

} // namespace

OvPrePlanMediaItem::FileRecords OvPrePlanMediaItem::programFiles() const
{
    FileRecords records;
    if (programPack().childCount() == 0)
        return records;
    forEachFile(programPack().firstChild(), [&records](const OvDataPack &file) {
        auto record = std::make_shared<st_ProgramFileInfoStru>();
        record->fromPack(file);
        records.append(record);
    });
    return records;
}

int OvPrePlanMediaItem::fileCount() const
{
    int count = 0;
    if (programPack().childCount() > 0)
        forEachFile(programPack().firstChild(), [&count](const OvDataPack &) { ++count; });
    return count;
}

void OvPrePlanMediaItem::updateFileRecord(const QString &fileGuid, const st_ProgramFileInfoStru &record)
{
    forEachFile(programPack(), [&](OvDataPack file) {
        if (file.valueText(QStringLiteral("guid")) == fileGuid)
            record.toPack(file);
    });
}

OvPrePlanMediaItem::FileRecords OvPrePlanMediaItem::setFileEndMode(int action, const QString &fileGuid)
{
    const FileRecords files = programFiles();
    Record chosen;
    for (const Record &file : files) {
        if (file->guid == fileGuid) {
            chosen = file;
            break;
        }
    }
    if (!chosen)
        return {};

    // A clone follows its master: the master's record is the one changed.
    FileRecords targets;
    if (chosen->cloneID != noCloneOfFile) {
        for (const Record &file : files) {
            if (file->guid == chosen->cloneID)
                targets.append(file);
        }
    }
    const bool toMaster = !targets.isEmpty();
    if (!toMaster)
        targets.append(chosen);

    // Only one file of a pre-plan may switch to another pre-plan.
    const auto resetOtherSwitches = [&files, &targets] {
        for (const Record &file : files) {
            if (!targets.contains(file) && (file->endMode == 2 || file->endMode == 3))
                setLooping(*file);
        }
    };

    const int targetIndex = action - firstTargetAction;
    if (action == LoopAction) {
        for (const Record &file : targets)
            setLooping(*file);
    } else if (action == FreezeAction || action == StopAction) {
        for (const Record &file : targets) {
            file->nextPlayResourceId.clear();
            file->endMode = action == FreezeAction ? 1 : 0;
            applyPlayModeRule(*file);
        }
    } else if (action == NextPrePlanAction) {
        resetOtherSwitches();
        for (const Record &file : targets) {
            file->endMode = 2;
            applyPlayModeRule(*file);
            file->nextPlayResourceId.clear();
        }
    } else if (targetIndex >= 0) {
        OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
        const auto entries = manager ? manager->prePlanGroups() : QList<QPair<QString, OvMediaItemBase *>>();
        if (targetIndex >= entries.size() || !manager->groupOfType(OvMediaLibraryManager::prePlansGroupType))
            return files;
        resetOtherSwitches();
        const auto *target = qobject_cast<OvPrePlanMediaItem *>(entries.at(targetIndex).second);
        for (const Record &file : targets) {
            file->endMode = 3;
            if (target)
                file->nextPlayResourceId = target->guid();
            if (toMaster)
                applyMasterPlayModeRule(*file);
            else
                applyPlayModeRule(*file);
        }
    }
    return files;
}

void OvPrePlanMediaItem::setPlayTimeOfMedia(OvMediaItemBase *media)
{
    if (!media)
        return;
    const qint64 duration = media->record()->duration;
    forEachFile(programPack(), [&](OvDataPack file) {
        if (file.valueText(QStringLiteral("resourceid")) == media->safeId())
            file.setValue(QStringLiteral("playtime"), duration);
    });
}

void OvPrePlanMediaItem::setNameOfMedia(OvMediaItemBase *media)
{
    if (!media)
        return;
    forEachFile(programPack(), [&](OvDataPack file) {
        if (file.valueText(QStringLiteral("resourceid")) == media->safeId())
            file.setValue(QStringLiteral("name"), media->name());
    });
}

void OvPrePlanMediaItem::setSizeOfMedia(OvMediaItemBase *media)
{
    if (!media)
        return;
    const int width = media->record()->width, height = media->record()->height;
    forEachFile(programPack(), [&](OvDataPack file) {
        if (file.valueText(QStringLiteral("resourceid")) == media->safeId()) {
            file.setValue(QStringLiteral("width"), width);
            file.setValue(QStringLiteral("height"), height);
        }
    });
}

void OvPrePlanMediaItem::replaceMedia(OvMediaItemBase *newMedia, OvMediaItemBase *oldMedia)
{
    if (!newMedia || !oldMedia)
        return;
    const QString oldId = oldMedia->safeId();
    OvDataPack kept;
    forEachPlacedFile(programPack(), [&](const OvDataPack &file) {
        if (file.valueText(QStringLiteral("resourceid")) == oldId)
            kept = file.clone();
    });
    if (kept.isValid() && kept.valueText(QStringLiteral("cloneID")) == QStringLiteral("null"))
        kept.setValue(QStringLiteral("cloneID"), createGuid());

    int oldWidth = 0;
    int oldHeight = 0;
    oldMedia->resolution(oldWidth, oldHeight);
    int newWidth = 0;
    int newHeight = 0;
    newMedia->resolution(newWidth, newHeight);
    static const QStringList followedKeys{
        QStringLiteral("cloneID"), QStringLiteral("offsettime"), QStringLiteral("starttime"),
        QStringLiteral("endtime"), QStringLiteral("playtime"), QStringLiteral("type"),
        QStringLiteral("enableaudio"), QStringLiteral("loop"), QStringLiteral("playMode"),
        QStringLiteral("endMode"), QStringLiteral("nextPlayResourceId"), QStringLiteral("iVolume"),
        QStringLiteral("startPage"), QStringLiteral("enableSpecifyStartPage"), QStringLiteral("playCount"),
        QStringLiteral("continueProgress"), QStringLiteral("soundCard"), QStringLiteral("soundChannelArray"),
        QStringLiteral("enableTimeCut")};

    const auto scale = [](OvDataPack &file, const QString &key, double factor) {
        file.setValue(key, float(file.value(key).toDouble() * factor));
    };
    forEachPlacedFile(programPack(), [&](OvDataPack file) {
        if (file.valueText(QStringLiteral("resourceid")) != oldId)
            return;
        detach(oldMedia);
        file.setValue(QStringLiteral("resourceid"), newMedia->safeId());
        file.setValue(QStringLiteral("name"), newMedia->name());
        file.setValue(QStringLiteral("enableTimeCut"), false);
        file.setValue(QStringLiteral("width"), newWidth);
        file.setValue(QStringLiteral("height"), newHeight);
        // An old media of unknown size gives no ratio: the edges stay.
        if (oldHeight > 0) {
            scale(file, QStringLiteral("clipUp"), double(newHeight) / oldHeight);
            scale(file, QStringLiteral("clipDown"), double(newHeight) / oldHeight);
        }
        if (oldWidth > 0) {
            scale(file, QStringLiteral("clipLeft"), double(newWidth) / oldWidth);
            scale(file, QStringLiteral("clipRight"), double(newWidth) / oldWidth);
        }
        if (kept.isValid()) {
            for (const QString &key : followedKeys) {
                if (kept.contains(key))
                    file.setValue(key, kept.value(key));
            }
        }
        attach(newMedia);
    });
    OvMsgEngine::instance()->sendPointer(this, filesReplacedMessage, static_cast<void *>(this), false);
}
