#pragma once
// The template manager behind the shell's template catalogue, which the
// main window's save-as-template command uses.
#include "shell/OvTemplateCatalog.h"

class OvTemplateCatalogOfManager : public OvTemplateCatalog
{
public:
    QString uniqueTemplateName() const override;
    bool contains(const QString &name) const override;
    bool isBuiltIn(const QString &name) const override;
    // The shell refuses a new name at the catalogue's limit: a full manager
    // counts as that limit.
    int userTemplateCount() const override;
    bool saveTemplate(const QString &name, QString *error) override;
};
