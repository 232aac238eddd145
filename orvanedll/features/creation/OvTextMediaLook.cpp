#include "features/creation/OvTextMediaLook.h"

#include "style/OvUikitResources.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvColorSelectBtn.h"
#include "widgets/OvSubColorDialog.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontComboBox>
#include <QTextCharFormat>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerTextMediaPictures()
{
    Q_INIT_RESOURCE(textmedia_pictures);
}

namespace OvTextMediaLook {

namespace {
const QString pictureFolder = QStringLiteral(":/subtitledialog/Resources/subtitledialog/");
}

void ensureLoaded()
{
    static const bool loaded = (OvUikitResources::ensureLoaded(), registerTextMediaPictures(), true);
    Q_UNUSED(loaded)
}

QString toolTip(const QString &heading, const QString &line)
{
    return QStringLiteral("<p><b>%1</b>:</p><p>%2</p>").arg(heading.toHtmlEscaped(), line.toHtmlEscaped());
}

OvUILIB::OvToolButton *styleButton(const QString &objectName, const QString &word, const QString &heading,
                                   const QString &line, QWidget *parent)
{
    ensureLoaded();
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(objectName);
    button->setFixedSize(26, 22);
    button->setCheckable(true);
    OvUILIB::setCheckImageFiles(button, pictureFolder + QStringLiteral("btn_%1_dis_nor_hot_pre.png").arg(word),
                                pictureFolder + QStringLiteral("btn_sel%1_dis_nor_hot_pre.png").arg(word));
    button->setToolTip(toolTip(heading, line));
    return button;
}

OvUILIB::OvToolButton *checkToggle(const QString &objectName, const QString &text, QWidget *parent)
{
    ensureLoaded();
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setCheckable(true);
    OvUILIB::setCheckImagesWithText(
        button, OvUILIB::buttonPicture(QStringLiteral(":/dialog/Resources/dialog/btn_notcheck_dis_nor_hot_pre.png")),
        OvUILIB::buttonPicture(QStringLiteral(":/dialog/Resources/dialog/btn_check_dis_nor_hot_pre.png")));
    return button;
}

namespace {
OvUILIB::OvColorSelectBtn *colourButton(const QString &objectName, const QString &picture, QWidget *parent)
{
    ensureLoaded();
    auto *button = new OvUILIB::OvColorSelectBtn(parent);
    button->setObjectName(objectName);
    button->setFixedSize(26, 22);
    button->setStateImage(pictureFolder + picture, 4);
    return button;
}
} // namespace

OvUILIB::OvColorSelectBtn *textColourButton(const QString &objectName, QWidget *parent)
{
    return colourButton(objectName, QStringLiteral("FColor.png"), parent);
}

OvUILIB::OvColorSelectBtn *backgroundColourButton(const QString &objectName, QWidget *parent)
{
    return colourButton(objectName, QStringLiteral("icon_bgcolor.png"), parent);
}

QColor pickColour(const QColor &start)
{
    OvUILIB::OvSubColorDialog dialog;
    dialog.setColor(start);
    if (dialog.exec() != QDialog::Accepted)
        return QColor();
    return dialog.currentColor();
}

void FontRow::build(const QStringList &sizes, QWidget *parent)
{
    fontComboBox = new QFontComboBox(parent);
    fontComboBox->setObjectName(QStringLiteral("fontComboBox"));
    fontComboBox->setEditable(false);
    cbFontSize = new QComboBox(parent);
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    cbFontSize->setEditable(true);
    cbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cbFontSize->insertItems(0, sizes);
    btnFColor = textColourButton(QStringLiteral("btnFColor"), parent);
    btnBKColor = backgroundColourButton(QStringLiteral("btnBKColor"), parent);
    btnBold = styleButton(QStringLiteral("btnBold"), QStringLiteral("wenzijiacu"),
                          QCoreApplication::translate("OvTextMediaLook", "加粗"),
                          QCoreApplication::translate("OvTextMediaLook", "将文本加粗"), parent);
    btnItal = styleButton(QStringLiteral("btnItal"), QStringLiteral("wenzixieti"),
                          QCoreApplication::translate("OvTextMediaLook", "斜体"),
                          QCoreApplication::translate("OvTextMediaLook", "将文本变为斜体"), parent);
    btnUnder = styleButton(QStringLiteral("btnUnder"), QStringLiteral("wenzixiahuaxian"),
                           QCoreApplication::translate("OvTextMediaLook", "下划线"),
                           QCoreApplication::translate("OvTextMediaLook", "为文本添加下划线"), parent);
}

QList<QAbstractButton *> FontRow::styleButtons() const
{
    return {btnFColor, btnBKColor, btnBold, btnItal, btnUnder};
}

void FontRow::applyClick(QObject *button, QTextCharFormat &format, bool textSwatch) const
{
    if (button == btnFColor || button == btnBKColor) {
        const bool text = button == btnFColor;
        const QColor chosen = pickColour(text ? format.foreground().color() : format.background().color());
        if (!chosen.isValid())
            return;
        if (text)
            format.setForeground(QBrush(chosen));
        else
            format.setBackground(QBrush(chosen));
        if (!text || textSwatch)
            static_cast<OvUILIB::OvColorSelectBtn *>(button)->setColor(chosen);
        return;
    }
    QFont font = format.font();
    if (button == btnBold)
        font.setWeight(btnBold->isChecked() ? QFont::Bold : QFont::Normal);
    else if (button == btnItal)
        font.setItalic(btnItal->isChecked());
    else if (button == btnUnder)
        font.setUnderline(btnUnder->isChecked());
    format.setFont(font);
}

int numberOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace OvTextMediaLook
