#pragma once
// The full property report of one media file: the MediaInfo library's
// complete plain text report (every field, as "mediainfo --Full"), one
// paragraph per line.
#include "dialogs/OvDialogContentBase.h"

class OvMediaItemInfo;
class QTextEdit;

class OvAVPropertyMoreDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvAVPropertyMoreDlg(QWidget *parent = nullptr);

    // The parameter is an OvMediaItemInfo* (may be null).
    void setParam(void *param) override;

    // MediaInfo's complete text report of a file, lines separated by "\r\n".
    static QString mediaReport(const QString &path);

    QTextEdit *textEdit() const { return text; }

private:
    QTextEdit *text;
    OvMediaItemInfo *mediaItem = nullptr;
};
