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
// A resource shortcut is not placed: its real media item is made by the
// media manager's entrance maker, which this station's commands do not reach.
bool refusesShortcut(const OvMediaItemBase *media);

} // namespace OvFileReplacement
