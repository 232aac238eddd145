#include "shell/OvUnavailableNotice.h"

#include "shell/OvLogCategories.h"

#include "dialogs/OvTipDlg.h"

QString OvUnavailableNotice::text()
{
    return tr("此功能在当前版本中不可用。");
}

QString OvUnavailableNotice::projectsText()
{
    return tr("当前版本尚不包含工程功能，无法新建或打开工程。");
}

QString OvUnavailableNotice::needs(const QString &part)
{
    return tr("需要“%1”，当前版本未包含。").arg(part);
}

void OvUnavailableNotice::show(QWidget *parent, const QString &title, const QString &text)
{
    qCInfo(orvaneCategory).noquote() << title << "is not available in this build";
    OvTipDlg::information(parent, title, text);
}
