#pragma once
// What the project manager puts behind the shell's and the media library's
// seams: the start page's recent projects and covers, the pictures of the
// open project, and its state.
#include "library/OvProjectImages.h"
#include "shell/OvStartPageSource.h"

class OvProjectManager;

class OvProjectStartPage : public OvStartPageSource
{
    Q_OBJECT
public:
    explicit OvProjectStartPage(QObject *parent = nullptr);

    QList<ProjectRecord> recentProjects() const override;
    void deleteRecentProject(int position, bool deleteProject) override;
    QImage projectThumbnail(const QString &projectPath) const override;
    // The template manager's records, with the shell's built-in split.
    QList<OvTemplateRecord> templates() const override;
    void removeTemplate(const QString &name) override;
};

class OvProjectImagesOfManager : public OvProjectImages
{
public:
    explicit OvProjectImagesOfManager(OvProjectManager *manager) : manager(manager) {}

    bool projectOpen() const override;
    QString dataFolder() const override;
    QPixmap projectImage(const QString &guid) const override;
    void setProjectImage(const QString &guid, const QPixmap &picture) override;
    void removeProjectImage(const QString &guid) override;

private:
    OvProjectManager *manager;
};
