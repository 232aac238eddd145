#pragma once
// One entry of an OvDynamicMenu, held by shared pointer.
#include "menus/OvMenuEntryFunctions.h"

#include <QIcon>
#include <QString>

class QAction;

struct st_OvDynamicMenuItem
{
    qint32 id = -1;
    qint32 isAction = 0;  // 0: sub-menu entry (or the root), else an action
    QString text;
    QString shortcut;
    OvMenuFlagFunction enabled;
    OvMenuFlagFunction visible;
    OvMenuFlagFunction marked;
    OvMenuExecFunction fallback;
    QAction *action = nullptr;  // not owned
    QIcon icon;
    bool checkable = false;
};
