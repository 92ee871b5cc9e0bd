#pragma once
// Archives for the benchmarks, written straight to the program folder in one go: the
// benchmarks measure the reading windows, not the writer.
#include "archive/SchedaChiamata.h"
#include "base/ProgramFolder.h"

#include <QFile>
#include <QString>

// Writes count records of Record to file; fill(record, i) sets record i's fields (the
// buffer is the same for all, so what fill leaves alone carries over).
template <typename Record, typename Fill>
void WriteArchive(const QString &file, int count, Fill fill)
{
    QFile out(ProgramFolder::File(file));
    out.open(QIODevice::WriteOnly);
    Record r;
    for (int i = 0; i < count; ++i) {
        fill(r, i);
        out.write(r.Data(), Record::Size);
    }
}

// Call i of the benchmarks' registers: dates over a year, 5,000 customers, all with one tax code.
inline void CampioneChiamata(TSchedaChiamata &r, int i)
{
    using K = TSchedaChiamata;
    r.Set(K::DataRit, QStringLiteral("%1/%2/2014").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')));
    r.Set(K::OraRit, QStringLiteral("10:%1").arg(i % 60, 2, 10, QLatin1Char('0')));
    r.Set(K::Tipo, QStringLiteral("In entrata"));
    r.Set(K::Cliente, QStringLiteral("Cliente %1").arg(i % 5000));
    r.Set(K::CodFisc, QStringLiteral("RSSMRA80A01H501U"));
    r.Set(K::Oggetto, QStringLiteral("Oggetto %1").arg(i));
    r.Set(K::Note, QStringLiteral("Nota della chiamata %1").arg(i));
}
