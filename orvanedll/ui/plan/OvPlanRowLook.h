#pragma once
// How the plan dialogs' trees mark a row by its media item's state: an item
// that cannot play (initialisation state 1 or 4, or its source file lost)
// gets its state picture and red texts in columns 0 and 1 (and "未知" in
// column 1 where the row would show a length); a ready item (state 3) gets
// the given icon and white texts; other states keep the row as it is.
class OvMediaItemBase;
class QIcon;
class QString;
class QTreeWidgetItem;

namespace OvPlanRowLook {

bool isUnusable(const OvMediaItemBase *item);
// "[" + the name of the item's group + "]" + the item's name.
QString bracketedName(const OvMediaItemBase *item);
void mark(QTreeWidgetItem *row, const OvMediaItemBase *item, const QIcon &readyIcon, bool sayUnknown);

} // namespace OvPlanRowLook
