/*
 * Writes two sample archives into the program folder, for pictures of the program's windows. The
 * call archive holds one to five calls for each weekday of the year that ends on the given day,
 * plus one call without a date. The customer archive holds 240 customers. A fixed-seed generator
 * draws every value from weighted lists, so each run writes the same records in the same order.
 * Each record is written as a block of its type's Size bytes taken from Data().
 */
#pragma once
// Sample archives for the pictures of the tools (screenshots, the user guide): a year of
// calls ending on the given day and a few hundred customers, the same every time.
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/ProgramFolder.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

inline void ScriviArchiviEsempio(const QDate &oggi)
{
    // The fixed seed gives the same sequence on every run. Every later value depends on the order
    // of the draws, so adding or moving a draw changes all the records after it.
    QRandomGenerator rng(1234);
    // bounded(n) returns 0 to n-1, so the index is always inside a non-empty list.
    auto pick = [&rng](const QStringList &list) { return list[rng.bounded(int(list.size()))]; };
    // Weighted lists: a value written more often comes up more often.
    const QStringList esiti = {"Risolto", "Risolto", "Risolto", "Risolto", "Da richiamare", "Da richiamare",
                               "Preventivo inviato", "Preventivo inviato", "Appuntamento fissato",
                               "Non interessato", "Segreteria", "Reclamo registrato", "Ordine confermato",
                               "Richiesta documenti", "Numero errato", "Inoltrato all'ufficio tecnico"};
    // The empty entry leaves the field blank in some records.
    const QStringList gradi = {"Ottimo", "Buono", "Buono", "Sufficiente", "Scarso", ""};
    const QStringList durate = {"5 min", "3", "12 minuti", "00:04:30", "1h 10", "8'", "2 min", "20", "45 sec", ""};
    const QStringList operatori = {"Anna Ferri", "Luca Moretti", "Luca Moretti", "Sara Galli", "Paolo Conti",
                                   "Giulia Rinaldi", "Marco Fontana"};
    const QStringList zone = {"Milano centro", "Milano nord", "Brianza", "Bergamo", "Bergamo", "Lodi", "Pavia",
                              "Como", "Varese", "Cremona", "Lecco", "Monza"};
    const QStringList province = {"MI", "MI", "MI", "MB", "BG", "BG", "LO", "PV", "CO", "VA", "CR", "LC", "BS", "TO"};

    QFile chiamate(ProgramFolder::File(kFileChiamate));
    chiamate.open(QIODevice::WriteOnly);
    TSchedaChiamata c;
    // giorno runs from 364 down to 0, so 365 days are written oldest first and end on oggi itself.
    for (int giorno = 364; giorno >= 0; --giorno) {
        const QDate d = oggi.addDays(-giorno);
        // dayOfWeek gives 6 and 7 for Saturday and Sunday, so weekends get no calls.
        if (d.dayOfWeek() > 5)
            continue;
        // This gives 1 to 3 calls a day, and 3 to 5 in the last 30 days (giorno 0 to 29).
        const int quante = 1 + rng.bounded(3) + (giorno < 30 ? 2 : 0);
        for (int i = 0; i < quante; ++i) {
            c.Set(TSchedaChiamata::DataRit, d.toString(QStringLiteral("dd/MM/yyyy")));
            // The hour is 9 to 17 and is not padded, while the minutes are. For example, 9 and 5
            // give "9:05".
            c.Set(TSchedaChiamata::OraRit, QStringLiteral("%1:%2").arg(9 + rng.bounded(9)).arg(rng.bounded(60), 2, 10, QLatin1Char('0')));
            // Any non-zero value of bounded(3) means "In entrata", so two calls in three are
            // incoming.
            c.Set(TSchedaChiamata::Tipo, rng.bounded(3) ? QStringLiteral("In entrata") : QStringLiteral("In uscita"));
            c.Set(TSchedaChiamata::Oggetto, QStringLiteral("Richiesta informazioni"));
            c.Set(TSchedaChiamata::Esito, pick(esiti));
            c.Set(TSchedaChiamata::Grado, pick(gradi));
            c.Set(TSchedaChiamata::Durata, pick(durate));
            // Calls name customers 0 to 199 only, so customers 200 to 239 have no calls.
            c.Set(TSchedaChiamata::Cliente, QStringLiteral("Cliente %1").arg(rng.bounded(200)));
            c.Set(TSchedaChiamata::Zona, pick(zone));
            c.Set(TSchedaChiamata::Operatore, pick(operatori));
            // The same record object is reused, and every field is set again on each pass.
            chiamate.write(c.Data(), TSchedaChiamata::Size);
        }
    }
    // The last record keeps the previous call's fields and only empties the date, so exactly one
    // record has no date.
    c.Set(TSchedaChiamata::DataRit, QString());   // one call without a date
    chiamate.write(c.Data(), TSchedaChiamata::Size);

    QFile clienti(ProgramFolder::File(kFileClienti));
    clienti.open(QIODevice::WriteOnly);
    TSchedaCliente k;
    for (int i = 0; i < 240; ++i) {
        k.Set(TSchedaCliente::Cliente, QStringLiteral("Cliente %1").arg(i));
        k.Set(TSchedaCliente::ProvRes, pick(province));
        k.Set(TSchedaCliente::Zona, pick(zone));
        k.Set(TSchedaCliente::Ricontatta, rng.bounded(5) ? kNo : kSi);
        clienti.write(k.Data(), TSchedaCliente::Size);
    }
}
