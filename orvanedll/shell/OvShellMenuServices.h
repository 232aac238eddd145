#pragma once
// The menu builders' view of the program as the shell gives it: the recent
// projects come from the start page's source (the project recorder once it
// is part of the process); the time line adds its entries of key-frame
// kinds through the appender it installs at library load; the media and
// program answers stay "nothing there" until their subsystems extend this
// object.
#include "menus/OvMenuServices.h"

class OvShellMenuServices : public OvMenuServices
{
public:
    int recentProjectCount() const override;
    QString recentProjectPath(int index) const override;
    // The free layout's save, restore and manage entries, when the work page
    // holds one.
    void appendWindowLayoutEntries(QMenu *menu) override;
    // The key-frame kinds of the current placed file ("更多", "淡入淡出").
    using EntryAppender = void (*)(QMenu *menu);
    static void setTimeLineEntries(EntryAppender appender);
    void appendTimeLineEntries(QMenu *menu) override;
};
