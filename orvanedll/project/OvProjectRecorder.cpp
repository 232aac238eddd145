#include "project/OvProjectRecorder.h"

#include "project/OvProjectManager.h"

#include "ovconfig/OvConfiger.h"
#include "safefile/OvOrderedWriter.h"
#include "safefile/OvSafeFile.h"
#include "singleton/Instance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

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
    // What this process saved is read back, not the list before it.
    flushSaves();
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
    // A save killed part-way left the main file's temporary file beside it
    // (the rest goes when the project is opened).
    for (const ProjectRecord &record : records)
        if (!record.path.isEmpty())
            OvSafeFile::removeStaleTemporariesOf(record.path);
    std::stable_sort(records.begin(), records.end(), [](const ProjectRecord &a, const ProjectRecord &b) {
        return QDateTime::fromString(a.time, timeFormat) > QDateTime::fromString(b.time, timeFormat);
    });
}

void OvProjectRecorder::save()
{
    // Written on the ordered writer's thread: the two syncs to disk would
    // otherwise hold the window's event loop at every project opened.
    const QString target = QSettings(organisation(), QStringLiteral("Projects")).fileName();
    OvOrderedWriter::shared().post([target, records = records] { writeList(target, records); });
}

void OvProjectRecorder::flushSaves()
{
    OvOrderedWriter::shared().flush();
}

void OvProjectRecorder::writeList(const QString &target, const QVector<ProjectRecord> &records)
{
    // The list is made in a settings file of its own in a private folder and
    // then put in place by the safe writer: Qt's settings would take a lock
    // file beside the list, which a save killed at the wrong moment leaves
    // empty for the next start to wait out, and write through a QSaveFile.
    QTemporaryDir scratch;
    QByteArray bytes;
    {
        QSettings list(scratch.filePath(QStringLiteral("Projects.conf")), QSettings::IniFormat);
        writeRecords(list, records);
        list.sync();
        if (!scratch.isValid() || list.status() != QSettings::NoError) {
            qWarning().noquote() << "The recent projects could not be made in" << scratch.path();
            return;
        }
        QFile made(list.fileName());
        if (made.open(QIODevice::ReadOnly))
            bytes = made.readAll();
    }
    QString error;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !OvSafeFile::write(target, bytes, &error))
        qWarning().noquote() << "The recent projects were not saved:" << error;
}

void OvProjectRecorder::writeRecords(QSettings &settings, const QVector<ProjectRecord> &records)
{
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
