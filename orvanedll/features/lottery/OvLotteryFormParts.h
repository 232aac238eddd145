#pragma once
// What the prize-draw panel's and editor's forms share: the pictures of
// their buttons (four-state strips) and the naming of their controls, by
// which their slots bind.
#include <QString>

namespace OvLotteryForm {

inline constexpr const char *pickPicture = ":/settingPanel/Resources/settingPanel/btn_choujiangbtn_dis_nor_hot_pre.png";
inline constexpr const char *stopPicture = ":/settingPanel/Resources/settingPanel/btn_tingzhibtn_dis_nor_hot_pre.png";
inline constexpr const char *smallPicture = ":/settingPanel/Resources/settingPanel/btn_choujiang_dis_nor_hot_pre.png";
inline constexpr const char *exportPicture = ":/settingPanel/Resources/settingPanel/btn_export_dis_nor_hot_press.png";
inline constexpr const char *giveUpPicture = ":/settingPanel/Resources/settingPanel/btn_selchoujiang_dis_nor_hot_pre.png";
inline constexpr const char *importPicture = ":/dialog/Resources/dialog/btn_daoru_dis_nor_hot_pre.png";
inline constexpr const char *refreshPicture = ":/dialog/Resources/dialog/btn_shuaxin_dis_nor_hot_pre.png";
inline constexpr const char *addPicture = ":/dialog/Resources/dialog/btn_add_dis_nor_hot_pre.png";
inline constexpr const char *deletePicture = ":/groupnavi/Resources/control/btn_delete_dis_nor_hot_press.png";
inline constexpr const char *personPicture = ":/control/Resources/control/img_personimg.png";

template <class Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}
