#include "ui/settings/OvCacheFolderRow.h"

#include "ui/settings/CacheClearUI.h"
#include "ui/settings/OvSettingsForm.h"

#include "dialogs/OvTipDlg.h"
#include "logging/OvLogging.h"
#include "md5cache/OvMD5CacheManager.h"
#include "ovconfig/OvConfiger.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString cacheFolderEnd = QStringLiteral("/MediaCache");

QPushButton *plainButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 3px; background: #505566; color: white;"
                                         " padding: 2px 10px; } QPushButton:pressed { background: rgb(22, 102, 201); }"));
    return button;
}
}

OvCacheFolderRow::OvCacheFolderRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frame_cachePath"));
    auto *path = new QHBoxLayout(this);
    path->setContentsMargins(0, 0, 0, 0);
    path->setSpacing(8);
    path->addWidget(OvSettingsForm::label(this, tr("缓存路径"), 90));
    lineEditPath = new QLineEdit(this);
    lineEditPath->setObjectName(QStringLiteral("lineEditPath"));
    lineEditPath->setFixedWidth(360);
    lineEditPath->setReadOnly(true);
    path->addWidget(lineEditPath);
    btnSelect = plainButton(this, "btnSelect", tr("选择"));
    btnSelect->setMinimumSize(60, 21);
    btnClear = plainButton(this, "btnClear", tr("清空缓存"));
    path->addWidget(btnSelect);
    path->addWidget(btnClear);
    path->addStretch();
}

void OvCacheFolderRow::showStored(const QString &cachePath)
{
    lineEditPath->setText(QString(cachePath).remove(cacheFolderEnd, Qt::CaseInsensitive));
}

QString OvCacheFolderRow::shownFolder() const
{
    return lineEditPath->text().replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString OvCacheFolderRow::cachePath(bool make) const
{
    const QString shown = shownFolder();
    // An empty folder stays unset: an empty path is not a cache folder.
    if (shown.isEmpty())
        return QString();
    const QString folder = shown + cacheFolderEnd;
    if (make && !QDir(folder).exists() && !QDir().mkpath(folder))
        qCWarning(lcOrvane).noquote() << "The media cache folder" << folder << "could not be made";
    return folder;
}

void OvCacheFolderRow::chooseFolder()
{
    const QString start = OvConfiger::instance()->stringValue(QStringLiteral("CachePath"));
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("选择文件夹"), start,
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!chosen.isEmpty())
        lineEditPath->setText(chosen);
}

void OvCacheFolderRow::clearHere()
{
    const int mask = CacheClearUI::ask(this);
    if (mask < 0)
        return;
    const QString shown = shownFolder();
    if (!OvMD5CacheManager::instance()->clearCache(mask, shown.isEmpty() ? QString() : shown + cacheFolderEnd))
        OvTipDlg::warning(this, tr("清空缓存"), tr("“%1”不是缓存文件夹，没有清理。").arg(shown), OvFrameDialog::Ok);
}
