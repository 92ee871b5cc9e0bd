// How long importing 100,000 customers from a CSV file takes, from the file to the records
// appended in Contatti.pro (reading with libcsv, matching the columns, checking every row
// against an archive of 10,000 customers and against the file, one append), without the
// window. Each case runs 7 times; min and median are printed with their ratio to a plain
// read of the same file. Run by hand:
//   cmake --build build --target bench_importa && build/bench/bench_importa
#include "archive/Archivio.h"
#include "archive/SchedaCliente.h"
#include "base/ProgramFolder.h"
#include "customers/ImportaClienti.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kRighe = 100000;
constexpr int kEsistenti = 10000;
constexpr int kRipetizioni = 7;

void ScriviFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("Cognome;Nome;Codice fiscale;Telefono;Cellulare;E-mail;Indirizzo;CAP;Citt\xC3\xA0;Provincia;Partita IVA;Note\r\n");
    for (int i = 0; i < kRighe; ++i) {
        const QByteArray n = QByteArray::number(i);
        QByteArray cf = "RSSMRA80A01H" + QByteArray::number(i % 1000).rightJustified(3, '0') + "U";
        f.write("\"Rossi " + n + "\";Mario;" + cf + ";06 " + n + ";333 " + n + ";mario." + n +
                "@esempio.it;\"Via Roma, " + n + "\";00184;Roma;rm;07451230010;\"cliente importato, riga " + n +
                "\"\r\n");
    }
}

void ScriviArchivio()
{
    QFile f(ProgramFolder::File(kFileClienti));
    f.open(QIODevice::WriteOnly);
    TSchedaCliente r;
    for (int i = 0; i < kEsistenti; ++i) {
        r.Set(TSchedaCliente::Cliente, QStringLiteral("Bianchi %1").arg(i));
        r.Set(TSchedaCliente::CodFisc, QStringLiteral("BNCNNA70A41F%1X").arg(i, 3, 10, QLatin1Char('0')));
        r.Set(TSchedaCliente::Recapito, QStringLiteral("02 %1").arg(i));
        f.write(r.Data(), TSchedaCliente::Size);
    }
}

struct Cifre {
    qint64 min;
    qint64 mediana;
};
Cifre Misura(const std::function<void()> &prima, const std::function<void()> &lavoro)
{
    QList<qint64> ms;
    for (int k = 0; k < kRipetizioni; ++k) {
        prima();
        QElapsedTimer t;
        t.start();
        lavoro();
        ms << t.elapsed();
    }
    std::sort(ms.begin(), ms.end());
    return {ms.first(), ms[ms.size() / 2]};
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::Test::Set(folder.path());
    const QString csv = folder.filePath(QStringLiteral("clienti.csv"));
    ScriviFile(csv);
    const qint64 size = QFile(csv).size();

    const Cifre lettura = Misura([] {}, [&] {
        QFile f(csv);
        f.open(QIODevice::ReadOnly);
        volatile qsizetype n = f.readAll().size();
        (void)n;
    });
    int importate = 0;
    const Cifre importazione = Misura(ScriviArchivio, [&] {
        using namespace ImportaClienti;
        Tabella t;
        QString errore;
        if (!Leggi(csv, &t, &errore))
            qFatal("%s", qPrintable(errore));
        Esistenti esistenti;
        LeggiArchivio(&esistenti);
        QList<Riga> righe;
        Esamina(t, Corrispondenze(t.titoli), esistenti, &righe);
        const QList<int> indici = DaImportare(righe, true);
        importate = Scrivi(righe, indici, &errore);
        Resoconto(csv, t, righe, indici, true);
    });
    std::printf("CSV of %d rows, %.1f MB, into an archive of %d customers; %d runs each\n", kRighe, size / 1048576.0,
                kEsistenti, kRipetizioni);
    std::printf("plain read of the file:   min %5lld ms  median %5lld ms\n", lettura.min, lettura.mediana);
    std::printf("import (%d records):  min %5lld ms  median %5lld ms  (%.0fx the plain read, median)\n", importate,
                importazione.min, importazione.mediana, double(importazione.mediana) / qMax<qint64>(1, lettura.mediana));
    return 0;
}
