#pragma once
// The assistant's one window: a frameless purple window with its own title
// strip (drag to move, the border to resize), the control bar, an empty page
// and the task list. Files come by the chooser or by a drop; rows are
// selected with Ctrl and Shift, moved and deleted; Start runs the queue.
#include "engine/OvTransRow.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>

class OvThumbnailGetter;
class OvTransDispatch;
class OvVideoInfoDisplay;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class OvAssistanter : public QWidget, public OvTransWindow
{
    Q_OBJECT
public:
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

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
    // The frame's edges under a point of the window: bits 1 left, 2 right,
    // 4 top, 8 bottom.
    int edgesAt(const QPoint &point) const;

    std::unique_ptr<OvThumbnailGetter> thumbnailGetter;
    OvTransDispatch *dispatch;
    QList<OvVideoInfoDisplay *> selected;
    QString lastFolder;
    bool running = false;
    bool closeConfirmed = false;

    QWidget *head = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *pageLeft = nullptr;
    QWidget *pageRight = nullptr;
    QVBoxLayout *layoutView = nullptr;
    QPushButton *btnBegin = nullptr;
    QList<QPushButton *> selectionButtons;

    // Moving and resizing the frameless window.
    int dragEdges = 0;
    bool draggingHead = false;
    QPoint pressGlobal;
    QRect pressGeometry;
};
