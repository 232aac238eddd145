#include "shell/window/OvProjectNameDialog.h"

#include "shell/OvFileIniManager.h"

#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardPaths>

#include <algorithm>

namespace {
const QString projectSuffix = QStringLiteral(".y4");
const QString projectPathKey = QStringLiteral("ProjectPath");
const QString blankNameFile = QStringLiteral("ovprogram");
} // namespace

const QString OvProjectNameDialog::forbiddenCharacters = QStringLiteral("\\/:*?\"<>|");

OvProjectNameDialog::OvProjectNameDialog(QWidget *parent)
    : OvDialogContentBase(parent), form(new QFormLayout(this)), templateValue(new QLabel(this)),
      folderLine(new QLineEdit(this)), nameLine(new QLineEdit(this)),
      browseButton(new QPushButton(tr("选择路径"), this))
{
    setObjectName(QStringLiteral("OvProjectNameDialog"));
    templateValue->setObjectName(QStringLiteral("templateName"));
    templateValue->setStyleSheet(QStringLiteral("color:#2687fe;font-weight:bold;"));
    folderLine->setObjectName(QStringLiteral("lineEdit_ProjectPath"));
    nameLine->setObjectName(QStringLiteral("lineEdit_ProjectName"));
    browseButton->setObjectName(QStringLiteral("button_SelectPath"));
    browseButton->setMinimumWidth(60);
    for (QLineEdit *line : {nameLine, folderLine}) {
        line->setMinimumWidth(200);
        line->setStyleSheet(QStringLiteral("color:#ffffff;"));
    }
    nameLine->setMaxLength(mostNameCharacters);
    nameLine->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\\\/:*?\"<>|]{0,%1}").arg(mostNameCharacters)), nameLine));
    nameLine->setToolTip(tr("文件名称不能包含特殊字符") + forbiddenCharacters);
    nameLine->setText(defaultName(QDateTime::currentDateTime()));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLine, 1);
    folderRow->addWidget(browseButton);
    form->addRow(tr("工程模板"), templateValue);
    form->addRow(tr("工程名称:"), nameLine);
    form->addRow(tr("存储路径:"), folderRow);
    showFolder(startFolder());
    setTemplateName(QString());
    // The name is asked first: it comes first in the tab order too.
    setTabOrder(nameLine, folderLine);
    setTabOrder(folderLine, browseButton);
    connect(browseButton, &QPushButton::clicked, this, &OvProjectNameDialog::openPath);
    nameLine->setFocus();
}

QString OvProjectNameDialog::defaultName(const QDateTime &now)
{
    return tr("工程-") + now.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-')
           + now.toString(QStringLiteral("HH-mm-ss"));
}

QString OvProjectNameDialog::startFolder()
{
    QString folder = OvFileIniManager::value(projectPathKey).toString();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QDir::toNativeSeparators(folder);
}

void OvProjectNameDialog::showFolder(const QString &folder)
{
    folderLine->setText(QDir::toNativeSeparators(folder));
    folderLine->setCursorPosition(0);
}

void OvProjectNameDialog::setTemplateName(const QString &name)
{
    templateValue->setText(name);
    templateValue->setVisible(!name.isEmpty());
    if (QWidget *label = form->labelForField(templateValue))
        label->setVisible(!name.isEmpty());
    // The frame takes the body's size: as wide as a path wants, as high as
    // the rows shown.
    form->activate();
    resize(std::max(460, sizeHint().width()), form->totalHeightForWidth(460));
}

void OvProjectNameDialog::setParam(void *param)
{
    if (param && !static_cast<QString *>(param)->isEmpty())
        showFolder(*static_cast<QString *>(param));
}

void OvProjectNameDialog::getParam(void *result)
{
    if (result)
        *static_cast<st_ProjectNameStru *>(result) = resultFor(folderLine->text(), nameLine->text());
}

st_ProjectNameStru OvProjectNameDialog::resultFor(const QString &folder, const QString &name)
{
    st_ProjectNameStru result;
    result.folder = QDir::toNativeSeparators(folder);
    QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        trimmed = blankNameFile;
    const bool hasSuffix = trimmed.endsWith(projectSuffix, Qt::CaseInsensitive);
    result.fileName = (hasSuffix ? trimmed : trimmed + projectSuffix).trimmed();
    if (folder.trimmed().isEmpty() || !nameProblem(trimmed).isEmpty())
        return result;
    // QDir keeps one separator between a folder typed with a trailing one
    // and the file.
    result.filePath = QDir::toNativeSeparators(
        QDir::cleanPath(QDir(QDir::fromNativeSeparators(folder)).filePath(result.fileName)));
    return result;
}

QString OvProjectNameDialog::nameProblem(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return tr("工程名不能为空.");
    for (const QChar c : trimmed)
        if (c.category() == QChar::Other_Control || forbiddenCharacters.contains(c))
            return tr("文件名称不能包含特殊字符") + forbiddenCharacters;
    if (trimmed.contains(QLatin1String("..")) || trimmed == QLatin1String("."))
        return tr("工程名称不能包含\"..\"");
    return QString();
}

bool OvProjectNameDialog::onOk()
{
    QString problem = nameProblem(nameLine->text());
    QLineEdit *toCorrect = nameLine;
    if (problem.isEmpty() && folderLine->text().trimmed().isEmpty()) {
        problem = tr("工程路径不能为空.");
        toCorrect = folderLine;
    }
    if (problem.isEmpty()) {
        // The next project dialogs start where this one ended.
        const QString folder = QDir::fromNativeSeparators(folderLine->text().trimmed());
        OvFileIniManager::setValue(projectPathKey, folder);
        OvConfiger::instance()->setConfigValue(projectPathKey, QDir::cleanPath(folder));
        return true;
    }
    OvTipDlg::warning(this, tr("新建工程"), problem, OvFrameDialog::Ok);
    toCorrect->setFocus();
    return false;
}

void OvProjectNameDialog::openPath()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, tr(" 请选择文件夹"), folderLine->text(),
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return;
    showFolder(chosen);
    OvFileIniManager::setValue(projectPathKey, chosen);
}
