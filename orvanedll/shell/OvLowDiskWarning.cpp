#include "shell/OvLowDiskWarning.h"

#include "dialogs/OvTipDlg.h"
#include "md5cache/OvMD5CacheManager.h"

#include <QApplication>

namespace OvLowDiskWarning {

void install()
{
    OvMD5CacheManager::setLowDiskWarningHandler(&show);
}

void show(const QString &title, const QString &text)
{
    OvTipDlg::warning(QApplication::activeWindow(), title, text, OvFrameDialog::Ok, OvFrameDialog::NoButton);
}

}
