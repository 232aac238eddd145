#include "features/diagnostics/QSpyServer.h"

#include "features/diagnostics/QSpyButton.h"
#include "features/diagnostics/QSpyRecordReader.h"
#include "screen/OvInputShape.h"
#include "screen/OvWindowManagerCheck.h"
#include "logging/OvLogging.h"
#include "smallwidgets/OvMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QDesktopWidget>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPainter>
#include <QWindow>

namespace QSpyServerParts {

// Numbers the debug lines of received records, across inspectors.
int recordLineCounter = 0;

// A server of that name that answers belongs to a running inspector (of
// this program or another): its socket is not to be taken away.
bool answersOn(const QString &serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    const bool answered = probe.waitForConnected(200);
    probe.abort();
    return answered;
}

// The outline's frame with room for its dotted pen, and the text inside.
QRegion outlineRegion(const QRect &rect, const QRect &textBounds)
{
    const QRect outer = rect.adjusted(-2, -2, 2, 2);
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    return QRegion(outer).subtracted(QRegion(inner)) + textBounds;
}

} // namespace QSpyServerParts

QSpyServer::QSpyServer(QWidget *parent, const QString &serverName) : QWidget(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_TranslucentBackground);
    const QRect desktop = QApplication::desktop()->geometry();
    // From the origin, so that the overlay's coordinates are the screen's.
    setGeometry(0, 0, desktop.width(), desktop.height());

    m_button = new QSpyButton(this);
    m_button->setGeometry(400, 300, 50, 50);
    m_button->setText(QStringLiteral("Capture"));
    m_button->setText(tr("捕捉"));
    connect(m_button, SIGNAL(pressed()), this, SLOT(onButtonClicked()));
    connect(m_button, &QSpyButton::moved, this, &QSpyServer::updateShape);

    listen(serverName);

    m_menu = new OvMenu(tr("退出"), this);
    connect(m_menu, &OvMenu::clicked, this, [this](const QString &text) {
        if (text == tr("退出"))
            deleteLater();
    });
    show();
}

QSpyServer::~QSpyServer()
{
    // The sockets close as the server's children go, after this object's
    // members: they are not to call back into it then.
    for (QLocalSocket *socket : m_server->findChildren<QLocalSocket *>())
        socket->disconnect(this);
}

void QSpyServer::listen(const QString &serverName)
{
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, &QSpyServer::onNewConnection);
    // Only this user's programs may connect: the records reach the window.
    // (With access options the listen puts its socket in place over any
    // other, so a running inspector is looked for first.)
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (QSpyServerParts::answersOn(serverName)) {
        m_listenError = tr("另一个检查器正在使用 %1").arg(serverName);
    } else {
        // A socket left by an inspector that crashed would refuse the listen.
        QLocalServer::removeServer(serverName);
        if (!m_server->listen(serverName))
            m_listenError = m_server->errorString();
    }
    if (m_listenError.isEmpty())
        return;
    qCWarning(lcOrvane).noquote() << "The widget inspector does not listen on" << serverName << ":" << m_listenError;
    m_button->setToolTip(tr("检查器未能监听：%1").arg(m_listenError));
}

QString QSpyServer::outlineText() const
{
    return QStringLiteral("[%1,%2,%3,%4]").arg(m_position.x()).arg(m_position.y()).arg(m_size.width()).arg(m_size.height());
}

void QSpyServer::sendCaptureState(QLocalSocket *socket)
{
    QDataStream out(socket);
    out << m_capturing;
}

void QSpyServer::onButtonClicked()
{
    m_capturing = !m_capturing;
    m_button->setText(m_capturing ? tr("取消") : tr("捕捉"));
    for (const QPointer<QLocalSocket> &client : m_clients) {
        if (client)
            sendCaptureState(client);
    }
    updateShape();
    update();
}

void QSpyServer::onNewConnection()
{
    QLocalSocket *socket = m_server->nextPendingConnection();
    if (!socket)
        return;
    m_clients.append(socket);
    connect(socket, &QLocalSocket::disconnected, this, &QSpyServer::onDisconneted);
    connect(socket, &QLocalSocket::readyRead, this, &QSpyServer::onReadyRead);
    if (m_capturing)
        sendCaptureState(socket);
}

void QSpyServer::onDisconneted()
{
    m_clients.removeAll(qobject_cast<QLocalSocket *>(sender()));
}

void QSpyServer::onReadyRead()
{
    if (auto *socket = qobject_cast<QLocalSocket *>(sender()))
        readRecords(socket);
}

void QSpyServer::readRecords(QLocalSocket *socket)
{
    QDataStream in(socket);
    while (!in.atEnd()) {
        in.startTransaction();
        QSpyRecord record;
        const QSpyRecordReader::Result result = QSpyRecordReader::read(in, &record);
        if (result == QSpyRecordReader::Result::Malformed) {
            in.abortTransaction();
            drop(socket);
            return;
        }
        // The rest of a record split across reads comes with the next one.
        if (result == QSpyRecordReader::Result::Incomplete || !in.commitTransaction()) {
            in.rollbackTransaction();
            return;
        }
        apply(record);
    }
}

void QSpyServer::apply(const QSpyRecord &record)
{
    if (record.isCapture()) {
        m_hasCapture = record.captured;
        // A report without a widget keeps the last one's place and texts.
        if (record.captured) {
            m_position = record.position;
            m_size = record.size;
            for (int i = 0; i < 3; ++i)
                m_texts[i] = record.texts[i];
        }
    }
    ++m_records;
    qCDebug(lcOrvane) << QSpyServerParts::recordLineCounter++ << "---" << m_size;
    updateShape();
    update();
}

void QSpyServer::drop(QLocalSocket *socket)
{
    qCWarning(lcOrvane) << "The widget inspector dropped a client that sent a malformed record";
    ++m_dropped;
    m_clients.removeAll(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void QSpyServer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_compositing = OvWindowManagerCheck::isCompositing();
    updateShape();
}

void QSpyServer::updateShape()
{
    if (!m_compositing) {
        QRegion painted(m_button->geometry());
        if (m_capturing && m_hasCapture)
            painted += QSpyServerParts::outlineRegion(reportedRect(),
                                                      fontMetrics().boundingRect(reportedRect(), Qt::AlignCenter, outlineText()));
        setMask(painted);
    }
    if (windowHandle())
        OvInputShape::limitTo(windowHandle(), QRegion(m_button->geometry()));
}

void QSpyServer::paintEvent(QPaintEvent *)
{
    if (!m_capturing || !m_hasCapture)
        return;
    QPainter painter(this);
    QPen pen(Qt::red, 2, Qt::DotLine);
    painter.setPen(pen);
    const QRect rect = reportedRect();
    painter.drawRect(rect);
    painter.drawText(rect, Qt::AlignCenter, outlineText());
}

void QSpyServer::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->popup(event->globalPos());
}
