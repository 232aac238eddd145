#pragma once
// Tells a finished load of a Qt engine page once the page's picture of it
// can be taken. The engine tells a load before the page has drawn what it
// loaded, and on a busy machine the first pictures after it may still be the
// blank page before it, the loaded one coming a second later: a report taken
// at the first picture would carry a white page. The page's animation frames
// wait for the view to take its pictures (the engine draws a picture only
// once the one before it has been taken), so the report waits until the page
// has run `animationFrames` of them since the load: what it drew in the first
// frames after the load, a script's colouring of it included, is in the view
// by then. A picture still on its way is waited for a moment; a page that
// never runs its frames is told after at most `longestWait` with what the
// view shows.
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWebEngineView;

class OvPaintedLoadReport : public QObject
{
    Q_OBJECT
public:
    static constexpr int animationFrames = 5;
    static constexpr int longestWait = 5000;
    // After the page has drawn its frames, how long a picture is waited for:
    // a still page may have shown its last one already.
    static constexpr int pictureWait = 200;
    // How often the page is asked whether it has drawn.
    static constexpr int askInterval = 30;

    explicit OvPaintedLoadReport(QWebEngineView *view);

    // A load has finished: the report waits for the page's picture of it
    // (a report still waiting is dropped: its page is gone).
    void start(bool succeeded);
    // Told at once, with the picture the view shows now.
    void tellNow(bool succeeded);
    bool isWaiting() const { return waiting; }
    // The view drew a new picture.
    void onPicture();

Q_SIGNALS:
    void due(bool succeeded);

private:
    void askPainted();
    void finish();

    QPointer<QWebEngineView> view;
    QTimer ask;
    QTimer pictureTimer;
    QTimer longest;
    // Answers to questions about an earlier load are left unread.
    int load = 0;
    bool waiting = false;
    bool painted = false;
    bool succeeded = false;
};
