#pragma once
// The inspector's client in the inspected program: it connects to the
// inspector's local server (retrying every second while none answers) and,
// while the inspector has capture on, reports the widget under the pointer
// among the program's top-level widgets: its top-left corner on the screen,
// its size, and as texts its class name, object name and window title. A
// report goes out when the widget under the pointer changes (or moves);
// none under it is reported once as "no widget". Main thread only.
#include <QList>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QSpy : public QWidget
{
    Q_OBJECT
public:
    static constexpr int reconnectMs = 1000;
    static constexpr int pollMs = 150;

    explicit QSpy(QWidget *parent = nullptr, const QString &serverName = QStringLiteral("__QSpy__Server__"));
    ~QSpy() override;

    void connectToServer();
    void setCapturing(bool on);

    bool isConnected() const { return m_connected; }
    bool isCapturing() const { return m_capturing; }
    const QList<QPointer<QWidget>> &watchedWidgets() const { return m_watched; }
    QWidget *lastWidget() const { return m_lastWidget; }
    // Sends a report of `widget` (null: no widget) at once.
    void report(QWidget *widget);
    // The widget of the watched windows under the screen point, or null.
    QWidget *widgetAt(const QPoint &globalPos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onConnected();
    void onDisconnected();
    void onReadyRead();
    void onLastWidgetDestroyed();

private:
    void reportUnderPointer();
    void setLastWidget(QWidget *widget);

    QLocalSocket m_socket;
    QString m_serverName;
    QTimer m_retry;
    QTimer m_poll;
    bool m_connected = false;
    bool m_capturing = false;
    QList<QPointer<QWidget>> m_watched;
    QPointer<QWidget> m_lastWidget;
    QRect m_lastRect;
    bool m_reportedNone = false;
    bool m_noReconnect = false;
};
