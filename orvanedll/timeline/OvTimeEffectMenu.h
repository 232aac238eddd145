#pragma once
// The menu of key-frame kinds the time line shows for a placed file: kinds
// 0..6 with their Alt shortcuts, the sub-menu "更多" with kinds 7..18 and
// 20..24, a separator and the fade "淡入淡出" (Alt+Z). A ticked entry has
// its kind on; without a file item every entry is disabled.
#include <QString>

class OvProgramFileItem;
class OvTimeEffect;
class QMenu;

namespace OvTimeEffectMenu {

// The kind's translated menu text; empty for a kind without an entry.
QString effectKindMenuName(int kind);
// Appends the menu of kinds for the file (the current file item when null).
void fillEffectKindMenu(QMenu *menu, OvProgramFileItem *fileItem);
// A new menu without parent (the caller owns it) for the set's file.
QMenu *createEffectKindMenu(OvTimeEffect *timeEffect);
void addEffectKindAction(OvProgramFileItem *fileItem, QMenu *menu, int kind, const QString &keyLetter);

} // namespace OvTimeEffectMenu
