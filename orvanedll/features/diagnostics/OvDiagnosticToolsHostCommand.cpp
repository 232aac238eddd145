#include "features/diagnostics/OvDiagnosticToolsHostCommand.h"

#include "features/diagnostics/OvPlayerExTestDlg.h"
#include "features/diagnostics/QSpyButton.h"
#include "features/diagnostics/QSpyRecordReader.h"
#include "features/diagnostics/QSpyServer.h"
#include "interfaces/IBasePlayer.h"
#include "screen/OvInputShape.h"
#include "shell/OvHostModalDialog.h"

#include "menus/OvMenuCommandTable.h"

#include <QApplication>
#include <QDataStream>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace DiagnosticToolsHostSteps {

constexpr int inspectorMenu = 1860;
constexpr int playerTestMenu = 1862;

QRect reported;

template <typename T>
T *topLevelOf()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(top))
            return found;
        if (auto *found = top->findChild<T *>())
            return found;
    }
    return nullptr;
}

QString rectText(const QRect &rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString open()
{
    runMenuCommand(inspectorMenu);
    waitForHostState([] { return topLevelOf<QSpyServer>() && topLevelOf<QSpyServer>()->isVisible(); }, 5000);
    QSpyServer *server = topLevelOf<QSpyServer>();
    if (!server)
        return QStringLiteral("shown=0");
    turnHostEventsFor(500);
    QStringList input;
    for (const QRect &rect : OvInputShape::inputArea(server->windowHandle()))
        input << rectText(rect);
    return QStringLiteral("shown=%1 listening=%2 button=%3 input=%4")
        .arg(server->isVisible())
        .arg(server->listenError().isEmpty())
        .arg(rectText(server->button()->geometry()), input.join(QLatin1Char(';')));
}

QString capture(QSpyServer *server)
{
    hostClickOn(server->button());
    turnHostEventsFor(200);
    return QStringLiteral("capturing=%1 caption=%2").arg(server->isCapturing()).arg(server->button()->text());
}

QString drag(QSpyServer *server, const QString &by)
{
    const QPoint step(by.section(QLatin1Char(','), 0, 0).toInt(), by.section(QLatin1Char(','), 1, 1).toInt());
    const QPoint from = server->button()->mapToGlobal(server->button()->rect().center());
    auto moveTo = [](const QPoint &at) {
        return runPointerTool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    };
    moveTo(from);
    turnHostEventsFor(100);
    runPointerTool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int i = 1; i <= 5; ++i) {
        moveTo(from + step * i / 5);
        turnHostEventsFor(60);
    }
    runPointerTool({QStringLiteral("mouseup"), QStringLiteral("1")});
    turnHostEventsFor(300);
    return QStringLiteral("capturing=%1 button=%2,%3")
        .arg(server->isCapturing())
        .arg(server->button()->x())
        .arg(server->button()->y());
}

QWidget *namedWidget(const QString &prefix)
{
    QMainWindow *window = OvMainWindowAccess::current();
    if (!window)
        return nullptr;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->objectName().startsWith(prefix) && !prefix.isEmpty())
            return widget;
    }
    return window->centralWidget();
}

QString report(QSpyServer *server, const QString &prefix)
{
    QWidget *widget = namedWidget(prefix);
    if (!widget)
        return QStringLiteral("no widget");
    QLocalSocket client;
    client.connectToServer(QSpyServer::defaultServerName());
    if (!waitForHostState([&client] { return client.state() == QLocalSocket::ConnectedState; }, 3000))
        return QStringLiteral("not connected");
    waitForHostState([&client] { return client.bytesAvailable() > 0; }, 1000);
    QString first = QStringLiteral("none");
    QDataStream in(&client);
    if (client.bytesAvailable() > 0) {
        bool on = false;
        in >> on;
        first = on ? QStringLiteral("true") : QStringLiteral("false");
    }
    reported = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QSpyRecord record;
    record.tag = QStringLiteral("capture");
    record.captured = true;
    record.position = reported.topLeft();
    record.size = reported.size();
    record.texts[0] = QString::fromLatin1(widget->metaObject()->className());
    record.texts[1] = widget->objectName();
    record.texts[2] = widget->window()->windowTitle();
    QDataStream out(&client);
    QSpyRecordReader::write(out, record);
    client.flush();
    waitForHostState([server] { return server->reportedRect() == reported && server->hasCapture(); }, 3000);
    turnHostEventsFor(300);
    const bool outlined = server->isCapturing() && server->hasCapture() && server->reportedRect() == reported;
    client.disconnectFromServer();
    return QStringLiteral("first=%1 reported=%2 outlined=%3")
        .arg(first, rectText(reported), outlined ? server->outlineText() : QStringLiteral("none"));
}

QString hover(QSpyServer *server, const QString &prefix)
{
    QWidget *widget = namedWidget(prefix);
    if (!widget)
        return QStringLiteral("no widget");
    const QPoint at = widget->mapToGlobal(QPoint(widget->width() / 4, widget->height() / 4));
    const int before = server->recordCount();
    runPointerTool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    waitForHostState([server, before] { return server->recordCount() > before; }, 3000);
    turnHostEventsFor(300);
    return QStringLiteral("pointer=%1,%2 outlined=%3 class=%4")
        .arg(at.x())
        .arg(at.y())
        .arg(server->hasCapture() ? rectText(server->reportedRect()) : QStringLiteral("none"), server->reportedText(0));
}

bool isOutlineRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

QString shot(const QString &file)
{
    turnHostEventsFor(300);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int red = 0;
    // The dotted frame lies on the rectangle's edges, a pixel either side.
    const QRect rect = reported;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int y : {rect.top() + dy, rect.bottom() + dy}) {
                if (screen.rect().contains(x, y) && isOutlineRed(screen.pixel(x, y)))
                    ++red;
            }
        }
    }
    return QStringLiteral("saved=%1 red=%2").arg(screen.save(file)).arg(red);
}

// Where a press lands: the top-level window of the widget that took it.
class PressWatch : public QObject
{
public:
    QString reached = QStringLiteral("none");
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && reached == QLatin1String("none"))
            reached = QLatin1String(static_cast<QWidget *>(watched)->window()->metaObject()->className());
        return false;
    }
};

QString through(QSpyServer *server)
{
    QMainWindow *window = OvMainWindowAccess::current();
    if (!window)
        return QStringLiteral("no window");
    // The main window's status bar: a press there changes nothing.
    QPoint at = window->mapToGlobal(QPoint(window->width() / 2, window->height() - 6));
    if (server->button()->geometry().contains(at))
        at += QPoint(120, 0);
    PressWatch watch;
    qApp->installEventFilter(&watch);
    hostClickAt(at);
    turnHostEventsFor(300);
    qApp->removeEventFilter(&watch);
    return QStringLiteral("pressed=%1").arg(watch.reached);
}

QString typeInto(QLineEdit *field, const QString &text)
{
    if (!hostClickOn(field) || !hostPressKeys(QStringLiteral("ctrl+a"))
        || !runPointerTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text}))
        return QStringLiteral("not reached");
    turnHostEventsFor(200);
    return field->text() == text ? QString() : QStringLiteral("typed %1").arg(field->text());
}

QString playerState(OvPlayerExTestDlg *dialog)
{
    IBasePlayer *player = dialog->player();
    return QStringLiteral("open=%1 state=%2 position=%3")
        .arg(dialog->isOpen())
        .arg(player ? player->GetState() : -1)
        .arg(player && dialog->isOpen() ? player->GetPosition() : -1);
}

QString player(const QString &file)
{
    runMenuCommand(playerTestMenu);
    waitForHostState([] { return topLevelOf<OvPlayerExTestDlg>() && topLevelOf<OvPlayerExTestDlg>()->isVisible(); }, 5000);
    OvPlayerExTestDlg *dialog = topLevelOf<OvPlayerExTestDlg>();
    if (!dialog)
        return QStringLiteral("no dialog");
    QWidget *frame = dialog->window();
    frame->raise();
    frame->activateWindow();
    turnHostEventsFor(500);
    const QString missed = typeInto(dialog->pathField(), file);
    if (!missed.isEmpty())
        return missed;
    hostClickOn(dialog->playButton());
    turnHostEventsFor(1500);
    return playerState(dialog) + QStringLiteral(" notice=") + dialog->noticeText();
}

QString framed(OvPlayerExTestDlg *dialog, const QString &file)
{
    QWidget *area = dialog->videoArea();
    const QPoint origin = area->mapToGlobal(QPoint(0, 0));
    const QImage picture =
        QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), area->width(), area->height()).toImage();
    qint64 lit = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            lit += qGray(picture.pixel(x, y)) > 24;
    }
    const qint64 all = qMax<qint64>(1, qint64(picture.width()) * picture.height());
    return QStringLiteral("saved=%1 lit=%2").arg(picture.save(file)).arg(lit * 100 / all);
}

QString press(OvPlayerExTestDlg *dialog, QPushButton *button)
{
    hostClickOn(button);
    turnHostEventsFor(300);
    IBasePlayer *player = dialog->player();
    const qint64 before = player && dialog->isOpen() ? player->GetPosition() : 0;
    turnHostEventsFor(500);
    const qint64 after = player && dialog->isOpen() ? player->GetPosition() : 0;
    return QStringLiteral("open=%1 moved=%2").arg(dialog->isOpen()).arg(after - before);
}

// The processor figure as the status bar shows it ("CPU:42%").
int shownCpu()
{
    QMainWindow *window = OvMainWindowAccess::current();
    auto *label = window ? window->findChild<QLabel *>(QStringLiteral("label_CPU")) : nullptr;
    if (!label)
        return -1;
    const QString text = label->text();
    return text.mid(text.indexOf(QLatin1Char(':')) + 1).remove(QLatin1Char('%')).toInt();
}

QString load(int seconds)
{
    QStringList samples;
    for (int i = 0; i < seconds; ++i) {
        turnHostEventsFor(1000);
        samples << QStringLiteral("%1:%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(shownCpu());
    }
    return samples.join(QLatin1Char(','));
}

QString runStep(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("mark"))
        return QStringLiteral("now=%1").arg(QDateTime::currentMSecsSinceEpoch());
    if (command == QLatin1String("load"))
        return load(qBound(1, argument.toInt(), 60));
    if (command == QLatin1String("open"))
        return open();
    if (command == QLatin1String("player"))
        return player(argument);
    if (command == QLatin1String("quit")) {
        QMainWindow *window = OvMainWindowAccess::current();
        if (window)
            QTimer::singleShot(0, window, [window] { window->close(); });
        return QStringLiteral("closing");
    }
    if (command == QLatin1String("shot"))
        return shot(argument);
    if (QSpyServer *server = topLevelOf<QSpyServer>()) {
        if (command == QLatin1String("capture"))
            return capture(server);
        if (command == QLatin1String("drag"))
            return drag(server, argument);
        if (command == QLatin1String("report"))
            return report(server, argument);
        if (command == QLatin1String("through"))
            return through(server);
        if (command == QLatin1String("hover"))
            return hover(server, argument);
    }
    if (OvPlayerExTestDlg *dialog = topLevelOf<OvPlayerExTestDlg>()) {
        if (command == QLatin1String("framed"))
            return framed(dialog, argument);
        if (command == QLatin1String("pause"))
            return press(dialog, dialog->pauseButton());
        if (command == QLatin1String("stop"))
            return press(dialog, dialog->stopButton());
    }
    *known = false;
    return QStringLiteral("unknown or nothing open");
}

} // namespace DiagnosticToolsHostSteps

extern "C" __attribute__((visibility("default"))) int OvDiagnosticToolsHostCommand(const char *command, const char *argument,
                                                                             char *answer, int answerSize)
{
    bool known = false;
    const QString text = DiagnosticToolsHostSteps::runStep(QString::fromUtf8(command),
                                                     QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
