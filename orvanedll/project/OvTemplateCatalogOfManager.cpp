#include "project/OvTemplateCatalogOfManager.h"

#include "project/OvTemplateManager.h"

QString OvTemplateCatalogOfManager::uniqueTemplateName() const
{
    return OvTemplateManager::instance()->uniqueTemplateName();
}

bool OvTemplateCatalogOfManager::contains(const QString &name) const
{
    return OvTemplateManager::instance()->contains(name);
}

bool OvTemplateCatalogOfManager::isBuiltIn(const QString &name) const
{
    return OvTemplateManager::isBuiltInName(name);
}

int OvTemplateCatalogOfManager::userTemplateCount() const
{
    const OvTemplateManager *manager = OvTemplateManager::instance();
    return manager->isFull() ? userTemplateLimit : manager->templates().size() - 1;
}

bool OvTemplateCatalogOfManager::saveTemplate(const QString &name, QString *error)
{
    return OvTemplateManager::instance()->saveTemplate(name, error);
}
