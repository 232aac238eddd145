#pragma once
// Looks at a framed dialog as an operator meets it: in Chinese and in
// English (the built catalogues), on screens of 1024 x 768 and 1920 x 1080.
// The frame must fit the smaller screen, the English body must show no
// Chinese text, and Tab must reach every control of the body that takes
// the keys. With OV_SCREENSHOT_DIR set, each look is saved there as
// <name>_<w>x<h>_<zh|en>.png for a person to look at.
#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"
#include "support/OvTestPaths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace PlanDialogShots {

// The English catalogues of the library and the toolkit, installed while it
// lives.
struct English
{
    English()
    {
        for (const char *name : {"orvanedll", "ovuilib"}) {
            auto translator = std::make_unique<QTranslator>();
            const QString path = OvTest::buildDir() + QStringLiteral("/bin/Language/en/%1.qm").arg(QLatin1String(name));
            if (translator->load(path) && QCoreApplication::installTranslator(translator.get()))
                translators.push_back(std::move(translator));
        }
    }
    ~English()
    {
        for (const auto &translator : translators)
            QCoreApplication::removeTranslator(translator.get());
    }
    bool loaded() const { return translators.size() == 2; }
    std::vector<std::unique_ptr<QTranslator>> translators;
};

inline bool isShownControl(QWidget *widget, QWidget *body)
{
    return widget->isVisibleTo(body) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
           && !widget->focusProxy() && !qobject_cast<QLabel *>(widget);
}

// The controls of the body Tab reaches from its first one, in order.
inline QList<QWidget *> tabChain(QWidget *body)
{
    QList<QWidget *> reached;
    QWidget *first = nullptr;
    for (QWidget *child : body->findChildren<QWidget *>())
        if (isShownControl(child, body)) {
            first = child;
            break;
        }
    if (!first)
        return reached;
    first->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A time edit takes Tab through its sections before it passes it on.
    int stayed = 0;
    for (int i = 0; i < 300 && stayed < 8; ++i) {
        QWidget *at = QApplication::focusWidget();
        if (!at)
            break;
        if (!reached.isEmpty() && at == reached.last()) {
            ++stayed;
        } else if (reached.contains(at)) {
            break;
        } else {
            reached.append(at);
            stayed = 0;
        }
        QTest::keyClick(at, Qt::Key_Tab);
        QApplication::processEvents();
    }
    return reached;
}

// The body's controls Tab does not reach ("objectName:class" each).
inline QStringList unreached(QWidget *body)
{
    const QList<QWidget *> chain = tabChain(body);
    QStringList missed;
    for (QWidget *child : body->findChildren<QWidget *>())
        if (isShownControl(child, body) && !chain.contains(child))
            missed << child->objectName() + QLatin1Char(':') + QLatin1String(child->metaObject()->className());
    return missed;
}

// The body's shown texts that hold Chinese characters.
inline QStringList chineseTexts(QWidget *body)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    QStringList found;
    for (QLabel *label : body->findChildren<QLabel *>())
        if (label->isVisibleTo(body) && label->text().contains(han))
            found << label->text();
    for (QAbstractButton *button : body->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(body) && button->text().contains(han))
            found << button->text();
    return found;
}

// The frame drawn in the middle of a screen of that size.
inline QImage onScreen(QWidget *frame, const QSize &screen)
{
    QImage shot(screen, QImage::Format_RGB32);
    shot.fill(QColor(24, 28, 36));
    QPainter painter(&shot);
    const QPixmap grabbed = frame->grab();
    painter.drawPixmap((screen.width() - grabbed.width()) / 2, (screen.height() - grabbed.height()) / 2, grabbed);
    return shot;
}

// Builds the framed dialog (afresh for each language, so the texts follow
// the catalogue) and looks at it.
using FrameMaker = std::function<std::unique_ptr<OvFrameDialog>()>;

inline void look(const QString &name, const FrameMaker &make, const std::vector<QString> &chineseAllowed = {})
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE((name + (english ? QStringLiteral(" en") : QStringLiteral(" zh"))).toStdString());
        std::unique_ptr<English> catalogues = english ? std::make_unique<English>() : nullptr;
        if (english && !catalogues->loaded()) {
            ADD_FAILURE() << "the English catalogues were not built";
            continue;
        }
        std::unique_ptr<OvFrameDialog> frame = make();
        frame->show();
        QApplication::setActiveWindow(frame.get());
        QApplication::processEvents();
        QWidget *body = frame->findChild<OvDialogContentBase *>();
        ASSERT_NE(body, nullptr);
        EXPECT_LE(frame->width(), 1024);
        EXPECT_LE(frame->height(), 768);
        EXPECT_EQ(unreached(body), QStringList()) << "Tab reaches every control";
        if (english) {
            QStringList left = chineseTexts(body);
            for (const QString &allowed : chineseAllowed)
                left.removeAll(allowed);
            EXPECT_EQ(left, QStringList()) << "shown in English";
        }
        const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
        if (folder.isEmpty())
            continue;
        for (const QSize &screen : {QSize(1024, 768), QSize(1920, 1080)})
            onScreen(frame.get(), screen)
                .save(QStringLiteral("%1/%2_%3x%4_%5.png")
                          .arg(folder, name)
                          .arg(screen.width())
                          .arg(screen.height())
                          .arg(english ? QStringLiteral("en") : QStringLiteral("zh")));
    }
}

} // namespace PlanDialogShots
