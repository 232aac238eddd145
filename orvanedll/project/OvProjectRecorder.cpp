#include "project/OvProjectRecorder.h"

#include "project/OvProjectManager.h"

#include "ovconfig/OvConfiger.h"
#include "singleton/Instance.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

const QString timeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString productName()
{
    const QString name = OvProjectManager::productName();
    return name.isEmpty() ? QStringLiteral("Orvane") : name;
}

} // namespace

OvProjectRecorder::OvProjectRecorder(QObject *parent) : QObject(parent)
{
    load();
}

OvProjectRecorder *OvProjectRecorder::instance()
{
    return Instance<OvProjectRecorder>::instance();
}

QString OvProjectRecorder::organisation()
{
    const bool display = OvConfiger::instance()->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display");
    return productName() + (display ? QStringLiteral("/Display") : QString());
}

void OvProjectRecorder::load()
{
    records.clear();
    QSettings settings(organisation(), QStringLiteral("Projects"));
    for (const QString &group : settings.childGroups()) {
        settings.beginGroup(group);
        records.append({settings.value(QStringLiteral("name")).toString(),
                        settings.value(QStringLiteral("path")).toString(),
                        settings.value(QStringLiteral("cover")).toString(),
                        settings.value(QStringLiteral("time")).toString()});
        settings.endGroup();
    }
    std::stable_sort(records.begin(), records.end(), [](const ProjectRecord &a, const ProjectRecord &b) {
        return QDateTime::fromString(a.time, timeFormat) > QDateTime::fromString(b.time, timeFormat);
    });
}

void OvProjectRecorder::save()
{
    QSettings settings(organisation(), QStringLiteral("Projects"));
    settings.clear();
    for (int i = 0; i < records.size(); ++i) {
        const ProjectRecord &record = records.at(i);
        if (!QFileInfo::exists(record.path))
            continue;
        settings.beginGroup(QStringLiteral("project %1").arg(i));
        settings.setValue(QStringLiteral("name"), record.name);
        settings.setValue(QStringLiteral("path"), record.path);
        settings.setValue(QStringLiteral("cover"), record.cover);
        settings.setValue(QStringLiteral("time"), record.time);
        settings.endGroup();
    }
    settings.sync();
}

void OvProjectRecorder::recentProject(QString &name, QString &path, QString &cover, QString &time, int index) const
{
    if (index < 0 || index >= records.size())
        return;
    const ProjectRecord &record = records.at(index);
    name = record.name;
    path = record.path;
    cover = record.cover;
    time = record.time;
}

void OvProjectRecorder::addRecent(const ProjectRecord &record)
{
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).path == record.path) {
            records.removeAt(i);
            break;
        }
    }
    records.prepend(record);
    save();
    emit recentListChanged();
}

void OvProjectRecorder::deleteRecent(int index, bool deleteFiles)
{
    if (index < 0 || index >= records.size())
        return;
    if (deleteFiles)
        OvProjectManager::deleteProject(records.at(index).path);
    records.removeAt(index);
    save();
    emit ProjectRecorderChanged();
    emit recentListChanged();
}
