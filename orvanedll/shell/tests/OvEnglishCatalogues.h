#pragma once
// The program's built English catalogues, installed the way the application
// does at start, for as long as the object lives.
#include "shell/OvLanguageManager.h"
#include "support/OvTestPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

class OvEnglishCatalogues
{
public:
    OvEnglishCatalogues()
    {
        OvLanguageManager languages(OvTest::buildDir() + QStringLiteral("/bin"), QStringLiteral("/data"));
        languages.setLanguage(QStringLiteral("en"));
        for (const QString &path : languages.translationFiles()) {
            auto translator = std::make_unique<QTranslator>();
            if (!translator->load(path))
                continue;
            QCoreApplication::installTranslator(translator.get());
            translators.push_back(std::move(translator));
            loaded << QFileInfo(path).fileName();
        }
    }
    ~OvEnglishCatalogues()
    {
        for (const auto &translator : translators)
            QCoreApplication::removeTranslator(translator.get());
    }
    OvEnglishCatalogues(const OvEnglishCatalogues &) = delete;
    OvEnglishCatalogues &operator=(const OvEnglishCatalogues &) = delete;

    // The file names of the catalogues that loaded.
    QStringList loaded;

private:
    std::vector<std::unique_ptr<QTranslator>> translators;
};
