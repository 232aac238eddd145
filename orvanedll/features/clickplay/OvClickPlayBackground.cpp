#include "features/clickplay/OvClickPlayBackground.h"

#include <QImageReader>
#include <QPainter>

namespace {

// Backgrounds are screen-sized; a header beyond this is not one.
constexpr qint64 maxBackgroundPixels = qint64(16384) * 16384;

QImage readBackground(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > maxBackgroundPixels)
        return QImage();
    return reader.read();
}

} // namespace

OvClickPlayBackground::OvClickPlayBackground(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

bool OvClickPlayBackground::setPicture(const QString &path, const QString &fallback)
{
    QString own = path;
    own.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_picture = own.isEmpty() ? QImage() : readBackground(own);
    const bool read = !m_picture.isNull() || own.isEmpty();
    if (m_picture.isNull())
        m_picture = QImage(fallback);
    update();
    return read;
}

void OvClickPlayBackground::paintEvent(QPaintEvent *event)
{
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.drawImage(rect(), m_picture);
    }
    QFrame::paintEvent(event);
}
