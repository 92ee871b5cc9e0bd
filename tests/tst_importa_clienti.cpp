// The customer import: CSV as LibreOffice, Excel and address books write it, vCard 2.1, 3.0
// and 4.0, duplicates against the archive and within the file, values cut or not storable,
// bad files, a cancelled reading and a write cut short. Each import is checked in the bytes
// of Contatti.pro; the window is driven on its real widgets, opened from the customer card.
#include "app/Application.h"
#include "archive/Archivio.h"
#include "archive/SchedaCliente.h"
#include "customers/Clienti.h"
#include "customers/FrmImportaClienti.h"
#include "support/Archives.h"
#include "support/Controls.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"
#include "ui/Guida.h"
#include "ui/Avanzamento.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {
using C = TSchedaCliente;
using Expected = QList<Fields>;   // the records expected at the end of the archive, field by field

// The bytes of records as the import writes them: the fields given, "No" to the call-back flag.
QByteArray RecordBytes(const Expected &records)
{
    // Each record is built in a fresh C, so no field of one record carries into the next, and
    // exactly C::Size bytes of its cleaned form are appended; the result is records.size() *
    // C::Size bytes, ready to compare with the tail of the archive file.
    QByteArray out;
    for (const Fields &fields : records) {
        C r;
        for (const auto &[field, text] : fields)
            r.Set(C::Field(field), text);
        // Set after the given fields, so "No" wins even if a record of the list names Ricontatta
        // itself.
        r.Set(C::Ricontatta, kNo);
        const C clean = C::Clean(r);
        out.append(clean.Data(), C::Size);
    }
    return out;
}

// The file of a test written into its program folder.
QString Fixture(const TestEnv &env, const QString &name, const QByteArray &bytes)
{
    // The same name always gives the same path, so a test can rewrite a fixture and open it again
    // from the path returned.
    env.WriteBytes(name, bytes);
    return env.File(name);
}

// Opens the file in a fresh import window and imports it with the answers given.
struct Outcome {
    // The value ApriFile returned; when false, no import was tried and report stays empty.
    bool opened = false;
    // The report text as the window shows it after the import press, with lines separated by "\n".
    QString report;
    // The text of every message shown from ApriFile on, including a refusal when the file did not
    // open; tests compare their count exactly.
    QStringList messages;
};
// duplicates sets chkDoppioni: unchecked skips duplicate rows and checked imports them too;
// answers are given in turn to the questions asked during the press, and the default Yes confirms
// the import.
Outcome Import(const QString &path, bool duplicates = false, const QList<Msg::Button> &answers = {Msg::Button::Yes})
{
    Outcome o;
    TfrmImportaClienti w;
    // The log is cleared first, so messages holds only what this open and import showed.
    Msg::Test::ClearLog();
    o.opened = w.ApriFile(path);
    if (o.opened) {
        w.chkDoppioni->setChecked(duplicates);
        // The answers must be preset before the click: the question is asked while the click is
        // being handled.
        Msg::Test::PresetAnswers(answers);
        Click(&w, "cmdImporta");
        o.report = w.txtResoconto->toPlainText();
    }
    for (const auto &shown : Msg::Test::Log())
        o.messages << shown.text;
    return o;
}

// The fixtures give this code in small letters and the expected records hold it in capitals, so it
// is also the form the import stores.
const QString kCf1 = QStringLiteral("RSSMRA80A01H501U");   // valid
// In files() the customer already in the archive carries this code and none of those fixtures
// does, so no row there is a duplicate of it.
const QString kCf2 = QStringLiteral("BNCNNA70A41F205X");
} // namespace

// Each slot builds its own TestEnv and works on the archive and fixtures of that environment.
class TestImportaClienti : public QObject
{
    Q_OBJECT
private slots:
    void files_data();
    void files();
    void duplicates_data();
    void duplicates();
    void cutStrangeAndInvalid();
    void badFiles_data();
    void badFiles();
    void mappingChangedInTheGrid();
    void cancelWritesNothing();
    void archiveReadingStoppedWritesNothing();
    void noToTheQuestionWritesNothing();
    void writeCutShortKeepsWholeRecords();
    void anotherWorkstationSavingMeanwhile();
    void openedFromTheCardWithReport();
    void helpTopic_data();
    void helpTopic();
};

void TestImportaClienti::files_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Expected>("records");

    // Cognome and Nome are joined into one name; province and tax code come out in capitals; the
    // CAP keeps its leading zero; the second row's quoted UTF-8 names are read whole, its empty
    // codes leave those fields empty and "06 1" keeps its inner blank.
    QTest::newRow("LibreOffice, semicolon, UTF-8")
        << QByteArray("Cognome;Nome;Codice fiscale;Telefono;CAP;Partita IVA;Provincia\n"
                      "Rossi;Mario;rssmra80a01h501u;0612345678;00184;07451230010;rm\n"
                      "\"Citt\xC3\xA0\";\"Nicol\xC3\xB2\";;06 1;00100;;\n")
        << Expected{{{C::Cliente, "Rossi Mario"}, {C::Recapito, "0612345678"}, {C::ProvRes, "RM"}, {C::CapRes, "00184"},
                     {C::CodFisc, kCf1}, {C::PartitaIva, "07451230010"}},
                    {{C::Cliente, "Citt\u00E0 Nicol\u00F2"}, {C::Recapito, "06 1"}, {C::CapRes, "00100"}}};
    // The blank line after the BOM is skipped before the titles; doubled quotes inside a quoted
    // value become one, the CR LF inside the note becomes a blank, the mobile number also fills
    // Recapito, and the row of bare commas gives no record, so two records result.
    QTest::newRow("Excel, comma, BOM, quotes and line breaks inside")
        << QByteArray("\xEF\xBB\xBF" "\r\nCognome e nome,E-mail,Indirizzo,Note,Tel. cellulare\r\n"
                      "\"Bianchi, Anna\",anna@x.it,\"Via \"\"Roma\"\" 1\",\"riga uno\r\nriga due\",333\r\n"
                      ",,,,\r\n"
                      "Neri Luca,,,,\r\n")
        << Expected{{{C::Cliente, "Bianchi, Anna"}, {C::Recapito, "333"}, {C::IndirizzoRes, "Via \"Roma\" 1"},
                     {C::TelCel, "333"}, {C::Email, "anna@x.it"}, {C::Note, "riga uno riga due"}},
                    {{C::Cliente, "Neri Luca"}}};
    // Bytes that are not UTF-8 are read as Windows-1252, giving the accented letters of the
    // expected record; province and sex are stored in capitals.
    QTest::newRow("Windows-1252, tab")
        << QByteArray("Cognome e nome\tComune\tProv.\tSesso\r\nNicol\xF2 Citt\xE0\tForl\xEC\tfc\tm\r\n")
        << Expected{{{C::Cliente, "Nicol\u00F2 Citt\u00E0"}, {C::ComuneRes, "Forl\u00EC"}, {C::ProvRes, "FC"},
                     {C::Sesso, "M"}}};
    // Last Name comes before First Name in the stored name, and Company, which has no field of its
    // own, is added to the note after " - ".
    QTest::newRow("address book, English titles")
        << QByteArray("First Name,Last Name,Mobile Phone,E-mail Address,ZIP,Notes,Company\n"
                      "Anna,Smith,333 1234567,a@b.com,00100,vip,ACME\n")
        << Expected{{{C::Cliente, "Smith Anna"}, {C::Recapito, "333 1234567"}, {C::CapRes, "00100"},
                     {C::TelCel, "333 1234567"}, {C::Email, "a@b.com"}, {C::Note, "vip - ACME"}}};
    // The UTF-16 code units of the string follow the FF FE mark, two bytes each, hence size() * 2.
    const QString unicode = QStringLiteral("Cognome\tNome\tCellulare\r\nNicol\u00F2\tZo\u00EB\t333\r\n");
    QTest::newRow("Excel Unicode text: UTF-16 with its mark, tab")
        << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(unicode.utf16()), unicode.size() * 2)
        << Expected{{{C::Cliente, "Nicol\u00F2 Zo\u00EB"}, {C::Recapito, "333"}, {C::TelCel, "333"}}};
    // N wins over FN for the name; the HOME;PREF number becomes Recapito; the fax, with no field
    // of its own, leads the note; the soft break "=" plus CR LF joins two lines, the encoded CR LF
    // becomes a blank, and the note's charset gives its accented letter.
    QTest::newRow("vCard 2.1, quoted-printable, charset, several TEL")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                      "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Citt=C3=A0;Nicol=C3=B2;;;\r\n"
                      "FN:Nicolo Citta\r\n"
                      "TEL;CELL:3331234567\r\nTEL;HOME;PREF:061234567\r\nTEL;WORK;VOICE:0299999\r\nTEL;FAX:0288888\r\n"
                      "EMAIL;INTERNET:n@c.it\r\n"
                      "NOTE;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:prima riga=0D=0Aseconda =\r\nriga =E8 qui\r\n"
                      "END:VCARD\r\n")
        << Expected{{{C::Cliente, "Citt\u00E0 Nicol\u00F2"}, {C::Recapito, "061234567"}, {C::TelCasa, "061234567"},
                     {C::TelUff, "0299999"}, {C::TelCel, "3331234567"}, {C::Email, "n@c.it"},
                     {C::Note, "0288888 - prima riga seconda riga \u00E8 qui"}}};
    // With no PREF, Recapito holds the cell number, the first TEL; the untyped TEL and the second
    // EMAIL go to the note before the NOTE text; the folded line joins "lu" and "nga", "\,"
    // becomes ",", the "item1." prefix is ignored, the ADR region becomes the province in
    // capitals, BDAY is stored day first, and the second card gives a record with just its name.
    QTest::newRow("vCard 3.0, folded lines, types, two cards")
        << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Maria Verdi\nN:Verdi;Maria;;;\n"
                      "TEL;TYPE=CELL,VOICE:+39 333 1\nTEL;TYPE=WORK:02 1\nTEL;TYPE=HOME:06 1\nTEL:06 2\n"
                      "EMAIL;TYPE=INTERNET:m@v.it\nEMAIL;TYPE=INTERNET:m2@v.it\n"
                      "ADR;TYPE=HOME:;;Via Lunga 1;Roma;rm;00100;Italia\n"
                      "item1.NOTE:una nota molto lu\n nga\\, piegata\nBDAY:1980-02-01\n"
                      "END:VCARD\n"
                      "BEGIN:VCARD\nVERSION:3.0\nFN:Solo Nome\nEND:VCARD\n")
        << Expected{{{C::Cliente, "Verdi Maria"}, {C::DataNasc, "01/02/1980"}, {C::Recapito, "+39 333 1"},
                     {C::IndirizzoRes, "Via Lunga 1"}, {C::ProvRes, "RM"}, {C::ComuneRes, "Roma"}, {C::CapRes, "00100"},
                     {C::TelCasa, "06 1"}, {C::TelUff, "02 1"}, {C::TelCel, "+39 333 1"}, {C::Email, "m@v.it"},
                     {C::Note, "06 2 - m2@v.it - una nota molto lunga, piegata"}},
                    {{C::Cliente, "Solo Nome"}}};
    // The "tel:" prefix of uri numbers is dropped, PREF=1 makes the cell number Recapito over the
    // home one, the basic-form BDAY 19800201 becomes 01/02/1980, and a work e-mail still fills
    // Email.
    QTest::newRow("vCard 4.0, FN only, uri numbers, preference")
        << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Luca Neri\r\n"
                      "TEL;VALUE=uri;TYPE=\"voice,home\":tel:+39-06-2\r\n"
                      "TEL;VALUE=uri;TYPE=\"cell,voice\";PREF=1:tel:+39-333-2\r\n"
                      "EMAIL;TYPE=work:l@n.it\r\nBDAY:19800201\r\nEND:VCARD\r\n")
        << Expected{{{C::Cliente, "Luca Neri"}, {C::DataNasc, "01/02/1980"}, {C::Recapito, "+39-333-2"},
                     {C::TelCasa, "+39-06-2"}, {C::TelCel, "+39-333-2"}, {C::Email, "l@n.it"}}};
}

void TestImportaClienti::files()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Expected, records);
    TestEnv env;
    // A customer already in the archive, so each import must append after existing bytes rather
    // than replace them.
    AddCustomer({{C::Cliente, "Gi\u00E0 Presente"}, {C::CodFisc, kCf2}});
    const QByteArray before = env.Bytes(kFileClienti);
    // The same .dat name serves CSV and vCard alike, so the format is not taken from the
    // extension.
    const Outcome o = Import(Fixture(env, "clienti.dat", bytes));
    QVERIFY(o.opened);
    // Exactly two messages: the question with the count of records to add, then the completion
    // with the same count.
    QCOMPARE(o.messages.size(), 2);
    QCOMPARE(o.messages[0], QStringLiteral("Si vogliono aggiungere %1 schede all'archivio clienti?").arg(records.size()));
    QCOMPARE(o.messages[1],
             QStringLiteral("Importazione completata: %1 schede aggiunte all'archivio clienti.").arg(records.size()));
    // Old bytes untouched, then the expected records in file order and nothing more.
    QCOMPARE(env.Bytes(kFileClienti), before + RecordBytes(records));
}

void TestImportaClienti::duplicates_data()
{
    QTest::addColumn<bool>("importAnyway");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QStringList>("reportLines");
    // In the "imported anyway" row only the size of this list counts: duplicates() compares the
    // names with a list that keeps the file's spelling.
    const QStringList all{"Rossi Mario", "Nuovo Uno", "Nuovo Uno bis", "Bianchi Anna", "Verdi Carlo", "Verdi Carlo"};
    // Rows are numbered with the title line as row 1 and the blank line as row 5; a tax code
    // matches in any case and with any phone, a name matches ignoring case and the doubled blank,
    // and "06 123" matches "06-123" and "333" matches "3-3-3", so rows 2, 4, 6 and 8 are skipped.
    QTest::newRow("skipped and listed")
        << false << QStringList{"Nuovo Uno", "Verdi Carlo"}
        << QStringList{"Saltate perch\u00E9 doppie: 4", "Riga 2: Rossi Mario (codice fiscale gi\u00E0 in archivio)",
                       "Riga 4: Nuovo Uno bis (stesso codice fiscale della riga 3)",
                       "Riga 6: bianchi  anna (stesso nome e telefono di una scheda in archivio)",
                       "Riga 8: VERDI CARLO (stesso nome e telefono della riga 7)", "Schede importate: 2",
                       "Riga 3: Nuovo Uno", "Riga 7: Verdi Carlo"};
    QTest::newRow("imported anyway") << true << all
                                     << QStringList{"Saltate perch\u00E9 doppie: 0", "Schede importate: 6"};
}

void TestImportaClienti::duplicates()
{
    QFETCH(bool, importAnyway);
    QFETCH(QStringList, imported);
    QFETCH(QStringList, reportLines);
    TestEnv env;
    AddCustomer({{C::Cliente, "Rossi Mario"}, {C::CodFisc, kCf1}, {C::Recapito, "1"}});
    AddCustomer({{C::Cliente, "Bianchi Anna"}, {C::Recapito, "06-123"}});
    const QString path = Fixture(env, "doppi.csv",
                                 "Cognome e nome;Codice fiscale;Telefono\n"
                                 "Rossi Mario;rssmra80a01h501u;9\n"      // the archive's tax code, in small letters
                                 "Nuovo Uno;BNCNNA70A41F205X;2\n"
                                 "Nuovo Uno bis;BNCNNA70A41F205X;3\n"    // the tax code of row 3
                                 "\n"                                    // a blank line is a row of its own
                                 "bianchi  anna;;06 123\n"               // no tax code: name and phone as in the archive
                                 "Verdi Carlo;;333\r\n"
                                 "VERDI CARLO;;3-3-3\r\n");              // as row 7
    const Outcome o = Import(path, importAnyway);
    QVERIFY(o.opened);
    // Each expected line must be a whole line of the report; on failure the line and the full
    // report are printed.
    for (const QString &line : reportLines)
        QVERIFY2(o.report.split('\n').contains(line), qPrintable(line + "\n---\n" + o.report));
    TArchivio a;
    a.Open(kFileClienti, C::Size);
    // The two customers added before the import plus the imported records; skipped rows add
    // nothing.
    QCOMPARE(a.Count(), 2 + imported.size());
    QStringList names;
    // Past the two records added before the import, the imported ones follow in file order.
    a.Seek(2);
    for (int i = 0; i < imported.size(); ++i) {
        C r;
        a.Read(r);
        names << r.Get(C::Cliente);
    }
    a.Close();
    QStringList expected = imported;
    // Imported anyway, names are stored as the file wrote them, in small letters, with the doubled
    // blank and in capitals, not in the spelling of the matching archive records.
    if (importAnyway)
        expected = QStringList{"Rossi Mario", "Nuovo Uno", "Nuovo Uno bis", "bianchi  anna", "Verdi Carlo", "VERDI CARLO"};
    QCOMPARE(names, expected);
}

void TestImportaClienti::cutStrangeAndInvalid()
{
    TestEnv env;
    // 300 characters, of which the stored note keeps the first 250, as the expected record shows.
    const QString longNote = QString(300, 'n');
    // The first row has a name letter the archive cannot store, a six-digit CAP, a note too long
    // and tax code and VAT number that fail their checks; the second row is valid throughout.
    const QString path = Fixture(env, "strani.csv",
                                 ("Cognome e nome;Codice fiscale;Partita IVA;Note;CAP\n"
                                  "\xC8\x98tefan Ionescu;RSSMRA80A01H501X;12345678901;" + longNote.toLatin1() + ";001840\n"
                                  "Piano Dario;;07451230010;;\n"));
    const Outcome o = Import(path);
    QVERIFY(o.opened);
    const QStringList lines = o.report.split('\n');
    // The report names the cut fields, the letters that became "?", and the invalid codes, and
    // counts the row both as cut and as imported with errors.
    for (const QString &line :
         {QStringLiteral("Schede importate: 2"), QStringLiteral("Con valori tagliati: 1"),
          QStringLiteral("Riga 2: ?tefan Ionescu - tagliati: CAP, Note"),
          QStringLiteral("Riga 2: ?tefan Ionescu - diventano \"?\": Cognome e nome: \u0218"),
          QStringLiteral("Riga 2: ?tefan Ionescu - codice fiscale non valido (RSSMRA80A01H501X), partita IVA non valida "
                         "(12345678901)"),
          QStringLiteral("Con errori (importate comunque): 1")})
        QVERIFY2(lines.contains(line), qPrintable(line + "\n---\n" + o.report));
    // The archive was empty, so its bytes are just the two records: CAP cut to "00184", note to
    // 250 characters, the invalid codes kept as given.
    QCOMPARE(env.Bytes(kFileClienti),
             RecordBytes({{{C::Cliente, "?tefan Ionescu"}, {C::CapRes, "00184"}, {C::CodFisc, "RSSMRA80A01H501X"},
                           {C::PartitaIva, "12345678901"}, {C::Note, QString(250, 'n')}},
                          {{C::Cliente, "Piano Dario"}, {C::PartitaIva, "07451230010"}}}));
}

void TestImportaClienti::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");   // "<dir>" a folder in place of the file, "<none>" no file, "<big>" 101 MB
    QTest::addColumn<QString>("message");
    const QString unreadable = "Non \u00E8 possibile leggere il file scelto.\n\nAccertarsi che il file esista e che non sia "
                               "aperto in un altro programma.";
    const QString oneColumn = "Il file scelto ha una sola colonna: non \u00E8 un file CSV che si possa importare.\n\n"
                              "Le colonne devono essere separate da punto e virgola, virgola o tabulazione.";
    const QString notText = "Il file scelto non \u00E8 un file CSV n\u00E9 un file vCard: contiene dati che non sono testo.";
    // A file of blanks and line ends alone counts as empty, with the same message as no bytes at
    // all.
    QTest::newRow("empty") << QByteArray() << "Il file scelto \u00E8 vuoto: non c'\u00E8 nessun cliente da importare.";
    QTest::newRow("blanks only") << QByteArray(" \r\n\t\r\n") << "Il file scelto \u00E8 vuoto: non c'\u00E8 nessun cliente da importare.";
    // The length is given because the literal holds zero bytes, where a QByteArray built from a
    // bare char pointer would stop.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << notText;
    // Text with a semicolon is still refused as markup, and without the "not text" tail that
    // binary data gets.
    QTest::newRow("html") << QByteArray("<html><body><table><tr><td>a;b</td></tr></table></body></html>")
                          << "Il file scelto non \u00E8 un file CSV n\u00E9 un file vCard.";
    QTest::newRow("one column") << QByteArray("Cognome e nome\nRossi Mario\nBianchi Anna\n") << oneColumn;
    QTest::newRow("titles only") << QByteArray("Cognome;Nome\r\n")
                                 << "Il file scelto contiene solo la riga dei titoli: non c'\u00E8 nessun cliente da importare.";
    // A card opened but never closed by END:VCARD gives no contact.
    QTest::newRow("vCard without cards") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n")
                                         << "Il file vCard scelto non contiene nessun contatto.";
    QTest::newRow("folder") << QByteArray("<dir>") << unreadable;
    QTest::newRow("missing") << QByteArray("<none>") << unreadable;
    QTest::newRow("over 100 MB") << QByteArray("<big>")
                                 << "Il file scelto \u00E8 troppo grande: si possono importare file fino a 100 MB.\n\n"
                                    "Dividere il file in parti pi\u00F9 piccole e importarle una alla volta.";
}

void TestImportaClienti::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TestEnv env;
    // An archive record, so that before holds bytes and any write would change them.
    AddCustomer({{C::Cliente, "Rossi Mario"}});
    const QByteArray before = env.Bytes(kFileClienti);
    const QString path = env.File("scelto.csv");
    // The three markers stand for a folder with the file's name, a file too big, and a path with
    // no file at all.
    if (bytes == "<dir>") {
        QVERIFY(QDir(env.Folder()).mkdir("scelto.csv"));
    } else if (bytes == "<big>") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 101 * 1024 * 1024 = 105,906,176 bytes, over 100 MB read either as 100,000,000 or as
        // 104,857,600 bytes.
        QVERIFY(f.resize(101 * 1024 * 1024));   // sparse: nothing is really written
    } else if (bytes != "<none>") {
        env.WriteBytes("scelto.csv", bytes);
    }
    TfrmImportaClienti w;
    const QString shown = w.lblFile->text();
    // A refused file shows one warning and leaves the label and the column grid as they were
    // before the open.
    QVERIFY(!w.ApriFile(path));
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log()[0].kind, Msg::Kind::Warning);
    QCOMPARE(Msg::Test::Log()[0].text, message);
    QCOMPARE(w.lblFile->text(), shown);
    QCOMPARE(w.grdCorrispondenze->rowCount(), 0);
    // Importing now only asks for a file; the archive is as it was.
    Click(&w, "cmdImporta");
    // With no file open, the press only shows this message.
    QCOMPARE(Msg::Test::Log().last().text, QStringLiteral("Scegliere prima il file da importare con \"Apri file\"."));
    QCOMPARE(env.Bytes(kFileClienti), before);
}

void TestImportaClienti::mappingChangedInTheGrid()
{
    TestEnv env;
    // "Chi" and "Dove" match no field while "Telefono" does; the name is padded with blanks to
    // show the trimming.
    const QString path = Fixture(env, "colonne.csv", "Chi;Dove;Telefono\n  Rossi Mario  ;Roma;06\n");
    TfrmImportaClienti w;
    QVERIFY(w.ApriFile(path));
    // One grid row per column of the file: its title, the value in the first data row (already
    // trimmed) and a field box.
    QCOMPARE(w.grdCorrispondenze->rowCount(), 3);
    QCOMPARE(w.grdCorrispondenze->item(0, 0)->text(), QStringLiteral("Chi"));
    QCOMPARE(w.grdCorrispondenze->item(0, 1)->text(), QStringLiteral("Rossi Mario"));
    auto *chi = qobject_cast<QComboBox *>(w.grdCorrispondenze->cellWidget(0, 2));
    auto *dove = qobject_cast<QComboBox *>(w.grdCorrispondenze->cellWidget(1, 2));
    // An unknown title starts as "(non importare)"; "Telefono" starts as the preferred phone.
    QCOMPARE(chi->currentText(), QStringLiteral("(non importare)"));
    QCOMPARE(qobject_cast<QComboBox *>(w.grdCorrispondenze->cellWidget(2, 2))->currentText(),
             QStringLiteral("Tel. preferenziale"));
    chi->setCurrentIndex(chi->findText("Cognome e nome"));
    dove->setCurrentIndex(dove->findText("Comune di residenza"));
    // The preview shows the row as it will be stored: trimmed.
    QStringList headers;
    for (int c = 0; c < w.grdAnteprima->columnCount(); ++c)
        headers << w.grdAnteprima->horizontalHeaderItem(c)->text();
    // The mapped fields follow an order of their own, not the file's: the phone, third in the
    // file, comes before the town.
    QCOMPARE(headers, (QStringList{"Riga", "Note all'importazione", "Cognome e nome", "Tel. preferenziale",
                                   "Comune di residenza"}));
    // The row number counts the title line as row 1.
    QCOMPARE(w.grdAnteprima->item(0, 0)->text(), QStringLiteral("2"));
    QCOMPARE(w.grdAnteprima->item(0, 2)->text(), QStringLiteral("Rossi Mario"));
    QCOMPARE(w.grdAnteprima->item(0, 4)->text(), QStringLiteral("Roma"));
    QVERIFY(!QFile::exists(env.File(kFileClienti)) || env.Bytes(kFileClienti).isEmpty());   // nothing written yet
    Msg::Test::PresetAnswers({Msg::Button::Yes});
    Click(&w, "cmdImporta");
    // Only the choices made in the boxes are stored: one record with name, town and phone.
    QCOMPARE(env.Bytes(kFileClienti),
             RecordBytes({{{C::Cliente, "Rossi Mario"}, {C::Recapito, "06"}, {C::ComuneRes, "Roma"}}}));
    // A second press does not import the same file twice.
    Click(&w, "cmdImporta");
    QCOMPARE(Msg::Test::Log().last().text,
             QStringLiteral("Il file \u00E8 gi\u00E0 stato importato. Per importarlo di nuovo, aprirlo un'altra volta."));
    // Still one record: the second press wrote nothing.
    QCOMPARE(env.Bytes(kFileClienti).size(), C::Size);
}

void TestImportaClienti::cancelWritesNothing()
{
    TestEnv env;
    QByteArray csv = "Cognome e nome;Telefono\n";
    for (int i = 0; i < 30000; ++i)
        csv += "Cliente " + QByteArray::number(i) + ";06" + QByteArray::number(i) + "\n";
    const QString path = Fixture(env, "lungo.csv", csv);
    // Set before the open, the cancel hits the reading of the file, so ApriFile returns false with
    // no message; Reset lets the next open read in full.
    TAvanzamento::Test::PremiAnnulla(1);
    TfrmImportaClienti w;
    QVERIFY(!w.ApriFile(path));
    TAvanzamento::Test::Reset();
    QVERIFY(Msg::Test::Log().isEmpty());   // cancelled, not refused
    // A cancelled reading leaves no mapping in the window and creates no archive file.
    QCOMPARE(w.grdCorrispondenze->rowCount(), 0);
    QVERIFY(!QFile::exists(env.File(kFileClienti)));
    // Read in full, it imports every row.
    Msg::Test::PresetAnswers({Msg::Button::Yes});
    // The same window opens the file again; with no archive before, all 30000 rows give exactly
    // 30000 records.
    QVERIFY(w.ApriFile(path));
    Click(&w, "cmdImporta");
    QCOMPARE(env.Bytes(kFileClienti).size(), 30000 * C::Size);
}

// The archive is read again at the import, for the duplicates, with its own progress box:
// stopped there, nothing is asked and nothing written; the next press imports.
void TestImportaClienti::archiveReadingStoppedWritesNothing()
{
    TestEnv env;
    AddCustomer({{C::Cliente, "Bianchi Anna"}});
    const QByteArray before = env.Bytes(kFileClienti);
    const QString path = Fixture(env, "uno.csv", "Cognome e nome;Telefono\nRossi Mario;06\n");
    TfrmImportaClienti w;
    QVERIFY(w.ApriFile(path));
    // Set after the open, so the cancel hits the archive reading done by the import press.
    TAvanzamento::Test::PremiAnnulla(1);
    Click(&w, "cmdImporta");
    // Taken before Reset; "0 di 1" shows the stop came before the one archive record was counted.
    const QString progress = TAvanzamento::Test::UltimoTesto();
    TAvanzamento::Test::Reset();
    QCOMPARE(progress, QStringLiteral("Lettura dell'archivio clienti in corso...\n0 di 1 schede"));
    QVERIFY(Msg::Test::Log().isEmpty());
    QCOMPARE(env.Bytes(kFileClienti), before);
    Msg::Test::PresetAnswers({Msg::Button::Yes});
    Click(&w, "cmdImporta");
    // The archive's record and the imported one: 2 records.
    QCOMPARE(env.Bytes(kFileClienti).size(), 2 * C::Size);
}

void TestImportaClienti::noToTheQuestionWritesNothing()
{
    TestEnv env;
    AddCustomer({{C::Cliente, "Rossi Mario"}});
    const QByteArray before = env.Bytes(kFileClienti);
    const Outcome o = Import(Fixture(env, "a.csv", "Cognome;Nome\nBianchi;Anna\n"), false, {Msg::Button::No});
    // Answered No, only the question is shown, with no completion message.
    QCOMPARE(o.messages, QStringList{"Si vogliono aggiungere 1 schede all'archivio clienti?"});
    QCOMPARE(env.Bytes(kFileClienti), before);
}

void TestImportaClienti::writeCutShortKeepsWholeRecords()
{
    TestEnv env;
    AddCustomer({{C::Cliente, "Rossi Mario"}});
    const QByteArray before = env.Bytes(kFileClienti);
    const QString path =
        Fixture(env, "cinque.csv", "Cognome;Nome\nA;Uno\nB;Due\nC;Tre\nD;Quattro\nE;Cinque\n");
    TfrmImportaClienti w;
    QVERIFY(w.ApriFile(path));
    // Cleared after the open, so the log holds only the import's question and its error.
    Msg::Test::ClearLog();
    Msg::Test::PresetAnswers({Msg::Button::Yes});
    {
        // Room for two records and a half after the one in the archive.
        FileSizeLimit limit(C::Size * 3 + C::Size / 2);
        Click(&w, "cmdImporta");
    }
    // The question, then the write error as the second message.
    QCOMPARE(Msg::Test::Log().size(), 2);
    QCOMPARE(Msg::Test::Log()[1].kind, Msg::Kind::Error);
    QCOMPARE(Msg::Test::Log()[1].text,
             QStringLiteral("Attenzione: l'importazione si \u00E8 interrotta per un errore di scrittura dell'archivio."
                            "\r\n\r\nSono state aggiunte 2 schede su 5; l'archivio contiene solo schede complete."));
    // Only whole records remain: A Uno and B Due after the existing one, and no part of the third.
    QCOMPARE(env.Bytes(kFileClienti), before + RecordBytes({{{C::Cliente, "A Uno"}}, {{C::Cliente, "B Due"}}}));
    // The trailing "\n" makes the count exactly 2, not a number starting with 2.
    QVERIFY(w.txtResoconto->toPlainText().contains("Schede importate: 2\n"));
}

// Another workstation saves new cards while the import reads the file and while it writes:
// its cards and the imported ones are all in the archive, whole, the imported ones in one
// block in file order. The duplicates are checked against the archive as it is at the import.
void TestImportaClienti::anotherWorkstationSavingMeanwhile()
{
    TestEnv env;
    constexpr int kImported = 1200;   // several blocks of the append
    // The other process's records carry "9:" in every field, which tells them apart below.
    constexpr int kOther = 300;
    QByteArray csv = "Cognome e nome;Telefono\n";
    for (int i = 0; i < kImported; ++i)
        csv += "Importato " + QByteArray::number(i) + ";0" + QByteArray::number(i) + "\n";
    // 1201 data rows; the last one becomes a duplicate, so 1200 are imported.
    csv += "Salvato prima;777\n";
    const QString path = Fixture(env, "tanti.csv", csv);
    TfrmImportaClienti w;
    QVERIFY(w.ApriFile(path));
    // Saved at another workstation after the file was opened: the last row is now a duplicate.
    AddCustomer({{C::Cliente, "Salvato prima"}, {C::Recapito, "777"}});
    QProcess other;
    other.start(QStringLiteral(APPENDER_PATH), {env.Folder(), "9", QString::number(kOther), "clienti"});
    QVERIFY(other.waitForStarted());
    // Waits until at least three records are in the file, or the other process has ended, so the
    // import press comes while the other may still be appending.
    while (QFileInfo(env.File(kFileClienti)).size() < 3 * C::Size && other.state() == QProcess::Running)
        QCoreApplication::processEvents();   // the other workstation is writing
    Msg::Test::PresetAnswers({Msg::Button::Yes});
    Click(&w, "cmdImporta");
    // Waits up to 120000 ms for the other process to finish.
    QVERIFY(other.waitForFinished(120000));
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(Msg::Test::Log().last().text,
             QStringLiteral("Importazione completata: %1 schede aggiunte all'archivio clienti.").arg(kImported));

    const QByteArray bytes = env.Bytes(kFileClienti);
    // No record lost and none cut: the saved one, the other's and the imported ones, each C::Size
    // bytes.
    QCOMPARE(bytes.size(), (1 + kOther + kImported) * C::Size);
    int first = -1;
    int others = 0;
    // The imported records must be one block in file order: with the first at index k, the record
    // at k + 5 must be "Importato 5", so any record of the other between them fails the name
    // check.
    for (int i = 0; i < bytes.size() / C::Size; ++i) {
        const C r{C::View(bytes.constData() + qsizetype(i) * C::Size)};
        const QString name = r.Get(C::Cliente);
        if (name.startsWith("Importato ")) {
            if (first < 0)
                first = i;
            QCOMPARE(name, "Importato " + QString::number(i - first));
            QCOMPARE(r.Get(C::Recapito), "0" + QString::number(i - first));
        } else if (name.startsWith("9:")) {
            // Each field holds "9:n" cut to its width, and n counts up as met, so the other's
            // records also stay whole and in order.
            for (int f = 0; f < C::FieldCount; ++f)
                QCOMPARE(r.Get(C::Field(f)), QStringLiteral("9:%1").arg(others).left(C::Def(C::Field(f)).width));
            ++others;
        } else {
            // The only other record is the one saved after the open.
            QCOMPARE(name, QStringLiteral("Salvato prima"));
        }
    }
    QCOMPARE(others, kOther);
}

void TestImportaClienti::openedFromTheCardWithReport()
{
    TestEnv env(true);
    const QString path = Fixture(env, "rubrica.vcf", "BEGIN:VCARD\nVERSION:3.0\nN:Rossi;Mario\nTEL:06\nEND:VCARD\n");
    ShowActive(frmClienti());
    auto *button = Control(frmClienti(), "btnImportaClienti");
    // The button sits in the command panel, 38 pixels below the export button and ending above the
    // decoration image.
    QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("shpComandi"));
    QCOMPARE(button->y(), Control(frmClienti(), "cmdEsporta")->y() + 38);
    QVERIFY(button->geometry().bottom() < Control(frmClienti(), "imgDecoro")->y());
    bool seen = WithDialog<TfrmImportaClienti>([] { QTest::keyClick(frmClienti(), Qt::Key_I, Qt::ControlModifier); },
                                               [&](TfrmImportaClienti &w) {
                                                   // The window belongs to the customer form.
                                                   QCOMPARE(w.parent(), frmClienti());
                                                   // The answer of the file dialog is set before "Apri"
                                                   // opens it.
                                                   Dialogs::Test::PresetOpenFileNames({path});
                                                   Click(&w, "cmdApri");
                                                   Msg::Test::PresetAnswers({Msg::Button::Yes});
                                                   Click(&w, "cmdImporta");
                                                   Dialogs::Test::PresetSaveFileNames({env.File("resoconto.txt")});
                                                   Click(&w, "cmdResoconto");
                                                   Click(&w, "cmdEsci");
                                               });
    QVERIFY(seen);
    // The archive was empty; N:Rossi;Mario gives one record with the phone as Recapito.
    QCOMPARE(env.Bytes(kFileClienti), RecordBytes({{{C::Cliente, "Rossi Mario"}, {C::Recapito, "06"}}}));
    const QByteArray report = env.Bytes("resoconto.txt");
    // The saved report starts with a UTF-8 BOM, uses CR LF line ends, and gives the file name
    // without its folder and the format found.
    QVERIFY(report.startsWith("\xEF\xBB\xBFImportazione clienti da: rubrica.vcf\r\nFormato: vCard, UTF-8\r\n"));
    QVERIFY(report.contains("\r\nSchede importate: 1\r\n"));
    // vCard rows are listed by contact number, not by line.
    QVERIFY(report.contains("\r\nContatto 1: Rossi Mario\r\n"));
    // Clicked on the card, the button opens the same window.
    QVERIFY(WithDialog<TfrmImportaClienti>([] { Click(frmClienti(), "btnImportaClienti"); },
                                           [](TfrmImportaClienti &) {}));
}

void TestImportaClienti::helpTopic_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Guida button") << false;
    QTest::newRow("F1 from the column grid") << true;
}

// The window's help button and F1 show the import's own topic over the window.
void TestImportaClienti::helpTopic()
{
    QFETCH(bool, byKey);
    TestEnv env(true);
    ShowActive(frmClienti());
    QString title, text;
    QWidget *owner = nullptr;
    const bool seen = WithDialog<TfrmImportaClienti>([] { Click(frmClienti(), "btnImportaClienti"); },
                                                     [&](TfrmImportaClienti &w) {
        QVERIFY(WithDialog<TfrmGuida>([&] {
            if (byKey) {
                ShowActive(&w); // as a window manager activates a window that opens
                QWidget *grid = Control(&w, QStringLiteral("grdCorrispondenze"));
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_F1);
            } else {
                Click(&w, "cmdGuida");
            }
        }, [&](TfrmGuida &g) {
            owner = g.parentWidget();
            title = qobject_cast<QLabel *>(Control(&g, QStringLiteral("lblTitolo")))->text();
            text = qobject_cast<QPlainTextEdit *>(Control(&g, QStringLiteral("txtGuida")))->toPlainText();
        }));
        // The help window belongs to the import window, not to the customer form.
        QCOMPARE(owner, &w);
    });
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Importazione clienti"));
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    // Paragraphs are split at blank lines; there are four.
    QCOMPARE(paragraphs.size(), 4);
    QVERIFY(paragraphs[0].startsWith(QStringLiteral("Il pulsante Importa clienti dell'app Archivio Clienti (anche con i tasti Ctrl+I)")));
    // Opening help shows no message.
    QVERIFY(Msg::Test::Log().isEmpty());
}

QTEST_MAIN(TestImportaClienti)
#include "tst_importa_clienti.moc"
