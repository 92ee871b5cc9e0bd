#pragma once
#include "archive/Archivio.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

// What a card checks before it writes a record: characters the archive cannot store, and
// a record that another workstation saved since the card loaded it.

// The characters of the card's boxes that Windows-1252 cannot hold, which the archive would
// store as "?". While the user types, each box holding some is marked with a red frame
// ("mrk" + the box's name without "txt") and the hint bar names them; before a save one box
// lists them and offers the letters without their marks (Ș -> S, Ł -> L, ő -> o).
class TCaratteriArchivio : public QObject
{
    Q_OBJECT
public:
    // A box of the card (a QLineEdit or an editable QComboBox) and its caption.
    struct Casella {
        QWidget *box;
        QString caption;
    };

    TCaratteriArchivio(QWidget *window, QLabel *hintBar, const QList<Casella> &boxes);

    // Before a save: false when the user chose to go back to the card. When letters can
    // lose their marks, Yes replaces them in the boxes, No keeps the text (stored with
    // "?"); otherwise Yes saves with "?", No goes back.
    bool ConfermaPrimaDiSalvare();
    // The boxes marked now, by objectName.
    QStringList Segnalate() const;
    // The hint bar's text about them, empty when there is none.
    QString Avviso() const;

private:
    void Aggiorna();

    QWidget *m_window;
    QPointer<QLabel> m_hintBar;
    QList<Casella> m_boxes;
    QList<QWidget *> m_marks;   // one per box, shown while the box holds such characters
};

inline const QString kMsgCaratteriNonConservabili = QStringLiteral(
    "Attenzione: alcuni caratteri della scheda non possono essere conservati in archivio e verrebbero "
    "salvati come \"?\":\r\n\r\n");

// One field that differs between the card's version of a record and the one on disk.
struct TDifferenza {
    QString campo;
    QString questa;   // on this card
    QString altra;    // as the other workstation saved it
};

// Another workstation saved the record since this card loaded it: the user is asked, with the
// differing fields listed, whether to overwrite that version (true) or to take it (false).
bool SovrascriviAltraVersione(QWidget *window, const QList<TDifferenza> &differenze);

// The fields in which two records of a layout differ, captioned by caption(field).
template <typename R>
QList<TDifferenza> Differenze(const R &questa, const R &altra, const std::function<QString(typename R::Field)> &caption)
{
    QList<TDifferenza> out;
    for (typename R::Field f : questa.Differences(altra))
        out << TDifferenza{caption(f), questa.Get(f), altra.Get(f)};
    return out;
}

// Rewrites record `position` (1-based) of the open archive `file` with `record`, only over
// the record as the card loaded it. When another workstation saved it since, the archive is
// closed and the user asked: to overwrite (written over that version, asked again if it
// changes once more), or to take it (nothing written, false, `other` holds it for the card).
template <typename R>
bool RiscriviSeInvariata(QWidget *window, TArchivio &archive, const QString &file, int position, const R &record,
                         const R &loaded, R *other, const std::function<QString(typename R::Field)> &caption)
{
    R expected = loaded;
    archive.Seek(position - 1);
    while (!archive.WriteIfUnchanged(record, expected, other)) {
        archive.Close();
        if (!SovrascriviAltraVersione(window, Differenze<R>(record, *other, caption)))
            return false;
        expected = *other;
        archive.Open(file, R::Size);
        if (position > archive.Count())
            throw EArchivio(QStringLiteral("record beyond the end of the archive"));
        archive.Seek(position - 1);
    }
    return true;
}

inline const QString kMsgAltraVersione = QStringLiteral(
    "Attenzione: mentre la scheda era aperta, un'altra postazione ha salvato delle modifiche alla stessa scheda.\r\n\r\n"
    "Campi diversi tra le due versioni:\r\n");
inline const QString kDomandaAltraVersione = QStringLiteral(
    "Si vogliono sovrascrivere le modifiche dell'altra postazione con i dati di questa scheda?\r\n\r\n"
    "S\u00EC: salva i dati di questa scheda.\r\n"
    "No: mostra la scheda come salvata dall'altra postazione, senza salvare questa.");
