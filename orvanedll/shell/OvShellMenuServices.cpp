#include "shell/OvShellMenuServices.h"

#include "shell/OvStartPageSource.h"

int OvShellMenuServices::recentProjectCount() const
{
    return OvStartPageSource::shared()->recentProjects().size();
}

QString OvShellMenuServices::recentProjectPath(int index) const
{
    return OvStartPageSource::shared()->recentProjects().value(index).path;
}
