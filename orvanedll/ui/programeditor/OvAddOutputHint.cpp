#include "ui/programeditor/OvAddOutputHint.h"

#include "displays/OvMonitorManager.h"
#include "shell/OvProjectStateProbe.h"

#include <QMouseEvent>

#include <algorithm>

namespace {
constexpr int hintWidth = 460;
}

OvAddOutputHint::OvAddOutputHint(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("addOutputHint"));
    setAttribute(Qt::WA_NativeWindow);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setMargin(16);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QLabel#addOutputHint { color:#eeeeee; background-color:#26292e;"
                                 " border:1px solid #2687fe; font:11pt; }"));
    setText(tr("还没有输出，舞台上的内容不会显示在任何地方。\n"
               "点这里打开“屏幕管理”，在“显示口”一栏点添加按钮，在“添加显示口”对话框中选一个显示器。"
               "本机只有一个显示器时选“无”：输出会显示在主屏上的一个窗口里，可以拖到任意位置。"));
    setToolTip(tr("打开屏幕管理"));
    hide();
}

bool OvAddOutputHint::wanted(bool realStageShown)
{
    OvMonitorManager *outputs = OvMonitorManager::instance();
    return realStageShown && OvProjectStateProbe::isOpen() && outputs && outputs->monitorCount() == 0;
}

void OvAddOutputHint::follow(bool realStageShown, const QRect &area)
{
    if (!wanted(realStageShown)) {
        hide();
        return;
    }
    const int width = std::min(hintWidth, std::max(area.width() - 24, 120));
    const int height = heightForWidth(width);
    setGeometry(QRect(area.center().x() - width / 2, area.center().y() - height / 2, width, height));
    show();
    raise();
}

void OvAddOutputHint::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit addOutputAsked();
}
