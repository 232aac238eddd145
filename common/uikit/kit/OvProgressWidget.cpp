#include "kit/OvProgressWidget.h"

#include "widgetart/OvWidgetArt.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

namespace OvUILIB {

namespace {
QString progressPicture(const char *name)
{
    return QStringLiteral(":/ProgressWidgetItem/Resources/PlayProgressItem/") + QLatin1String(name);
}
}

OvProgressWidget::OvProgressWidget(QWidget *parent) : QWidget(parent)
{
    OvWidgetArt::ensureLoaded();
}

void OvProgressWidget::refresh()
{
    if (controlButton)
        controlButton->setEnabled(info.controllable || info.kind == 2);
    update();
}

void OvProgressWidget::pictureForPlaying(bool playingLook, bool highLook)
{
    if (playingLook)
        controlPicturePath = progressPicture(highLook ? "btn_zantinghigh_dis_nor_hot_pre.png" : "btn_stop_dis_nor_hot_press.png");
    else
        controlPicturePath = progressPicture(highLook ? "btn_bofanghigh_dis_nor_hot_press.png" : "btn_bofang_dis_nor_hot_press.png");
    if (controlButton)
        setButtonImageFile(controlButton, controlPicturePath);
}

void OvProgressWidget::on_btn_Contrl_Clicked(bool)
{
    emit playCtrlBtnClicked(!playing);
}

void OvProgressWidget::on_btn_Contrl_Unfold(bool)
{
    if (unfoldButton) {
        unfolded = !unfolded;
        setButtonImageFile(unfoldButton, progressPicture(unfolded ? "btn_closelist_dis_nor_hot_pre.png"
                                                                  : "btn_openlist_dis_nor_hot_pre.png"));
    }
    emit unfoldBtnClicked(unfolded);
}

void OvProgressWidget::setMainFile(bool main)
{
    mainFile = main;
    setMinimumHeight(main ? 54 : 32);
    if (main) {
        measureA = 84; measureB = 53; measureC = 1;
    } else {
        measureA = 48; measureB = 28; measureC = 10;
    }
    pictureForPlaying(playing, mainFile);
}

void OvProgressWidget::setInfo(const PlayProgressInfo &record)
{
    info = record;
    positionLimit = ((!info.playing && info.limitSwitch <= 0) || info.kind == 2) ? info.secondLength : info.firstLength;
    refresh();
}

void OvProgressWidget::setPosition(qint64 position)
{
    if (positionLocked || position == info.position)
        return;
    // Compared as unsigned: a negative position gives the limit.
    info.position = quint64(position) < quint64(positionLimit) ? position : positionLimit;
    refresh();
}

void OvProgressWidget::setPlaying(bool p)
{
    if (playLocked || p == playing)
        return;
    playing = p;
    pictureForPlaying(p, info.highIcons);
    refresh();
}

void OvProgressWidget::setInfoColor(const QColor &colour)
{
    if (colour == info.color)
        return;
    info.color = colour;
    refresh();
}

void OvProgressWidget::setCountMode(int mode)
{
    countMode = mode;
    refresh();
}

void OvProgressWidget::setControlEnabled(bool enabled)
{
    if (controlButton)
        controlButton->setEnabled(enabled);
}

void OvProgressWidget::setOwnerValues(int a, int b, char c)
{
    ownerA = a;
    ownerB = b;
    ownerC = c;
}

}
