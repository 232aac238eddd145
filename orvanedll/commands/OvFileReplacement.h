#pragma once
// What the replace commands share: the settings that decide whether a
// replacement fades ("RealMode" on, no batch replacement running,
// "SwitchEffLen" not 0), the render rectangle of a file item, the cut roles
// of the entering (1) and leaving (2) rectangles, the rectangle's fade
// switches, and the removal of a replaced file once its cut has ended.
#include <QString>

#include <functional>

class OvMediaItemBase;
class OvProgramFileItem;
class OvProgramItem;
class OvRenderRectBase;

namespace OvFileReplacement {

constexpr int replaceBeginsMessage = 1293;
constexpr int replaceEndsMessage = 1294;
constexpr int fileReplacedMessage = 1259;
constexpr int outputProgramMessage = 1018;
constexpr int resourceShortcutType = 0x10000;
constexpr int mediaGroupType = 1;

// Whether the replacement fades in real mode with a switch length.
bool fades();
qint64 switchLength();
bool batchReplacing();
bool realMode();

OvRenderRectBase *rectOf(const OvProgramFileItem *file);
// Cut role 1 (entering), 2 (leaving) or 0.
void setCutRole(OvRenderRectBase *rect, int role);
void setFadeSwitches(OvRenderRectBase *rect, bool alpha, bool volume);
// Whether the file's player-core object serves another file item too.
bool sharesCore(const OvProgramFileItem *file);
// Removes the file item of the GUID from its layer, when it is still there.
std::function<void()> removalOf(const QString &fileGuid);
// Takes the rectangle's cut role away, when it is still there.
std::function<void()> roleReset(OvRenderRectBase *rect);
// Posts 1018 with the program.
void announceOutput(OvProgramItem *program);
// The media item to place for a replacement: the item itself, or for a
// resource shortcut (an entrance tile) a real item of its kind made in the
// library's first media group. That item's GUID follows from the new file's,
// so every station that runs the command names it alike (and a second run
// finds it made). Null, logged, when no real item could be made.
OvMediaItemBase *realMediaOf(OvMediaItemBase *media, const QString &newFileGuid);

} // namespace OvFileReplacement
