#include "features/creation/OvSubtitle.h"

#include "features/creation/OvTextMediaLook.h"
#include "media/E_MediaType.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/OvTextImageMaker.h"
#include "media/OvVideoPlayerLoader.h"

#include "safeobject/OvGuid.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvColorSelectBtn.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QRegularExpressionValidator *validator(const QString &pattern, QObject *owner)
{
    return new QRegularExpressionValidator(QRegularExpression(pattern), owner);
}

// Whole numbers without a leading zero, by their decimal patterns.
const QString fontSizePattern = QStringLiteral("^([1-9]\\d?|[1-4]\\d\\d|500)$");
const QString areaPattern = QStringLiteral("^(0|[1-9]\\d{0,8})$");
const QString foldPattern = QStringLiteral("^(0|[1-9]\\d{0,2}|[1-7]\\d{3}|80\\d\\d|81[0-8]\\d|819[0-2])$");
const QString foldOnPattern = QStringLiteral("^([1-9]\\d{0,2}|[1-7]\\d{3}|80\\d\\d|81[0-8]\\d|819[0-2])$");
const QString spacePattern = QStringLiteral("^(0|[1-9]\\d{0,2}|[1-2]\\d{3}|3[0-7]\\d\\d|38[0-3]\\d|3840)$");

QLabel *label(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(objectName);
    return made;
}

QLineEdit *numberEdit(const QString &objectName, const QString &text, int width, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setFixedWidth(width);
    return edit;
}

QComboBox *comboBox(const QString &objectName, const QStringList &items, int width, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->addItems(items);
    box->setFixedWidth(width);
    return box;
}

QHBoxLayout *row()
{
    auto *made = new QHBoxLayout;
    made->setContentsMargins(0, 0, 0, 0);
    made->setSpacing(6);
    return made;
}

} // namespace

OvSubtitle::OvSubtitle(QWidget *parent)
    : OvDialogContentBase(parent)
{
    OvTextMediaLook::ensureLoaded();
    setObjectName(QStringLiteral("OvSubtitle"));
    resize(892, 668);
    setMaximumSize(8000, 6000);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    buildFirstRow();
    buildScrollRow();
    buildFoldRow();
    buildTextArea();
    installEventFilter(this);
    previewImg->installEventFilter(this);
    look.cbFontSize->installEventFilter(this);
    backgroundTexture = QImage(QStringLiteral(":/subtitledialog/Resources/subtitledialog/trans_bkimg.png"));

    textEdit->setPlainText(record.text);
    record.align = Qt::AlignLeft;
    record.valign = Qt::AlignVCenter;
    btnGroup_HAlign->button(Qt::AlignLeft)->setChecked(true);
    btnGroup_VAlign->button(Qt::AlignVCenter)->setChecked(true);
    label_2->hide();
    playTime->hide();
    playTime->setTime(QTime(0, 1, 0));
    installValidators();
}

OvSubtitle::~OvSubtitle()
{
    if (timerId)
        killTimer(timerId);
}

void OvSubtitle::buildFirstRow()
{
    auto *line = row();
    look.build({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                QStringLiteral("70"), QStringLiteral("100")},
               this);
    look.fontComboBox->setMinimumSize(106, 22);
    look.fontComboBox->setMaximumSize(150, 22);
    look.fontComboBox->setCurrentFont(record.font);
    look.cbFontSize->setFixedWidth(64);
    for (QWidget *widget : {static_cast<QWidget *>(look.fontComboBox), static_cast<QWidget *>(look.cbFontSize),
                            static_cast<QWidget *>(look.btnFColor), static_cast<QWidget *>(look.btnBold),
                            static_cast<QWidget *>(look.btnItal), static_cast<QWidget *>(look.btnUnder)})
        line->addWidget(widget);

    struct Align { const char *name; const char *word; int id; const char *heading; const char *text; bool vertical; };
    static const Align aligns[] = {
        {"btnLeft", "wenzizuoduiqi", Qt::AlignLeft, QT_TR_NOOP("左对齐"), QT_TR_NOOP("将文本靠左对齐"), false},
        {"btnMiddle", "wenzijuzhong", Qt::AlignHCenter, QT_TR_NOOP("居中"), QT_TR_NOOP("将文本居中"), false},
        {"btnRight", "wenziyouduiqi", Qt::AlignRight, QT_TR_NOOP("右对齐"), QT_TR_NOOP("将文本靠右对齐"), false},
        {"btnTop", "wenzishang", Qt::AlignTop, QT_TR_NOOP("顶端对齐"), QT_TR_NOOP("沿顶端对齐文字"), true},
        {"btnVMiddle", "wenzizhong", Qt::AlignVCenter, QT_TR_NOOP("居中对齐"),
         QT_TR_NOOP("对齐文本,使其在单元格中上下居中"), true},
        {"btnBottom", "wenzixia", Qt::AlignBottom, QT_TR_NOOP("底端对齐"), QT_TR_NOOP("沿着底端对齐文字"), true},
    };
    btnGroup_HAlign = new QButtonGroup(this);
    btnGroup_HAlign->setObjectName(QStringLiteral("btnGroup_HAlign"));
    btnGroup_VAlign = new QButtonGroup(this);
    btnGroup_VAlign->setObjectName(QStringLiteral("btnGroup_VAlign"));
    for (const Align &align : aligns) {
        OvUILIB::OvToolButton *button = OvTextMediaLook::styleButton(
            QLatin1String(align.name), QLatin1String(align.word), tr(align.heading), tr(align.text), this);
        (align.vertical ? btnGroup_VAlign : btnGroup_HAlign)->addButton(button, align.id);
        line->addWidget(button);
    }
    line->addWidget(label(QStringLiteral("label_3"), tr("背景"), this));
    line->addWidget(look.btnBKColor);
    label_2 = label(QStringLiteral("label_2"), tr("默认播放时长"), this);
    playTime = new QTimeEdit(this);
    playTime->setObjectName(QStringLiteral("playTime"));
    playTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    line->addWidget(label_2);
    line->addWidget(playTime);
    line->addStretch();
    static_cast<QVBoxLayout *>(layout())->addLayout(line);
}

void OvSubtitle::buildScrollRow()
{
    auto *line = row();
    line->addWidget(label(QStringLiteral("label"), tr("滚动方式"), this));
    cbScrollMode = comboBox(QStringLiteral("cbScrollMode"),
                            {tr("静止"), tr("从左向右"), tr("从右向左"), tr("从上往下"), tr("从下往上")}, 106, this);
    line->addWidget(cbScrollMode);
    lblScrollSpeed = label(QStringLiteral("lblScrollSpeed"), tr("滚动速度"), this);
    QStringList speeds;
    for (int speed = 1; speed <= 10; ++speed)
        speeds.append(QString::number(speed));
    cbScrollSpeed = comboBox(QStringLiteral("cbScrollSpeed"), speeds, 64, this);
    line->addWidget(lblScrollSpeed);
    line->addWidget(cbScrollSpeed);
    line->addWidget(label(QStringLiteral("lblScrollSpeed_2"), tr("显示"), this));
    cmbDisplayMode = comboBox(QStringLiteral("cmbDisplayMode"), {tr("自动"), tr("固定显示")}, 106, this);
    line->addWidget(cmbDisplayMode);

    frame_fixedSize = new QFrame(this);
    frame_fixedSize->setObjectName(QStringLiteral("frame_fixedSize"));
    auto *fixed = row();
    frame_fixedSize->setLayout(fixed);
    edtWidth = numberEdit(QStringLiteral("edtWidth"), QStringLiteral("0"), 80, frame_fixedSize);
    edtHeight = numberEdit(QStringLiteral("edtHeight"), QStringLiteral("0"), 80, frame_fixedSize);
    cbIsCircleScreen = new QCheckBox(tr("环形幕"), frame_fixedSize);
    cbIsCircleScreen->setObjectName(QStringLiteral("cbIsCircleScreen"));
    fixed->addWidget(label(QStringLiteral("lblWidth"), tr("宽："), frame_fixedSize));
    fixed->addWidget(edtWidth);
    fixed->addWidget(label(QStringLiteral("lblPix2"), tr("像素"), frame_fixedSize));
    fixed->addWidget(label(QStringLiteral("lblHeight"), tr("高："), frame_fixedSize));
    fixed->addWidget(edtHeight);
    fixed->addWidget(label(QStringLiteral("lblPix"), tr("像素"), frame_fixedSize));
    fixed->addWidget(cbIsCircleScreen);
    line->addWidget(frame_fixedSize);
    line->addStretch();
    lblScrollSpeed->hide();
    cbScrollSpeed->hide();
    frame_fixedSize->hide();
    static_cast<QVBoxLayout *>(layout())->addLayout(line);
}

void OvSubtitle::buildFoldRow()
{
    auto *line = row();
    line->addWidget(label(QStringLiteral("lblHeight_2"), tr("首尾衔接间隔"), this));
    lineEdit_space = numberEdit(QStringLiteral("lineEdit_space"), QStringLiteral("0"), 64, this);
    line->addWidget(lineEdit_space);
    line->addWidget(label(QStringLiteral("lblPix_2"), tr("像素"), this));
    chkFold = new OvUILIB::OvToolButton(this);
    chkFold->setObjectName(QStringLiteral("chkFold"));
    chkFold->setText(tr("水平折叠"));
    chkFold->setCheckable(true);
    chkFold->setMinimumWidth(90);
    OvUILIB::setCheckImagesWithText(
        chkFold,
        OvUILIB::buttonPicture(QStringLiteral(":/settingPanel/Resources/settingPanel/btn_notcheck_dis_nor_hot_pre.png")),
        OvUILIB::buttonPicture(QStringLiteral(":/settingPanel/Resources/settingPanel/btn_check_dis_nor_hot_pre.png")));
    line->addWidget(chkFold);
    lineEdit_foldSize = numberEdit(QStringLiteral("lineEdit_foldSize"), QStringLiteral("0"), 64, this);
    line->addWidget(lineEdit_foldSize);
    line->addWidget(label(QStringLiteral("lblPix2_2"), tr("像素"), this));
    line->addStretch();
    static_cast<QVBoxLayout *>(layout())->addLayout(line);
}

void OvSubtitle::buildTextArea()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    textEdit = new QTextEdit(frame);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setMinimumSize(100, 206);
    textEdit->setFrameShape(QFrame::NoFrame);
    textEdit->setLineWrapMode(QTextEdit::NoWrap);
    textEdit->setAcceptRichText(false);
    // Tab goes on to the preview's neighbours rather than into the text.
    textEdit->setTabChangesFocus(true);
    textEdit->setStyleSheet(QStringLiteral("QTextEdit{font: 24px \"微软雅黑\"; color: white; "
                                           "background-color: rgb(42, 42, 43);}"));
    column->addWidget(textEdit);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addWidget(frame);

    auto *notes = row();
    lblInfo = label(QStringLiteral("lblInfo"), tr("提示："), this);
    lblInfo->setStyleSheet(QStringLiteral("QLabel{font: 14px \"微软雅黑\"; color: #999999;}"));
    lblWarning = label(QStringLiteral("lblWarning"), QString(), this);
    lblWarning->setStyleSheet(QStringLiteral("QLabel{font: 14px; color: #ff4141;}"));
    lblWarning->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    notes->addWidget(lblInfo);
    notes->addWidget(lblWarning, 1);
    layout->addLayout(notes);

    previewImg = label(QStringLiteral("previewImg"), QString(), this);
    previewImg->setMinimumHeight(266);
    previewImg->setAttribute(Qt::WA_TranslucentBackground);
    previewImg->setAlignment(Qt::AlignCenter);
    layout->addWidget(previewImg, 1);
}

void OvSubtitle::installValidators()
{
    look.cbFontSize->setValidator(validator(fontSizePattern, this));
    edtWidth->setValidator(validator(areaPattern, this));
    edtHeight->setValidator(validator(areaPattern, this));
    lineEdit_foldSize->setValidator(validator(foldPattern, this));
    lineEdit_space->setValidator(validator(spacePattern, this));
}

void OvSubtitle::getFixedSize(int &width, int &height)
{
    OvDialogContentBase::getFixedSize(width, height);
    fitIntoScreen(width, height);
}

void OvSubtitle::setParam(void *param)
{
    item = static_cast<OvSubtitleMediaItem *>(param);
    if (item) {
        record = item->subtitleRecord();
    } else {
        record.resourceid = createGuid();
        record.type = MT_Subtitle;
        record.font.setPointSize(40);
    }
    fillEditors();
    textMaker = new OvTextImageMaker(this);
    if (item && item->textMaker()) {
        textMaker->assign(*item->textMaker());
        refreshPreview(false);
    } else {
        refreshPreview(true);
    }
    if (record.scrollDirection != 0)
        timerId = startTimer(previewTickMs, Qt::CoarseTimer);
    connectEditors();
}

void OvSubtitle::fillEditors()
{
    look.cbFontSize->setEditText(QString::number(record.font.pointSize()));
    edtWidth->setText(QString::number(record.areaWidth));
    edtHeight->setText(QString::number(record.areaHeight));
    look.btnBold->setChecked(record.font.bold());
    look.btnItal->setChecked(record.font.italic());
    look.btnUnder->setChecked(record.font.underline());
    look.btnBKColor->setColor(record.bkColor);
    look.btnFColor->setColor(record.frontColor);
    for (QButtonGroup *group : {btnGroup_HAlign, btnGroup_VAlign}) {
        group->setExclusive(false);
        for (QAbstractButton *button : group->buttons())
            button->setChecked(false);
        group->setExclusive(true);
    }
    if (QAbstractButton *button = btnGroup_HAlign->button(record.align))
        button->setChecked(true);
    if (QAbstractButton *button = btnGroup_VAlign->button(record.valign))
        button->setChecked(true);
    look.fontComboBox->setCurrentFont(record.font);
    cbScrollSpeed->setCurrentIndex(record.scrollSpeed - 1);
    cbScrollMode->setCurrentIndex(record.scrollDirection);
    lblScrollSpeed->setVisible(record.scrollDirection > 0);
    cbScrollSpeed->setVisible(record.scrollDirection > 0);
    chkFold->setChecked(record.fold);
    cmbDisplayMode->setCurrentIndex(record.displayMode);
    frame_fixedSize->setVisible(record.displayMode == 1);
    lineEdit_foldSize->setText(QString::number(record.foldSize));
    lineEdit_space->setText(QString::number(record.scrollSpace));
    cbIsCircleScreen->setChecked(record.isCircleScreen);
    playTime->setTime(QTime(0, 0).addMSecs(int(record.duration)));
    // As typed: a text that looks like markup stays the text it is.
    textEdit->setPlainText(record.text);
    if (record.fold)
        setFold(true);
}

void OvSubtitle::connectEditors()
{
    connect(textEdit, &QTextEdit::textChanged, this, [this] {
        record.text = textEdit->toPlainText();
        measure();
        refreshPreview(true);
    });
    connect(look.fontComboBox, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        // The box reports the family's font: size and style stay the record's.
        QFont chosen = record.font;
        chosen.setFamily(font.family());
        record.font = chosen;
        refreshPreview(true);
    });
    connect(look.cbFontSize, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { applyFontSizeRule(); });
    connect(look.cbFontSize->lineEdit(), &QLineEdit::returnPressed, this, [this] { applyFontSizeRule(); });
    for (QAbstractButton *button : look.styleButtons())
        connect(button, &QAbstractButton::clicked, this, &OvSubtitle::textPropertyChanged);
    connect(btnGroup_HAlign, qOverload<int, bool>(&QButtonGroup::idToggled), this,
            [this](int id, bool on) { if (on) setAlignment(id, false); });
    connect(btnGroup_VAlign, qOverload<int, bool>(&QButtonGroup::idToggled), this,
            [this](int id, bool on) { if (on) setAlignment(id, true); });
    connect(cmbDisplayMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        record.displayMode = index;
        frame_fixedSize->setVisible(index == 1);
        refreshPreview(false);
    });
    connect(edtWidth, &QLineEdit::textChanged, this, [this](const QString &text) {
        record.areaWidth = OvTextMediaLook::numberOf(text);
        refreshPreview(false);
    });
    connect(edtHeight, &QLineEdit::textChanged, this, [this](const QString &text) {
        record.areaHeight = OvTextMediaLook::numberOf(text);
        refreshPreview(false);
    });
    connect(cbIsCircleScreen, &QCheckBox::stateChanged, this, [this](int state) {
        record.isCircleScreen = state != Qt::Unchecked;
        refreshPreview(false);
    });
    connect(cbScrollMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (timerId)
            killTimer(timerId);
        timerId = 0;
        record.scrollDirection = index;
        refreshPreview(false);
        lblScrollSpeed->setVisible(index > 0);
        cbScrollSpeed->setVisible(index > 0);
        timerId = startTimer(previewTickMs, Qt::CoarseTimer);
    });
    connect(cbScrollSpeed, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        record.scrollSpeed = index + 1;
        refreshPreview(false);
    });
    connect(chkFold, &QAbstractButton::toggled, this, [this](bool on) {
        setFold(on);
        refreshPreview(false);
    });
    connect(lineEdit_foldSize, &QLineEdit::textChanged, this, [this](const QString &text) {
        setFoldSize(text);
        refreshPreview(false);
    });
    connect(lineEdit_space, &QLineEdit::textChanged, this, [this](const QString &text) {
        record.scrollSpace = OvTextMediaLook::numberOf(text);
        refreshPreview(false);
    });
}

void OvSubtitle::setAlignment(int id, bool vertical)
{
    (vertical ? record.valign : record.align) = id;
    refreshPreview(false);
}

// With folding on a strip width of 0 would cut nothing: the box then admits
// 1 to 8192 and a 0 already there becomes 1.
void OvSubtitle::setFold(bool on)
{
    record.fold = on;
    lineEdit_foldSize->setValidator(validator(on ? foldOnPattern : foldPattern, lineEdit_foldSize));
    if (on && record.foldSize < 1) {
        const QSignalBlocker blocker(lineEdit_foldSize);
        lineEdit_foldSize->setText(QStringLiteral("1"));
        record.foldSize = 1;
    }
}

void OvSubtitle::setFoldSize(const QString &text)
{
    const int size = OvTextMediaLook::numberOf(text);
    record.foldSize = record.fold ? std::max(size, 1) : size;
}

void OvSubtitle::applyFontSizeRule()
{
    const int size = OvTextMediaLook::numberOf(look.cbFontSize->currentText());
    if (size == record.font.pointSize())
        return;
    if (size < 10) {
        const QSignalBlocker blocker(look.cbFontSize);
        look.cbFontSize->setEditText(QStringLiteral("10"));
        record.font.setPointSize(10);
    } else {
        record.font.setPointSize(size);
    }
    refreshPreview(true);
}

void OvSubtitle::textPropertyChanged()
{
    QObject *from = sender();
    if (from == look.btnFColor || from == look.btnBKColor) {
        auto *button = static_cast<OvUILIB::OvColorSelectBtn *>(from);
        QColor &colour = from == look.btnFColor ? record.frontColor : record.bkColor;
        const QColor chosen = OvTextMediaLook::pickColour(colour);
        if (chosen.isValid()) {
            colour = chosen;
            button->setColor(chosen);
        }
        button->clearFocus();
    } else if (from == look.btnBold || from == look.btnItal || from == look.btnUnder) {
        auto *button = static_cast<QAbstractButton *>(from);
        button->clearFocus();
        if (from == look.btnBold)
            record.font.setBold(button->isChecked());
        else if (from == look.btnItal)
            record.font.setItalic(button->isChecked());
        else
            record.font.setUnderline(button->isChecked());
        measure();
    }
    refreshPreview(true);
}

QRect OvSubtitle::measureText(const st_SubtitleMediaStru &subtitle)
{
    return QFontMetrics(subtitle.font).boundingRect(QRect(0, 0, 10, 10), Qt::AlignCenter, subtitle.text);
}

void OvSubtitle::measure()
{
    if (record.displayMode != 0)
        return;
    const QRect box = measureText(record);
    record.areaWidth = box.width();
    record.areaHeight = box.height();
    const QSignalBlocker width(edtWidth);
    const QSignalBlocker height(edtHeight);
    edtWidth->setText(QString::number(box.width()));
    edtHeight->setText(QString::number(box.height()));
}

QString OvSubtitle::warningText(qint64 width, qint64 height, const QSize &limit, bool fold)
{
    if (qint64(limit.width()) * limit.height() < width * height)
        return QStringLiteral("总点数超过显卡支持范围(%1*%2)，文字可能显示不全").arg(limit.width()).arg(limit.height());
    if (limit.width() < width && !fold)
        return QStringLiteral("宽度已超过显卡支持范围(%1)，建议勾选“水平折叠”").arg(limit.width());
    return QString();
}

QString OvSubtitle::sizeHint(const QRect &textRect)
{
    return (tr("提示：当前文字宽度为") + QStringLiteral("%1") + tr("像素，高度为") + QStringLiteral("%2") + tr("像素。"))
        .arg(textRect.width())
        .arg(textRect.height());
}

void OvSubtitle::refreshPreview(bool render)
{
    const QRect textRect = measureText(record);
    const qint64 width = record.displayMode == 1 ? qint64(record.areaWidth) : textRect.width();
    const qint64 height = record.displayMode == 1 ? qint64(record.areaHeight) : textRect.height();
    if (width * height <= maxPreviewPixels) {
        oversized = false;
        textMaker->setParams(record, render);
        fetchPreviewFrame();
    } else {
        oversized = true;
    }
    const QSize limit = OvVideoPlayerLoader::instance()->maxTextureSize();
    lblInfo->setText(sizeHint(textRect));
    lblWarning->setText(warningText(width, height, limit, record.fold));
    previewImg->update();
}

void OvSubtitle::fetchPreviewFrame()
{
    const PixelFrame frame = textMaker->nextFrame(false);
    oversized = qint64(frame.size.width()) * frame.size.height() > maxPreviewPixels;
    if (frame.isEmpty() || oversized) {
        previewImage = QImage();
        return;
    }
    const QImage picture(frame.pixels.get(), frame.size.width(), frame.size.height(), frame.size.width() * 4,
                         QImage::Format_ARGB32);
    const QSize box = previewImg->size();
    if (box.isEmpty()) {
        previewImage = picture.copy();
        return;
    }
    const bool byWidth = double(picture.width()) / box.width() > double(picture.height()) / box.height();
    previewImage = byWidth ? picture.scaledToWidth(box.width(), Qt::FastTransformation)
                           : picture.scaledToHeight(box.height(), Qt::FastTransformation);
}

void OvSubtitle::previewTick()
{
    textMaker->advance();
    fetchPreviewFrame();
}

void OvSubtitle::paintPreview()
{
    QPainter painter(previewImg);
    const QRect area = previewImg->rect();
    if (!backgroundTexture.isNull())
        painter.fillRect(area, QBrush(backgroundTexture));
    if (oversized) {
        painter.fillRect(area, record.bkColor);
        painter.setFont(record.font);
        painter.setPen(record.frontColor);
        painter.drawText(area, record.align | record.valign, tr("超大字幕仅支持预览字体样式"));
        return;
    }
    if (record.scrollDirection != 0)
        fetchPreviewFrame();
    if (previewImage.isNull())
        return;
    const int left = std::max(0, (area.width() - previewImage.width()) / 2);
    const int top = std::max(0, (area.height() - previewImage.height()) / 2);
    const QSize size(std::min(previewImage.width(), area.width()), std::min(previewImage.height(), area.height()));
    painter.drawImage(QRect(QPoint(left, top), size), previewImage);
}

bool OvSubtitle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == previewImg && event->type() == QEvent::Paint) {
        paintPreview();
        return false;
    }
    // The picture is scaled to the label: a label laid out anew scales it
    // again (a still subtitle fetches no frame while painting).
    if (watched == previewImg && event->type() == QEvent::Resize && textMaker && !oversized)
        fetchPreviewFrame();
    if (event->type() == QEvent::MouseButtonPress && (watched == this || watched == previewImg)) {
        applyFontSizeRule();
    } else if (event->type() == QEvent::FocusOut && watched == look.cbFontSize && textMaker) {
        applyFontSizeRule();
    }
    return OvDialogContentBase::eventFilter(watched, event);
}

void OvSubtitle::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timerId)
        return OvDialogContentBase::timerEvent(event);
    textMaker->advance();
    previewImg->update();
}

void OvSubtitle::getParam(void *out)
{
    if (!out)
        return;
    st_SubtitleMediaStru &result = *static_cast<st_SubtitleMediaStru *>(out);
    result = record;
    if (result.fold && result.foldSize < 1)
        result.foldSize = 1;
}

void OvSubtitle::onApply()
{
    if (!item)
        return;
    st_SubtitleMediaStru applied;
    getParam(&applied);
    if (applied.text.simplified().isEmpty())
        return;
    // The item names itself after the text as it takes the record and
    // announces that (bus 1605, the item as sender and pointer); a second
    // message would make the panels refresh twice for one Apply.
    item->setParams(applied);
}
