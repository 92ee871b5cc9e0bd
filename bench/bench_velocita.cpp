// Speed of the reading windows on archives of realistic size, one case per run, so that the
// peak memory printed belongs to that case alone. Every case runs in interleaved rounds with
// its reference: a plain read() of the same file in 256 KB blocks (testing the same fields
// where the case filters), or for the exports a plain write() of the same bytes (and fsync, as
// the program's export does). Run by hand, through bench/run.sh, or:
//   build/bench/bench_velocita genera <folder> [customers] [calls] [mean fill % of the text fields]
//   build/bench/bench_velocita <case> <folder> [rounds]
#include "archive/Archivio.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "app/Application.h"
#include "base/ProgramFolder.h"
#include "calls/ExpChiamate.h"
#include "calls/TrovaChiamate.h"
#include "customers/ExpClienti.h"
#include "customers/TrovaClienti.h"
#include "ui/MessageBox.h"
#include "BenchMeasures.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// ---- realistic archives, written as bytes straight into the records -------------------------

const char *const kCognomi[] = {"Bianchi", "Verdi", "Esposito", "Romano", "Colombo", "Ricci", "Marino", "Greco",
                                "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa", "Giordano", "Rizzo",
                                "Lombardi", "Moretti", "Barbieri", "Fontana", "Santoro", "Mariani", "Caruso",
                                "Ferrara", "Galli", "Martini", "Leone", "Longo", "Gentile", "Martinelli"};
const char *const kNomi[] = {"Mario", "Giuseppe", "Anna", "Giulia", "Francesco", "Chiara", "Luca", "Sara",
                             "Andrea", "Elena", "Paolo", "Federica", "Marco", "Valentina", "Nicol\xF2", "Ilaria"};
const char *const kParole[] = {"cliente", "richiesta", "preventivo", "consegna", "fattura", "assistenza",
                               "contratto", "rinnovo", "verifica", "pagamento", "spedizione", "ordine",
                               "servizio", "prodotto", "garanzia", "sopralluogo", "pi\xF9", "perch\xE9",
                               "citt\xE0", "attivit\xE0", "urgente", "telefonare", "luned\xEC", "marted\xEC"};
const char *const kMesi[] = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio",
                             "agosto", "settembre", "ottobre", "novembre", "dicembre"};

// How full the text fields are, in percent of their width: 60-95 by default (cards filled to
// the brim), lower for registers whose calls carry a line or two of text.
int g_riempimento = 60;
// With the defaults, Text aims at 60 + 0..34 percent of a field's width, i.e. 60–94%; "genera"
// with a fill argument replaces both values.
int g_ampiezza = 35;

class Filler
{
public:
    explicit Filler(quint32 seed) : m_rng(seed) {}
    int Below(int n) { return int(m_rng.bounded(n)); }
    // Words up to about `fill` of width.
    QByteArray Text(int width)
    {
        // The target is at least 1 byte. Example: a width of 250 with a draw of 20 gives 250 * 80
        // / 100 = 200, so words are added until the text reaches 200 bytes.
        const int target = qMax(1, width * (g_riempimento + Below(g_ampiezza)) / 100);
        QByteArray t;
        while (t.size() < target) {
            if (!t.isEmpty())
                t += ' ';
            t += kParole[Below(int(std::size(kParole)))];
        }
        // The last word can overshoot the target, so the text is cut to the field's width.
        return t.left(width);
    }
    QByteArray Digits(int n)
    {
        QByteArray t;
        for (int i = 0; i < n; ++i)
            t += char('0' + Below(10));
        return t;
    }
    // About 3.4% of the names are Rossi, as in the figures the work was planned on.
    QByteArray Nome()
    {
        // 34 draws in 1000 give the surname "Rossi"; only the other draws spend a second draw
        // picking from kCognomi.
        const QByteArray cognome = Below(1000) < 34 ? QByteArray("Rossi") : QByteArray(kCognomi[Below(int(std::size(kCognomi)))]);
        return cognome + ' ' + kNomi[Below(int(std::size(kNomi)))];
    }

private:
    QRandomGenerator m_rng;
};

// Each field is a length byte at d.offset followed by d.width bytes of text padded with zeros. For
// example, "MI" in a 2-wide field becomes 2, 'M', 'I'; longer text is truncated to the width.
template <typename Record>
void Put(char *record, typename Record::Field f, const QByteArray &text)
{
    const FieldDef &d = Record::Def(f);
    const int n = int(qMin<qsizetype>(text.size(), d.width));
    // All width + 1 bytes are cleared first, so no trace of the previous record's longer text
    // stays behind the new one.
    std::memset(record + d.offset, 0, d.width + 1);
    record[d.offset] = char(n);
    std::memcpy(record + d.offset + 1, text.constData(), n);
}

// One record buffer is reused for every customer; bytes pile up in block and go to the file
// whenever they pass 8 MB (8 << 20).
void WriteClienti(const QString &path, int count)
{
    using C = TSchedaCliente;
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    Filler f(12345);
    QByteArray block;
    std::vector<char> r(C::Size);
    for (int i = 0; i < count; ++i) {
        // Every field first gets random words to its width, then the fields below are overwritten
        // with values of the right shape.
        for (int k = 0; k < C::FieldCount; ++k)
            Put<C>(r.data(), C::Field(k), f.Text(C::Def(C::Field(k)).width));
        Put<C>(r.data(), C::Cliente, f.Nome());
        // The day is 1–28 without padding, the month is 01–09 and the year is "19" plus two random
        // digits, e.g. "7/03/1985".
        Put<C>(r.data(), C::DataNasc, QByteArray::number(1 + f.Below(28)) + "/0" + QByteArray::number(1 + f.Below(9)) + "/19" + f.Digits(2));
        Put<C>(r.data(), C::ProvNasc, "RM");
        Put<C>(r.data(), C::Sesso, f.Below(2) ? "M" : "F");
        Put<C>(r.data(), C::Recapito, "3" + f.Digits(9));
        Put<C>(r.data(), C::ProvRes, "MI");
        Put<C>(r.data(), C::CapRes, f.Digits(5));
        Put<C>(r.data(), C::TelCasa, "06" + f.Digits(8));
        Put<C>(r.data(), C::TelUff, "02" + f.Digits(8));
        Put<C>(r.data(), C::TelCel, "3" + f.Digits(9));
        Put<C>(r.data(), C::Fax, "06" + f.Digits(8));
        Put<C>(r.data(), C::Email, "nome" + f.Digits(5) + "@esempio.it");
        Put<C>(r.data(), C::CodFisc, "RSSMRA80A01H" + f.Digits(3) + "U");
        Put<C>(r.data(), C::Carta, f.Digits(16));
        Put<C>(r.data(), C::ScadeCarta, "12/2030");
        Put<C>(r.data(), C::PartitaIva, f.Digits(11));
        Put<C>(r.data(), C::Iban, "IT60X0542811101" + f.Digits(12));
        // Nine draws in ten give "No".
        Put<C>(r.data(), C::Ricontatta, f.Below(10) ? "No" : "S\xEC");
        block.append(r.data(), C::Size);
        if (block.size() > (8 << 20)) {
            out.write(block);
            block.clear();
        }
    }
    // This writes whatever is left below 8 MB after the loop; with a count of 0 it writes an empty
    // block.
    out.write(block);
}

void WriteChiamate(const QString &path, int count)
{
    using K = TSchedaChiamata;
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    Filler f(54321);
    QByteArray block;
    std::vector<char> r(K::Size);
    for (int i = 0; i < count; ++i) {
        // Unlike the statistics bench, the dates here are random over 2010–2019, so the calls are
        // not in date order.
        const int day = 1 + f.Below(28), month = 1 + f.Below(12), year = 2010 + f.Below(10);
        const QByteArray dd = QByteArray::number(day).rightJustified(2, '0');
        const QByteArray mm = QByteArray::number(month).rightJustified(2, '0');
        const QByteArray hh = QByteArray::number(8 + f.Below(10)).rightJustified(2, '0');
        const QByteArray mi = QByteArray::number(f.Below(60)).rightJustified(2, '0');
        Put<K>(r.data(), K::GiornoRit, dd);
        // The month name is taken from the same month as the date, so MeseRit and DataRit agree.
        Put<K>(r.data(), K::MeseRit, kMesi[month - 1]);
        Put<K>(r.data(), K::AnnoRit, QByteArray::number(year));
        Put<K>(r.data(), K::DataRit, dd + '/' + mm + '/' + QByteArray::number(year));
        Put<K>(r.data(), K::OreRit, hh);
        Put<K>(r.data(), K::MinutiRit, mi);
        Put<K>(r.data(), K::OraRit, hh + ':' + mi);
        Put<K>(r.data(), K::Tipo, f.Below(2) ? "In entrata" : "In uscita");
        // Text(250) sets the target from 250, and Put then cuts the result to the field's own
        // width.
        Put<K>(r.data(), K::Oggetto, f.Text(250));
        Put<K>(r.data(), K::Esito, f.Text(250));
        Put<K>(r.data(), K::Grado, f.Below(2) ? "Soddisfatto" : "Molto soddisfatto");
        Put<K>(r.data(), K::Durata, QByteArray::number(1 + f.Below(30)) + " minuti");
        Put<K>(r.data(), K::Cliente, f.Nome());
        Put<K>(r.data(), K::CodFisc, "RSSMRA80A01H" + f.Digits(3) + "U");
        Put<K>(r.data(), K::Zona, f.Text(50));
        Put<K>(r.data(), K::Recapito, "3" + f.Digits(9));
        Put<K>(r.data(), K::TelCel, "3" + f.Digits(9));
        Put<K>(r.data(), K::Email, "nome" + f.Digits(5) + "@esempio.it");
        Put<K>(r.data(), K::Note, f.Text(250));
        Put<K>(r.data(), K::Operatore, f.Text(120));
        block.append(r.data(), K::Size);
        if (block.size() > (8 << 20)) {
            out.write(block);
            block.clear();
        }
    }
    out.write(block);
}

// ---- references --------------------------------------------------------------------------

struct FieldTest {
    int offset;
    int width;
    // Only the text is folded to lower case, so the needle must already be lower case.
    QByteArray needle;   // lower case
};

// A plain substring search. Only ASCII 'A'–'Z' in the text are lowered; other bytes must match
// exactly. An empty needle matches at i = 0 whenever the length is not negative.
bool FoldedContains(const unsigned char *text, int length, const QByteArray &needle)
{
    const int n = int(needle.size());
    const auto *p = reinterpret_cast<const unsigned char *>(needle.constData());
    for (int i = 0; i + n <= length; ++i) {
        int j = 0;
        while (j < n) {
            unsigned char c = text[i + j];
            if (c >= 'A' && c <= 'Z')
                c += 32;
            if (c != p[j])
                break;
            ++j;
        }
        if (j == n)
            return true;
    }
    return false;
}

// read() in 256 KB blocks (whole records), every record's fields tested; the records that
// pass are counted.
int RawRead(const QString &path, int recordSize, const std::vector<FieldTest> &tests)
{
    // Raw POSIX calls are used so the reference carries no Qt buffering.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    // The block holds a whole number of records, e.g. a record size of 1000 gives 262 records, or
    // 262,000 bytes, so no record is split across two blocks.
    std::vector<unsigned char> block((256 * 1024 / recordSize) * recordSize);
    int passed = 0;
    for (;;) {
        ssize_t got = 0;
        // The loop keeps reading until the block is full or read returns 0 or less (end of file or
        // error), because one read may return fewer bytes.
        while (got < ssize_t(block.size())) {
            const ssize_t n = ::read(fd, block.data() + got, block.size() - got);
            if (n <= 0)
                break;
            got += n;
        }
        // Only complete records are tested; a partial record at the end of the file is ignored.
        for (ssize_t at = 0; at + recordSize <= got; at += recordSize) {
            bool ok = true;
            for (const FieldTest &t : tests) {
                const unsigned char *field = block.data() + at + t.offset;
                // The length byte is capped at the field's width, then bytes up to 32 (spaces and
                // control characters) are trimmed from both ends before the test.
                int begin = 1, end = 1 + qMin(int(field[0]), t.width);
                while (begin < end && field[begin] <= 32)
                    ++begin;
                while (end > begin && field[end - 1] <= 32)
                    --end;
                // Every test must pass for the record to count; with no tests, every complete
                // record passes, so the count equals the number of records.
                if (!FoldedContains(field + begin, end - begin, t.needle)) {
                    ok = false;
                    break;
                }
            }
            passed += ok;
        }
        // A block that is not full means the file has ended.
        if (got < ssize_t(block.size()))
            break;
    }
    ::close(fd);
    return passed;
}

// write() of the bytes in 256 KB blocks to a new file, then fsync, as the export commits.
void RawWrite(const QString &path, const QByteArray &bytes)
{
    // The writes go in 256 KB blocks and stop at the first failure; fsync then waits until the
    // data is on disk, so the time includes the disk as the export's does.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (qsizetype at = 0; at < bytes.size(); at += 256 * 1024)
        if (::write(fd, bytes.constData() + at, size_t(qMin<qsizetype>(256 * 1024, bytes.size() - at))) < 0)
            break;
    ::fsync(fd);
    ::close(fd);
}

// ---- timing ------------------------------------------------------------------------------

struct Times {
    std::vector<double> ms;
    void Add(double t) { ms.push_back(t); }
    double Min() const { return *std::min_element(ms.begin(), ms.end()); }
    double Median() const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        // An even count averages the two middle values: {3, 1, 4, 2} sorts to 1, 2, 3, 4 and gives
        // 2.5.
        return s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
    }
};

double Ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// One line: case, detail, min and median of case and reference, ratio of medians, peak.
void Report(const char *name, const QString &detail, const Times &work, const Times &reference, const char *refName)
{
    // The line is pipe-separated and starts with RESULT. The ratio is of the medians, and it
    // prints as 0 when the reference median is 0, as in scheda_passo.
    std::printf("RESULT|%s|%s|%.0f|%.0f|%s %.0f/%.0f|%.2f|%ld\n", name, qPrintable(detail), work.Min(), work.Median(),
                refName, reference.Min(), reference.Median(), reference.Median() > 0 ? work.Median() / reference.Median() : 0.0,
                PeakMegabytes());
    // stdout is fully buffered when it goes to a pipe or file, so the flush writes the line out at
    // once.
    std::fflush(stdout);
}

template <typename Dialog>
int Search(Dialog &dlg, const QList<QPair<const char *, QString>> &filters)
{
    for (const auto &f : filters)
        dlg.template findChild<QLineEdit *>(QLatin1String(f.first))->setText(f.second);
    // btnCercaClick is called directly, so the search runs without any event round trip.
    dlg.btnCercaClick();
    return dlg.lstRecords->Count();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Any call with fewer than two arguments prints the usage and exits with code 2.
    if (argc < 3) {
        std::fprintf(stderr, "bench_velocita genera|<case> <folder> [...]\n");
        return 2;
    }
    const QByteArray what = argv[1];
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    // The folder is set before anything is written or opened, so both "genera" and the cases use
    // the archives inside it.
    ProgramFolder::Test::Set(folder);
    if (what == "genera") {
        const int clienti = argc > 3 ? atoi(argv[3]) : 100000;
        const int chiamate = argc > 4 ? atoi(argv[4]) : 1000000;
        if (argc > 5) {
            // The mean fill is clamped to 10–90, and the draw spans 20 points starting 10 below
            // it: 50 gives 40–59%.
            const int medio = qBound(10, atoi(argv[5]), 90);
            g_riempimento = medio - 10;
            g_ampiezza = 20;
        }
        WriteClienti(ProgramFolder::File(kFileClienti), clienti);
        WriteChiamate(ProgramFolder::File(kFileChiamate), chiamate);
        return 0;
    }
    // "genera" returns before this point, so only the timed cases initialise the application and
    // the message-box test mode.
    App::Initialise();
    Msg::Test::Begin();
    const int rounds = argc > 3 ? atoi(argv[3]) : 5;
    using C = TSchedaCliente;
    using K = TSchedaChiamata;
    const QString clienti = ProgramFolder::File(kFileClienti);
    const QString chiamate = ProgramFolder::File(kFileChiamate);
    Times work, reference;
    QString detail;

    // A search window: the filters typed, Cerca clicked, until the lines are listed.
    auto searchCase = [&](auto *tag, const QString &file, int size, const std::vector<FieldTest> &tests,
                          const QList<QPair<const char *, QString>> &filters) {
        using Dialog = std::remove_pointer_t<decltype(tag)>;
        int floorLines = 0, lines = 0;
        // The reference and the work alternate within each round, so both see the same state of
        // the cache.
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            floorLines = RawRead(file, size, tests);
            reference.Add(Ms(t));
            // A new dialog is created and shown in every round, and the filters are typed before
            // the timer restarts, so the time covers only the search.
            Dialog dlg;
            dlg.show();
            for (const auto &f : filters)
                dlg.template findChild<QLineEdit *>(QLatin1String(f.first))->setText(f.second);
            t.restart();
            dlg.btnCercaClick();
            work.Add(Ms(t));
            lines = dlg.lstRecords->Count();
            dlg.close();
        }
        // floor is the count from RawRead's own test; showing it beside the listed lines lets the
        // two counts be compared.
        detail = QStringLiteral("%1 lines (floor %2)").arg(lines).arg(floorLines);
    };
    // The offsets and widths come from the record definitions, so the reference tests the same
    // bytes the dialog searches.
    const FieldDef cCliente = C::Def(C::Cliente);
    const FieldDef kCliente = K::Def(K::Cliente), kData = K::Def(K::DataRit), kTipo = K::Def(K::Tipo);

    if (what == "clienti_rossi") {
        // The null pointer only carries the dialog type into the generic lambda.
        searchCase((TfrmTrovaClienti *)nullptr, clienti, C::Size, {{cCliente.offset, cCliente.width, "rossi"}},
                   {{"txtCliente", QStringLiteral("rossi")}});
        Report("clienti_rossi", detail, work, reference, "floor");
    } else if (what == "clienti_tutti") {
        // With no filters, the reference is a plain read of every record, hence the label "read".
        searchCase((TfrmTrovaClienti *)nullptr, clienti, C::Size, {}, {});
        Report("clienti_tutti", detail, work, reference, "read");
    } else if (what == "chiamate_1") {
        searchCase((TfrmTrovaChiamate *)nullptr, chiamate, K::Size, {{kCliente.offset, kCliente.width, "rossi"}},
                   {{"txtCliente", QStringLiteral("rossi")}});
        Report("chiamate_1", detail, work, reference, "floor");
    } else if (what == "chiamate_3") {
        // Three filters that must all hold: "/03/" in the date, "entrata" in the type and "rossi"
        // in the customer name.
        searchCase((TfrmTrovaChiamate *)nullptr, chiamate, K::Size,
                   {{kData.offset, kData.width, "/03/"}, {kTipo.offset, kTipo.width, "entrata"},
                    {kCliente.offset, kCliente.width, "rossi"}},
                   {{"txtDataRit", QStringLiteral("/03/")}, {"txtTipo", QStringLiteral("entrata")},
                    {"txtCliente", QStringLiteral("rossi")}});
        Report("chiamate_3", detail, work, reference, "floor");
    } else if (what == "chiamate_tutte") {
        searchCase((TfrmTrovaChiamate *)nullptr, chiamate, K::Size, {}, {});
        Report("chiamate_tutte", detail, work, reference, "read");
    } else if (what == "scelta") {
        // Double-click on the last line listed by a one-filter search of the calls.
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            // The reference here is a plain read of the calls with no field tests.
            RawRead(chiamate, K::Size, {});
            reference.Add(Ms(t));
            TfrmTrovaChiamate dlg;
            dlg.show();
            // The search runs outside the timing; only the double-click on the last line (lines -
            // 1) is measured.
            const int lines = Search(dlg, {{"txtCliente", QStringLiteral("rossi")}});
            dlg.lstRecords->Select(lines - 1);
            t.restart();
            dlg.lstRecordsDblClick();
            work.Add(Ms(t));
            detail = QStringLiteral("last of %1 lines").arg(lines);
        }
        Report("scelta", detail, work, reference, "read");
    } else if (what == "griglia") {
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            RawRead(chiamate, K::Size, {});
            reference.Add(Ms(t));
            TfrmExpChiamate dlg;
            // The timing covers show() and the processed events, so any work the grid does on
            // those events is counted.
            t.restart();
            dlg.show();
            QApplication::processEvents();
            work.Add(Ms(t));
            // The resident memory is read after the grid has been shown and its events processed.
            detail = QStringLiteral("%1 rows, %2 MB resident once filled").arg(dlg.model->RowCount()).arg(ResidentMegabytes());
            dlg.close();
        }
        Report("griglia", detail, work, reference, "read");
    } else if (what == "export_clienti" || what == "export_chiamate") {
        const bool clientiCase = what == "export_clienti";
        // The file the export writes is read back after the first export, and those same bytes
        // feed the C reference.
        const QString target = ProgramFolder::File(clientiCase ? QStringLiteral("Contatti.xls") : QStringLiteral("Registro_Chiamate.xls"));
        const QString copy = folder + QStringLiteral("/riferimento.xls");
        std::unique_ptr<TGridExportDialog> dlg;
        if (clientiCase)
            dlg = std::make_unique<TfrmExpClienti>(nullptr);
        else
            dlg = std::make_unique<TfrmExpChiamate>(nullptr);
        // One dialog serves every round; it is shown and its events are processed before any
        // timing starts.
        dlg->show();
        QApplication::processEvents();
        QByteArray bytes;
        long detailPeak = 0;
        // Each timing starts with nothing left for the disk to write, and the two take turns at
        // going first, so that neither always inherits the other's writing.
        auto exportOnce = [&] {
            // Three answers are queued, in this order, for the message boxes that each export
            // raises.
            Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No, Msg::Button::No});
            ::sync();
            QElapsedTimer t;
            t.start();
            dlg->cmdEsportaClick();
            work.Add(Ms(t));
            // Only the first export loads the file, so every reference round writes the same
            // bytes.
            if (bytes.isEmpty()) {
                // The peak of the export itself, before the reference holds the file.
                detailPeak = PeakMegabytes();
                QFile f(target);
                f.open(QIODevice::ReadOnly);
                bytes = f.readAll();
            }
        };
        auto referenceOnce = [&] {
            ::sync();
            QElapsedTimer t;
            t.start();
            RawWrite(copy, bytes);
            reference.Add(Ms(t));
        };
        // Even rounds export first and odd rounds write the reference first.
        for (int r = 0; r < rounds; ++r) {
            if (r % 2 == 0) {
                exportOnce();
                referenceOnce();
            } else {
                referenceOnce();
                exportOnce();
            }
        }
        // Only the reference copy is removed; the exported file stays in the folder.
        QFile::remove(copy);
        // The size is in whole megabytes, rounded down: 5,500,000 bytes shows as 5.
        detail = QStringLiteral("%1 rows, %2 MB, peak %3 MB before the reference")
                     .arg(dlg->model->RowCount()).arg(bytes.size() >> 20).arg(detailPeak);
        Report(what.constData(), detail, work, reference, "C write");
    } else if (what == "scheda_passo") {
        // A card step: the archive opened, the next record read, the archive closed.
        TArchivio probe;
        // A throwaway opening, used only to learn the record count for the seeks below.
        probe.Open(kFileClienti, C::Size);
        const int count = probe.Count();
        probe.Close();
        const int steps = 200;
        qint64 bytes = 0;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            const qint64 before = BytesReadSoFar();
            TSchedaCliente record;
            for (int i = 0; i < steps; ++i) {
                // Each step builds its own TArchivio, so every step pays for an open and a close
                // as well as the read.
                TArchivio a;
                a.Open(kFileClienti, C::Size);
                // Multiplying the round by 7919 shifts where each round starts: round 1, step 0
                // reads record 7919 % count.
                a.Seek((r * 7919 + i) % count);
                a.Read(record);
            }
            // The round's milliseconds times 1000, divided over 200 steps, give microseconds per
            // step: 40 ms becomes 200 µs.
            work.Add(Ms(t) * 1000 / steps);   // microseconds
            bytes = (BytesReadSoFar() - before) / steps;
            // Zeros are added so the reference columns stay filled; the ratio then prints as 0.
            reference.Add(0);
        }
        detail = QStringLiteral("%1 bytes read per step (times in us)").arg(bytes);
        Report("scheda_passo", detail, work, reference, "-");
    } else {
        // Any other case name exits with code 2, the same as the usage error.
        std::fprintf(stderr, "unknown case\n");
        return 2;
    }
    return 0;
}
