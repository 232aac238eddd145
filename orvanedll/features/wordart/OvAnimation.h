#pragma once
// The pieces a word-art line switch is composed of. Each animation acts on
// some of four layers of the painting: the characters (word), the underline
// bar (line), the finished line picture as a mask (fill) and the rectangle
// the line picture is drawn into (frame). Animations keep no time: every
// call gets the progress from its caller.
#include <QEasingCurve>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSharedPointer>
#include <QVector>

class QPainter;

namespace RovivizeRore {

// One character's box and transform, built fresh for every character.
struct OvWordOption
{
    QRectF rect;
    double scale = 1.0;
    double rotation = 0.0;
};

enum OvLayer { WordLayer = 1, LineLayer = 2, FillLayer = 4, FrameLayer = 8 };

class OvAnimation : public QObject
{
public:
    virtual int layers() const = 0;
    virtual void prepare(const QImage &picture) { Q_UNUSED(picture) }
    virtual double ease(double progress) const { return progress; }
    virtual void animateWord(QPainter *painter, int index, int count, double progress, OvWordOption &word) = 0;
    virtual void animateLine(QPainter *painter, double value, QRectF &rect) = 0;
    virtual void animateFill(QImage &image, double value) = 0;
    virtual void animateFrame(QPainter *painter, double value, QRectF &rect) = 0;
    // animateFill of a picture whose pixels outside `content` are
    // transparent: an animation may leave the rest of it unread.
    virtual void animateFillWithin(QImage &image, double value, const QRect &content)
    {
        Q_UNUSED(content)
        animateFill(image, value);
    }
};

using OvAnimationPtr = QSharedPointer<OvAnimation>;

// Acts on nothing: the line simply appears or disappears with its window.
class OvStraightCutAnimation : public OvAnimation
{
public:
    int layers() const override { return 0; }
    void animateWord(QPainter *, int, int, double, OvWordOption &) override {}
    void animateLine(QPainter *, double, QRectF &) override {}
    void animateFill(QImage &, double) override {}
    void animateFrame(QPainter *, double, QRectF &) override {}
};

// Children that each run over their own part [start, end] of the value.
class OvCombinedAnimation : public OvAnimation
{
public:
    struct Entry
    {
        double start;
        double end;
        OvAnimationPtr animation;
    };

    void addAnimation(OvAnimationPtr animation, double start, double end);
    int layers() const override;
    void prepare(const QImage &picture) override;
    void animateWord(QPainter *painter, int index, int count, double progress, OvWordOption &word) override;
    void animateLine(QPainter *painter, double value, QRectF &rect) override;
    void animateFill(QImage &image, double value) override;
    void animateFrame(QPainter *painter, double value, QRectF &rect) override;
    void animateFillWithin(QImage &image, double value, const QRect &content) override;
    const QVector<Entry> &entries() const { return m_entries; }

private:
    template <typename Call>
    void forEachActive(int layer, double value, Call call);
    QVector<Entry> m_entries;
};

// An animation of one side: `entering` is true for the line coming in.
class OvBasicAnimation : public OvAnimation
{
public:
    explicit OvBasicAnimation(bool entering) : m_entering(entering) {}
    void setEasingType(QEasingCurve::Type type) { m_easing.setType(type); }
    QEasingCurve::Type easingType() const { return m_easing.type(); }
    bool entering() const { return m_entering; }
    double ease(double progress) const override { return m_easing.valueForProgress(progress); }
    void animateWord(QPainter *, int, int, double, OvWordOption &) override {}
    void animateLine(QPainter *, double, QRectF &) override {}
    void animateFill(QImage &, double) override {}
    void animateFrame(QPainter *, double, QRectF &) override {}

protected:
    // How far the line is from its resting place at value v.
    double away(double v) const { return m_entering ? 1.0 - v : v; }
    // How much of the line shows at value v.
    double shown(double v) const { return m_entering ? v : 1.0 - v; }

    QEasingCurve m_easing{QEasingCurve::Linear};
    bool m_entering;
};

// The move classes' and the ticker's directions.
enum OvDirection { DirLeft = 0, DirRight = 1, DirUp = 2, DirDown = 3 };

} // namespace RovivizeRore
