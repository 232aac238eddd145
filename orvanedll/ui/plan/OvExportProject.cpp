#include "ui/plan/OvExportProject.h"

#include "ui/plan/OvExportProjectCopier.h"
#include "ui/plan/OvExportProjectPlan.h"

#include "dialogs/OvTipDlg.h"
#include "safeobject/OvGuid.h"
#include "shell/OvFileIniManager.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace OvExportProjectSpace__;

const QString exportPathKey = QStringLiteral("exportPath");
constexpr int mostNameCharacters = 32;

qint64 systemFreeSpace(const QString &folder)
{
    const QStorageInfo volume(folder);
    return volume.isValid() && volume.isReady() ? volume.bytesAvailable() : -1;
}

OvExportProject::FreeSpaceProbe &freeSpaceProbe()
{
    static OvExportProject::FreeSpaceProbe probe = systemFreeSpace;
    return probe;
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString savedExportFolder()
{
    const QString saved = OvFileIniManager::value(exportPathKey, QString()).toString();
    return saved.isEmpty() ? desktopFolder() : saved;
}

} // namespace

OvExportProject::OvExportProject(const OvDataPack &project, QWidget *parent)
    : OvDialogContentBase(parent), projectPack(project)
{
    setObjectName(QStringLiteral("OvExportProject"));
    buildForm();
    buildStates();
    start([this](const StatePtr &, const EventPtr &) { return makeSetUp(); });
}

OvExportProject::~OvExportProject()
{
    stopCopy();
}

void OvExportProject::setFreeSpaceProbe(const FreeSpaceProbe &probe)
{
    freeSpaceProbe() = probe ? probe : FreeSpaceProbe(systemFreeSpace);
}

void OvExportProject::buildForm()
{
    resize(393, 166);
    auto *layout = new QVBoxLayout(this);
    setPane = new QFrame(this);
    setPane->setObjectName(QStringLiteral("set_pane"));
    setPane->setMinimumHeight(80);
    auto *form = new QFormLayout(setPane);
    form->setContentsMargins(16, 4, 16, 4);
    form->setVerticalSpacing(6);
    nameEdit = new QLineEdit(tr("工程"), setPane);
    nameEdit->setObjectName(QStringLiteral("lineEdit"));
    nameEdit->setFixedWidth(225);
    nameEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\\\/:*?\"<>|]{0,%1}").arg(mostNameCharacters)), nameEdit));
    form->addRow(tr("名称："), nameEdit);
    auto *folderRow = new QHBoxLayout;
    folderEdit = new QLineEdit(savedExportFolder(), setPane);
    folderEdit->setObjectName(QStringLiteral("lineEdit_2"));
    folderEdit->setFixedWidth(225);
    auto *browse = new QPushButton(tr("选择路径"), setPane);
    browse->setObjectName(QStringLiteral("pushButton"));
    connect(browse, &QPushButton::clicked, this, &OvExportProject::chooseFolder);
    folderRow->addWidget(folderEdit);
    folderRow->addWidget(browse);
    form->addRow(tr("保存路径："), folderRow);
    mediaChoice = new QComboBox(setPane);
    mediaChoice->setObjectName(QStringLiteral("comboBox"));
    mediaChoice->setFixedSize(225, 22);
    mediaChoice->addItems({tr("已使用素材"), tr("媒体库所有素材")});
    form->addRow(tr("素材对象："), mediaChoice);
    layout->addWidget(setPane);

    loadPane = new QFrame(this);
    loadPane->setObjectName(QStringLiteral("load_pane"));
    loadPane->setMinimumHeight(80);
    auto *load = new QVBoxLayout(loadPane);
    progressBar = new QProgressBar(loadPane);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressBar->setStyleSheet(QStringLiteral("QProgressBar{background:white;}QProgressBar::chunk{background:#02C8AA;}"));
    progressLabel = new QLabel(tr("正在复制素材 50%"), loadPane);
    progressLabel->setObjectName(QStringLiteral("label"));
    progressLabel->setWordWrap(true);
    load->addWidget(progressBar);
    load->addWidget(progressLabel);
    layout->addWidget(loadPane);
}

void OvExportProject::buildStates()
{
    makeDone = [] {
        auto done = std::make_shared<State>();
        done->addTransition("OkEvent", &StateMachine::stayTarget, [](const StatePtr &, const EventPtr &event) {
            if (event->callback)
                event->callback();
        });
        return done;
    };
    makeCopying = [this] {
        auto copying = std::make_shared<State>();
        copying->enter = [this] { enterCopying(); };
        copying->exit = [this] { leaveCopying(); };
        copying->addTransition("CopyDoneEvent", [this](const StatePtr &, const EventPtr &) { return makeDone(); });
        copying->addTransition("CancelEvent", &StateMachine::freshStateTarget);
        return copying;
    };
    makeSetUp = [this] {
        auto setUp = std::make_shared<State>();
        setUp->enter = [this] { enterSetUp(); };
        TransitionPtr ok = setUp->addTransition("OkEvent", [this](const StatePtr &, const EventPtr &) { return makeCopying(); });
        ok->reject = [this](const EventPtr &) { return !prepare(); };
        return setUp;
    };
}

void OvExportProject::enterSetUp()
{
    loadPane->hide();
    // At least 80 high, and room for the three rows of the form.
    setFixedHeight(qMax(80, setPane->sizeHint().height() + layout()->contentsMargins().top() +
                                layout()->contentsMargins().bottom()));
    if (projectPack.isValid())
        OvExportProjectPlan::markUsedMedia(projectPack);
}

void OvExportProject::setParam(void *param)
{
    if (!param)
        return;
    projectPack = *static_cast<OvDataPack *>(param);
    OvExportProjectPlan::markUsedMedia(projectPack);
}

void OvExportProject::getParam(void *result)
{
    if (result)
        *static_cast<QString *>(result) = projectFolder();
}

QString OvExportProject::projectFolder() const
{
    return QDir(folderEdit->text()).filePath(nameEdit->text());
}

QString OvExportProject::progressText() const
{
    return progressLabel->text();
}

bool OvExportProject::refuse(const QString &text)
{
    OvTipDlg::information(this, tr("提示"), text, OvFrameDialog::Ok);
    return false;
}

// Checks everything before it changes anything: a refusal leaves the pack,
// the disk and the counters as they were.
bool OvExportProject::prepare()
{
    const QString folder = folderEdit->text();
    const QString name = nameEdit->text();
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        return refuse(tr("路径不存在，请选择正确的路径!"));
    if (name.isEmpty())
        return refuse(tr("请输入工程名称!"));
    const QString target = projectFolder();
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return refuse(tr("工程已存在，请重新输入工程名称！"));
    const QString mediaFolder = QDir(target).filePath(QStringLiteral("media"));
    OvExportProjectPlan plan(projectPack.isValid() ? projectPack : OvDataPack(), mediaChoice->currentIndex() == 1,
                             mediaFolder, [] { return createGuid(); });
    const qint64 free = freeSpaceProbe()(folder);
    if (free < 0 || free <= plan.totalBytes() + spareBytes)
        return refuse(tr("打包目录磁盘空间不足，请更改目录!"));
    if (!QDir().mkpath(mediaFolder))
        return refuse(tr("路径不存在，请选择正确的路径!"));
    createdFolder = target;
    plan.apply();
    skipped = plan.skipped();
    copier = std::make_shared<OvExportProjectCopier>(plan.files(), plan.folders(), plan.totalBytes());
    return true;
}

void OvExportProject::enterCopying()
{
    setPane->hide();
    loadPane->show();
    updateButtonMask(OvFrameDialog::Cancel);
    startCopy();
}

void OvExportProject::startCopy()
{
    if (copier->totalBytes() == 0) {
        // Nothing to write beyond the folders: the job runs here.
        copier->run();
        postEvent(Event::make<CopyDoneEvent>());
        return;
    }
    progressTimer = new QTimer(this);
    connect(progressTimer, &QTimer::timeout, this, &OvExportProject::showProgress);
    progressTimer->start(200);
    copier->markBusy();
    std::shared_ptr<OvExportProjectCopier> job = copier;
    // The body waits for the job before it goes, so the queued end call
    // always finds it (or is dropped with it).
    QThreadPool::globalInstance()->start([this, job] {
        job->run();
        QMetaObject::invokeMethod(this, [this] { onCopyEnded(); }, Qt::QueuedConnection);
        job->markIdle();
    });
}

void OvExportProject::onCopyEnded()
{
    copier->waitUntilIdle();
    postEvent(copier->isCancelRequested() ? EventPtr(Event::make<CancelEvent>()) : EventPtr(Event::make<CopyDoneEvent>()));
}

void OvExportProject::showProgress()
{
    const int percent = copier->percent();
    progressLabel->setText(tr("正在复制素材 : %1%").arg(percent));
    progressBar->setValue(percent);
}

void OvExportProject::leaveCopying()
{
    if (progressTimer)
        progressTimer->stop();
    if (copier->isCancelRequested())
        return;
    copyComplete = true;
    progressBar->setValue(100);
    const QStringList notCopied = skipped + copier->failedFiles();
    QString text = tr("打包完成!");
    if (!notCopied.isEmpty()) {
        text += QLatin1Char('\n') + tr("%1 个文件未复制：").arg(notCopied.size()) +
                QStringList(notCopied.mid(0, 3)).join(QStringLiteral("; "));
        if (notCopied.size() > 3)
            text += QStringLiteral(" …");
        progressLabel->setToolTip(notCopied.join(QLatin1Char('\n')));
        setFixedHeight(110);
    }
    progressLabel->setText(text);
    updateButtonMask(OvFrameDialog::Ok);
}

bool OvExportProject::onOk()
{
    bool accepted = false;
    auto event = Event::make<OkEvent>();
    event->callback = [&accepted] { accepted = true; };
    postEvent(event);
    return accepted;
}

void OvExportProject::stopCopy()
{
    if (!copier)
        return;
    copier->requestCancel();
    copier->waitUntilIdle();
}

void OvExportProject::onCancel()
{
    stopCopy();
    // A finished copy is kept; a partial one goes with the folder this
    // export made, and nothing else.
    if (!copier || copyComplete || createdFolder.isEmpty())
        return;
    const QFileInfo made(createdFolder);
    if (made.isDir() && !made.isSymLink())
        QDir(createdFolder).removeRecursively();
    createdFolder.clear();
}

void OvExportProject::chooseFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("请选择打包目录"), savedExportFolder(),
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return;
    folderEdit->setText(chosen);
    OvFileIniManager::setValue(exportPathKey, chosen);
}
