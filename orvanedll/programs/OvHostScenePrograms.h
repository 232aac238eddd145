#pragma once
// What the test host's scenes arrange on the real stage before they drive
// a panel: a program of one clip, opened there as the operator would have
// made it. Used by the library's host commands only.
#include <QString>

class OvMediaItemBase;
class OvProgramItem;

namespace OvHostScenePrograms {

// The clip at (0, 0, width, height) on one layer of a new program opened on
// the real output stage under the player core, with the invoke type given
// (a negative one leaves the program's own); null when any step fails.
OvProgramItem *openOnRealStage(OvMediaItemBase *clip, const QString &name, const QString &layerName, int width,
                               int height, int invokeType = -1);

} // namespace OvHostScenePrograms
