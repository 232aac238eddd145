#include "shell/OvShellExtensions.h"

OvShellExtensions &OvShellExtensions::shared()
{
    static OvShellExtensions extensions;
    return extensions;
}

void OvShellExtensions::registerContent(const QString &className, const ContentFactory &factory)
{
    contents.insert(className, factory);
}

void OvShellExtensions::unregisterContent(const QString &className)
{
    contents.remove(className);
}

bool OvShellExtensions::hasContent(const QString &className) const
{
    return contents.contains(className);
}

OvShellExtensions::ContentFactory OvShellExtensions::factory(const QString &className) const
{
    return contents.value(className);
}

QWidget *OvShellExtensions::createContent(const QString &className, QWidget *parent) const
{
    const auto it = contents.constFind(className);
    return it != contents.constEnd() && *it ? (*it)(parent) : nullptr;
}
