#include "media/OvSequenceFolderPage.h"

#include "media/OvMediaLog.h"

OvSequenceFolderPage::~OvSequenceFolderPage() = default;

bool OvSequenceFolderPage::edit(const QString &, QString &, int &, QWidget *)
{
    qCWarning(lcMedia) << "picture sequence: the folder page is not installed";
    return false;
}
