#pragma once
// The widget inspector's window: a transparent overlay over the whole
// desktop with one draggable capture button, and the local server
// "__QSpy__Server__" that inspector clients (QSpy) of the inspected program
// reach. A click on the button turns capture on or off and tells every
// client; while capture is on, the rectangle of the widget a client last
// reported is outlined with "[x,y,w,h]". Only the button takes the pointer:
// clicks elsewhere reach the windows under the overlay. The context menu's
// "退出" deletes the inspector. Main thread only.
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

class OvMenu;
class QLocalServer;
class QLocalSocket;
class QSpyButton;
struct QSpyRecord;

class QSpyServer : public QWidget
{
    Q_OBJECT
public:
    static QString defaultServerName() { return QStringLiteral("__QSpy__Server__"); }

    explicit QSpyServer(QWidget *parent = nullptr, const QString &serverName = defaultServerName());
    ~QSpyServer() override;

    bool isCapturing() const { return m_capturing; }
    bool hasCapture() const { return m_hasCapture; }
    QRect reportedRect() const { return QRect(m_position, m_size); }
    QString reportedText(int index) const { return m_texts[index]; }
    int clientCount() const { return m_clients.size(); }
    // Records read so far (every tag counts), and clients dropped for a
    // record that broke the format.
    int recordCount() const { return m_records; }
    int droppedClients() const { return m_dropped; }
    // Why the server does not listen; empty while it does.
    QString listenError() const { return m_listenError; }
    QSpyButton *button() const { return m_button; }
    OvMenu *menu() const { return m_menu; }
    // The text outlined while capturing: "[x,y,w,h]".
    QString outlineText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onNewConnection();
    void onDisconneted();
    void onReadyRead();
    void onButtonClicked();

private:
    void listen(const QString &serverName);
    void readRecords(QLocalSocket *socket);
    void apply(const QSpyRecord &record);
    void drop(QLocalSocket *socket);
    void sendCaptureState(QLocalSocket *socket);
    // Only the button takes input; without a compositor only the button and
    // the outline are painted at all (else the overlay would be black).
    void updateShape();

    QSpyButton *m_button = nullptr;
    QLocalServer *m_server = nullptr;
    OvMenu *m_menu = nullptr;
    QList<QPointer<QLocalSocket>> m_clients;
    bool m_capturing = false;
    QPoint m_position;
    QSize m_size;
    QString m_texts[3];
    bool m_hasCapture = false;
    bool m_compositing = false;
    int m_records = 0;
    int m_dropped = 0;
    QString m_listenError;
};
