#include "app/OvSystemTray.h"

#include "app/OvDaemonIdentity.h"
#include "app/OvDaemonLogging.h"

#include "msgbus/OvMsgEngine.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>

static void loadTrayResources()
{
    Q_INIT_RESOURCE(daemon_tray);
}

OvSystemTray::OvSystemTray(Programs programs) : m_programs(std::move(programs)), m_menu(new QMenu)
{
    loadTrayResources();
    const QIcon picture(QString::fromLatin1(iconPath));
    qCDebug(lcDaemonGeneral) << "Tray icon" << (picture.isNull() ? "is empty" : "loaded");
    setIcon(picture);
    buildMenu();
    setContextMenu(m_menu);
    connect(this, &QSystemTrayIcon::activated, this, [this](ActivationReason reason) {
        if (opensMenu(reason))
            m_menu->popup(QCursor::pos());
    });
    setToolTip(OvDaemonIdentity::productText());
}

OvSystemTray::~OvSystemTray()
{
    delete m_menu;
}

bool OvSystemTray::opensMenu(ActivationReason reason)
{
    return reason == Context || reason == DoubleClick || reason == Trigger;
}

QList<QAction *> OvSystemTray::entries() const
{
    return m_menu->actions();
}

QAction *OvSystemTray::programEntry(const QString &text, const QString &path)
{
    auto *entry = new QAction(text, this);
    const QFileInfo program(path);
    if (!program.isFile() || !program.isExecutable()) {
        entry->setEnabled(false);
        entry->setToolTip(tr("%1 is not installed (%2)").arg(program.fileName(), path));
        return entry;
    }
    connect(entry, &QAction::triggered, this, [this, path] {
        if (m_programs.start)
            m_programs.start(path);
    });
    return entry;
}

void OvSystemTray::buildMenu()
{
    m_menu->setToolTipsVisible(true);
    m_menu->addAction(programEntry(tr("打开主窗口"), m_programs.mainProgram));
    m_menu->addAction(programEntry(tr("打开NDI sender"), m_programs.ndiSender));
    m_menu->addAction(programEntry(tr("打开转码助手"), m_programs.assistant));
    auto *quit = new QAction(tr("退出"), this);
    connect(quit, &QAction::triggered, this, [] { OvMsgEngine::instance()->sendSignal(quitMessage, false); });
    m_menu->addAction(quit);
}
