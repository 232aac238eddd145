#pragma once
// The row of one file on the file transfer page: it paints the file's
// picture, its name, a bar of how far it has come and the percentage, or,
// once the file failed, why in red.
#include "project/OvFileTransferRecord.h"

#include <QWidget>

class OvFileTransferProgressItem : public QWidget
{
    Q_OBJECT
public:
    explicit OvFileTransferProgressItem(OvFileTransferRecordPtr record, QWidget *parent = nullptr);

    void setRecord(OvFileTransferRecordPtr record);
    OvFileTransferRecordPtr record() const { return m_record; }

    // The text a failed file shows for its state.
    static QString failureText(int state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OvFileTransferRecordPtr m_record;
};
