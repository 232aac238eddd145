#include "DisplayPage.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QVBoxLayout>
#include <QVariant>

DisplayPage::DisplayPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DisplayPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#DisplayPage { background-color: #000000; }"
                                 "QLabel { color: #3a3a40; font-size: 18px; }"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("显示端"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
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
    if (menu.exec(event->globalPos()) == settings)
        showSettings();
}
