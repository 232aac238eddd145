#include "project/OvTemplateManager.h"

#include "project/OvTemplateFile.h"

#include "shell/OvLanguageManager.h"
#include "shell/OvLogCategories.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvTemplateName.h"
#include "shell/OvWindowServices.h"

#include "safefile/OvSafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString OvTemplateManager::extension = QStringLiteral(".temp");

OvTemplateManager::OvTemplateManager(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder.isEmpty() ? OvLanguageManager::instance()->templateFolder() : folder)
{
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &OvTemplateManager::onFileChanged);
    loadTemplates();
}

OvTemplateManager *OvTemplateManager::instance()
{
    return Instance<OvTemplateManager>::instance();
}

// The start page's names, so that its tiles and these records are one list.
QString OvTemplateManager::blankName()
{
    return OvStartPageSource::blankTemplateName();
}

// A user template may not take a built-in name, in the program's language or
// in the one the names are written in (a file saved under another language).
bool OvTemplateManager::isBuiltInName(const QString &name)
{
    return name == blankName() || name == OvStartPageSource::splitTemplateName()
           || name == QStringLiteral("空白工程") || name == QStringLiteral("三分屏");
}

bool OvTemplateManager::loadTemplates()
{
    m_templates.clear();
    OvTemplateInfo blank;
    blank.name = blankName();
    blank.path = QStringLiteral("null");
    blank.time = QDateTime::currentDateTime().addDays(10);
    blank.builtIn = true;
    m_templates.insert(blank.name, blank);

    QDir dir(m_folder);
    if (!dir.exists()) {
        // A new folder holds nothing; one that cannot be made leaves only
        // the blank template, and saving fails.
        dir.mkpath(QStringLiteral("."));
        return false;
    }
    // Newest first; of two files with one base name the older one wins.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + extension}, QDir::Files, QDir::Time);
    for (const QFileInfo &info : files) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        OvTemplateInfo record;
        record.name = info.baseName();
        record.path = info.absoluteFilePath();
        record.time = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
        if (!OvTemplateFile::readLayout(file.readAll(), record.layout)) {
            qCWarning(orvaneCategory).noquote() << "The template file" << record.path << "does not read; left out";
            continue;
        }
        if (record.name.isEmpty() || isBuiltInName(record.name))
            continue;
        m_templates.insert(record.name, record);
    }
    return true;
}

OvDataPack OvTemplateManager::currentLayout()
{
    // The open project's pack as the window reaches it.
    const OvWindowServices &services = OvWindowServices::shared();
    OvDataPack root = services.projectPack ? services.projectPack() : OvDataPack();
    return root.child(QStringLiteral("MonitorLayout")).clone();
}

bool OvTemplateManager::saveTemplate(const QString &name, QString *error)
{
    return saveLayout(name, currentLayout(), error);
}

bool OvTemplateManager::saveLayout(const QString &name, const OvDataPack &layout, QString *error)
{
    QString problem;
    const QString cleaned = OvTemplateName::clean(name, &problem);
    if (cleaned.isEmpty() || isBuiltInName(cleaned)) {
        qCWarning(orvaneCategory).noquote() << "The template name" << name << "is refused:" << problem;
        if (error)
            *error = problem;
        return false;
    }
    if (isFull() && !contains(cleaned)) {
        if (error)
            *error = QStringLiteral("there are already %1 templates").arg(maxTemplates);
        return false;
    }
    OvDataPack stored = layout.clone();
    stored.setName(QStringLiteral("MonitorLayout"));
    const QByteArray bytes = OvTemplateFile::write(stored);
    const QString path = m_folder + cleaned + extension;
    // The old file is replaced in one step, and only by a complete new one.
    if (bytes.isEmpty())
        problem = QStringLiteral("cannot save %1: the layout could not be written as XML").arg(path);
    if (bytes.isEmpty() || !OvSafeFile::write(path, bytes, &problem)) {
        qCWarning(orvaneCategory).noquote() << "The template" << cleaned << "could not be saved:" << problem;
        if (error)
            *error = problem;
        return false;
    }
    OvTemplateInfo record;
    record.name = cleaned;
    record.path = path;
    record.time = QDateTime::currentDateTime();
    record.layout = stored;
    m_templates.insert(cleaned, record);
    m_watcher.addPath(path);
    emit newTemplateSignal(cleaned);
    return true;
}

void OvTemplateManager::removeTemplate(const QString &name)
{
    const auto found = m_templates.find(name);
    if (found == m_templates.end() || found->builtIn)
        return;
    m_watcher.removePath(found->path);
    QFile::remove(found->path);
    m_templates.erase(found);
    emit deleteTemplateSignal(name);
}

const OvTemplateInfo &OvTemplateManager::templateInfo(const QString &name) const
{
    static const OvTemplateInfo none;
    const auto found = m_templates.constFind(name);
    return found != m_templates.cend() ? *found : none;
}

QString OvTemplateManager::uniqueTemplateName() const
{
    const QString stem = tr("模板");
    for (int number = 1;; ++number) {
        const QString name = QStringLiteral("%1%2").arg(stem).arg(number);
        if (!contains(name))
            return name;
    }
}

void OvTemplateManager::onFileChanged(const QString &path)
{
    // Records are named by the file's base name; a file removed from
    // outside takes its record with it, a rewritten one is read again.
    for (auto it = m_templates.begin(); it != m_templates.end(); ++it) {
        if (it->builtIn || it->path != path)
            continue;
        QFile file(path);
        OvDataPack layout;
        if (file.open(QIODevice::ReadOnly) && OvTemplateFile::readLayout(file.readAll(), layout)) {
            it->layout = layout;
            m_watcher.addPath(path);
            return;
        }
        const QString name = it->name;
        m_templates.erase(it);
        emit deleteTemplateSignal(name);
        return;
    }
}
