#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

// The one way the program reaches the outside: files through the desktop's default
// program, "mailto:" links and web addresses as URLs. The result is not examined.
class TMisc
{
public:
    // Enclosing double quotes, which callers put around file paths, are removed first.
    static void Open(const QString &text);
    // What Open hands to the desktop for a text.
    static QUrl UrlFor(const QString &text);

    // Tests: the texts Open was asked to open, as given, instead of opening them.
    struct Test {
        static void StartRecording();
        static void StopRecording();
        static QStringList Recorded();
    };
};

// The maker's addresses.
inline const QString kSitoWeb = QStringLiteral("https://www.telvarno.example");
inline const QString kEmailProduttore = QStringLiteral("info@telvarno.example");
