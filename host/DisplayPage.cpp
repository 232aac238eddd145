#include "DisplayPage.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariant>

DisplayPage::DisplayPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DisplayPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#DisplayPage { background-color: #000000; }"
                                 "QLabel { color: #3a3a40; font-size: 18px; }"));
    m_stack = new QStackedLayout(this);
    m_output = new QWidget(this);
    auto *layout = new QVBoxLayout(m_output);
    auto *label = new QLabel(tr("显示端"), m_output);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    m_stack->addWidget(m_output);

    using CreatePage = QWidget *(*)(QWidget *parent);
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libOrvaneDll.so"));
    if (auto create = reinterpret_cast<CreatePage>(library.resolve("OvCreateMediaClickPlayPage"))) {
        m_clickPlay = create(this);
        m_stack->addWidget(m_clickPlay);
        connect(m_clickPlay, SIGNAL(showClickPlayPage(bool)), this, SLOT(followClickPlayPage(bool)));
    }
    m_stack->setCurrentWidget(m_output);
}

void DisplayPage::followClickPlayPage(bool show)
{
    m_stack->setCurrentWidget(show && m_clickPlay ? m_clickPlay : m_output);
}

bool DisplayPage::showClickPlaySettings()
{
    using ShowDialog = int (*)(QWidget *parent);
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libOrvaneDll.so"));
    auto show = reinterpret_cast<ShowDialog>(library.resolve("OvShowDemandSettingDlg"));
    if (!show)
        return false;
    show(window());
    if (m_clickPlay)
        QMetaObject::invokeMethod(m_clickPlay, "init");
    return true;
}

void DisplayPage::followWindowState(int state)
{
    setProperty("windowState", state);
}

bool DisplayPage::showSettings(int page)
{
    using ShowSettings = int (*)(QWidget *parent, int page);
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libOrvaneDll.so"));
    auto show = reinterpret_cast<ShowSettings>(library.resolve("OvShowDisplaySettings"));
    if (!show)
        return false;
    show(window(), page);
    return true;
}

void DisplayPage::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DisplayPageMenu"));
    QAction *settings = menu.addAction(tr("系统设置"));
    QAction *clickPlay = menu.addAction(tr("点播设置"));
    // The entry says so when the library has no such dialog.
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libOrvaneDll.so"));
    clickPlay->setEnabled(library.resolve("OvShowDemandSettingDlg") != nullptr);
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == settings)
        showSettings();
    else if (chosen == clickPlay)
        showClickPlaySettings();
}
