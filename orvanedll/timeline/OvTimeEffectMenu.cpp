#include "timeline/OvTimeEffectMenu.h"

#include "timeline/OvTimeEffect.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvShellMenuServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMap>
#include <QMenu>

#include <iterator>

namespace {

const char *const menuTexts[] = {
    QT_TRANSLATE_NOOP("OvTimeEffect", "位置"),     QT_TRANSLATE_NOOP("OvTimeEffect", "大小"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "旋转"),     QT_TRANSLATE_NOOP("OvTimeEffect", "音量"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "裁剪"),     QT_TRANSLATE_NOOP("OvTimeEffect", "色度调整"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "透明度"),   QT_TRANSLATE_NOOP("OvTimeEffect", "羽化"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "边框"),     QT_TRANSLATE_NOOP("OvTimeEffect", "闪屏"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "自动抖动"), QT_TRANSLATE_NOOP("OvTimeEffect", "自动缩放"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "抠像"),     QT_TRANSLATE_NOOP("OvTimeEffect", "RGB校色"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "万花筒"),   QT_TRANSLATE_NOOP("OvTimeEffect", "鱼眼"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "旋涡"),     QT_TRANSLATE_NOOP("OvTimeEffect", "马赛克"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "放大"),     QT_TRANSLATE_NOOP("OvTimeEffect", "偏移"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "模糊"),     QT_TRANSLATE_NOOP("OvTimeEffect", "缩放模糊"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "旋转模糊"), QT_TRANSLATE_NOOP("OvTimeEffect", "阴影"),
    QT_TRANSLATE_NOOP("OvTimeEffect", "高级RGB校色"), QT_TRANSLATE_NOOP("OvTimeEffect", "跑马灯"),
};

const char *const tickIcon = ":/menu/Resources/menu/icon_gouxuan.png";
const char *const blankIcon = ":/menu/Resources/menu/icon_null.png";

struct TopEntry
{
    int kind;
    const char *letter;
};
const TopEntry topEntries[] = {{0, "P"}, {1, "S"}, {2, "R"}, {3, "N"}, {4, "C"}, {5, "H"}, {6, "O"}};

// Offset (19) and marquee (25) have no entry.
bool inMoreMenu(int kind)
{
    return (kind >= 7 && kind <= 18) || (kind >= 20 && kind <= 24);
}

OvTimeEffect *setOf(OvProgramFileItem *fileItem)
{
    return fileItem ? fileItem->timeEffect() : nullptr;
}

void showShortcut(QAction *action, const QString &keys)
{
    action->setShortcut(QKeySequence(keys));
    action->setShortcutVisibleInContextMenu(true);
}

// The application's time-line menu offers the kinds of the current placed
// file, installed with the library.
void appendToApplicationMenu(QMenu *menu)
{
    OvTimeEffectMenu::fillEffectKindMenu(menu, nullptr);
}

const bool applicationMenuInstalled = (OvShellMenuServices::setTimeLineEntries(&appendToApplicationMenu), true);

} // namespace

namespace OvTimeEffectMenu {

QString effectKindMenuName(int kind)
{
    static QMap<int, QString> names = [] {
        QMap<int, QString> table;
        for (int kind = 0; kind < int(std::size(menuTexts)); ++kind)
            table.insert(kind, QCoreApplication::translate("OvTimeEffect", menuTexts[kind]));
        return table;
    }();
    return names[kind];
}

void addEffectKindAction(OvProgramFileItem *fileItem, QMenu *menu, int kind, const QString &keyLetter)
{
    auto *action = new QAction(effectKindMenuName(kind), menu);
    action->setData(kind);
    if (OvTimeEffect *set = setOf(fileItem)) {
        action->setIcon(QIcon(QString::fromLatin1(set->effectItem(kind) ? tickIcon : blankIcon)));
        QObject::connect(action, &QAction::triggered, set, &OvTimeEffect::slot_action);
    } else {
        action->setEnabled(false);
        action->setIcon(QIcon(QString::fromLatin1(blankIcon)));
    }
    if (!keyLetter.isEmpty())
        showShortcut(action, QStringLiteral("Alt+") + keyLetter);
    menu->addAction(action);
}

void fillEffectKindMenu(QMenu *menu, OvProgramFileItem *fileItem)
{
    if (!fileItem)
        fileItem = OvProgramManager::instance()->currentFile();
    for (const TopEntry &entry : topEntries)
        addEffectKindAction(fileItem, menu, entry.kind, QString::fromLatin1(entry.letter));
    QMenu *more = menu->addMenu(QIcon(QString::fromLatin1(blankIcon)), QCoreApplication::translate("OvTimeEffect", "更多"));
    for (int kind = 0; kind < int(std::size(menuTexts)); ++kind) {
        if (inMoreMenu(kind))
            addEffectKindAction(fileItem, more, kind, QString());
    }
    menu->addSeparator();
    QAction *fade = menu->addAction(QIcon(QString::fromLatin1(blankIcon)),
                                    QCoreApplication::translate("OvTimeEffect", "淡入淡出"));
    showShortcut(fade, QStringLiteral("Alt+Z"));
    if (OvTimeEffect *set = setOf(fileItem))
        QObject::connect(fade, &QAction::triggered, set, &OvTimeEffect::slot_fade);
    else
        fade->setEnabled(false);
}

QMenu *createEffectKindMenu(OvTimeEffect *timeEffect)
{
    auto *menu = new QMenu;
    fillEffectKindMenu(menu, timeEffect ? timeEffect->fileItem() : nullptr);
    return menu;
}

} // namespace OvTimeEffectMenu
