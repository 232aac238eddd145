// The project dialogs of the main window (new, open, save as, pack, save as
// template), the station-role settings and the help dialogs.
#include "shell/window/OrvaneWindow.h"

#include "shell/OvFramedContent.h"
#include "shell/OvLogCategories.h"
#include "shell/window/OvProjectNameDialog.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellCommands.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvWindowServices.h"
#include "shell/OvStationRelations.h"
#include "shell/OvTemplateName.h"
#include "shell/OvTemplateCatalog.h"
#include "shell/OvUnavailableNotice.h"
#include "shell/OvUserOperations.h"
#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvAboutDialog.h"
#include "smalldialogs/OvContactDialog.h"
#include "smalldialogs/OvFeedback.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
const QString projectSuffix = QStringLiteral(".y4");

// The project folder the file dialogs start in. Showing a dialog makes no
// folder: the product's documents folder is proposed only when it exists,
// else the documents folder above it, else the home folder.
QString projectStartFolder()
{
    OvConfiger *settings = OvConfiger::instance();
    const QString last = settings->stringValue(QStringLiteral("ProjectPath"));
    if (!last.isEmpty())
        return last;
    const QString documents = settings->userDocumentsFolder();
    for (const QString &candidate : {documents, QFileInfo(documents).path()})
        if (QFileInfo(candidate).isDir())
            return candidate;
    return QDir::homePath();
}

// Said before any form is shown, for a project that cannot be made or opened.
bool refuseWithoutProjects(QWidget *parent, const QString &title)
{
    if (OvUserOperations::isInstalled())
        return false;
    OvUnavailableNotice::show(parent, title, OvUnavailableNotice::projectsText());
    return true;
}
}

bool OrvaneWindow::askNewProjectTarget(st_ProjectNameStru &target, const QString &templateName)
{
    // The content starts in the per-user "ProjectPath" or on the desktop.
    auto *content = new OvProjectNameDialog;
    content->setTemplateName(templateName);
    OvFramedContent dialog(tr("新建工程"), content, OvFrameDialog::Ok | OvFrameDialog::Cancel, this);
    if (dialog.exec() != OvFrameDialog::Ok)
        return false;
    dialog.frame()->getResult(&target);
    return true;
}

bool OrvaneWindow::newProject(const QString &templateName)
{
    if (refuseWithoutProjects(this, tr("新建工程")))
        return false;
    st_ProjectNameStru target;
    for (;;) {
        if (!askNewProjectTarget(target, templateName))
            return false;
        if (!QFileInfo::exists(target.filePath))
            break;
        if (OvTipDlg::question(this, tr("新建工程"), tr("文件已存在，是否覆盖?"),
                               OvFrameDialog::Yes | OvFrameDialog::No, OvFrameDialog::Yes)
            == OvFrameDialog::Yes)
            break;
    }
    if (!QFileInfo(target.folder).isDir()) {
        if (OvTipDlg::question(this, tr("新建工程"), tr("保存路径不存在，是否要新建?")) != OvFrameDialog::Yes)
            return false;
        // One level only: a mistyped parent is reported, not created.
        if (!QDir().mkdir(target.folder)) {
            OvTipDlg::warning(this, tr("新建工程"), tr("创建保存路径失败，请重新选择路径"), OvFrameDialog::Yes);
            return false;
        }
    }
    if (target.filePath.isEmpty())
        return false;
    OvUserOperations::shared()->createProject(target.filePath, templateName);
    return true;
}

bool OrvaneWindow::openProjectDialog()
{
    if (refuseWithoutProjects(this, tr("打开工程")))
        return false;
    const QString file = QFileDialog::getOpenFileName(this, tr("打开工程"), projectStartFolder(),
                                                      tr("Projects Files (%1)").arg(QStringLiteral("*.y4")));
    if (file.isEmpty())
        return false;
    OvUserOperations::shared()->openProject(file);
    return true;
}

bool OrvaneWindow::saveProjectAsDialog()
{
    const auto &nameOf = OvWindowServices::shared().projectName;
    QWidget *parent = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    // Paths keep their "/" separators: they are this system's own.
    const QString file = QFileDialog::getSaveFileName(parent, tr("另存为"), nameOf ? nameOf() : QString(),
                                                      tr("XML (*%1)").arg(projectSuffix));
    if (file.isEmpty())
        return false;
    OvUserOperations::shared()->saveProjectAs(file);
    return true;
}

bool OrvaneWindow::packProject()
{
    const OvShellExtensions &extensions = OvShellExtensions::shared();
    if (!OvWindowServices::shared().projectPack || !OvWindowServices::shared().writeProjectFile || !extensions.hasContent(QStringLiteral("OvExportProject"))) {
        emit menuCommandUnhandled(263);
        return false;
    }
    if (!OvProjectStateProbe::isOpen())
        return false;
    OvDataPack pack = OvWindowServices::shared().projectPack();
    QWidget *content = extensions.createContent(QStringLiteral("OvExportProject"), nullptr);
    OvFramedContent dialog(tr("工程打包"), content, OvFrameDialog::Ok | OvFrameDialog::Cancel, this);
    dialog.frame()->initDialog(&pack);
    if (dialog.exec() != OvFrameDialog::Ok)
        return false;
    QString target;
    dialog.frame()->getResult(&target);
    // A failed write is told by the project manager, with its reason.
    if (!target.isEmpty() && OvWindowServices::shared().writeProjectFile(target, pack))
        return true;
    qCWarning(orvaneCategory).noquote() << "The project pack could not be written to" << target;
    return false;
}

bool OrvaneWindow::checkTemplateName(const QString &name)
{
    templateOverwrite = false;
    OvTemplateCatalog *catalog = OvTemplateCatalog::shared();
    QString problem;
    const QString cleaned = OvTemplateName::clean(name, &problem);
    if (cleaned.isEmpty()) {
        OvTipDlg::information(this, tr("提示"), problem);
        return true;
    }
    if (catalog->isBuiltIn(cleaned)) {
        OvTipDlg::warning(this, tr("提示"), tr("与系统默认模板名称重复"));
        return true;
    }
    if (catalog->contains(cleaned)) {
        templateOverwrite = true;
        return OvTipDlg::question(this, tr("提示"), tr("已存在同名模板，是否覆盖?")) != OvFrameDialog::Yes;
    }
    return false;
}

bool OrvaneWindow::saveAsTemplate()
{
    OvTemplateCatalog *catalog = OvTemplateCatalog::shared();
    const QString answer = OvFrameDialog::getText(this, tr("保存模板"), tr("模板名称"), catalog->uniqueTemplateName(),
                                                  [this](const QString &text) { return checkTemplateName(text); });
    const QString name = OvTemplateName::clean(answer);
    if (name.isEmpty())
        return false;
    if (!templateOverwrite && catalog->userTemplateCount() >= OvTemplateCatalog::userTemplateLimit) {
        OvTipDlg::critical(this, tr("提示"),
                           tr("已达最大模板数(限制") + QString::number(OvTemplateCatalog::userTemplateLimit) + tr("个)"));
        return false;
    }
    QString error;
    if (catalog->saveTemplate(name, &error))
        return true;
    OvTipDlg::warning(this, tr("保存模板"), tr("模板保存失败！") + QLatin1Char('\n') + error);
    return false;
}

void OrvaneWindow::showRoleSettings(const QString &title, const char *contentClass, const QMargins &margins,
                                    bool applyMap)
{
    QWidget *content = OvShellExtensions::shared().createContent(QString::fromLatin1(contentClass), nullptr);
    if (!content) {
        // A role switch opens its settings dialog whatever the build holds.
        OvUnavailableNotice::show(this, title, OvUnavailableNotice::text());
        return;
    }
    OvFramedContent dialog(title, content, OvFrameDialog::Ok | OvFrameDialog::Cancel, this);
    dialog.frame()->setMargin(margins.left(), margins.top(), margins.right(), margins.bottom());
    if (dialog.exec() != OvFrameDialog::Ok || !applyMap)
        return;
    QVariantMap settings;
    dialog.frame()->getResult(&settings);
    OvShellCommands::runSysSetting(settings);
}

void OrvaneWindow::showControlEndSettings()
{
    showRoleSettings(tr("控制端设置"), "OvControlSetDlg", QMargins(26, 24, 26, 8), false);
}

void OrvaneWindow::showMasterSettings()
{
    showRoleSettings(tr("主端设置"), "OvHostSetDlg", QMargins(22, 22, 22, 7), true);
}

void OrvaneWindow::showSlaveSettings()
{
    showRoleSettings(tr("从端设置"), "OvSlaveSetDlg", QMargins(25, 25, 25, 15), true);
}

void OrvaneWindow::showSlaveManagement()
{
    OvStationRelations *relations = OvStationRelations::shared();
    if (!relations->hasCore())
        return;
    QWidget *content = OvShellExtensions::shared().createContent(QStringLiteral("OvDeviceSelectionWidget"), nullptr);
    if (!content)
        return;
    const int slaveMask = 8;
    QStringList stations = relations->knownStations();
    QWidget *parent = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    OvFramedContent dialog(tr("从端管理"), content, OvFrameDialog::Ok, parent);
    dialog.frame()->initDialog(&stations);
    if (dialog.exec() != OvFrameDialog::Ok)
        return;
    QStringList selected;
    dialog.frame()->getResult(&selected);
    relations->setPeers(slaveMask, selected);
}

void OrvaneWindow::showHelpDialog(int id)
{
    QWidget *content = nullptr;
    QString title;
    OvFrameDialog::StandardButtons buttons = OvFrameDialog::NoButton;
    if (id == 2050) {
        content = new OvContactDialog;
        title = tr("联系我们");
    } else if (id == 2051) {
        content = new OvAboutDialog;
        title = tr("关于产品");
    } else {
        content = new OvFeedback;
        title = tr("问题反馈");
        buttons = OvFrameDialog::Ok;
    }
    OvFramedContent dialog(title, content, buttons, this);
    if (buttons == OvFrameDialog::NoButton)
        dialog.frame()->setMargin(0, 0, 0, 0);
    dialog.exec();
}

void OrvaneWindow::showLinkageDevices()
{
    QWidget *content = OvShellExtensions::shared().createContent(QStringLiteral("OvLinkageDeviceWidget"), nullptr);
    if (!content) {
        emit menuCommandUnhandled(2085);
        return;
    }
    OvFramedContent dialog(tr("设备联动"), content, OvFrameDialog::NoButton, this);
    dialog.frame()->setMargin(0, 0, 0, 0);
    dialog.exec();
}
