#include "features/creation/CaptureMediaEditParam.h"

namespace CaptureEditHelpers {

bool withinBound(const QString &text)
{
    return text.size() <= CaptureMediaEditParam::maxTextLength;
}

} // namespace CaptureEditHelpers

using namespace CaptureEditHelpers;

CaptureMediaEditParam CaptureMediaEditParam::fromRecord(const QVariantList &record)
{
    CaptureMediaEditParam edit;
    if (record.size() != 4 || !record.at(3).canConvert<QStringList>())
        return edit;
    const QStringList ids = record.at(3).toStringList();
    const QString name = record.at(1).toString();
    const QString settings = record.at(2).toString();
    if (ids.size() > 3 || !withinBound(name) || !withinBound(settings))
        return edit;
    for (const QString &id : ids)
        if (!withinBound(id))
            return edit;
    edit.mode = record.at(0).toInt();
    edit.name = name;
    edit.settings = settings;
    edit.deviceIds = ids;
    return edit;
}

QVariantList CaptureMediaEditParam::toRecord() const
{
    return {mode, name, settings, deviceIds};
}

QStringList CaptureMediaEditParam::settingsParts() const
{
    const QStringList parts = settings.split(QLatin1Char(','));
    return parts.size() == 4 ? parts : QStringList();
}
