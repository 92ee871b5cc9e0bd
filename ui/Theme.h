#pragma once
#include <QColor>
#include <QFont>
#include <QString>

// The colours and fonts of the program's windows, named once. A window takes its look
// from here; a colour used by one window alone may stay a local constant of that window.
namespace Theme {

// Backgrounds: the vertical shading of the main windows, of the small dialogs and of the
// help and information windows, each from its top colour down to white.
inline const QColor kWhite(Qt::white);
inline const QColor kSfondoFinestre(70, 130, 180);
inline const QColor kSfondoDialoghi(176, 200, 228);
inline const QColor kSfondoGuida(191, 216, 239);

// The main windows' panel and its border.
inline const QColor kContenitore(214, 226, 240);
inline const QColor kBordoContenitore(150, 170, 200);
// White areas of the launcher and of the call card, and their border.
inline const QColor kBordoArea(190, 205, 225);
// Dark blue of the word buttons, the bars and the titles; the lighter top of a button.
inline const QColor kBlu(28, 70, 128);
inline const QColor kBluPulsante(70, 120, 180);
// The pale background of panels and alternate grid rows.
inline const QColor kAzzurrino(232, 239, 248);
// Warnings and instructions in red.
inline const QColor kCremisi(220, 20, 60);
// The count of lines found in a list window.
inline const QColor kVerdeAcqua(0, 139, 139);
// The pale yellow information panels and their border.
inline const QColor kInfo(255, 250, 215);
inline const QColor kBordoInfo(200, 180, 110);

// The customer card: its sections and their border, the hint bar and its border.
inline const QColor kSezioneClienti(200, 222, 244);
inline const QColor kBordoSezioneClienti(140, 172, 210);
inline const QColor kBarraClienti(34, 82, 150);
inline const QColor kBordoBarraClienti(20, 55, 110);
// The call card: pale panels, caption text, the hint bar and its border.
inline const QColor kPannelloChiamate(236, 242, 250);
inline const QColor kTestoChiamate(0, 0, 128);
inline const QColor kBarraChiamate(28, 70, 128);
inline const QColor kBordoBarraChiamate(20, 50, 100);

// The focus frame: fill and the top of its border, which shades to white.
inline const QColor kFocusRiempimento(255, 236, 110);
inline const QColor kFocusBordo(255, 214, 0);

// Font families as the windows name them (ui/Fonts.h maps missing ones to stand-ins).
inline const QString kVerdana = QStringLiteral("Verdana");
inline const QString kTahoma = QStringLiteral("Tahoma");
inline const QString kArial = QStringLiteral("Arial");
inline const QString kCourierNew = QStringLiteral("Courier New");

inline QFont Font(const QString &family, int points, bool bold = false)
{
    QFont f(family, points);
    if (bold)
        f.setBold(true);
    return f;
}
inline QFont Verdana(int points, bool bold = false) { return Font(kVerdana, points, bold); }
// The fixed-width font of the result lists.
inline QFont Monospace(int points)
{
    QFont f(kCourierNew, points);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

// The captions of the customer card and the list windows: Verdana 9.
inline QFont LabelFont() { return Verdana(9); }
// The hint bars of the cards: Tahoma 12.
inline QFont HintFont() { return Font(kTahoma, 12); }
// Push buttons and texts of the dialogs: Verdana 10.
inline QFont DialogFont() { return Verdana(10); }

} // namespace Theme
