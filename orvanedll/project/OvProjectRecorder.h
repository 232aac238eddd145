#pragma once
// The recently used projects, newest first, kept in the user's Qt settings
// of the product (organisation: the product name, with "Display" below it in
// the display-station program; application "Projects"), one group
// "project <n>" per entry. Main thread only.
#include "shell/OvStartPageRecords.h"

#include <QObject>
#include <QVector>

class QSettings;

class OvProjectRecorder : public QObject
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;

    // The list is read at construction.
    explicit OvProjectRecorder(QObject *parent = nullptr);
    static OvProjectRecorder *instance();

    QVector<ProjectRecord> recentProjects() const { return records; }
    // An index outside the list leaves the texts as they were.
    void recentProject(QString &name, QString &path, QString &cover, QString &time, int index) const;

    // Moves the project of the path to the front (the first entry with that
    // path goes) and saves.
    void addRecent(const ProjectRecord &record);
    // Removes the entry; with `deleteFiles` (the operator confirmed it) the
    // project's files go too.
    void deleteRecent(int index, bool deleteFiles);
    // Writes the entries whose main file exists, through the safe writer,
    // on the ordered writer's thread: the call does not wait for the disk.
    void save();
    // Returns once every save asked for before has reached the disk.
    static void flushSaves();
    void load();

    // The settings of the list, for the product name and program kind.
    static QString organisation();

Q_SIGNALS:
    // After a delete only.
    void ProjectRecorderChanged();
    // After every change of the list (the start page follows it).
    void recentListChanged();

private:
    static void writeList(const QString &target, const QVector<ProjectRecord> &records);
    static void writeRecords(QSettings &settings, const QVector<ProjectRecord> &records);

    QVector<ProjectRecord> records;
};
