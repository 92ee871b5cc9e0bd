/*
 * Registers fallback families for the four families the windows ask for, listed in order of
 * preference. A family is registered only if the font database does not list it, so an installed
 * original is used as it is.
 */
#include "ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void InstallFontSubstitutes()
{
    struct Map {
        const char *family;
        QStringList substitutes;
    };
    const Map maps[] = {
        {"Verdana", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {"Tahoma", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {"Courier New", {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
    };
    const QStringList installed = QFontDatabase::families();
    for (const Map &m : maps) {
        const QString family = QString::fromLatin1(m.family);
        if (!installed.contains(family))
            QFont::insertSubstitutions(family, m.substitutes);
    }
}
