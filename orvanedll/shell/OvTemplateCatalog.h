#pragma once
// The template manager as the shell's save-as-template command reaches it.
// The project subsystem installs its manager here; until then the built-in
// catalogue answers from the start page's template records and cannot save,
// since a template is made from the open project's layout.
#include "shell/OvInstalledSeam.h"

#include <QString>

class OvTemplateCatalog : public OvInstalledSeam<OvTemplateCatalog>
{
public:
    static constexpr int userTemplateLimit = 10;

    virtual ~OvTemplateCatalog() = default;

    // The next free name: "模板" followed by a number.
    virtual QString uniqueTemplateName() const;
    virtual bool contains(const QString &name) const;
    virtual bool isBuiltIn(const QString &name) const;
    virtual int userTemplateCount() const;
    // Saves the open project's layout as the template `name`; false, with
    // the reason in `error`, when it could not be written.
    virtual bool saveTemplate(const QString &name, QString *error = nullptr);
};
