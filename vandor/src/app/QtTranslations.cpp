/*
 * Swaps the process's Qt translator, keeping the current one in a static pointer so that the next
 * call can replace it.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool QtTranslations_use(bool japanese) {
    // One translator for the process, owned by the application once installed.
    static QTranslator* installed = nullptr;
    // The old translator goes first, even if the load below fails; Qt's texts are then English,
    // not left in the former state.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (!japanese)
        return true;
    auto* translator = new QTranslator;
    if (!translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
