#pragma once
// Product configuration shown by the help dialogs: version, maker, legal
// notice, support contacts, web address and pictures. Supplied with the build
// (defaults below); the application may replace them at start-up.
#include <QString>
#include <functional>

// The program's version: the one number the about dialog, the status bar,
// the update check and the splash picture show.
inline constexpr char ovProgramVersion[] = "5.1.0.22789";

struct OvProductInfo
{
    QString version = QString::fromLatin1(ovProgramVersion);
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
