#pragma once
// The cover cell of one row of the click-to-play file table: the cover of
// `path`, or a muted red fill while it is missing.
#include <QFrame>

class QLabel;

class OvDemandDataFileThumbFrame : public QFrame
{
    Q_OBJECT
public:
    OvDemandDataFileThumbFrame(const QString &path, QSize labelSize, QWidget *parent = nullptr);

    const QString path;
    void setImage(const QImage &picture);
    QLabel *thumbLabel() const { return m_thumb; }

private:
    QLabel *m_thumb;
};
