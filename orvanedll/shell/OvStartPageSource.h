#pragma once
// Where the start page takes its templates and recent projects from and
// where it sends open and delete requests. The project subsystem installs
// its own source; until then this one keeps the lists it is given, opens
// through the bus (message 1155) and deletes only the project's own files.
#include "shell/OvStartPageRecords.h"

#include <QImage>
#include <QList>
#include <QObject>

class OvStartPageSource : public QObject
{
    Q_OBJECT
public:
    explicit OvStartPageSource(QObject *parent = nullptr);

    // The installed source, or the built-in one.
    static OvStartPageSource *shared();
    static void install(OvStartPageSource *source);

    virtual QList<OvTemplateRecord> templates() const { return templateList; }
    virtual QList<ProjectRecord> recentProjects() const { return recentList; }
    virtual void openProject(const QString &path);
    // Removes the entry at `position`; with `deleteProject` also the
    // project's file and data folder, never the folder holding them.
    virtual void deleteRecentProject(int position, bool deleteProject);
    // Removes a user template; built-in ones stay. Emits templateDeleted.
    virtual void removeTemplate(const QString &name);
    // The template of that name; an empty record when there is none.
    OvTemplateRecord templateNamed(const QString &name) const;
    // The project's own thumbnail picture; null when it has none.
    virtual QImage projectThumbnail(const QString &projectPath) const;

    void setTemplates(const QList<OvTemplateRecord> &list) { templateList = list; }
    // "空白工程" and "三分屏", which the built-in source starts with.
    static QList<OvTemplateRecord> builtInTemplates();
    // The names of the two built-in templates in the program's language: the
    // template manager keys them by these too, so that a tile is one template.
    static QString blankTemplateName();
    static QString splitTemplateName();
    void setRecentProjects(const QList<ProjectRecord> &list);
    // The name of the project's data folder beside its file; empty when the
    // project has none.
    virtual QString dataFolderName(const QString &projectPath) const;

Q_SIGNALS:
    void recentProjectsChanged();
    void templateDeleted(const QString &name);

private:
    QList<OvTemplateRecord> templateList;
    QList<ProjectRecord> recentList;
};
