#include "features/clickplay/OvClickPlayItemWidget.h"

#include "features/clickplay/OvThumbCache.h"

#include <QMouseEvent>
#include <QResizeEvent>

OvClickPlayItemWidget::OvClickPlayItemWidget(const OvDemandFiles &cell, int intervalMs, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("OvClickPlayItemWidget"));
    // Green where no picture covers the cell. A palette, not a style sheet
    // of its own: a sheet on each of 81 cells cost most of the page's build.
    QPalette green = palette();
    green.setColor(QPalette::Window, Qt::green);
    setPalette(green);
    setAutoFillBackground(true);
    // The grid decides the cell's size, not the picture's.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
    showFallback(defaultPicture());
    OvThumbCache *cache = OvThumbCache::instance();
    for (const OvDemandFileItem &file : cell.files) {
        m_covers.append(file.thumbPath);
        m_media.append(file.mediaPath);
    }
    if (!m_covers.isEmpty()) {
        showCover();
        // The cover showing first is wanted now; the others load behind the
        // first covers of every cell of the page.
        for (int i = 1; i < m_covers.size(); ++i)
            cache->prefetch(m_covers[i]);
        connect(&m_timer, &QTimer::timeout, this, &OvClickPlayItemWidget::rotate);
        if (intervalMs > 0) {
            m_timer.setInterval(intervalMs);
            m_timer.start();
        }
    }
    connect(cache, &OvThumbCache::sigLoadFinished, this,
            [this](const QString &path, const QImage &) { onLoadFinished(path); });
}

QString OvClickPlayItemWidget::currentMedia() const
{
    return m_current < m_media.size() ? m_media[m_current] : QString();
}

void OvClickPlayItemWidget::rotate()
{
    if (m_current >= m_covers.size())
        return;
    m_current = (m_current + 1) % m_covers.size();
    showCover();
}

namespace {

// The built-in pictures are 16 bits a channel; a cell draws 8. Converted
// once, not in every cell's scaling.
QImage builtInPicture(const char *path)
{
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}

// The fallback picture at the size the cells last asked for: every cell of a
// grid has the same size, so the 81 cells of a page waiting for their
// covers share one scaling.
QPixmap scaledFallback(const QImage &picture, QSize size)
{
    struct Scaled
    {
        qint64 key = 0;
        QSize size;
        QPixmap pixmap;
    };
    // Never destroyed: a pixmap must not outlive the application.
    static Scaled *lastOf = new Scaled[2];
    Scaled &last = lastOf[picture.cacheKey() == OvClickPlayItemWidget::defaultPicture().cacheKey() ? 0 : 1];
    if (last.key != picture.cacheKey() || last.size != size) {
        last = {picture.cacheKey(), size,
                QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation))};
    }
    return last.pixmap;
}

} // namespace

QImage OvClickPlayItemWidget::defaultPicture()
{
    static const QImage picture = builtInPicture(":/display/Resources/display/img_default.png");
    return picture;
}

QImage OvClickPlayItemWidget::failurePicture()
{
    static const QImage picture = builtInPicture(":/display/Resources/display/icon_failimg.png");
    return picture;
}

void OvClickPlayItemWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit mouseClicked();
    QLabel::mousePressEvent(event);
}

void OvClickPlayItemWidget::resizeEvent(QResizeEvent *event)
{
    if (m_covers.isEmpty())
        showFallback(defaultPicture());
    else if (m_current < m_covers.size())
        showCover();
    QLabel::resizeEvent(event);
}

void OvClickPlayItemWidget::showCover()
{
    const QImage cover = OvThumbCache::instance()->GetImage(m_covers.value(m_current));
    if (cover.isNull())
        showFallback(failurePicture());
    else
        showPicture(cover);
}

void OvClickPlayItemWidget::showFallback(const QImage &picture)
{
    if (!picture.isNull() && width() > 0 && height() > 0)
        setPixmap(scaledFallback(picture, size()));
}

void OvClickPlayItemWidget::showPicture(const QImage &picture)
{
    if (picture.isNull() || width() <= 0 || height() <= 0)
        return;
    setPixmap(QPixmap::fromImage(picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void OvClickPlayItemWidget::onLoadFinished(const QString &path)
{
    if (m_current < m_covers.size() && m_covers[m_current] == path)
        showCover();
}
