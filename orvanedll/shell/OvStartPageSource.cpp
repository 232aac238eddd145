#include "shell/OvStartPageSource.h"

#include "shell/OvLogCategories.h"
#include "shell/OvProjectFileRemover.h"
#include "shell/OvShellMessageIds.h"

#include "msgbus/OvMsgEngine.h"

#include <QPointer>

namespace {
QPointer<OvStartPageSource> installedSource;
}

OvStartPageSource::OvStartPageSource(QObject *parent) : QObject(parent) {}

OvStartPageSource *OvStartPageSource::shared()
{
    static OvStartPageSource builtIn;
    static const bool filled = (builtIn.setTemplates(builtInTemplates()), true);
    Q_UNUSED(filled)
    return installedSource ? installedSource.data() : &builtIn;
}

QList<OvTemplateRecord> OvStartPageSource::builtInTemplates()
{
    // The blank project is dated ahead so that it always comes first.
    const QDateTime now = QDateTime::currentDateTime();
    const qreal third = 1.0 / 3;
    return {{blankTemplateName(), QString(), now.addDays(10), true, {}},
            {splitTemplateName(), QString(), now, true,
             {QRectF(0, 0, third, 1), QRectF(third, 0, third, 1), QRectF(2 * third, 0, third, 1)}}};
}

QString OvStartPageSource::blankTemplateName()
{
    return tr("空白工程");
}

QString OvStartPageSource::splitTemplateName()
{
    return tr("三分屏");
}

void OvStartPageSource::install(OvStartPageSource *source)
{
    installedSource = source;
}

void OvStartPageSource::openProject(const QString &path)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::OpenProjectFile, path);
}

void OvStartPageSource::setRecentProjects(const QList<ProjectRecord> &list)
{
    recentList = list;
    emit recentProjectsChanged();
}

QString OvStartPageSource::dataFolderName(const QString &) const
{
    return QString();
}

void OvStartPageSource::deleteRecentProject(int position, bool deleteProject)
{
    if (position < 0 || position >= recentList.size())
        return;
    const ProjectRecord record = recentList.at(position);
    if (deleteProject) {
        QString error;
        if (!OvProjectFileRemover::remove(record.path, dataFolderName(record.path), &error))
            qCWarning(orvaneCategory).noquote() << "Project not deleted:" << error;
    }
    recentList.removeAt(position);
    emit recentProjectsChanged();
}

void OvStartPageSource::removeTemplate(const QString &name)
{
    for (int i = 0; i < templateList.size(); ++i) {
        if (templateList.at(i).name != name || templateList.at(i).builtIn)
            continue;
        templateList.removeAt(i);
        emit templateDeleted(name);
        return;
    }
}

OvTemplateRecord OvStartPageSource::templateNamed(const QString &name) const
{
    for (const OvTemplateRecord &record : templates())
        if (record.name == name)
            return record;
    return OvTemplateRecord();
}

QImage OvStartPageSource::projectThumbnail(const QString &) const
{
    return QImage();
}
