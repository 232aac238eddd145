#include "timeline/OvTimeLineWidget.h"

#include "timeline/OvTimeCanvasWidget.h"
#include "timeline/OvTimeLineCanvas.h"
#include "timeline/OvTimeLineManager.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeProgramWidget.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvShortCutManager.h"

#include "smallwidgets/OvToolTip.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMouseEvent>
#include <QVBoxLayout>

OvTimeLineWidget::OvTimeLineWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvTimeLineWidget"));
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget(this);
    m_canvasLayout = new QVBoxLayout(inner);
    m_canvasLayout->setSpacing(0);
    m_canvasLayout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(inner);
    m_manager = new OvTimeLineManager(this);
    new OvToolTip(this);
    for (const QString &name : timeLineKeyNames()) {
        if (name == QLatin1String("Shift+Left"))
            registerShortcut(name, QKeySequence(Qt::SHIFT + Qt::Key_Left));
        else if (name == QLatin1String("Shift+Right"))
            registerShortcut(name, QKeySequence(Qt::SHIFT + Qt::Key_Right));
        else
            registerShortcut(name);
    }
    buildMenuActions();
    qApp->installEventFilter(this);
}

OvTimeLineWidget::~OvTimeLineWidget()
{
    qApp->removeEventFilter(this);
    // The model's lists live in this panel's layout: the model goes first.
    delete m_manager;
    m_manager = nullptr;
}

QStringList OvTimeLineWidget::timeLineKeyNames()
{
    return {QStringLiteral("Shift+I"),     QStringLiteral("Alt+P"),        QStringLiteral("Alt+S"),
            QStringLiteral("Alt+R"),       QStringLiteral("Alt+N"),        QStringLiteral("Alt+C"),
            QStringLiteral("Alt+H"),       QStringLiteral("Alt+O"),        QStringLiteral("Alt+Z"),
            QStringLiteral("Ctrl+J"),      QStringLiteral("Shift+Left"),   QStringLiteral("Shift+Right"),
            QStringLiteral("Shift+Ctrl+P"), QStringLiteral("Shift+P")};
}

void OvTimeLineWidget::addCanvas(OvTimeLineCanvas *canvas)
{
    if (canvas && m_canvasLayout)
        m_canvasLayout->addWidget(canvas->list());
}

void OvTimeLineWidget::removeCanvas(OvTimeLineCanvas *canvas)
{
    if (canvas && m_canvasLayout)
        m_canvasLayout->removeWidget(canvas->list());
}

void OvTimeLineWidget::registerShortcut(const QString &name) { registerShortcut(name, QKeySequence(name)); }

void OvTimeLineWidget::registerShortcut(const QString &name, const QKeySequence &keys)
{
    m_shortcutNames.append(name);
    OvShortCutManager *shortcuts = OvShortCutManager::existing();
    // A key another part already holds stays that part's: two entries on
    // one key would leave the key doing nothing at all.
    if (!shortcuts || shortcuts->isKeyRegistered(keys))
        return;
    shortcuts->addShortcut(name, keys, [this, name] { executeShortcut(name); }, true);
}

void OvTimeLineWidget::executeShortcut(const QString &name)
{
    OvProgramManager *programs = OvProgramManager::existing();
    if (!programs)
        return;
    const QKeySequence keys(name);
    const int key = keys.isEmpty() ? 0 : keys[0];
    // The program hands the key to its current layer; files take no keys.
    if (OvProgramItem *program = programs->currentCanvasProgram())
        program->executeShortcut(key);
}

bool OvTimeLineWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    for (QObject *up = watched->parent(); up; up = up->parent()) {
        if (auto *row = qobject_cast<OvTimeProgramWidget *>(up))
            row->program()->showCanvas();
    }
    return QWidget::eventFilter(watched, event);
}
