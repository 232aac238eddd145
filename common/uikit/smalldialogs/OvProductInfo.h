#pragma once
// Product configuration shown by the help dialogs: version, maker, legal
// notice, support contacts, web address and pictures. Supplied with the build
// (defaults below); the application may replace them at start-up.
#include <QString>
#include <functional>

struct OvProductInfo
{
    QString version = QStringLiteral("1.0.0.0");
    QString makerName = QStringLiteral("Orvane Media Systems");
    QString legalNotice = QStringLiteral("Copyright (C) Orvane Media Systems. All rights reserved.");
    QString supportPhones = QStringLiteral("+86 400 000 0000");
    QString webAddress = QStringLiteral("https://www.orvane.example");
    QString supportEmail = QStringLiteral("support@orvane.example");
    QString qrPicture = QStringLiteral(":/help/Resources/help/qr_contact.png");
    // The about picture of the current language (the caller checks that the
    // file exists); empty keeps the built-in picture.
    std::function<QString()> aboutImagePath;

    static const OvProductInfo &current();
    static void setCurrent(const OvProductInfo &info);
};
