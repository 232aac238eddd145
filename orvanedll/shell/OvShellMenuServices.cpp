#include "shell/OvShellMenuServices.h"

#include "shell/OvInstalledHook.h"
#include "shell/OvStartPageSource.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

using TimeLineEntries = OvInstalledHook<OvShellMenuServices::EntryAppender, OvShellMenuServices>;

void OvShellMenuServices::setTimeLineEntries(EntryAppender appender)
{
    TimeLineEntries::install(appender);
}

void OvShellMenuServices::appendTimeLineEntries(QMenu *menu)
{
    if (EntryAppender appender = TimeLineEntries::installed())
        appender(menu);
}

int OvShellMenuServices::recentProjectCount() const
{
    return OvStartPageSource::shared()->recentProjects().size();
}

QString OvShellMenuServices::recentProjectPath(int index) const
{
    return OvStartPageSource::shared()->recentProjects().value(index).path;
}

// The layout lives in another area of the library: it is reached by its
// object name and its invokable setupMenu.
void OvShellMenuServices::appendWindowLayoutEntries(QMenu *menu)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QWidget *page = top->findChild<QWidget *>(QStringLiteral("PlayPageWidget"));
        QWidget *layout = page ? page->findChild<QWidget *>(QStringLiteral("backgroundContainter")) : nullptr;
        if (layout) {
            QMetaObject::invokeMethod(layout, "setupMenu", Q_ARG(QMenu *, menu));
            return;
        }
    }
}
