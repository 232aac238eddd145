// The pre-plan group panel's form: the header bar of layout Y, and the
// splitter with the group navigation (side strips around the add button
// and the group list) and the library panel; the row painter,
// the rename editor and the side strips of layout G.
#include "ui/medialibrary/OvPrePlanGroupWidget.h"

#include "ui/medialibrary/OvMediaLibWidget.h"

#include "delegates/OvItemDelegate.h"
#include "kit/OvOrderListWidget.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const char groupPicture[] = ":/project/Resources/project/icon_yuan.png";
const char groupSelectedPicture[] = ":/project/Resources/project/icon_selyuan.png";
const char kvPicture[] = ":/project/Resources/project/icon_zhukvnor.png";
const char kvSelectedPicture[] = ":/project/Resources/project/icon_zhukv.png";
const char addPicture[] = ":/project/Resources/project/btn_addyu_dis_nor_hover_press.png";
const char openedMarker[] = ":/mediaitem/Resources/mediaItem/icon_dangqianyuan.png";
constexpr int fallbackIconWidth = 16;

// Characters a group name may not hold (ASCII and full-width punctuation).
const QString forbiddenNameCharacters = QStringLiteral(
    "^[^\\-+/%`~\\\\\"!@#$^&*()=|{}':;,\\[\\].<>?\u3010\u3011\u201c\u201d\uff1f\uff1a\uff1b\u3001\u300a\u300b"
    "\uff08\uff09\u2014]*$");

template <class T>
T *panelNamed(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

QWidget *groupPanelStrip(QWidget *parent, const char *name)
{
    auto *strip = panelNamed(new QWidget(parent), name);
    strip->setFixedWidth(17);
    strip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return strip;
}

int groupIconWidth()
{
    const QPixmap picture{QLatin1String(groupPicture)};
    return picture.isNull() ? fallbackIconWidth : picture.width();
}

} // namespace

void OvPrePlanGroupWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvPrePlanGroupWidget"));
    resize(630, 376);
    verticalLayout_3 = panelNamed(new QVBoxLayout(this), "verticalLayout_3");
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    frame_2 = panelNamed(new QFrame(this), "frame_2");
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    frame_2->setMaximumHeight(26);
    frame_2->setStyleSheet(QStringLiteral("background: #1d1d1d;"));
    gridLayout = panelNamed(new QGridLayout(frame_2), "gridLayout");
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(6, 0, 0, 0);
    label = panelNamed(new QLabel(frame_2), "label");
    label->setStyleSheet(QStringLiteral("color:#bbbbbb;"));
    gridLayout->addWidget(label, 0, 0);
    verticalLayout_3->addWidget(frame_2);

    widget_2 = panelNamed(new QWidget(this), "widget_2");
    horizontalLayout_5 = panelNamed(new QHBoxLayout(widget_2), "horizontalLayout_5");
    horizontalLayout_5->setSpacing(0);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    splitter = panelNamed(new QSplitter(Qt::Horizontal, widget_2), "splitter");
    splitter->setMinimumWidth(160);
    splitter->setHandleWidth(0);
    splitter->setLineWidth(0);
    splitter->setChildrenCollapsible(false);
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle{height:3px; background:rgb(14,17,28);}"));

    naviWidget = panelNamed(new QWidget(splitter), "naviWidget");
    naviWidget->setMinimumWidth(200);
    naviWidget->setMaximumWidth(600);
    horizontalLayout_3 = panelNamed(new QHBoxLayout(naviWidget), "horizontalLayout_3");
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    leftWidget = groupPanelStrip(naviWidget, "leftWidget");
    frame_3 = panelNamed(new QFrame(naviWidget), "frame_3");
    frame_3->setFrameShape(QFrame::NoFrame);
    frame_3->setStyleSheet(QStringLiteral("background-color: #282829;"));
    rightWidget = groupPanelStrip(naviWidget, "rightWidget");
    horizontalLayout_3->addWidget(leftWidget);
    horizontalLayout_3->addWidget(frame_3);
    horizontalLayout_3->addWidget(rightWidget);
    verticalLayout_2 = panelNamed(new QVBoxLayout(frame_3), "verticalLayout_2");
    verticalLayout_2->setSpacing(1);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4 = panelNamed(new QHBoxLayout(), "horizontalLayout_4");
    addGroupButton = panelNamed(new OvUILIB::OvToolButton(frame_3), "addGroup");
    addGroupButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addGroupButton->setFixedHeight(32);
    addGroupButton->setStyleSheet(QStringLiteral("background-color: #282829;"));
    horizontalLayout_4->addWidget(addGroupButton);
    verticalLayout_2->addLayout(horizontalLayout_4);
    label_2 = panelNamed(new QLabel(frame_3), "label_2");
    label_2->setFrameShape(QFrame::NoFrame);
    label_2->setFixedHeight(2);
    label_2->setStyleSheet(QStringLiteral("background-color: #1d1d1d;"));
    verticalLayout_2->addWidget(label_2);
    verticalLayout = panelNamed(new QVBoxLayout(), "verticalLayout");
    listWidget = panelNamed(new OvUILIB::OvOrderListWidget(frame_3), "listWidget");
    listWidget->setFrameShape(QFrame::NoFrame);
    listWidget->setLineWidth(1);
    listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setStyleSheet(QStringLiteral("background-color: #282829;color:#EEEEEE;"));
    verticalLayout->addWidget(listWidget);
    verticalLayout_2->addLayout(verticalLayout);

    mediaLib = panelNamed(new OvMediaLibWidget(splitter), "mediaLib");
    mediaLib->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mediaLib->setMinimumSize(0, 0);
    splitter->addWidget(naviWidget);
    splitter->addWidget(mediaLib);
    horizontalLayout_5->addWidget(splitter);
    verticalLayout_3->addWidget(widget_2);
    retranslateUi();
}

void OvPrePlanGroupWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("OvPrePlanGroupWidget"));
    label->setText(tr("播放预案"));
    addGroupButton->setText(QString());
}

void OvPrePlanGroupWidget::initControls4G()
{
    frame_2->hide();
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 9);
    installRowDelegate();
    listWidget->setEditTriggers(QAbstractItemView::DoubleClicked);
    connect(listWidget, &QListWidget::currentRowChanged, this, &OvPrePlanGroupWidget::on_listWidget_currentRowChanged);
    connect(listWidget, &OvUILIB::OvOrderListWidget::itemPosChanged, this, &OvPrePlanGroupWidget::itemPosChanged);
    const QImage strip{QLatin1String(addPicture)};
    OvUILIB::setButtonPainter(addGroupButton, [this, strip](QPainter &painter, int state) {
        QFont font = painter.font();
        font.setPixelSize(14);
        painter.setFont(font);
        const QString text = tr("新建分组");
        const int side = strip.isNull() ? 16 : strip.height();
        const int textWidth = painter.fontMetrics().horizontalAdvance(text);
        const int block = (strip.isNull() ? side : strip.width() / 4) + 4 + textWidth;
        const QRect area = addGroupButton->rect();
        const int left = (area.width() - block) / 2;
        const QRectF picture(left, (area.height() - side) / 2.0, side, side);
        if (!strip.isNull())
            OvUILIB::drawStateImage(painter, state, picture, strip, &OvUILIB::defaultImageDrawer);
        else
            painter.drawText(picture, Qt::AlignCenter, QStringLiteral("+"));
        painter.setPen(QColor(0xEE, 0xEE, 0xEE));
        painter.drawText(QRect(int(picture.right()) + 4, 0, textWidth + 2, area.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    });
    listWidget->setDragDropMode(QAbstractItemView::InternalMove);
    for (QWidget *watched : {static_cast<QWidget *>(listWidget), listWidget->viewport(), leftWidget, rightWidget})
        watched->installEventFilter(this);
}

void OvPrePlanGroupWidget::initControls4Y()
{
    naviWidget->hide();
    connect(listWidget, &QListWidget::currentRowChanged, this, &OvPrePlanGroupWidget::on_listWidget_currentRowChanged);
}

void OvPrePlanGroupWidget::installRowDelegate()
{
    auto *delegate = new OvItemDelegate(listWidget);
    delegate->paintHandler = [this](QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) {
        const bool selected = option.state & QStyle::State_Selected;
        const bool hovered = option.state & QStyle::State_MouseOver;
        painter->fillRect(option.rect, QColor(selected                           ? "#255085"
                                              : index.row() == m_dropRow || hovered ? "#3c3d41"
                                                                                  : "#282829"));
        const QString text = index.data().toString();
        const bool kv = isMainKvName(text);
        const QPixmap picture{QLatin1String(kv ? (selected ? kvSelectedPicture : kvPicture)
                                                : (selected ? groupSelectedPicture : groupPicture))};
        if (index.row() == openedPrePlanRow()) {
            const QPixmap marker{QLatin1String(openedMarker)};
            painter->drawPixmap(option.rect.left(), option.rect.center().y() - marker.height() / 2, marker);
        }
        QRect area = option.rect.adjusted(16, 0, -12, 0);
        if (!picture.isNull())
            painter->drawPixmap(area.left(), area.center().y() - picture.height() / 2, picture);
        area.setLeft(area.left() + (picture.isNull() ? fallbackIconWidth : picture.width()) + 8);
        area.setWidth(area.width() + 1000);
        QFont font = painter->font();
        font.setPixelSize(14);
        painter->setFont(font);
        painter->setPen(QColor(0xEE, 0xEE, 0xEE));
        // Characters, not bytes: a CJK name is never cut inside a character.
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text.left(shownNameLength));
    };
    delegate->editorFactory = [](QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) -> QWidget * {
        auto *editor = new QLineEdit(parent);
        editor->setStyleSheet(QStringLiteral("border-width:0;border-style:outset;"));
        editor->setMaxLength(nameLength);
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(forbiddenNameCharacters), editor));
        return editor;
    };
    delegate->editorGeometryHandler = [](QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) {
        editor->setGeometry(option.rect.adjusted(groupIconWidth() + 20, 1, -1, -1));
        return true;
    };
    delegate->modelDataHandler = [this](QWidget *editor, QAbstractItemModel *, const QModelIndex &index) {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        if (!edit)
            return true;
        const QString name = renamedName(edit->text(), index.row());
        OvMediaGroup *group = groupAtRow(index.row());
        if (name.isEmpty() || !group)
            return true;   // the row keeps its text
        edit->setText(name);
        runRename(group, name);
        // The row takes the name when the library reports it (1611).
        return true;
    };
    listWidget->setItemDelegate(delegate);
}

void OvPrePlanGroupWidget::paintStrip(QWidget *strip)
{
    if (m_pattern.isNull()) {
        m_pattern = QPixmap(17, 15);
        m_pattern.fill(QColor(29, 29, 29));
        QPainter tile(&m_pattern);
        tile.setRenderHint(QPainter::Antialiasing);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(2, 1, 13, 13), 3.0, 3.0);
        tile.fillPath(rounded, QColor(40, 40, 41));
    }
    QPainter painter(strip);
    painter.fillRect(strip->rect(), QColor(29, 29, 29));
    painter.drawTiledPixmap(strip->rect(), m_pattern);
}
