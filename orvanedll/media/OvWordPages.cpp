#include "media/OvWordPages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPainter>

namespace OvWordPages {

bool isConverted(const QDir &folder)
{
    return folder.exists() && QFileInfo::exists(folder.filePath(QStringLiteral("done.txt")));
}

int pageCount(const QDir &folder)
{
    return folder.entryList({QStringLiteral("*.png")}, QDir::Files).size();
}

QString pagePath(const QDir &folder, int index)
{
    return folder.filePath(QStringLiteral("%1.png").arg(index + 1));
}

QImage blend(const QImage &previous, const QImage &current, qint64 elapsedMs, qint64 lengthMs, bool inverted)
{
    QImage composed(current.size(), QImage::Format_RGB32);
    composed.fill(Qt::black);
    const double share = lengthMs > 0 ? qBound(0.0, double(elapsedMs) / double(lengthMs), 1.0) : 1.0;
    QPainter painter(&composed);
    painter.setOpacity(1.0 - share);
    painter.drawImage(composed.rect(), previous);
    painter.setOpacity(share);
    painter.drawImage(composed.rect(), current);
    painter.end();
    if (inverted)
        composed.invertPixels();
    return composed;
}

} // namespace OvWordPages

OvFirstPageLoader::OvFirstPageLoader(const QDir &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    m_retry.setInterval(retryMs);
    connect(&m_retry, &QTimer::timeout, this, &OvFirstPageLoader::tryOnce);
}

void OvFirstPageLoader::start()
{
    m_startedMs = QDateTime::currentMSecsSinceEpoch();
    tryOnce();
}

void OvFirstPageLoader::tryOnce()
{
    QImage page(OvWordPages::pagePath(m_folder, 0));
    if (!page.isNull()) {
        m_retry.stop();
        emit loaded(page);
        return;
    }
    if (QDateTime::currentMSecsSinceEpoch() - m_startedMs >= giveUpMs) {
        m_retry.stop();
        emit failed(QCoreApplication::translate("OvWordImageMediaItem", "获取图片失败!"));
        return;
    }
    if (!m_retry.isActive())
        m_retry.start();
}
