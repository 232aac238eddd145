#pragma once
// A simulated monitor window: a frameless tool window over an output's area of
// the desktop that plays the part of the output's display and shows the views
// of the screens laid over that output (each a region of a real-stage canvas,
// drawn by the player core into the window). The output manager keeps a pool
// of them. The operator drags it (a system move where the window system has
// one) unless the monitors are locked, restores it to the output's rectangle
// from its menu, and opens the click-to-play page with a double click; keys
// and close requests do nothing. The player core draws into the play area,
// which stays hidden until a program holds a file; until then the window
// shows the output picture with the slogan, while a project is open.
#include "interfaces/PlayerTypes.h"
#include "stage/st_RenderRectInfo.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <memory>
#include <vector>

class OvCanvasItem;
class OvMonitorItem;
class OvMonitorManager;
class OvMonitorRenderWindow;
class OvOutputPictureMaker;
class OvRenderRectBase;
class OvRenderRectOwner;
class OvScreenItem;
class QFrame;
struct st_MonitorInfoStru;
struct st_SystemDisplayStru;

class OvAnalogMonitor : public QWidget
{
    Q_OBJECT
public:
    enum RefreshFlag { RefreshSize = 1, RefreshTitle = 2, RefreshViews = 4, RefreshLook = 8, RefreshAll = 15 };
    // What `applyRenderSettings` hands to the render target.
    enum RenderSetting {
        WatermarkOff = 1,   // no watermark
        PreventCrash = 2,   // "enableBLN": the heartbeat pixel
        TestLine = 4,       // "RT_DrawLine": the test output and its line
        FrameSyncStamp = 8, // "OvFS", through the host
        AllRenderSettings = 15,
    };

    explicit OvAnalogMonitor(QWidget *parent = nullptr);
    ~OvAnalogMonitor() override;
    // Hides the window, lets go of its output and views at once and deletes
    // it once the render thread presents nothing to it any more, without
    // the caller waiting for a frame: the pool's way to let a window go.
    void retire();

    // Made on first use, so never null.
    OvMonitorRenderWindow *renderWindow();
    // Binds the window to the output (null: unbinds and hides) and rebuilds
    // its views.
    void bindOutput(OvMonitorItem *output);
    OvMonitorItem *boundOutput() const { return m_output; }
    // A view of the screen's region of the canvas, where the screen lies on
    // the bound output.
    OvRenderRectBase *addScreenView(OvCanvasItem *canvas, OvMonitorItem *screen);
    // The same for each screen and each canvas, screen by screen: the views
    // made or moved (a screen's existing view of a canvas is moved, not
    // doubled).
    QList<OvRenderRectBase *> addScreenViews(const QList<OvCanvasItem *> &canvases,
                                             const QList<OvMonitorItem *> &screens);
    // Every view of the window dropped and made again for these screens and
    // canvases: exactly one per pair.
    QList<OvRenderRectBase *> rebuildScreenViews(const QList<OvCanvasItem *> &canvases,
                                                 const QList<OvMonitorItem *> &screens);
    // The views this window shows now.
    QList<OvRenderRectBase *> screenViews() const;
    void refreshWindow(int flags);
    // The settings of the bits (RenderSetting) go to the render window;
    // nothing before it exists.
    void applyRenderSettings(int bits);
    // Whether a view of the canvas shows: its program is there and not one
    // still waiting for its cut.
    static bool showsCanvas(const OvCanvasItem *canvas);
    // The manager whose screens the window shows (set by its pool).
    void setManager(OvMonitorManager *manager) { m_manager = manager; }
    // The child the player core draws into.
    QFrame *playArea() const { return m_playArea; }
    // Shows the play area over the whole window once a program holds a file,
    // or at once when forced.
    void updatePlayErea(bool force = false);
    // Each screen's first view in this window gets the next layer, in the
    // order of the manager's screens.
    void applyScreenLayers();
    QString slogan() const { return m_slogan; }

    // The fade level a new view starts at: 0 while the output is closed or
    // the output is black, else 1.
    static float fadeLevelFor(const st_MonitorInfoStru &output);
    // The picture the window shows without a play area: the output picture
    // (black when `blackedOut`) with the slogan, one line per "\r\n",
    // centred in the band from y = 1780.
    static QImage composeOutputPicture(const QImage &picture, const QString &slogan, bool blackedOut);
    // The output picture of this product, 3840 x 2160.
    static QImage defaultOutputPicture();
    // What the window paints: the composed picture at the window's size,
    // made again only when the picture, the slogan or the size changed (a
    // 4K picture composed and scaled at every paint of every output's
    // window held the program's window for tenths of a second), and made
    // off the window's thread: until it is there, the last one made (null
    // at first). Asks for the current one.
    QImage shownPicture();
    // Whether shownPicture is made for the window's size and slogan.
    bool shownPictureIsCurrent() const;

    // Bus message of a double click: the click-to-play page opens on it.
    static constexpr int clickToPlayMessage = 3201;
    // The lock shared by every simulated monitor: no drag, no system move.
    static bool isLocked();
    static void setLocked(bool locked);
    // A size of at most limit.width x limit.height pixels, keeping the side
    // that is within the limit.
    static QSize fitToPixelBudget(const QSize &size, const QSize &limit = QSize(3840, 2160));
    // The desktop rectangle of the output: its system rectangle (or the part
    // it shows of it), width and height divided by the screen's pixel ratio.
    static QRect outputRect(const st_MonitorInfoStru &record, qreal ratio);
    // The rectangle's top-left with the fitted size, on top when the setting
    // "OutputTop" says so.
    static void placeOutputWindow(QWidget *window, const QRect &rect);
    // The cursor of the setting "MouseHiddenOnOutScreen".
    static void applyOutputCursor(QWidget *window);
    // Back to the bound output's system rectangle (to the main display while
    // its display is away); nothing without an output.
    void restoreOutputGeometry();
    // The context menu's entries, in order.
    QStringList menuTexts() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Bus messages: 1209 the output cursor setting changed; 1203 an output's
    // record changed (the bound one's window follows it); 1259 a file was
    // placed and 1254 a program opened (the play area shows when files are
    // on the stages); 1102 settings changed (the slogan);
    // 1158 a project opened; 1205 the screens' order changed; 2104 a canvas
    // joined the real stage (its views are added); 1009 the watermark (on
    // for a null value).
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The settings a view's look comes from, read once for a batch of views.
    struct ViewLook
    {
        float fadeLevel = 1.0f;
        QVariant brightness;   // "RT_OutputBrightness", 0-100
        QVariant contrast;     // "RT_OutputContrast", 0-100
    };
    static ViewLook currentLook(const st_MonitorInfoStru &output);
    // A view's name, "Canvas[<canvas>(<screen>)]->Window[<output>]": the
    // parts around the screen's name are made once for a batch of views.
    struct ViewName
    {
        QString head; // "Canvas[<canvas>("
        QString tail; // ")]->Window[<output>]"
        QString of(const QString &screen) const;
    };
    static ViewName viewName(const QString &canvas, const QString &output);
    static QImage paintDefaultOutputPicture();
    // The picture shown without a play area, before the slogan, and the
    // size it is shown at in device pixels.
    QImage outputPicture() const;
    QSize pictureSize() const;
    static void applyLook(OvRenderRectBase *view, const ViewLook &look);
    // `screenItem` is the screen as a screen item, or null.
    void applyTransform(OvMonitorItem *screen, OvScreenItem *screenItem, OvRenderRectBase *view) const;
    void watermarkMessage(QEvent *event);
    // Over the output's area on its display, or on the main display while
    // it has none (OvOutputWindowPlace).
    void placeOnOutput();
    const QList<st_SystemDisplayStru> &systemDisplays() const;
    void settingsChanged(QEvent *event);
    void canvasInserted(QEvent *event);
    // The window's first view of the canvas for each screen.
    QHash<const OvRenderRectOwner *, OvRenderRectBase *> existingViews(OvCanvasItem *canvas) const;
    // How the output's area in the layout maps onto the window's pixels,
    // worked out once for a batch of screens.
    struct OutputPlacing
    {
        DPOINT origin{};
        float scaleX = 1, scaleY = 1;
        bool scaled = false;
    };
    OutputPlacing outputPlacing() const;
    static PointRect placeOfScreen(OvMonitorItem *screen, const OutputPlacing &placing);
    static void placeView(OvRenderRectBase *view, OvMonitorItem *screen, const OutputPlacing &placing);
    // The record a new view of the canvas's part under the screen is made from.
    st_RenderRectInfo viewRecord(OvCanvasItem *canvas, OvMonitorItem *screen, const OutputPlacing &placing);
    static void prepareView(OvRenderRectBase *view, const QString &name, float fadeLevel);
    static bool correctsView(OvMonitorItem *screen, bool warped);
    void correctView(OvRenderRectBase *view, OvMonitorItem *screen) const;
    // A view to make: its place in the list placeViews returns, its screen,
    // and whether the screen corrects it (correctsView).
    struct NewView
    {
        int slot = 0;
        OvMonitorItem *screen = nullptr;
        bool corrected = false;
    };
    // The views to make in one batch, each with its record and name.
    struct NewViews
    {
        std::vector<st_RenderRectInfo> records;
        QStringList names;
        QVector<NewView> places;
    };
    void makeViews(const NewViews &made, QList<OvRenderRectBase *> &views);
    using ViewsByOwner = QHash<const OvRenderRectOwner *, OvRenderRectBase *>;
    // `existing` holds the window's views of each canvas (in its order), or
    // nothing when the window has none.
    // Drops the made views that are no longer registered.
    void forgetRemovedViews();
    QList<OvRenderRectBase *> placeViews(const QList<OvCanvasItem *> &canvases, const QList<OvMonitorItem *> &screens,
                                         const QList<ViewsByOwner> &existing);

    OvMonitorItem *m_output = nullptr;
    OvMonitorManager *m_manager = nullptr;
    std::unique_ptr<OvMonitorRenderWindow> m_renderWindow;
    // The views this window made into m_renderWindow, each with its id: a
    // view another hand removed is told apart from a later rectangle at the
    // same address by the id.
    QVector<QPair<OvRenderRectBase *, int>> m_madeViews;
    QFrame *m_playArea = nullptr;
    QImage m_outputPicture;   // null: the default picture
    QString m_slogan;
    // Makes what the window shows while no program plays.
    OvOutputPictureMaker *m_pictures = nullptr;
    bool m_dragging = false;
    QPoint m_pressPos;
};
