#pragma once
// The assistant's one window: a frameless purple window with its own title
// strip (drag to move, the border to resize), the control bar, an empty page
// and the task list. Files come by the chooser or by a drop; rows are
// selected with Ctrl and Shift, moved and deleted; Start runs the queue.
#include "engine/OvTransRow.h"
#include "window/OvFrameEvents.h"
#include "window/OvFrameMachine.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class OvThumbnailGetter;
class OvTransDispatch;
class OvVideoInfoDisplay;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class OvAssistanter : public QWidget, public OvTransWindow, public OvFrameMachine<OvFrameSpace__::FrameEvents>
{
    Q_OBJECT
public:
    // The nine parts of the background picture, corners of 250 x 80,
    // numbered column by column.
    enum ImagePosition { TopLeft, Left, BottomLeft, Top, Centre, Bottom, TopRight, Right, BottomRight };
    // A part's rectangle in an area of `size`; empty for other positions.
    static QRect patchRectIn(int position, const QSize &size);

    // A drop names at most this many paths; the rest is left out.
    static constexpr int kMaxDroppedPaths = 10000;

    explicit OvAssistanter(QWidget *parent = nullptr);
    ~OvAssistanter() override;

    static const QStringList &videoExtensions();
    static QString fileDialogFilter();

    void addVideoFiles();
    // False when the path is a task already or has no video suffix.
    bool addVideoFile(const QString &path);
    // The local files of a drop, bounded, each through addVideoFile.
    int addDropped(const QList<QUrl> &urls);
    bool containsSource(const QString &path) const;
    QList<OvVideoInfoDisplay *> rows() const;
    QList<OvVideoInfoDisplay *> selection() const { return selected; }
    OvVideoInfoDisplay *firstRowWithoutThumbnail() const;
    OvThumbnailGetter *thumbnails() const { return thumbnailGetter.get(); }
    bool isRunning() const { return running; }
    int currentPage() const;
    QPushButton *button(const char *name) const;

    // A press on a row with the keyboard's modifiers: the selection rule.
    void pressRow(OvVideoInfoDisplay *row, Qt::KeyboardModifiers modifiers);
    void clearSelection();
    void moveSelectedUp();
    void moveSelectedDown();
    void moveRowUp(OvVideoInfoDisplay *row);
    void moveRowDown(OvVideoInfoDisplay *row);
    void deleteSelected();
    void deleteRow(OvVideoInfoDisplay *row);
    void updateSelectionButtons();
    // The parameter dialogs over the default record: the defaults of new
    // rows, or every selected row's parameters.
    void defaultSettings();
    void batchSettings();
    // The menu of a right press on one of two or more selected rows.
    QStringList selectionMenuEntries() const;
    void runSelectionMenuEntry(const QString &entry);

    // OvTransWindow
    OvTransRow *firstUnfinishedRow() override;
    void startOrStop() override;
    void showWarning(const QString &title, const QString &text) override;

    // A part's rectangle in the background picture (true) or in centralWidget.
    QRect patchRect(int position, bool inPicture) const;
    const QImage &backgroundPicture() const { return background; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildHead(QVBoxLayout *layout);
    void buildControls(QVBoxLayout *layout);
    void buildPages(QVBoxLayout *layout);
    void placeRow(OvVideoInfoDisplay *row, int index);
    void removeRows(const QList<OvVideoInfoDisplay *> &doomed);
    bool askDelete();
    bool runParameterDialog(const QString &title, QSharedPointer<TransSingle> *chosen);
    void runSelectionMenu(const QPoint &at);
    void setRunning(bool value);

    // The frame (OvAssistanterFrame.cpp): the pointer's state machine that
    // moves the window by its title zone and resizes it by its 3 px band,
    // and the nine-patch painting of the body.
    void setupFrame();
    void frameHitTest(const QPoint &point) override;
    void frameCursor(Qt::CursorShape shape) override;
    void frameResize(int flags, const QPoint &global) override;
    void frameMove(QPoint &pressAt, const QPoint &global) override;
    bool frameEventFilter(QObject *watched, QEvent *event);
    void paintCentral();
    void paintContents();

    std::unique_ptr<OvThumbnailGetter> thumbnailGetter;
    OvTransDispatch *dispatch;
    QList<OvVideoInfoDisplay *> selected;
    QString lastFolder;
    bool running = false;
    bool closeConfirmed = false;

    QWidget *centralWidget = nullptr;
    QWidget *head = nullptr;
    QWidget *frameControl = nullptr;
    QWidget *transContents = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *pageLeft = nullptr;
    QWidget *pageRight = nullptr;
    QVBoxLayout *layoutView = nullptr;
    QPushButton *btnBegin = nullptr;
    QList<QPushButton *> selectionButtons;

    // The frame.
    QImage background;
    QRect normalRect;
    // Where the last press was, on the screen and to the window's edges: a
    // border drag keeps that distance between the pointer and the edge.
    QPoint pressGlobal;
    QRect pressGeometry;
};
