#include "media/OvTableEditorPage.h"

#include "media/OvMediaLog.h"

#include <QByteArray>

OvTableEditorPage::~OvTableEditorPage() = default;

bool OvTableEditorPage::edit(OvTableMediaItem *, QWidget *)
{
    qCWarning(lcMedia) << "table: the table editor is not installed";
    return false;
}

QImage OvTableEditorPage::picture(const QByteArray &)
{
    qCWarning(lcMedia) << "table: no picture, the table editor is not installed";
    return QImage();
}

QImage tablePictureOf(const QByteArray &tableBytes)
{
    return OvTableEditorPage::instance()->picture(tableBytes);
}
