#pragma once
// The project templates: the built-in blank template and the output layouts
// the user saved, each a file "<name>.temp" in the template folder. A new
// project can start from one. A save replaces the file atomically and keeps
// the old template when it fails; at most 10 templates, the blank one
// included. Main thread only.
#include "datapack/OvDataPack.h"
#include "singleton/Instance.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QMap>
#include <QObject>

struct OvTemplateInfo
{
    QString name;
    QString path;  // "null" for the blank template
    QDateTime time;
    OvDataPack layout;  // the "MonitorLayout" pack
    bool builtIn = false;
};

class OvTemplateManager : public QObject, public Instance<OvTemplateManager>
{
    Q_OBJECT
public:
    static constexpr int maxTemplates = 10;
    static const QString extension;

    bool deleteAtRelease = true;

    // An empty folder means the application's template folder.
    explicit OvTemplateManager(const QString &folder = QString(), QObject *parent = nullptr);
    static OvTemplateManager *instance();

    bool loadTemplates();
    // Stores the open project's output layout under `name`.
    bool saveTemplate(const QString &name, QString *error = nullptr);
    // Stores `layout` under `name`; the name is cleaned first and refused
    // when nothing is left of it.
    bool saveLayout(const QString &name, const OvDataPack &layout, QString *error = nullptr);
    void removeTemplate(const QString &name);

    bool isFull() const { return m_templates.size() >= maxTemplates; }
    bool contains(const QString &name) const { return m_templates.contains(name); }
    static bool isBuiltInName(const QString &name);
    static QString blankName();
    const OvTemplateInfo &templateInfo(const QString &name) const;
    QString uniqueTemplateName() const;
    QList<OvTemplateInfo> templates() const { return m_templates.values(); }
    QString folder() const { return m_folder; }

Q_SIGNALS:
    void newTemplateSignal(const QString &name);
    void deleteTemplateSignal(const QString &name);

private:
    void onFileChanged(const QString &path);
    static OvDataPack currentLayout();

    QString m_folder;
    QMap<QString, OvTemplateInfo> m_templates;
    QFileSystemWatcher m_watcher;
};
