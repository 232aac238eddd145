#pragma once
// The one splash screen: a custom picture named by "custom/custom.ini" in the
// program folder when it exists, else the host's splash picture, else empty.
#include <QSplashScreen>

class OrvaneSplash : public QSplashScreen
{
    Q_OBJECT
public:
    OrvaneSplash();
    ~OrvaneSplash() override;

    // The custom picture's path, or empty when there is none that loads.
    static QString customPicturePath(const QString &programFolder);
};
