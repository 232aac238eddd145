#include "runner/OvEngineView.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWebEngineContextMenuData>

OvEngineView::OvEngineView(QWidget *parent) : QWebEngineView(parent)
{
}

void OvEngineView::fillContextMenu(QMenu *menu)
{
    QWebEnginePage *view = page();
    const auto relabel = [&](QWebEnginePage::WebAction action, const char *label) {
        QAction *entry = view->action(action);
        entry->setText(QCoreApplication::translate("QWebEngineView", label));
        menu->addAction(entry);
    };
    if (view->contextMenuData().isValid() && view->contextMenuData().linkUrl().isValid()) {
        relabel(QWebEnginePage::OpenLinkInThisWindow, QT_TRANSLATE_NOOP("QWebEngineView", "打开链接"));
        relabel(QWebEnginePage::CopyLinkToClipboard, QT_TRANSLATE_NOOP("QWebEngineView", "复制链接"));
        menu->addSeparator();
    }
    relabel(QWebEnginePage::Back, QT_TRANSLATE_NOOP("QWebEngineView", "后退"));
    relabel(QWebEnginePage::Forward, QT_TRANSLATE_NOOP("QWebEngineView", "前进"));
    relabel(QWebEnginePage::Reload, QT_TRANSLATE_NOOP("QWebEngineView", "刷新"));
}

void OvEngineView::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillContextMenu(menu);
    menu->popup(event->globalPos());
}

QWebEngineView *OvEngineView::createWindow(QWebEnginePage::WebWindowType type)
{
    return newWindow ? newWindow(type) : nullptr;
}
