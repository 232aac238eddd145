#include "displays/OvMonitorLabel.h"

#include "displays/OvMonitorEditPictures.h"
#include "displays/st_MonitorEditItem.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHash>
#include <QImage>

namespace {

// Every entry shows the same three strips; they are read once.
const QImage &stripPicture(const char *name)
{
    static QHash<const char *, QImage> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end())
        found = pictures.insert(name, QImage(QStringLiteral(":/monitoredit/Resources/monitoredit/") + QLatin1String(name)));
    return *found;
}

} // namespace

OvMonitorLabel::OvMonitorLabel(QWidget *parent, bool isScreen) : OvClickedLabel(parent), m_isScreen(isScreen)
{
    OvMonitorEditPictures::load();
    m_deleteButton = new OvUILIB::OvToolButton(this);
    OvUILIB::setButtonImage(m_deleteButton, stripPicture("btn_deleteping_dis_nor_hot_pre.png"));
    m_deleteButton->setToolTip(isScreen ? tr("删除屏幕") : tr("删除显示口"));
    m_deleteButton->setFocusPolicy(Qt::NoFocus);

    m_visibilityButton = new OvUILIB::OvToolButton(this);
    m_visibilityButton->setCheckable(true);
    OvUILIB::setCheckImagesWithText(m_visibilityButton, stripPicture("btn_kejian2_dis_nor_hot_press.png"),
                                    stripPicture("btn_kejian_dis_nor_hot_press.png"));
    m_visibilityButton->setToolTip(tr("显示口可视状态按钮"));
    m_visibilityButton->setFocusPolicy(Qt::NoFocus);
    m_visibilityButton->setVisible(!isScreen);

    setIndent(25);
    connect(m_deleteButton, &QPushButton::clicked, this, &OvMonitorLabel::deleteSignal);
    connect(m_visibilityButton, &QPushButton::clicked, this, &OvMonitorLabel::onEnabled);
}

void OvMonitorLabel::setVisibleState(bool visible)
{
    m_visibilityButton->setChecked(visible);
    m_visibilityButton->update();
}

void OvMonitorLabel::onEnabled()
{
    const QSharedPointer<st_MonitorEditItem> record = itemRecord.toStrongRef();
    if (!record)
        return;
    const bool shown = m_visibilityButton->isChecked();
    record->info.bClosed = !shown;
    m_visibilityButton->setToolTip(shown ? tr("显示口可视") : tr("显示口不可视"));
    emit enabledChangedSignal();
}

void OvMonitorLabel::resizeEvent(QResizeEvent *event)
{
    const int top = (height() - 16) / 2;
    m_deleteButton->setGeometry(width() - 30, top, 14, 14);
    m_visibilityButton->setGeometry(9, top, 16, 16);
    OvClickedLabel::resizeEvent(event);
}

// Its meta-object code stays with it, so that programs linking the output
// manager alone do not pull in the editor and the widgets it needs.
#include "moc_OvMonitorLabel.cpp"
