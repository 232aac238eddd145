#include "features/diagnostics/QSpy.h"

#include "features/diagnostics/QSpyRecordReader.h"
#include "features/diagnostics/QSpyServer.h"
#include "logging/OvLogging.h"

#include <QApplication>
#include <QCursor>
#include <QDataStream>
#include <QDialog>
#include <QEvent>

QSpy::QSpy(QWidget *parent, const QString &serverName) : QWidget(parent), m_serverName(serverName)
{
    hide();
    m_retry.setSingleShot(true);
    m_retry.setInterval(reconnectMs);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (!m_connected)
            connectToServer();
    });
    m_poll.setInterval(pollMs);
    connect(&m_poll, &QTimer::timeout, this, &QSpy::reportUnderPointer);
    connect(&m_socket, &QLocalSocket::connected, this, &QSpy::onConnected);
    connect(&m_socket, &QLocalSocket::disconnected, this, &QSpy::onDisconnected);
    connect(&m_socket, &QLocalSocket::readyRead, this, &QSpy::onReadyRead);
    connect(&m_socket, &QLocalSocket::errorOccurred, this, [this] {
        if (!m_connected && !m_noReconnect)
            m_retry.start();
    });
    connectToServer();
}

QSpy::~QSpy()
{
    m_noReconnect = true;
    setCapturing(false);
    m_socket.disconnect(this);
    m_socket.abort();
}

void QSpy::connectToServer()
{
    if (m_socket.state() != QLocalSocket::UnconnectedState)
        m_socket.abort();
    m_socket.connectToServer(m_serverName, QIODevice::ReadWrite);
    m_retry.start();
}

void QSpy::onConnected()
{
    m_connected = true;
    m_retry.stop();
}

void QSpy::onDisconnected()
{
    m_connected = false;
    setCapturing(false);
    if (!m_noReconnect)
        connectToServer();
}

void QSpy::onReadyRead()
{
    QDataStream in(&m_socket);
    while (m_socket.bytesAvailable() > 0) {
        bool on = false;
        in >> on;
        setCapturing(on);
    }
}

void QSpy::onLastWidgetDestroyed()
{
    if (lcOrvane().isDebugEnabled())
        qCDebug(lcOrvane) << "destory";
    m_lastWidget = nullptr;
}

void QSpy::setCapturing(bool on)
{
    // Inside the overlay it shows with the capture; alone it stays hidden,
    // as an empty window of its own would stand over the program.
    if (parentWidget())
        setVisible(on);
    m_capturing = on;
    for (const QPointer<QWidget> &widget : m_watched) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_watched.clear();
    if (!on) {
        m_poll.stop();
        if (m_lastWidget)
            m_lastWidget->removeEventFilter(this);
        setLastWidget(nullptr);
        m_reportedNone = false;
        return;
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // The inspector's own overlay is no widget of the program.
        if (qobject_cast<QSpyServer *>(top) || top == this)
            continue;
        if (top->inherits("QDialog"))
            top->setAttribute(Qt::WA_Hover);
        top->installEventFilter(this);
        m_watched.append(top);
    }
    m_poll.start();
    reportUnderPointer();
}

bool QSpy::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Enter:
    case QEvent::Move:
    case QEvent::Resize:
        reportUnderPointer();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget *QSpy::widgetAt(const QPoint &globalPos) const
{
    for (const QPointer<QWidget> &top : m_watched) {
        if (!top || !top->isVisible() || !top->geometry().contains(globalPos))
            continue;
        QWidget *child = top->childAt(top->mapFromGlobal(globalPos));
        return child ? child : top.data();
    }
    return nullptr;
}

void QSpy::reportUnderPointer()
{
    if (!m_capturing)
        return;
    QWidget *under = widgetAt(QCursor::pos());
    if (!under) {
        if (!m_reportedNone)
            report(nullptr);
        return;
    }
    const QRect rect(under->mapToGlobal(QPoint(0, 0)), under->size());
    if (under != m_lastWidget || rect != m_lastRect)
        report(under);
}

void QSpy::setLastWidget(QWidget *widget)
{
    if (m_lastWidget)
        disconnect(m_lastWidget, &QObject::destroyed, this, &QSpy::onLastWidgetDestroyed);
    m_lastWidget = widget;
    if (widget)
        connect(widget, &QObject::destroyed, this, &QSpy::onLastWidgetDestroyed);
}

void QSpy::report(QWidget *widget)
{
    QSpyRecord record;
    record.tag = QStringLiteral("capture");
    record.captured = widget != nullptr;
    m_reportedNone = !widget;
    if (widget) {
        record.position = widget->mapToGlobal(QPoint(0, 0));
        record.size = widget->size();
        // The inspector takes texts of up to 4 KiB.
        const int most = int(QSpyRecordReader::maxTextBytes / 2);
        record.texts[0] = QString::fromLatin1(widget->metaObject()->className()).left(most);
        record.texts[1] = widget->objectName().left(most);
        record.texts[2] = widget->window()->windowTitle().left(most);
        m_lastRect = QRect(record.position, record.size);
    }
    setLastWidget(widget);
    if (!m_connected)
        return;
    QDataStream out(&m_socket);
    QSpyRecordReader::write(out, record);
}
