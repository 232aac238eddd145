#include "ui/programeditor/OvProgramEchoHostCommand.h"

#include "ui/programeditor/OvProgramEchoWidget.h"

#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "stage/OvStageItem.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace {

OvProgramEchoWidget *echoView()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *view = top->findChild<OvProgramEchoWidget *>(QStringLiteral("OvProgramEchoWidget")))
            return view;
    return nullptr;
}

QImage viewOnScreen(OvProgramEchoWidget *view)
{
    QScreen *screen = view->screen();
    const QPoint at = view->mapToGlobal(QPoint(0, 0));
    return screen ? screen->grabWindow(0, at.x(), at.y(), view->width(), view->height()).toImage() : QImage();
}

int litPixels(const QImage &picture)
{
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > 24)
                ++lit;
    return lit;
}

QString stateText(OvProgramEchoWidget *view)
{
    const QPoint at = view->mapToGlobal(QPoint(0, 0));
    OvStageItem *stage = view->boundStage();
    return QStringLiteral("stage=%1 regions=%2 shown=%3 view=%4,%5,%6x%7")
        .arg(stage ? stage->name() : QStringLiteral("none"))
        .arg(view->screenRects().size())
        .arg(view->isVisible() ? 1 : 0)
        .arg(at.x())
        .arg(at.y())
        .arg(view->width())
        .arg(view->height());
}

QString shotText(OvProgramEchoWidget *view, const QString &path)
{
    QImage picture;
    // The player core draws on its own thread; the first frames may still
    // be on their way. Read again every 50 ms, asleep between.
    QApplication::processEvents();
    waitForHostState([&] {
        picture = viewOnScreen(view);
        return litPixels(picture) != 0;
    }, 10000, 50);
    if (picture.isNull() || !picture.save(path))
        return QStringLiteral("no picture");
    return QStringLiteral("%1 %2x%3 lit=%4").arg(path).arg(picture.width()).arg(picture.height()).arg(litPixels(picture));
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvProgramEchoHostCommand(const char *command,
                                                                              const char *argument, char *answer,
                                                                              int answerSize)
{
    const QString name = QString::fromUtf8(command ? command : "");
    OvProgramEchoWidget *view = echoView();
    if (!view)
        return answerHostCommand(QStringLiteral("no echo window"), true, answer, answerSize);
    if (name == QLatin1String("state"))
        return answerHostCommand(stateText(view), true, answer, answerSize);
    if (name == QLatin1String("shot"))
        return answerHostCommand(shotText(view, QString::fromUtf8(argument ? argument : "")), true, answer,
                                 answerSize);
    return answerHostCommand(QString(), false, answer, answerSize);
}
