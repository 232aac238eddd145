#include "displays/OvOutputPictureMaker.h"

#include "displays/OvAnalogMonitor.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

namespace {

// Two threads for every window: a project's fifty windows queue on them
// rather than take every thread of the shared pool.
QThreadPool *makers()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(2);
        // The text is drawn with the application's fonts: a picture being
        // made is finished before they go.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, made, [made] {
            made->clear();
            made->waitForDone();
        });
        return made;
    }();
    return pool;
}

} // namespace

OvOutputPictureMaker::OvOutputPictureMaker(QObject *parent) : QObject(parent)
{
    connect(&m_making, &QFutureWatcher<QImage>::finished, this, &OvOutputPictureMaker::taken);
}

// A picture still being made is left to finish on its own and dropped.
OvOutputPictureMaker::~OvOutputPictureMaker() = default;

QImage OvOutputPictureMaker::picture(const QImage &source, const QString &slogan, const QSize &size)
{
    const Wanted wanted{source.cacheKey(), slogan, size};
    if (wanted != m_wanted) {
        m_wanted = wanted;
        m_wantedSource = source;
    }
    if ((m_made != m_wanted || m_shown.isNull()) && !m_busy)
        startMaking();
    return m_shown;
}

bool OvOutputPictureMaker::isMadeFor(const QImage &source, const QString &slogan, const QSize &size) const
{
    return !m_shown.isNull() && m_made == Wanted{source.cacheKey(), slogan, size};
}

void OvOutputPictureMaker::startMaking()
{
    m_busy = true;
    m_inHand = m_wanted;
    const QImage source = m_wantedSource;
    const QString slogan = m_wanted.slogan;
    const QSize size = m_wanted.size;
    m_making.setFuture(QtConcurrent::run(makers(), [source, slogan, size] {
        return composed(source, slogan).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }));
}

void OvOutputPictureMaker::taken()
{
    m_busy = false;
    m_shown = m_making.result();
    m_made = m_inHand;
    // Asked for another while this one was made: that one next.
    if (m_made != m_wanted) {
        startMaking();
        return;
    }
    m_wantedSource = QImage();
    emit made();
}

QImage OvOutputPictureMaker::composed(const QImage &source, const QString &slogan)
{
    static std::mutex lock;
    static qint64 lastSource = 0;
    static QString lastSlogan;
    static QImage last;
    // Held while composing: a second window's maker waits for the same
    // picture rather than compose it again.
    std::lock_guard<std::mutex> hold(lock);
    if (last.isNull() || lastSource != source.cacheKey() || lastSlogan != slogan) {
        last = OvAnalogMonitor::composeOutputPicture(source, slogan, false);
        lastSource = source.cacheKey();
        lastSlogan = slogan;
    }
    return last;
}
