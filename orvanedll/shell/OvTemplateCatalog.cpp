#include "shell/OvTemplateCatalog.h"

#include "shell/OvLogCategories.h"
#include "shell/OvStartPageSource.h"

#include <QCoreApplication>

namespace {
const OvTemplateRecord *findRecord(const QList<OvTemplateRecord> &records, const QString &name)
{
    for (const OvTemplateRecord &record : records)
        if (record.name == name)
            return &record;
    return nullptr;
}
}

QString OvTemplateCatalog::uniqueTemplateName() const
{
    const QString stem = QCoreApplication::translate("OvTemplateCatalog", "模板");
    for (int number = 1;; ++number) {
        const QString name = stem + QString::number(number);
        if (!contains(name))
            return name;
    }
}

bool OvTemplateCatalog::contains(const QString &name) const
{
    const QList<OvTemplateRecord> records = OvStartPageSource::shared()->templates();
    return findRecord(records, name) != nullptr;
}

bool OvTemplateCatalog::isBuiltIn(const QString &name) const
{
    const QList<OvTemplateRecord> records = OvStartPageSource::shared()->templates();
    if (const OvTemplateRecord *record = findRecord(records, name))
        return record->builtIn;
    // The ones the manager always has, also before its records are known.
    return findRecord(OvStartPageSource::builtInTemplates(), name) != nullptr;
}

int OvTemplateCatalog::userTemplateCount() const
{
    int count = 0;
    for (const OvTemplateRecord &record : OvStartPageSource::shared()->templates())
        count += record.builtIn ? 0 : 1;
    return count;
}

bool OvTemplateCatalog::saveTemplate(const QString &name, QString *error)
{
    qCInfo(orvaneCategory).noquote() << "Saving the template" << name
                                     << "needs the project subsystem, which this build does not have";
    if (error)
        *error = QStringLiteral("this build has no project subsystem");
    return false;
}
