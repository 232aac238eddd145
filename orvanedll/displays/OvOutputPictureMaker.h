#pragma once
// The picture a simulated monitor window shows while no program plays (the
// output picture with the slogan, at the window's size), made on a thread
// of its own. Opening a project with some fifty outputs had each window
// compose its 4K picture and scale it on the window's thread as it was
// first painted, holding the window for more than half a second. Until the
// picture for the window's size and slogan is made the window is given the
// last one it had (null at first); made() tells it to paint again. The
// composed 4K picture is made once for a picture and slogan and shared by
// every window's maker; each keeps only its copy at its window's size.
// Main thread only.
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class OvOutputPictureMaker : public QObject
{
    Q_OBJECT
public:
    explicit OvOutputPictureMaker(QObject *parent = nullptr);
    ~OvOutputPictureMaker() override;

    // The picture of source with the slogan at the size if it is made,
    // else the last one made, while this one is being made.
    QImage picture(const QImage &source, const QString &slogan, const QSize &size);
    // Whether picture() gives this one now.
    bool isMadeFor(const QImage &source, const QString &slogan, const QSize &size) const;

    // The composed full-size picture of the source with the slogan, made
    // once for both and shared (any thread).
    static QImage composed(const QImage &source, const QString &slogan);

signals:
    // The picture last asked for is there.
    void made();

private:
    struct Wanted
    {
        qint64 source = 0;
        QString slogan;
        QSize size;
        bool operator==(const Wanted &other) const
        {
            return source == other.source && slogan == other.slogan && size == other.size;
        }
        bool operator!=(const Wanted &other) const { return !(*this == other); }
    };
    void startMaking();
    void taken();

    QFutureWatcher<QImage> m_making;
    bool m_busy = false;
    Wanted m_wanted;
    QImage m_wantedSource;
    Wanted m_inHand;   // what is being made
    Wanted m_made;     // what m_shown is
    QImage m_shown;
};
