#include "features/diagnostics/OvAutomaticTestingDlg.h"

#include "features/diagnostics/OvAutoTestLogView.h"
#include "features/diagnostics/OvAutoTestRandom.h"
#include "features/diagnostics/OvAutoTestSettings.h"
#include "features/diagnostics/OvAutoTestTarget.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvButtonStyle.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextBrowser>

#include <cstdio>

namespace {
// Process-wide, like the draw's state: every dialog writes one log count.
int logLines = 0;
constexpr int maxLogLines = 500;

const char buttonStyle[] =
    "QPushButton{background-color:#2A2E3A;color:white;}"
    "QPushButton:hover{background-color:#4A5160;color:#FFFFFF;}"
    "QPushButton:pressed{background-color:#2A2E3A;}"
    "QPushButton:disabled{color:#808080;}";
}

OvAutomaticTestingDlg::Prompts OvAutomaticTestingDlg::standardPrompts()
{
    Prompts prompts;
    prompts.inform = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox::about(parent, title, text);
    };
    prompts.confirm = [](QWidget *parent, const QString &text) {
        QMessageBox box(QMessageBox::Question, tr("自动化测试"), text, QMessageBox::Ok | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    };
    return prompts;
}

OvAutomaticTestingDlg::OvAutomaticTestingDlg(std::unique_ptr<OvAutoTestTarget> target, QWidget *parent,
                                             const QString &settingsFile)
    : OvDialogContentBase(parent),
      m_target(std::move(target)),
      m_operations(*this),
      m_prompts(standardPrompts()),
      m_settingsFile(settingsFile.isEmpty() ? OvAutoTestSettings::defaultFile() : settingsFile)
{
    m_form.setupUi(this);
    setStyleSheet(QStringLiteral("background-color:#2A2E3A;"));
    // The groups' column keeps the dialog's dark ground: a scroll area's
    // viewport otherwise paints the light base colour under white texts.
    QPalette dark = m_form.scrollArea->palette();
    dark.setColor(QPalette::Window, QColor(0x2A, 0x2E, 0x3A));
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2E, 0x3A));
    for (QWidget *ground : {static_cast<QWidget *>(m_form.scrollArea), m_form.scrollArea->viewport(),
                            m_form.scrollAreaWidgetContents}) {
        ground->setPalette(dark);
        ground->setAutoFillBackground(true);
    }
    m_form.scrollArea->setStyleSheet(QStringLiteral(
        "QWidget#qt_scrollarea_viewport, QWidget#scrollAreaWidgetContents, QFrame{background-color:#2A2E3A;}"));
    m_log = new OvAutoTestLogView(m_form.outText, this);
    m_timer = new QTimer(this);
    m_timer->setInterval(m_interval);
    m_timer->setSingleShot(false);
    QMetaObject::connectSlotsByName(this);
    m_form.timeSet->setValue(1000);
    connect(m_timer, &QTimer::timeout, this, &OvAutomaticTestingDlg::slotTimeOut);
    connect(m_form.pushButtonClearLog, &QPushButton::clicked, this, &OvAutomaticTestingDlg::clearLog);
    styleButtons();
    applyRunState();
    connect(m_form.btnAddPath, &QPushButton::clicked, this, &OvAutomaticTestingDlg::chooseFolder);
    m_form.btnSelectAlll->setCheckable(true);
    connect(m_form.btnSelectAlll, &QPushButton::toggled, this, &OvAutomaticTestingDlg::selectAll);
    registerOperations();
    m_toolsBox = checkBox(QStringLiteral("checkBoxTools"));
    wireGroups();
    loadSettings();
}

OvAutomaticTestingDlg::~OvAutomaticTestingDlg()
{
    if (m_running)
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_AutoTesting"), false);
}

void OvAutomaticTestingDlg::setPrompts(Prompts prompts)
{
    m_prompts = std::move(prompts);
}

void OvAutomaticTestingDlg::styleButtons()
{
    for (QPushButton *button : {m_form.btnStart, m_form.btnStop, m_form.pushButtonClearLog, m_form.btnSelectAlll,
                                m_form.btnAddPath})
        button->setStyleSheet(QLatin1String(buttonStyle));
}

void OvAutomaticTestingDlg::applyRunState()
{
    m_form.btnStart->setEnabled(!m_running);
    m_form.btnStop->setEnabled(m_running);
    m_form.scrollAreaWidgetContents->setEnabled(!m_running);
    m_form.btnSelectAlll->setEnabled(!m_running);
    m_form.lineMediaPath->setReadOnly(m_running);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_AutoTesting"), m_running);
}

void OvAutomaticTestingDlg::registerOperations()
{
    int position = 0;
    for (const OvAutoTestOperations::Entry &entry : OvAutoTestOperations::registrationOrder()) {
        QCheckBox *box = checkBox(QLatin1String(entry.checkBox));
        Q_ASSERT(box);
        m_checkBoxes.push_back(box);
        m_operationsByPosition.push_back(entry.run);
        ++position;
    }
}

QCheckBox *OvAutomaticTestingDlg::checkBox(const QString &objectName) const
{
    return m_form.scrollAreaWidgetContents->findChild<QCheckBox *>(objectName);
}

void OvAutomaticTestingDlg::wireGroups()
{
    for (const Ui::OvAutomaticTestingDlg::Group &group : m_form.groups) {
        OvUILIB::setCheckImageFiles(group.button,
                                    QStringLiteral(":/settingPanel/Resources/settingPanel/btn_openfile_dis_nor_hot_pre.png"),
                                    QStringLiteral(":/settingPanel/Resources/settingPanel/btn_closefile_dis_nor_hot_pre.png"));
        QFrame *box = group.box;
        connect(group.button, &QAbstractButton::toggled, box, [box](bool on) { box->setVisible(!on); });
        const QList<QCheckBox *> checks = group.checks;
        connect(group.all, &QCheckBox::toggled, this, [checks](bool on) {
            for (QCheckBox *check : checks)
                check->setChecked(on);
        });
    }
}

void OvAutomaticTestingDlg::selectAll(bool on)
{
    for (const Ui::OvAutomaticTestingDlg::Group &group : m_form.groups)
        group.all->setChecked(on);
}

void OvAutomaticTestingDlg::chooseFolder()
{
    const QString start = OvConfiger::instance()->stringValue(QStringLiteral("LastOpenDir"));
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("选择文件夹"), start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        setMediaPath(folder);
}

bool OvAutomaticTestingDlg::setMediaPath(const QString &folder)
{
    m_form.lineMediaPath->setText(folder);
    const bool exists = QDir(folder).exists();
    m_form.lineMediaPath->setStyleSheet(exists ? QStringLiteral("color:white") : QStringLiteral("color:red"));
    return exists;
}

QString OvAutomaticTestingDlg::mediaFolder() const
{
    return m_form.lineMediaPath->text();
}

bool OvAutomaticTestingDlg::toolsTicked() const
{
    return m_toolsBox->isChecked();
}

void OvAutomaticTestingDlg::loadSettings()
{
    const OvAutoTestSettings settings = OvAutoTestSettings::read(m_settingsFile);
    setMediaPath(settings.path);
    for (QCheckBox *box : m_checkBoxes)
        box->setChecked(settings.checks.contains(box->text(), Qt::CaseSensitive));
}

void OvAutomaticTestingDlg::saveSettings()
{
    OvAutoTestSettings settings;
    settings.path = m_form.lineMediaPath->text().trimmed();
    m_ticked.clear();
    for (int position = 0; position < int(m_checkBoxes.size()); ++position) {
        if (!m_checkBoxes[position]->isChecked())
            continue;
        m_ticked.push_back(position);
        settings.checks << m_checkBoxes[position]->text();
    }
    if (!settings.write(m_settingsFile))
        appendLog(tr("设置文件写入失败: ") + m_settingsFile);
}

bool OvAutomaticTestingDlg::mediaFolderUsable()
{
    for (QObject *child : m_form.mediaBox()->children()) {
        auto *box = qobject_cast<QCheckBox *>(child);
        if (!box || !box->isChecked())
            continue;
        const QString folder = m_form.lineMediaPath->text();
        return !folder.isEmpty() && QDir(folder).exists();
    }
    return true;
}

bool OvAutomaticTestingDlg::onTestProject() const
{
    return m_target->isProjectOpen() && m_guard.isTestProject(m_target->openProjectPath());
}

// The tester changes and deletes what it finds, so it runs only on a test
// project, and only once the tester has said so.
bool OvAutomaticTestingDlg::confirmTestProject()
{
    if (onTestProject()) {
        if (m_prompts.confirm(this, tr("开始自动化测试？测试会随机修改并删除当前测试工程中的内容。")))
            return true;
        appendLog(tr("测试未确认，没有开始"));
        return false;
    }
    if (!m_prompts.confirm(this, tr("当前打开的不是测试工程。自动化测试只在测试工程上运行：\n"
                                    "新建一个测试工程并开始测试？"))) {
        appendLog(tr("当前工程不是测试工程，测试没有开始"));
        return false;
    }
    m_operations.createProject();
    return true;
}

void OvAutomaticTestingDlg::on_btnStart_clicked()
{
    if (m_running)
        return;
    if (!mediaFolderUsable()) {
        m_prompts.inform(this, tr("媒体库测试"), tr("媒体库加载目录为空或者不对\n请确认后开始~"));
        return;
    }
    if (!confirmTestProject())
        return;
    appendLog(QStringLiteral("开始测试...") + QString::number(m_interval) + QStringLiteral("ms"));
    m_timer->setInterval(m_interval);
    m_timer->start();
    m_running = true;
    applyRunState();
    saveSettings();
    m_tickCount = 0;
}

void OvAutomaticTestingDlg::on_btnStop_clicked()
{
    if (!m_running)
        return;
    appendLog(QStringLiteral("停止测试..."));
    m_timer->stop();
    m_running = false;
    applyRunState();
}

// A tick's frame line "*****<tick>---->i of n*****" of the tick, i and n.
// It is written every tick, and made only once it is shown.
QString OvAutomaticTestingDlg::frameLine(const qint64 *numbers)
{
    static const QString before(21, QLatin1Char('*'));
    static const QString after(60, QLatin1Char('*'));
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%lld---->%lld of %lld", static_cast<long long>(numbers[0]),
                                   static_cast<long long>(numbers[1]), static_cast<long long>(numbers[2]));
    QString line;
    line.reserve(before.size() + length + after.size());
    line += before;
    line += QLatin1String(text, length);
    line += after;
    return line;
}

void OvAutomaticTestingDlg::slotTimeOut()
{
    // The changes of the ticks before run one per turn of the event loop:
    // one of them may still wait on the render thread or the stations.
    if (m_target->changesPending())
        return;
    ++m_tickCount;
    const int n = int(m_ticked.size());
    if (n == 0) {
        appendLog(QString(44, QLatin1Char('*')) + QString::number(m_tickCount) + QString(37, QLatin1Char('*')));
        appendLog(QStringLiteral("没有勾选项目"));
        return;
    }
    const int i = randomIndex(n);
    writeLine(OvAutoTestLogView::Line{-1, QString(), QString(), &OvAutomaticTestingDlg::frameLine, {m_tickCount, i, n}});
    const int position = m_ticked[size_t(i)];
    // Another project may have come up meanwhile (opened from elsewhere):
    // the tester leaves it alone.
    if (m_target->isProjectOpen() && !m_guard.isTestProject(m_target->openProjectPath())) {
        appendLog(tr("当前工程不是测试工程，跳过: ") + m_checkBoxes[size_t(position)]->text());
        return;
    }
    (m_operations.*m_operationsByPosition[size_t(position)])();
}

void OvAutomaticTestingDlg::on_timeSet_valueChanged(int value)
{
    m_interval = value;
    appendLog(QStringLiteral("time changed ... ") + QString::number(value) + QStringLiteral("ms"));
    if (!m_running)
        return;
    m_timer->stop();
    m_timer->setInterval(m_interval);
    m_timer->start();
    appendLog(QStringLiteral("restart ... ") + QString::number(m_interval) + QStringLiteral("ms"));
}

void OvAutomaticTestingDlg::clearLog()
{
    m_log->clear();
}

void OvAutomaticTestingDlg::flushLog()
{
    m_log->flush();
}

void OvAutomaticTestingDlg::appendLog(const QString &text)
{
    appendLog(text, QString());
}

void OvAutomaticTestingDlg::appendLog(const QString &head, const QString &tail)
{
    writeLine(OvAutoTestLogView::Line{-1, head, tail, nullptr, {}});
}

void OvAutomaticTestingDlg::writeLine(OvAutoTestLogView::Line line)
{
    const bool emptyFirst = logLines > maxLogLines;
    if (emptyFirst)
        logLines = 0;
    ++logLines;
    line.stampMs = QDateTime::currentMSecsSinceEpoch();
    // The stamped line is made here only for a listener: the view writes
    // out the stamps of the lines it shows.
    static const QMetaMethod loggedSignal = QMetaMethod::fromSignal(&OvAutomaticTestingDlg::logged);
    if (isSignalConnected(loggedSignal))
        emit logged(OvAutoTestLogView::timeStamp(line.stampMs) + QStringLiteral(": ") + OvAutoTestLogView::textOf(line));
    m_log->add(std::move(line), emptyFirst);
}

int OvAutomaticTestingDlg::randomIndex(int n)
{
    return OvAutoTestRandom::randomIndex(n);
}
