#include "features/clickplay/OvDemandDataFileThumbFrame.h"

#include <QHBoxLayout>
#include <QLabel>

OvDemandDataFileThumbFrame::OvDemandDataFileThumbFrame(const QString &coverPath, QSize labelSize, QWidget *parent)
    : QFrame(parent), path(coverPath)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_thumb = new QLabel(this);
    m_thumb->setObjectName(QStringLiteral("lblThumb"));
    m_thumb->setFixedSize(labelSize);
    row->addStretch();
    row->addWidget(m_thumb);
    row->addStretch();
}

void OvDemandDataFileThumbFrame::setImage(const QImage &picture)
{
    if (picture.isNull()) {
        m_thumb->setStyleSheet(QStringLiteral(".QLabel{background-color: #b46764;}"));
        return;
    }
    m_thumb->setStyleSheet(QString());
    m_thumb->setPixmap(QPixmap::fromImage(
        picture.scaled(m_thumb->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}
