#include "shell/window/OvProjectNameDialog.h"

#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString projectSuffix = QStringLiteral(".y4");
}

OvProjectNameDialog::OvProjectNameDialog(QWidget *parent)
    : OvDialogContentBase(parent), form(new QFormLayout(this)), templateValue(new QLabel(this)),
      folderLine(new QLineEdit(this)), nameLine(new QLineEdit(this)),
      browseButton(new QPushButton(tr("浏览..."), this))
{
    templateValue->setObjectName(QStringLiteral("templateName"));
    templateValue->setStyleSheet(QStringLiteral("color:#2687fe;font-weight:bold;"));
    folderLine->setObjectName(QStringLiteral("folderEdit"));
    nameLine->setObjectName(QStringLiteral("nameEdit"));
    browseButton->setObjectName(QStringLiteral("browseButton"));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLine, 1);
    folderRow->addWidget(browseButton);
    form->addRow(tr("工程模板"), templateValue);
    form->addRow(tr("工程名称"), nameLine);
    form->addRow(tr("保存路径"), folderRow);
    setTemplateName(QString());
    // The name is asked first: it comes first in the tab order too.
    setTabOrder(nameLine, folderLine);
    setTabOrder(folderLine, browseButton);
    connect(browseButton, &QPushButton::clicked, this, &OvProjectNameDialog::browseFolder);
    nameLine->setFocus();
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
    if (param)
        folderLine->setText(*static_cast<QString *>(param));
}

void OvProjectNameDialog::getParam(void *result)
{
    if (result)
        *static_cast<OvProjectNameResult *>(result) = resultFor(folderLine->text(), nameLine->text());
}

OvProjectNameResult OvProjectNameDialog::resultFor(const QString &folder, const QString &name)
{
    OvProjectNameResult result;
    result.folder = QDir::cleanPath(folder.trimmed());
    result.name = name.trimmed();
    if (result.folder.isEmpty() || !nameProblem(result.name).isEmpty())
        return result;
    const bool hasSuffix = result.name.endsWith(projectSuffix, Qt::CaseInsensitive);
    result.mainFile = QDir(result.folder).filePath(hasSuffix ? result.name : result.name + projectSuffix);
    return result;
}

QString OvProjectNameDialog::nameProblem(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return tr("工程名称不能为空");
    for (const QChar c : trimmed)
        if (c.category() == QChar::Other_Control || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return tr("工程名称不能包含路径分隔符或控制字符");
    if (trimmed.contains(QLatin1String("..")) || trimmed == QLatin1String("."))
        return tr("工程名称不能包含\"..\"");
    return QString();
}

bool OvProjectNameDialog::onOk()
{
    QString problem = nameProblem(nameLine->text());
    if (problem.isEmpty() && folderLine->text().trimmed().isEmpty())
        problem = tr("保存路径不能为空");
    if (problem.isEmpty()) {
        // The next project dialog starts where this one ended.
        const QString folder = resultFor(folderLine->text(), nameLine->text()).folder;
        OvConfiger::instance()->setConfigValue(QStringLiteral("ProjectPath"), folder);
        return true;
    }
    OvTipDlg::warning(this, tr("新建工程"), problem);
    return false;
}

void OvProjectNameDialog::browseFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("保存路径"), folderLine->text());
    if (!chosen.isEmpty())
        folderLine->setText(QDir::toNativeSeparators(chosen));
}
