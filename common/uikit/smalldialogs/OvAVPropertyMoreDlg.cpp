#include "smalldialogs/OvAVPropertyMoreDlg.h"

#include "smalldialogs/OvMediaItemInfo.h"

#include <MediaInfo/MediaInfo.h>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTextEdit>

OvAVPropertyMoreDlg::OvAVPropertyMoreDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvAVPropertyMoreDlg"));
    setWindowTitle(QCoreApplication::translate("OvAVPropertyMoreDlg", "OvAVPropertyMoreDlg"));
    resize(672, 434);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("textEdit"));
    text->setReadOnly(true);
    text->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
    layout->addWidget(text);
}

QString OvAVPropertyMoreDlg::mediaReport(const QString &path)
{
    MediaInfoLib::MediaInfo info;
    info.Option(L"LineSeparator", L"\r\n");
    // Every field the library knows, as "mediainfo --Full" lists them.
    info.Option(L"Complete", L"1");
    if (info.Open(path.toStdWString()) == 0)
        return QString();
    const QString report = QString::fromStdWString(info.Inform());
    info.Close();
    return report;
}

void OvAVPropertyMoreDlg::setParam(void *param)
{
    mediaItem = static_cast<OvMediaItemInfo *>(param);
    text->clear();
    if (!mediaItem)
        return;
    const QStringList lines = mediaReport(mediaItem->path()).split(QStringLiteral("\r\n"));
    for (const QString &line : lines)
        text->append(line);
    QTextCursor cursor = text->textCursor();
    cursor.movePosition(QTextCursor::Start);
    text->setTextCursor(cursor);
}
