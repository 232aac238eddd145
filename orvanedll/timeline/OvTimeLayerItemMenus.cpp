// The layer row's three menus and what their entries do.
#include "timeline/OvTimeLayerItem.h"

#include "timeline/OvTimeClipboardPack.h"
#include "timeline/OvTimeEffectMenu.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeProgramWidget.h"

#include "smallwidgets/OvMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMimeData>

OvMenu *OvTimeLayerItem::instructionMenu(QWidget *parent)
{
    auto *menu = new OvMenu(QStringList{tr("播放") + QStringLiteral("#Shift+P"),
                                        tr("暂停") + QStringLiteral("#Ctrl+Shift+P"), tr("停止"), tr("跳转")},
                            parent);
    connect(menu, &OvMenu::clicked, this, &OvTimeLayerItem::slot_insertCtrl_clicked);
    return menu;
}

OvMenu *OvTimeLayerItem::layerMenu(bool onTimeArea, const QPoint &globalPos)
{
    QStringList texts{tr("添加图层"), tr("插入图层") + QStringLiteral("#Shift+I"),
                      tr("删除图层") + QStringLiteral("#Shift+Del")};
    QMap<QString, QMenu *> subMenus;
    auto *menu = new OvMenu(this);
    if (onTimeArea) {
        texts << QStringLiteral("separator") << tr("粘贴") + QStringLiteral("#Ctrl+V") << QStringLiteral("separator")
              << tr("插入指令");
        subMenus.insert(tr("插入指令"), instructionMenu(menu));
    }
    for (const QString &text : texts) {
        if (QMenu *sub = subMenus.value(text))
            menu->addSubMenu(text, sub);
        else
            menu->addItem(text);
    }
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    menu->setItemsEnabled(tr("粘贴"), clip && clip->hasFormat(OvTimeClipboardPack::format()));
    connect(menu, &OvMenu::clicked, this, [this, globalPos](const QString &item) { slot_menu_clicked(item, globalPos); });
    return menu;
}

OvMenu *OvTimeLayerItem::cellMenu(OvTimeCellItem *cell)
{
    auto *menu = new OvMenu(QStringList{tr("复制") + QStringLiteral("#Ctrl+C"), tr("剪切") + QStringLiteral("#Ctrl+X"),
                                        QStringLiteral("separator"), tr("删除") + QStringLiteral("#Del")},
                            this);
    // A file cell also offers the kinds of its file's key-frame effects; a
    // file without a time effect shows them disabled.
    if (auto *fileCell = qobject_cast<OvTimeFileItem *>(cell)) {
        menu->addSeparator();
        menu->addSubMenu(tr("插入指令"), instructionMenu(menu));
        auto *effects = new QMenu(menu);
        OvTimeEffectMenu::fillEffectKindMenu(effects, fileCell->node() ? fileCell->node()->file() : nullptr);
        menu->addSubMenu(tr("效果"), effects);
    }
    connect(menu, &OvMenu::clicked, this, &OvTimeLayerItem::slot_mediaMenu_clicked);
    return menu;
}

void OvTimeLayerItem::runMenu(OvMenu *menu, const QPoint &at)
{
    menu->exec(at);
    delete menu;
}

void OvTimeLayerItem::showCellMenu(OvTimeCellItem *cell)
{
    if (cell)
        runMenu(cellMenu(cell), QCursor::pos());
}

void OvTimeLayerItem::slot_menu_clicked(const QString &item, const QPoint &pos)
{
    if (!m_programRow)
        return;
    if (item == tr("添加图层"))
        m_programRow->on_addLayer_clicked();
    else if (item == tr("插入图层"))
        m_programRow->on_insertLayer_clicked();
    else if (item == tr("删除图层"))
        m_programRow->on_removeLayer_clicked();
    else if (item == tr("粘贴"))
        m_programRow->pasteAt(pos);
}

void OvTimeLayerItem::slot_mediaMenu_clicked(const QString &item)
{
    if (!m_programRow)
        return;
    if (item == tr("删除"))
        m_programRow->deleteSelection();
    else if (item == tr("复制"))
        m_programRow->copySelection();
    else if (item == tr("剪切"))
        m_programRow->cutSelection();
}

void OvTimeLayerItem::slot_insertCtrl_clicked(const QString &item)
{
    if (item == tr("播放"))
        m_layer->insertPlayControl(m_menuTime);
    else if (item == tr("暂停"))
        m_layer->insertPauseControl(m_menuTime);
    else if (item == tr("停止"))
        m_layer->insertStopControl(m_menuTime);
    else if (item == tr("跳转"))
        m_layer->insertJumpControl(m_menuTime);
}
