#pragma once
// New ids for the packs copied into a pre-plan: layers, files and control
// records get fresh GUIDs, and files that were clones of one another in a
// program stay clones of one another under a new shared clone id.
#include "datapack/OvDataPack.h"

#include <QMap>
#include <QSet>
#include <QString>

class OvMediaItemBase;

namespace OvPrePlanIds {

using GuidMap = QMap<QString, QString>;
// File GUID to the picture media item that replaces the file's media.
using PictureMap = QMap<QString, OvMediaItemBase *>;

// Every "Program" child of the pack (a pre-plan's program pack): programs,
// layers, files and control records take the map's new GUID, or a new one;
// "from" becomes the new pre-plan's GUID. A watching debug file follows its
// watched file through the map, or watches nothing.
void renewWithMap(OvDataPack programPack, const GuidMap &guidMap, const QString &prePlanGuid);
// Completes the map for the program packs of a pre-plan: every program,
// layer, file, file clone id and control record GUID the map does not hold
// yet gets a fresh GUID (the map an opening agrees on with the peers).
void collectGuidMap(const OvDataPack &programPack, GuidMap &guidMap);
// One copied "Program" pack: its own "guid" and "from" stay, every layer and
// every layer child gets a new GUID.
void renewWithoutMap(OvDataPack program);
// The merged program of a saved stage. With pictures, the files they name
// become those still pictures. Old to new file GUIDs are entered into the
// map, so a debug file saved after the file it watches follows it.
void renewForStage(OvDataPack program, const PictureMap &pictures, GuidMap &guidMap);
// The files of a pre-plan's program pack that the pictures name (by the
// files' own GUIDs) become those still pictures, as renewForStage makes
// them; the pictures that some file became.
QSet<const OvMediaItemBase *> becomePictures(OvDataPack programPack, const PictureMap &pictures);

} // namespace OvPrePlanIds
