#pragma once
// The word-art engine: lays the text out in lines of the picture's width and
// shows them one after another, each staying a while and then making way for
// the next through a named transition, or runs the whole text as a ticker.
// It has no timer and no thread: its owner calls `update` for each picture
// and reads `picture`. It has no locks either: one thread at a time drives
// it (the media item hands changes over on its picture thread).
#include "features/wordart/OvRovivizeRoreInfo.h"
#include "features/wordart/OvSwitchAnimation.h"

#include <QObject>
#include <QPainterPath>
#include <QQueue>
#include <QTextLayout>

#include <functional>

namespace RovivizeRore {

struct OvShadowSettings
{
    bool enabled = false;
    double offsetX = 8.0;
    double offsetY = 8.0;
    double blur = 20.0;
    QColor colour = Qt::white;
};

class OvRovivizeRore : public QObject
{
    Q_OBJECT
public:
    enum class State { Stopped, Switching, Showing, Scrolling };
    // What the engine's machine is driven by.
    enum class Event { Reload, Play, Switch, SwitchDone, Update };
    // Milliseconds of a steady clock; tests give their own.
    using Clock = std::function<qint64()>;
    // Makes the switch animation of a transition index (-1: random); the
    // transition table's unless one is given.
    using TransitionBuilder = std::function<OvSwitchAnimationPtr(int index)>;

    explicit OvRovivizeRore(QObject *parent = nullptr, Clock clock = {});
    ~OvRovivizeRore() override;

    void setText(const QString &text);
    void setAlignment(int alignment);
    void setBackgroundColor(const QColor &colour);
    void setFillBrush(const QBrush &brush);
    void setFont(const QFont &font);
    void setOutlinePen(const QPen &pen);
    void setOutlineEnabled(bool enabled);
    void setUnderline(bool underline);
    void setShadow(const OvShadowSettings &shadow);
    void setTransitionIndex(int index);
    void setHorizontalScroll(bool scroll);
    void setTextureImage(const QImage &image);
    void setInfo(const OvRovivizeRoreInfo &info);
    // Used from the next pick on; an empty builder restores the table's.
    void setTransitionBuilder(TransitionBuilder builder);

    OvRovivizeRoreInfo info() const { return m_info; }
    QFont font() const { return m_info.font; }
    int lineCount() const { return m_layout.lineCount(); }
    QTextLine currentLine() const { return m_layout.lineAt(m_currentLine); }
    int currentLineIndex() const { return m_currentLine; }
    int previousLineIndex() const { return m_previousLine; }
    State state() const { return m_state; }
    const OvSwitchAnimation *switchAnimation() const { return m_switch.data(); }

    void play();
    // One animation step into the picture.
    void update();
    QImage picture() const { return m_picture; }

    // Painting, public for the form and the tests.
    using WordHook = std::function<void(QPainter *, int index, int count, qint64 elapsed, OvWordOption &)>;
    using LineHook = std::function<void(QPainter *, qint64 elapsed, QRectF &bar)>;
    void paintLine(QPainter *painter, int line, qint64 elapsed, const WordHook &wordHook, const LineHook &lineHook);
    QImage lineImage(int line);
    void composeSwitchFrame(qint64 elapsed);

    // Engines alive in this process.
    static int liveCount();

signals:
    void lineChanged(const QTextLine &line);

private:

    void reload();
    void post(Event event);
    void handle(Event event);
    void enterRoot();
    void enterShowing();
    void enterSwitching();
    void reportLine();
    void layOut();
    void installTransition();
    void stayStep();
    void switchStep();
    void scrollStep();
    void buildScrollStrip();
    struct LineGlyphs
    {
        bool valid = false;
        QSizeF viewport;
        QRectF lineRect;
        QString text;
        QVector<QRectF> boxes;
        QVector<QPainterPath> outlines;  // each at the origin of its box
    };
    const LineGlyphs &lineGlyphs(QPainter *painter, int line);
    const QImage &restingLine(int line);
    QRect restingContent(int line);
    const QImage &sidePicture(int line, bool leaving, qint64 elapsed, QRect *content);
    void paintMovedLine(QImage &scratch, int line, bool leaving, qint64 elapsed);
    QImage clearedPicture() const;
    // The next picture is drawn into a canvas nobody else holds and then
    // shown; the picture shown before is kept as a spare for a later one.
    QImage takeCanvas();
    void showCanvas(QImage canvas);
    void drawWithShadow(QPainter *painter, const QImage &image) const;
    // Only `content` of the picture holds pixels that are not transparent.
    void drawWithShadow(QPainter *painter, const QImage &image, const QRect &content) const;
    void refitGradient(const QRect &rect);
    qint64 now() const { return m_clock(); }

    Clock m_clock;
    TransitionBuilder m_buildTransition;
    OvRovivizeRoreInfo m_info;
    QImage m_picture;
    QTextLayout m_layout;
    int m_previousLine = -1;
    int m_currentLine = 0;
    QVector<QImage> m_lineImages;
    QVector<LineGlyphs> m_lineGlyphs;
    QVector<QRect> m_lineContent;  // where each line at rest has pixels
    QImage m_sideImages[2];
    QRect m_sideDirty[2];   // what may be left in them (null: anything)
    QImage m_switchFrame;   // both lines of a switch, before the shadow
    QRect m_frameDirty;     // what may be left in it (null: anything)
    QImage m_spares[2];     // pictures shown before, reused once released
    QImage m_noLine;
    OvSwitchAnimationPtr m_switch;
    State m_state = State::Stopped;
    qint64 m_stateStart = 0;
    QQueue<Event> m_events;
    bool m_handling = false;
};

} // namespace RovivizeRore

Q_DECLARE_METATYPE(QTextLine)
