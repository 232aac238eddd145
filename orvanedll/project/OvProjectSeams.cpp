#include "project/OvProjectSeams.h"

#include "project/OvProject.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectParts.h"
#include "project/OvProjectRecorder.h"
#include "project/OvTemplateCatalogOfManager.h"
#include "project/OvTemplateManager.h"

#include "effects/OvMaskImageFile.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaItemBase.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvSessionEndGuard.h"
#include "shell/OvWindowServices.h"

#include <QFileInfo>

OvProjectStartPage::OvProjectStartPage(QObject *parent) : OvStartPageSource(parent)
{
    setTemplates(builtInTemplates());
    if (OvProjectRecorder *recorder = OvProjectRecorder::instance())
        connect(recorder, &OvProjectRecorder::recentListChanged, this, &OvStartPageSource::recentProjectsChanged);
}

QList<ProjectRecord> OvProjectStartPage::recentProjects() const
{
    OvProjectRecorder *recorder = OvProjectRecorder::instance();
    if (!recorder)
        return {};
    const QVector<ProjectRecord> records = recorder->recentProjects();
    return QList<ProjectRecord>(records.cbegin(), records.cend());
}

void OvProjectStartPage::deleteRecentProject(int position, bool deleteProject)
{
    if (OvProjectRecorder *recorder = OvProjectRecorder::instance())
        recorder->deleteRecent(position, deleteProject);
}

QList<OvTemplateRecord> OvProjectStartPage::templates() const
{
    QList<OvTemplateRecord> records;
    for (const OvTemplateRecord &builtIn : builtInTemplates())
        if (builtIn.name != OvTemplateManager::blankName())
            records << builtIn;
    for (const OvTemplateInfo &info : OvTemplateManager::instance()->templates())
        records << OvTemplateRecord{info.name, info.builtIn ? QString() : info.path, info.time, info.builtIn, {}};
    return records;
}

void OvProjectStartPage::removeTemplate(const QString &name)
{
    OvTemplateManager *manager = OvTemplateManager::instance();
    if (!manager->contains(name) || manager->templateInfo(name).builtIn)
        return;
    manager->removeTemplate(name);
    emit templateDeleted(name);
}

QImage OvProjectStartPage::projectThumbnail(const QString &projectPath) const
{
    return OvProjectManager::projectCover(projectPath);
}

bool OvProjectImagesOfManager::projectOpen() const
{
    return manager->isProjectOpen();
}

QString OvProjectImagesOfManager::dataFolder() const
{
    return manager->projectDataPath();
}

QPixmap OvProjectImagesOfManager::projectImage(const QString &guid) const
{
    return manager->projectImage(guid);
}

void OvProjectImagesOfManager::setProjectImage(const QString &guid, const QPixmap &picture)
{
    manager->setProjectImage(guid, picture);
}

void OvProjectImagesOfManager::removeProjectImage(const QString &guid)
{
    manager->removeProjectImage(guid);
}

namespace {

OvProjectStartPage *startPage = nullptr;
OvProjectImagesOfManager *images = nullptr;
OvTemplateCatalogOfManager templateCatalog;

// The media manager's five libraries; while it is absent their children are
// kept as loaded.
void installLibraryParts()
{
    using Library = OvMediaLibraryManager;
    const auto part = [](OvDataPack (Library::*pack)() const, std::function<void(Library *, const OvDataPack &, bool)> load) {
        OvProjectParts::Part result;
        result.pack = [pack] { Library *library = Library::library(); return library ? (library->*pack)() : OvDataPack::nullHandle(); };
        result.load = [load](const OvDataPack &child, bool reload) {
            if (Library *library = Library::library())
                load(library, child, reload);
        };
        return result;
    };
    OvProjectParts &parts = OvProjectParts::shared();
    parts.install(QStringLiteral("PrePlanLib"), part(&Library::prePlanLibPack, [](Library *l, const OvDataPack &p, bool reload) { l->loadPrePlanLib(p, reload); }));
    parts.install(QStringLiteral("ProgramLib"), part(&Library::programLibPack, [](Library *l, const OvDataPack &p, bool) { l->loadProgramLib(p); }));
    parts.install(QStringLiteral("SubProgramLib"), part(&Library::subProgramLibPack, [](Library *l, const OvDataPack &p, bool) { l->loadSubProgramLib(p); }));
    parts.install(QStringLiteral("TmpLib"), part(&Library::tmpLibPack, [](Library *l, const OvDataPack &p, bool) { l->loadTmpLib(p); }));
    // The libraries empty together, once, when the project closes.
    OvProjectParts::Part medialibs = part(&Library::mediaLibsPack, [](Library *l, const OvDataPack &p, bool reload) { l->loadMediaLibs(p, reload); });
    medialibs.clear = [] {
        if (Library *library = Library::library())
            library->clear();
    };
    parts.install(QStringLiteral("Medialibs"), medialibs);
}

} // namespace

void OvProjectManager::installSeams()
{
    installLibraryParts();
    OvProjectStateProbe::install([] { return OvProject::publishedState(); });
    startPage = new OvProjectStartPage(this);
    OvStartPageSource::install(startPage);
    images = new OvProjectImagesOfManager(this);
    OvProjectImages::install(images);
    OvTemplateCatalog::install(&templateCatalog);

    OvWindowServices &services = OvWindowServices::shared();
    services.openProjectPath = [this] { return isProjectOpen() ? projectPath() : QString(); };
    services.projectName = [this] {
        const QString path = projectPath();
        return QFileInfo(path).completeBaseName();
    };
    services.projectPack = [this] { return projectPack(); };
    services.writeProjectFile = [this](const QString &folder, const OvDataPack &pack) {
        return writeProjectFile(folder, pack);
    };
    services.defaultRemotePath = [] { return OvConfiger::instance()->getRemoteProjectPath(); };
    OvSessionEndGuard::installProjectActions([this] { return saveProject() || (isProjectOpen() && !isProjectModified()); },
                                             [this] { return writeRecoveryCopy(); });
    setMaskFileFolderSource([this] { return mediaFolders(); });
}

QStringList OvProjectManager::mediaFolders() const
{
    // Asked while the project loads too, when its programs place their media.
    if (!m_project)
        return {};
    QStringList folders{QFileInfo(m_project->mainPath()).absolutePath(), m_project->dataFolder()};
    if (const OvMediaLibraryManager *library = OvMediaLibraryManager::library()) {
        for (const OvMediaItemBase *item : library->mediaItemsOfType(~0)) {
            const QFileInfo file(item->path());
            if (!item->path().isEmpty() && file.isAbsolute())
                folders.append(file.absolutePath());
        }
    }
    folders.removeDuplicates();
    return folders;
}

void OvProjectManager::removeSeams()
{
    OvProjectStateProbe::install(nullptr);
    OvStartPageSource::install(nullptr);
    OvProjectImages::install(nullptr);
    OvTemplateCatalog::install(nullptr);
    delete images;
    images = nullptr;
    OvWindowServices &services = OvWindowServices::shared();
    services.openProjectPath = nullptr;
    services.projectName = nullptr;
    services.projectPack = nullptr;
    services.writeProjectFile = nullptr;
    services.defaultRemotePath = nullptr;
    OvSessionEndGuard::installProjectActions(nullptr, nullptr);
    setMaskFileFolderSource(nullptr);
}
