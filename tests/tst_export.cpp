// The spreadsheet export and the four windows that list records and export them, driven on
// their real widgets from the two cards: the exact bytes of each file, the questions and
// messages, a file that cannot be written, the grids, today's calls and a customer's history.
#include "app/Application.h"
#include "ui/GuidaArgomenti.h"
#include "ui/OpenURL.h"
#include "archive/Archivio.h"
#include "archive/FoglioExcel.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "support/Controls.h"
#include "support/Archives.h"
#include "support/TestEnv.h"
#include "base/Clock.h"
#include "ui/Dialogs.h"
#include "lists/Esportazione.h"
#include "lists/GridModel.h"
#include "base/ShortText.h"
#include "base/TextRules.h"
#include "ui/ArchiveAction.h"
#include "ui/Avanzamento.h"
#include "ui/MessageBox.h"
#include "base/ProgramFolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QDialog>
#include <QMouseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {
using C = TSchedaCliente;
using K = TSchedaChiamata;


// The empty call register export, as a spreadsheet program expects it, written out in full.
const QByteArray kHead = QByteArrayLiteral(
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>Registro Chiamate</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions>"
    "</x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str><tr>");
const QByteArray kCallHeaderCells = QByteArrayLiteral(
    "<td style=\"text-align: left; font-weight: bold;\" width=150>Data chiamata</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=150>Ora chiamata</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Tipo chiamata</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=350>Oggetto</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=300>Esito</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Grado soddisfazione</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Durata</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Cognome e nome cliente</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Codice fiscale</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Zona di appartenenza</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Tel. preferenziale</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Tel. cellulare</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Indirizzo e-mail</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=350>Note</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Operatore o agente</td></tr>");
const QByteArray kEnd = QByteArrayLiteral("</table></body></html>");
// A data cell: left-aligned for Excel, with LibreOffice's text format so that it stays text there too.
const QByteArray kCell = QByteArrayLiteral("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">");

// Builds one data row of the sheet: each given cell is wrapped in kCell and "</td>", with no
// escaping or trimming here, so callers pass bytes already as the file must hold them; an empty
// list gives "<tr></tr>".
QByteArray Row(const QList<QByteArray> &cells)
{
    QByteArray out = "<tr>";
    for (const QByteArray &c : cells)
        out += kCell + c + "</td>";
    return out + "</tr>";
}

// How each window is reached: the card and its button.
void OpenFromCard(const QString &window)
{
    // The last branch catches "frmRiepChiamateOggi" and any other name, so a misspelt window opens
    // today's calls rather than failing.
    if (window == "frmExpClienti") {
        ShowActive(frmClienti());
        frmClienti()->cmdEsportaClick();
    } else if (window == "frmStoricoChiamate") {
        ShowActive(frmClienti());
        frmClienti()->btnProveClick();
    } else if (window == "frmExpChiamate") {
        ShowActive(frmChiamate());
        frmChiamate()->cmdEsportaClick();
    } else {
        ShowActive(frmChiamate());
        frmChiamate()->cmdRiepOggiClick();
    }
}

// Puts customer `position` of the archive on the card, as browsing does.
void CardShows(int position, const QString &codFisc)
{
    ShowActive(frmClienti());
    // The record only needs a customer name for the card to count as a saved one at `position`;
    // the tax code is typed afterwards, as a user would.
    C r;
    r.Set(C::Cliente, QStringLiteral("Cliente"));
    frmClienti()->LoadRecord(r, position);
    SetTextOf(frmClienti(), "txtCodFisc", codFisc);
}

// Opens a window from its card; inside runs on it while it is shown. Returns what it saw.
struct Seen {
    QString name;
    // Compared by tests against the card the window was opened from, to prove which form owns it.
    QObject *parent = nullptr;
    QString caption;
    QStringList rows;   // every row, its cells joined by '|'
    QStringList headers;
    QStringList help;   // owners of the help windows opened
    QStringList helpTitles;
};

// The handler captures `seen` by reference, so it must be cleared before returning; otherwise a
// later modal dialog would write into a destroyed local.
Seen Open(const QString &window, const std::function<void(QDialog *)> &inside = {})
{
    Seen seen;
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        // Help windows opened from inside the window pass through the same handler; they are only
        // logged and closed at once, and do not overwrite the window's own name, rows or headers.
        if (d->objectName() == "frmGuida") {
            seen.help << d->parent()->objectName();
            seen.helpTitles << d->findChild<QLabel *>("lblTitolo")->text();
            return 0;
        }
        seen.name = d->objectName();
        seen.parent = d->parent();
        seen.caption = d->windowTitle();
        // The grid is read before `inside` runs, so rows and headers are those shown on opening,
        // not after typing or exporting.
        auto *grid = d->findChild<QTableView *>("grdRecords");
        auto *model = grid->model();
        for (int c = 0; c < model->columnCount(); ++c)
            seen.headers << model->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            seen.rows << cells.join('|');
        }
        if (inside)
            inside(d);
        // Returning 0 ends the modal loop as if the window had been closed once `inside` is done.
        return 0;
    });
    OpenFromCard(window);
    Dialogs::Test::SetModalHandler({});
    return seen;
}

void Export(QDialog *d) { Click(d, "cmdEsporta"); }

// Types into a grid cell as the user does: select it, type, Enter.
void TypeInto(QDialog *d, int row, const QString &column, const QString &text)
{
    auto *grid = d->findChild<QTableView *>("grdRecords");
    auto *model = static_cast<TGridModel *>(grid->model());
    // ColumnOf maps the column's object name to its index, so tests need not know where "colNote"
    // sits in each grid.
    const QModelIndex index = model->index(row, model->ColumnOf(column));
    grid->setCurrentIndex(index);
    // The editor only exists once edit() has run; indexWidget then returns it, and a missing
    // editor makes QVERIFY leave this helper early.
    grid->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(index));
    QVERIFY(editor);
    // selectAll makes the typed text replace the cell's content instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Enter commits the editor's text to the model; without it the export would see the old value.
    QTest::keyClick(editor, Qt::Key_Return);
}
// The rows of a CSV file as LibreOffice writes it (comma, double quotes), each cell with a
// mark telling whether it was quoted, that is written as text.
struct CsvCell {
    QString text;
    bool quoted = false;
    // Defaulted equality compares both the text and the quoted mark.
    bool operator==(const CsvCell &) const = default;
};
QList<QList<CsvCell>> ReadCsv(const QString &text)
{
    QList<QList<CsvCell>> rows;
    QList<CsvCell> row;
    CsvCell cell;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            // Inside quotes a doubled quote stands for one quote character, so ++i skips its
            // second half; a single quote closes the quoted part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell.text += c, ++i;
            else if (c == '"')
                inQuotes = false;
            else
                cell.text += c;
        } else if (c == '"') {
            // A cell counts as text as soon as any opening quote is met in it; LibreOffice quotes
            // only text cells with the options used below.
            inQuotes = cell.quoted = true;
        } else if (c == ',') {
            row << cell;
            cell = {};
        } else if (c == '\n') {
            rows << (row << cell);
            row.clear();
            cell = {};
        } else if (c != '\r') {
            cell.text += c;
        }
    }
    // A file ending in a line feed adds no trailing empty row; only a last line without a line
    // feed is appended here.
    if (!row.isEmpty() || !cell.text.isEmpty())
        rows << (row << cell);
    return rows;
}

// The text of cell (row, column) of a long sheet: every length up to 69 characters, a markup
// character at every place (or none), an accented letter, and blanks around some cells.
QString LongCell(int row, int column)
{
    // Lengths run from 0 to 69; for row 1, column 1 the length is (7 + 13) % 70 = 20.
    const int length = (row * 7 + column * 13) % 70;
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(u'a' + (row + i) % 26);
    // `at` runs up to 79 while lengths stop at 69, so some cells get no markup character; for row
    // 1, column 1, at = 2 < 20 puts '<' (index 1 of "&<>") in place of 'd', giving "bc<efg...".
    const int at = (row + column) % 80;
    if (at < length)
        text[at] = QChar(u"&<>"[row % 3]);
    // Only rows divisible by 4 with more than three characters get the accented letter, in their
    // middle: row 0, column 5 has length 65 and gets it at 32.
    if (length > 3 && row % 4 == 0)
        text[length / 2] = QChar(0x00E0);
    // Where row + column is a multiple of 5 (row 0, column 5, for instance), a blank and a tab
    // before and two blanks after must be trimmed away by the export.
    if ((row + column) % 5 == 0)
        text = QStringLiteral(" \t") + text + QStringLiteral("  ");
    return text;
}
} // namespace

// Each slot starts from its own TestEnv(true), and the message answers it presets are taken in
// order: the first answers the export question, the second the question whether to open the file.
class TestExport : public QObject
{
    Q_OBJECT
private slots:
    void emptyExports_data();
    void emptyExports();
    void rowBytes_data();
    void rowBytes();
    void questionsAndOpen();
    void folderInPlaceOfTheFile();
    void customerGrid();
    void typedCellsReachOnlyTheFile();
    void typedCellBytes_data();
    void typedCellBytes();
    void gridCancelledKeepsRowsRead();
    void exportCancelledLeavesTheOldFile();
    void rowsReadWhenShownAndExported();
    void gridReadsOnlyWhatItShows();
    void recordsCutAway_data();
    void recordsCutAway();
    void failedReadTriedAgainByTheExport();
    void longExport_data();
    void longExport();
    void todayCalls();
    void registerLeavesOutUndatedCalls();
    void recordBytesAsStored();
    void history_data();
    void history();
    void historyRefusals();
    void openersHelpAndHints_data();
    void openersHelpAndHints();
    void libreOfficeReadsText();
};

void TestExport::emptyExports_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("size");
    QTest::newRow("customers") << "frmExpClienti" << "Contatti.xls" << "Riepilogo Contatti" << 2686;
    QTest::newRow("register") << "frmExpChiamate" << "Registro_Chiamate.xls" << "Registro Chiamate" << 1902;
    QTest::newRow("today") << "frmRiepChiamateOggi" << "Chiamate_Odierne.xls" << "Chiamate di oggi" << 1901;
    QTest::newRow("history") << "frmStoricoChiamate" << "Storico_Chiamate_Cliente.xls" << "Storico Chiamate Cliente" << 1909;
}

// One row per window: each is opened from its card on an empty folder and exported, and the file
// must hold only the title row, with the size, sheet name and ending given by the data row.
void TestExport::emptyExports()
{
    QFETCH(QString, window);
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(int, size);
    TestEnv env(true);
    // The history window opens only from a saved card with a tax code, so position 1 and a code
    // are put on the card first.
    if (window == "frmStoricoChiamate")
        CardShows(1, "RSSMRA80A01H501U");
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No});
    const Seen seen = Open(window, Export);
    QCOMPARE(seen.rows, QStringList());
    // The missing archive is created empty.
    QVERIFY(QFile::exists(env.File(window == "frmExpClienti" ? kFileClienti : kFileChiamate)));
    const QByteArray bytes = env.Bytes(file);
    QCOMPARE(bytes.size(), size);
    QVERIFY(bytes.contains("<x:Name>" + sheet.toLatin1() + "</x:Name>"));
    QVERIFY(bytes.endsWith("</tr>" + kEnd));
    // The whole sheet is written on one line; a line feed may only appear inside a cell text, as
    // rowBytes shows.
    QVERIFY(!bytes.contains('\r') && !bytes.contains('\n'));
    if (window == "frmExpChiamate")
        QCOMPARE(bytes, kHead + kCallHeaderCells + kEnd);
    if (window == "frmExpClienti")   // the à of "Modalità di pagamento" is one byte
        QVERIFY(bytes.contains("width=250>Modalit\xE0 di pagamento</td>"));
}

void TestExport::rowBytes_data()
{
    QTest::addColumn<Fields>("call");
    QTest::addColumn<QList<QByteArray>>("cells");
    // Fifteen empty cells, one per call column in the order of kCallHeaderCells: 0 date, 1 time, 2
    // type, 3 subject, 7 customer name, 13 note.
    const QList<QByteArray> blank(15);
    QList<QByteArray> plain = blank;
    plain[0] = "03/02/2026";
    plain[1] = "10:15";
    plain[2] = "In entrata";
    plain[13] = "Ok";
    QTest::newRow("plain") << Fields{{K::DataRit, "03/02/2026"}, {K::OraRit, "10:15"}, {K::Tipo, "In entrata"}, {K::Note, "Ok"}}
                           << plain;
    // The subject's <, & and > become entities and the customer's accented letters are written as
    // single bytes.
    QList<QByteArray> markup = blank;
    markup[0] = "03/02/2026";
    markup[3] = "a &lt; b &amp; c &gt; d";
    markup[7] = "Nicol\xF2 Citt\xE0";
    QTest::newRow("markup escaped, accents one byte")
        << Fields{{K::DataRit, "03/02/2026"}, {K::Oggetto, "a < b & c > d"}, {K::Cliente, "Nicol\u00F2 Citt\u00E0"}}
        << markup;
    QList<QByteArray> lf = blank;
    lf[0] = "03/02/2026";
    // A line feed inside a note reaches the file unchanged, inside its cell.
    lf[13] = "riga uno\nriga due";
    QTest::newRow("line feed inside a note") << Fields{{K::DataRit, "03/02/2026"}, {K::Note, "riga uno\nriga due"}} << lf;
}

void TestExport::rowBytes()
{
    QFETCH(Fields, call);
    QFETCH(QList<QByteArray>, cells);
    TestEnv env(true);
    AddCall(call);
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No});
    Open("frmExpChiamate", Export);
    QCOMPARE(env.Bytes("Registro_Chiamate.xls"), kHead + kCallHeaderCells + Row(cells) + kEnd);
}

// Checks the two questions in order, that No to the first writes nothing, that No to the second
// writes without opening, and that Yes opens the file by its quoted path.
void TestExport::questionsAndOpen()
{
    TestEnv env(true);
    AddCall({{K::DataRit, "01/01/2026"}, {K::Note, "prima"}});
    const auto log = [] { return Msg::Test::Log(); };

    // No to the first question: nothing is written.
    Msg::Test::PresetAnswers({Msg::Button::No});
    Open("frmExpChiamate", Export);
    // Only the first question was asked, since No stopped the export before any writing.
    QCOMPARE(log().size(), 1);
    QCOMPARE(log()[0].kind, Msg::Kind::Confirmation);
    QCOMPARE(log()[0].text, QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del "
                                           "numero di schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?"));
    QCOMPARE(log()[0].buttons, (Msg::Buttons{Msg::Button::Yes, Msg::Button::No}));
    QVERIFY(!QFile::exists(env.File("Registro_Chiamate.xls")));

    // Yes, then No to opening: written, not opened.
    Msg::Test::ClearLog();
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No});
    Open("frmExpChiamate", Export);
    QCOMPARE(log().size(), 2);
    QCOMPARE(log()[1].kind, Msg::Kind::Confirmation);
    QCOMPARE(log()[1].text, QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                           "Si vuole aprire il file di Excel?"));
    QVERIFY(env.Bytes("Registro_Chiamate.xls").contains("prima"));
    // TMisc::Test::Recorded collects what would have been opened; it is still empty here, so both
    // entries checked later come from the last window.
    QVERIFY(TMisc::Test::Recorded().isEmpty());

    // A second export replaces the file; Yes opens it, its path in double quotes.
    AddCall({{K::DataRit, "02/01/2026"}, {K::Note, "seconda"}});
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::Yes});
    // Two exports in the same window: the second must replace the first file whole, not append to
    // it.
    Open("frmExpChiamate", [](QDialog *d) { Export(d); Export(d); });
    const QByteArray bytes = env.Bytes("Registro_Chiamate.xls");
    QVERIFY(bytes.startsWith("<html") && bytes.endsWith(kEnd));
    // One sheet name in the file proves it holds one export, not two run together.
    QCOMPARE(bytes.count("<x:Name>"), 1);
    QVERIFY(bytes.contains("seconda"));
    const QString quoted = '"' + ProgramFolder::File("Registro_Chiamate.xls") + '"';
    QCOMPARE(TMisc::Test::Recorded(), (QStringList{quoted, quoted}));
    QDir dir(env.Folder());
    // The pattern "*.xls*" would also catch any temporary written beside the export.
    QCOMPARE(dir.entryList({"*.xls*"}, QDir::Files), QStringList{"Registro_Chiamate.xls"});   // no leftovers
}

// A folder with the export's name makes the write fail; the window must stay open with its grid,
// show the error once and leave no partial file.
void TestExport::folderInPlaceOfTheFile()
{
    TestEnv env(true);
    AddCustomer({{C::Cliente, "Rossi Mario"}});
    QVERIFY(QDir(env.Folder()).mkdir("Contatti.xls"));
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::Yes});
    QStringList rowsAfter;
    Open("frmExpClienti", [&](QDialog *d) {
        Export(d);
        QVERIFY(d->isVisible());
        auto *model = d->findChild<QTableView *>("grdRecords")->model();
        // Column 1 is the customer's name (column 0 is "N."), read after the failed export to show
        // the grid was kept.
        rowsAfter << model->index(0, 1).data().toString();
    });
    QCOMPARE(rowsAfter, QStringList{"Rossi Mario"});
    const auto &log = Msg::Test::Log();
    // Two messages: the export question and the error; no question about opening follows.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[1].kind, Msg::Kind::Plain);
    QCOMPARE(log[1].buttons, Msg::Buttons{Msg::Button::Ok});
    QCOMPARE(log[1].text, QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                         "Accertarsi che il file di Excel non sia già aperto."));
    QVERIFY(TMisc::Test::Recorded().isEmpty());   // never told it went well, nothing opened
    QVERIFY(QFileInfo(env.File("Contatti.xls")).isDir());
    QCOMPARE(QDir(env.Folder()).entryList(QDir::Files), QStringList{kFileClienti});   // no half-written file left
}

// Three customers exercise the grid's joined columns (birth and residence town with their
// province) and the file's trimming and escaping.
void TestExport::customerGrid()
{
    TestEnv env(true);
    AddCustomer({{C::Cliente, "Rossi Mario"}, {C::ComuneNasc, "Napoli"}, {C::ProvNasc, "NA"}, {C::ComuneRes, "Roma"},
                 {C::ProvRes, "RM"}, {C::Note, "n1"}, {C::Sesso, "M"}});
    AddCustomer({{C::Cliente, "Bianchi Anna"}, {C::ComuneNasc, "Napoli"}, {C::Estremi, "Bonifico"}});
    AddCustomer({{C::Cliente, "Verdi & <Figli>"}, {C::CodFisc, "VRDFGL80A01H501X"}});
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No});
    const Seen seen = Open("frmExpClienti", Export);
    QCOMPARE(seen.name, QStringLiteral("frmExpClienti"));
    QCOMPARE(seen.caption, QStringLiteral(" Esporta archivio clienti in Microsoft Excel"));
    QCOMPARE(seen.headers.size(), 26);
    QCOMPARE(seen.headers.first(), QStringLiteral("N."));
    QCOMPARE(seen.headers[3], QStringLiteral("Comune / Stato estero di nascita"));
    QCOMPARE(seen.rows.size(), 3);
    QCOMPARE(seen.rows[0], QStringLiteral("1|Rossi Mario||Napoli NA|||Roma RM|||||||||||||||||||n1"));
    // "Napoli " comes from the town joined to an empty province with a blank, and " " from empty
    // residence town and province; the file trims both.
    QCOMPARE(seen.rows[1], QStringLiteral("2|Bianchi Anna||Napoli ||| |Bonifico||||||||||||||||||"));
    QCOMPARE(seen.rows[2].section('|', 0, 1), QStringLiteral("3|Verdi & <Figli>"));

    const QByteArray bytes = env.Bytes("Contatti.xls");
    // One title row plus three customer rows.
    QCOMPARE(bytes.count("<tr>"), 4);
    // 26 grid columns less the "N." column give 25 cells a row; 3 rows x 25 = 75 data cells.
    QCOMPARE(bytes.count(kCell), 75);
    // Trimmed in the file: "Napoli " and " " are written without their blank.
    QVERIFY(bytes.contains(kCell + "Napoli</td>"));
    QVERIFY(!bytes.contains("Napoli </td>"));
    QVERIFY(bytes.contains(kCell + "Verdi &amp; &lt;Figli&gt;</td>"));
    // 884 + 25 x 17 (the sdnum attribute) bytes a row beyond its texts (the escaped texts for the third).
    const int texts = (11 + 9 + 7 + 2) + (12 + 6 + 8) + (25 + 16);
    QCOMPARE(bytes.size(), 2686 + 3 * (884 + 25 * 17) + texts);
}

// A note typed into the grid goes into the file only: the archive and a reopened grid still show
// the stored note, and the name column cannot be edited.
void TestExport::typedCellsReachOnlyTheFile()
{
    TestEnv env(true);
    AddCustomer({{C::Cliente, "Rossi Mario"}, {C::Note, "originale"}});
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No});
    bool nameEditable = true;
    Open("frmExpClienti", [&](QDialog *d) {
        TypeInto(d, 0, "colNote", "scritta nella griglia");
        auto *model = static_cast<TGridModel *>(d->findChild<QTableView *>("grdRecords")->model());
        // flags() is read from the model, as the view would, to see whether the name column takes
        // an editor.
        nameEditable = model->flags(model->index(0, model->ColumnOf("colCliente"))) & Qt::ItemIsEditable;
        Export(d);
    });
    QVERIFY(!nameEditable);
    QVERIFY(env.Bytes("Contatti.xls").contains(">scritta nella griglia</td>"));
    QVERIFY(!env.Bytes("Contatti.xls").contains("originale"));
    // The archive is read straight from disk, bypassing the windows, to show the typed note never
    // reached it.
    TSchedaCliente stored;
    TArchivio a;
    a.Open(kFileClienti, C::Size);
    a.Read(stored);
    a.Close();
    QCOMPARE(stored.Get(C::Note), QStringLiteral("originale"));
    // The note is the last grid column, so section -1 takes it from a freshly opened window.
    QCOMPARE(Open("frmExpClienti").rows[0].section('|', -1), QStringLiteral("originale"));
}

// Each row gives what is typed into a note cell and the exact bytes its file cell must hold.
void TestExport::typedCellBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("cell");
    QTest::newRow("markup") << "a < b & c > d" << QByteArray("a &lt; b &amp; c &gt; d");
    // An entity typed as text is escaped once more, not passed through.
    QTest::newRow("entity typed as text") << "&amp;" << QByteArray("&amp;amp;");
    QTest::newRow("accented letter and euro") << "Citt\u00E0 \u20AC" << QByteArray("Citt\xE0 \x80");
    // Characters with no single byte in the file become '?', and the markup after them is still
    // escaped.
    QTest::newRow("Greek letter") << "\u03B1 < 1" << QByteArray("? &lt; 1");
    QTest::newRow("emoji") << "ok \U0001F600&" << QByteArray("ok ?&amp;");
    QTest::newRow("blanks around") << "  x  " << QByteArray("x");
    // The markup stands at index 8 here, at index 10 in the next row, and not at all in the
    // 40-character row, as the row names describe.
    QTest::newRow("markup in the second eight bytes") << "abcdefgh>ijklmnop" << QByteArray("abcdefgh&gt;ijklmnop");
    QTest::newRow("markup after the last eight") << "abcdefghij<" << QByteArray("abcdefghij&lt;");
    QTest::newRow("no markup, long") << QString(40, 'k') << QByteArray(40, 'k');
}

void TestExport::typedCellBytes()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, cell);
    TestEnv env(true);
    AddCall({{K::DataRit, "03/02/2026"}, {K::Note, "originale"}});
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No});
    Open("frmExpChiamate", [&](QDialog *d) {
        // Typed as the user does, the editor given the whole text (an emoji is no key).
        auto *grid = d->findChild<QTableView *>("grdRecords");
        auto *model = static_cast<TGridModel *>(grid->model());
        const QModelIndex index = model->index(0, model->ColumnOf("colNote"));
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(index));
        QVERIFY(editor);
        editor->selectAll();
        // insert() places the whole text at once; keyClicks could not send an emoji, which is no
        // key.
        editor->insert(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        Export(d);
    });
    QList<QByteArray> cells(15);
    cells[0] = "03/02/2026";
    cells[13] = cell;
    QCOMPARE(env.Bytes("Registro_Chiamate.xls"), kHead + kCallHeaderCells + Row(cells) + kEnd);
}

// Cancelling the reading progress box keeps the rows read so far, tells so in the hint bar and
// asks nothing; a window opened afterwards reads all rows again.
void TestExport::gridCancelledKeepsRowsRead()
{
    TestEnv env(true);
    for (int i = 1; i <= 5; ++i)
        AddCall({{K::DataRit, QStringLiteral("0%1/01/2026").arg(i)}});
    // The box reports before each record; Annulla goes at the third report, with two read.
    TAvanzamento::Test::PremiAnnulla(3);
    QString info;
    const Seen seen = Open("frmExpChiamate", [&](QDialog *d) { info = d->findChild<QLabel *>("panInfo")->text(); });
    // Reset clears the preset cancel so the next window reads every record.
    TAvanzamento::Test::Reset();
    QCOMPARE(seen.rows.size(), 2);
    QVERIFY(seen.rows[1].startsWith("2|02/01/2026|"));
    QCOMPARE(info, QStringLiteral("Lettura annullata: la griglia contiene le 2 schede lette fin qui."));
    // No message box: cancelling the read is told only in the hint bar.
    QVERIFY(Msg::Test::Log().isEmpty());
    // Not cancelled, the grid is whole and the hint bar as always.
    const Seen whole = Open("frmExpChiamate", [&](QDialog *d) { info = d->findChild<QLabel *>("panInfo")->text(); });
    QCOMPARE(whole.rows.size(), 5);
    QCOMPARE(info, QStringLiteral("Esportazione archivio in Microsoft Excel."));
}

void TestExport::exportCancelledLeavesTheOldFile()
{
    TestEnv env(true);
    for (int i = 1; i <= 5; ++i)
        AddCustomer({{C::Cliente, QStringLiteral("Cliente %1").arg(i)}});
    // The previous export's contents are checked later, to prove a cancelled export leaves them
    // untouched.
    env.WriteBytes("Contatti.xls", "il file di prima");
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::Yes});
    QString progress;
    Open("frmExpClienti", [&](QDialog *d) {
        // The export reports before each row: Annulla at the third report, with two rows formed.
        TAvanzamento::Test::PremiAnnulla(3);
        Export(d);
        // Read right after the export, before Reset, so it shows the last text the progress box
        // displayed.
        progress = TAvanzamento::Test::UltimoTesto();
        TAvanzamento::Test::Reset();
        QVERIFY(d->isVisible());
    });
    QCOMPARE(progress, QStringLiteral("Esportazione dei dati in corso...\n2 di 5 righe"));
    QCOMPARE(env.Bytes("Contatti.xls"), QByteArray("il file di prima"));
    const auto &log = Msg::Test::Log();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[1].kind, Msg::Kind::Plain);
    // The second message is the cancellation notice; nothing is opened afterwards.
    QCOMPARE(log[1].text, QStringLiteral("Esportazione annullata: nessun dato \u00E8 stato esportato."));
    QVERIFY(TMisc::Test::Recorded().isEmpty());
    // The archive and the old export only: no temporary is left.
    QCOMPARE(QDir(env.Folder()).entryList(QDir::Files), (QStringList{"Contatti.pro", "Contatti.xls"}));
}

// The grid holds which records it lists and reads them when it shows or exports a row: a call
// that another workstation rewrites while the window is open is exported as it is then, and
// shown so afterwards; a typed cell still wins over it; a call appended meanwhile is not listed.
void TestExport::rowsReadWhenShownAndExported()
{
    TestEnv env(true);
    AddCall({{K::DataRit, "01/01/2026"}, {K::Oggetto, "prima"}});
    AddCall({{K::Oggetto, "senza data"}});
    AddCall({{K::DataRit, "02/01/2026"}, {K::Oggetto, "seconda"}, {K::Note, "da riscrivere"}});
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No});
    QStringList after;
    const Seen seen = Open("frmExpChiamate", [&](QDialog *d) {
        TypeInto(d, 1, "colNote", "scritta");
        // Record 3 is "seconda"; the undated call at position 2 is not listed, so it is the grid's
        // second row.
        OtherWorkstationSaves<K>(kFileChiamate, 3, K::Oggetto, "riscritta");
        OtherWorkstationSaves<K>(kFileChiamate, 3, K::Note, "nota nuova");
        // A call appended after the grid was filled; the export must not list it.
        AddCall({{K::DataRit, "03/01/2026"}, {K::Oggetto, "aggiunta"}});
        Export(d);
        auto *model = d->findChild<QTableView *>("grdRecords")->model();
        for (int r = 0; r < model->rowCount(); ++r)
            after << model->index(r, 4).data().toString() + '|' + model->index(r, 14).data().toString();
    });
    QCOMPARE(seen.rows.size(), 2);
    QVERIFY(seen.rows[1].startsWith("2|02/01/2026|||seconda|"));
    // The second row shows the rewritten subject but keeps the typed note "scritta", not "nota
    // nuova".
    QCOMPARE(after, (QStringList{"prima|", "riscritta|scritta"}));
    const QByteArray bytes = env.Bytes("Registro_Chiamate.xls");
    QVERIFY(bytes.contains(Row({"01/01/2026", "", "", "prima", "", "", "", "", "", "", "", "", "", "", ""})
                           + Row({"02/01/2026", "", "", "riscritta", "", "", "", "", "", "", "", "", "", "scritta", ""})
                           + kEnd));
    QVERIFY(!bytes.contains("aggiunta"));
}

// A grid reads the rows it shows, not the whole archive: the customer grid of 3,000 cards
// shows its first and last rows having read a small part of the file.
void TestExport::gridReadsOnlyWhatItShows()
{
    TestEnv env(true);
    QByteArray file;
    for (int i = 1; i <= 3000; ++i) {
        C r;
        r.Set(C::Cliente, QStringLiteral("Cliente %1").arg(i));
        // The archive is built as raw fixed-size records and written at once, so setting it up
        // reads nothing through the program.
        file += QByteArray(r.Data(), C::Size);
    }
    env.WriteBytes(kFileClienti, file);
    QStringList shown;
    qint64 read = -1;
    const qint64 before = BytesReadSoFar();
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        auto *grid = d->findChild<QTableView *>("grdRecords");
        grid->scrollToBottom();
        // processEvents lets the scroll repaint the view and fetch the last rows before they are
        // read.
        QApplication::processEvents();
        auto *model = grid->model();
        for (int row : {0, 1, 2998, 2999})
            shown << model->index(row, 0).data().toString() + '|' + model->index(row, 1).data().toString();
        shown << QString::number(model->rowCount());
        // Only bytes read since `before` count, so reads made while setting up are left out.
        read = BytesReadSoFar() - before;
        return 0;
    });
    OpenFromCard("frmExpClienti");
    Dialogs::Test::SetModalHandler({});
    QCOMPARE(shown, (QStringList{"1|Cliente 1", "2|Cliente 2", "2999|Cliente 2999", "3000|Cliente 3000", "3000"}));
    QVERIFY(before >= 0);
    // With 3,000 records, fewer than 600 records' worth of bytes may have been read for the
    // window.
    QVERIFY2(read < file.size() / 5, qPrintable(QStringLiteral("%1 of %2 bytes read").arg(read).arg(file.size())));
}

// The archive cut back under an open grid (another program shortened the file): the rows whose
// records are gone show empty, and an export says that the archive cannot be read and writes
// nothing: the previous file stays, no temporary is left and nothing is opened.
void TestExport::recordsCutAway_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("left");
    QTest::newRow("customers, three of five left") << "frmExpClienti" << 3;
    QTest::newRow("calls, none left") << "frmExpChiamate" << 0;
}

// Five records are added, then the archive is cut to `left` records while the grid is open.
void TestExport::recordsCutAway()
{
    QFETCH(QString, window);
    QFETCH(int, left);
    TestEnv env(true);
    const bool customers = window == "frmExpClienti";
    const QString archive = customers ? kFileClienti : kFileChiamate;
    const QString xls = customers ? QStringLiteral("Contatti.xls") : QStringLiteral("Registro_Chiamate.xls");
    QStringList expected;
    for (int i = 1; i <= 5; ++i) {
        const QString text = customers ? QStringLiteral("Cliente %1").arg(i) : QStringLiteral("0%1/01/2026").arg(i);
        if (customers)
            AddCustomer({{C::Cliente, text}});
        else
            AddCall({{K::DataRit, text}});
        // Rows whose records are gone show both columns empty, so they read as "|".
        expected << (i <= left ? QStringLiteral("%1|%2").arg(i).arg(text) : QStringLiteral("|"));
    }
    env.WriteBytes(xls, "il file di prima");
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::Yes});
    QStringList shown;
    const Seen seen = Open(window, [&](QDialog *d) {
        // Resizing to left x record size keeps exactly the first `left` records.
        QVERIFY(QFile::resize(env.File(archive), qint64(left) * (customers ? C::Size : K::Size)));
        Export(d);
        QVERIFY(d->isVisible());
        auto *model = d->findChild<QTableView *>("grdRecords")->model();
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->index(r, 0).data().toString() + '|' + model->index(r, 1).data().toString();
    });
    QCOMPARE(seen.rows.size(), 5);
    QCOMPARE(shown, expected);
    const auto &log = Msg::Test::Log();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[1].kind, Msg::Kind::Plain);
    // The second message is the one saying the archive cannot be read, after the export question.
    QCOMPARE(log[1].text, kMsgArchivio);
    QCOMPARE(env.Bytes(xls), QByteArray("il file di prima"));
    QVERIFY(TMisc::Test::Recorded().isEmpty());
    QStringList files{archive, xls};
    files.sort();
    // Sorted to match entryList's order: only the archive and the old export remain.
    QCOMPARE(QDir(env.Folder()).entryList(QDir::Files), files);
}

// Once a read failed, the rows that come into view do not ask the archive again (a server out
// of reach would be asked at every repaint): they show empty until the export reads again.
void TestExport::failedReadTriedAgainByTheExport()
{
    TestEnv env(true);
    QByteArray file;
    for (int i = 1; i <= 300; ++i) {
        C r;
        r.Set(C::Cliente, QStringLiteral("Cliente %1").arg(i));
        file += QByteArray(r.Data(), C::Size);
    }
    env.WriteBytes(kFileClienti, file);
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No});
    QStringList shown;
    Open("frmExpClienti", [&](QDialog *d) {
        auto *model = d->findChild<QTableView *>("grdRecords")->model();
        const auto cell = [model](int row) { return model->index(row, 1).data().toString(); };
        // Cutting to 10 records makes reading row 200 fail.
        QVERIFY(QFile::resize(env.File(kFileClienti), 10 * C::Size));
        shown << cell(200);
        // Restoring the full file is not enough: row 250 still shows empty because no further read
        // is made after the failure.
        env.WriteBytes(kFileClienti, file);
        shown << cell(250);
        Export(d);
        // The export reads again, and row 250 shows its record, the 251st customer.
        shown << cell(250);
    });
    QCOMPARE(shown, (QStringList{"", "", "Cliente 251"}));
    QVERIFY(env.Bytes("Contatti.xls").contains(kCell + "Cliente 300</td>"));
}

// A sheet of several megabytes, formed and written block after block: the same bytes as the
// cells trimmed and escaped one by one; cancelled part-way, the previous file stays as it was.
void TestExport::longExport_data()
{
    // 0 lets the export finish; 60 cancels it at the sixtieth progress report.
    QTest::addColumn<int>("cancelAt");
    QTest::newRow("whole") << 0;
    QTest::newRow("cancelled after some blocks") << 60;
}

void TestExport::longExport()
{
    QFETCH(int, cancelAt);
    TestEnv env(true);
    env.WriteBytes("Registro_Chiamate.xls", "il file di prima");
    const int rows = 3000;
    const QList<FoglioExcel::Colonna> &columns = FoglioExcel::ColonneChiamate();
    QByteArray expected = kHead + kCallHeaderCells;
    for (int r = 0; r < rows; ++r) {
        QList<QByteArray> cells;
        // Columns are numbered from 1 for LongCell, and each expected cell is trimmed, then
        // escaped, then converted to the file's single-byte text, the order the export must match.
        for (int k = 1; k <= columns.size(); ++k)
            cells << ShortText::ToWin1252(FoglioExcel::Escape(TextRules::Trim(LongCell(r, k))));
        expected += Row(cells);
    }
    expected += kEnd;
    // Over three megabytes, so the export has to write several blocks.
    QVERIFY(expected.size() > 3 * 1024 * 1024);
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No});
    TAvanzamento::Test::PremiAnnulla(cancelAt);
    // Called directly with no parent window and LongCell as the source of each cell's text.
    FoglioExcel::Esporta(nullptr, "Registro_Chiamate.xls", "Registro Chiamate", columns, rows, LongCell);
    TAvanzamento::Test::Reset();
    const auto &log = Msg::Test::Log();
    QCOMPARE(log.size(), 2);
    if (cancelAt) {
        QCOMPARE(log[1].text, FoglioExcel::kMsgEsportazioneAnnullata);
        QCOMPARE(env.Bytes("Registro_Chiamate.xls"), QByteArray("il file di prima"));
    } else {
        QCOMPARE(log[1].text, FoglioExcel::kDomandaApri);
        QCOMPARE(env.Bytes("Registro_Chiamate.xls"), expected);
    }
    // Whether finished or cancelled, only the export file remains.
    QCOMPARE(QDir(env.Folder()).entryList(QDir::Files), QStringList{"Registro_Chiamate.xls"});
}

void TestExport::todayCalls()
{
    TestEnv env(true);
    // The clock is fixed to 5 March 2026; only calls dated "05/03/2026" in that exact form count
    // as today's.
    Clock::Test::Set(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    AddCall({{K::DataRit, "04/03/2026"}, {K::Oggetto, "ieri"}});
    AddCall({{K::DataRit, "05/03/2026"}, {K::Oggetto, "prima"}, {K::OraRit, "08:10"}});
    // "5/3/2026" is the same day in another form and is left out.
    AddCall({{K::DataRit, "5/3/2026"}, {K::Oggetto, "altra forma"}});
    AddCall({{K::DataRit, "05/03/2026"}, {K::Oggetto, "seconda"}, {K::Operatore, "Anna"}});
    Seen seen = Open("frmRiepChiamateOggi");
    QCOMPARE(seen.caption, QStringLiteral(" Riepilogo chiamate di oggi"));
    QCOMPARE(seen.headers.size(), 16);
    QCOMPARE(seen.headers.last(), QStringLiteral("Operatore / Agente"));
    QCOMPARE(seen.rows, (QStringList{"1|05/03/2026|08:10||prima|||||||||||", "2|05/03/2026|||seconda|||||||||||Anna"}));

    Clock::Test::Set(QDateTime(QDate(2026, 3, 6), QTime(9, 30)));
    // The next day none of the calls are today's, so the grid is empty.
    QCOMPARE(Open("frmRiepChiamateOggi").rows, QStringList());
}

// An undated call is left out of the register and the numbering continues without a gap.
void TestExport::registerLeavesOutUndatedCalls()
{
    TestEnv env(true);
    AddCall({{K::DataRit, "01/01/2026"}, {K::Oggetto, "a"}});
    AddCall({{K::Oggetto, "senza data"}});
    AddCall({{K::DataRit, "02/01/2026"}, {K::Oggetto, "b"}});
    const Seen seen = Open("frmExpChiamate");
    QCOMPARE(seen.caption, QStringLiteral(" Esportazione registro chiamate in Excel"));
    QCOMPARE(seen.rows.size(), 2);
    QVERIFY(seen.rows[0].startsWith("1|01/01/2026|||a|"));
    QVERIFY(seen.rows[1].startsWith("2|02/01/2026|||b|"));
}

void TestExport::recordBytesAsStored()
{
    // A record not written by the card: blanks and a tab around the texts, a length byte
    // beyond the field's width. The grid shows what the field reads as.
    TestEnv env(true);
    // The record is filled byte by byte: each field starts with its length byte, then its
    // characters.
    K r;
    r.Set(K::DataRit, "01/01/2026");
    char *tipo = r.Data() + K::Def(K::Tipo).offset;
    const QByteArray padded = " \tIn uscita \xE8  ";
    // The length covers the blanks and tab too, so trimming must happen when the field is read.
    tipo[0] = char(padded.size());
    std::copy(padded.begin(), padded.end(), tipo + 1);
    char *ora = r.Data() + K::Def(K::OraRit).offset;
    // A length of 200 exceeds the field's width; the grid still shows the five characters written.
    ora[0] = char(200);
    std::copy_n("10:15", 5, ora + 1);
    TArchivio a;
    a.Open(kFileChiamate, K::Size);
    a.Write(r);
    a.Close();
    const QStringList rows = Open("frmExpChiamate").rows;
    QCOMPARE(rows.size(), 1);
    // Columns 2 and 3 are time and type; the type is shown trimmed, with the accented letter read
    // from its single byte.
    QCOMPARE(rows[0].section('|', 2, 3), QStringLiteral("10:15|In uscita \u00E8"));
}

// Each row gives the code typed on the card and the subjects of the calls the history must list,
// in file order.
void TestExport::history_data()
{
    QTest::addColumn<QString>("onCard");
    QTest::addColumn<QStringList>("subjects");
    // Positions 2, 5 and 9 carry the exact code; 5 has no date and is still listed.
    QTest::newRow("exact, file order, undated included") << "RSSMRA80A01" << QStringList{"pos2", "pos5", "pos9"};
    QTest::newRow("blanks around the card's code") << "  RSSMRA80A01 " << QStringList{"pos2", "pos5", "pos9"};
    // Lower case matches only position 3's lower-case code.
    QTest::newRow("letter case counts") << "rssmra80a01" << QStringList{"minuscolo"};
    QTest::newRow("no call") << "BNCNNA70A41F205X" << QStringList{};
}

void TestExport::history()
{
    QFETCH(QString, onCard);
    QFETCH(QStringList, subjects);
    TestEnv env(true);
    for (int pos = 1; pos <= 9; ++pos) {
        if (pos == 2 || pos == 5 || pos == 9)
            AddCall({{K::DataRit, pos == 5 ? QString() : "01/02/2026"}, {K::CodFisc, "RSSMRA80A01"},
                     {K::Oggetto, "pos" + QString::number(pos)}});
        else if (pos == 3)
            AddCall({{K::DataRit, "01/02/2026"}, {K::CodFisc, "rssmra80a01"}, {K::Oggetto, "minuscolo"}});
        else
            AddCall({{K::DataRit, "01/02/2026"}, {K::CodFisc, "ALTRO"}, {K::Oggetto, "altro"}});
    }
    // The card shows position 4, whose code differs from the one typed, so only the typed code
    // selects the calls.
    CardShows(4, onCard);
    const Seen seen = Open("frmStoricoChiamate");
    QCOMPARE(seen.name, QStringLiteral("frmStoricoChiamate"));
    QCOMPARE(seen.parent, frmClienti());
    QStringList got;
    for (int i = 0; i < seen.rows.size(); ++i) {
        // Rows are numbered 1, 2, 3... with no gaps for the calls skipped.
        QCOMPARE(seen.rows[i].section('|', 0, 0), QString::number(i + 1));
        // Cell 4 is the subject, after "N.", date, time and type.
        got << seen.rows[i].section('|', 4, 4);
    }
    QCOMPARE(got, subjects);
}

// The history button refuses a card not yet saved and a saved card with only blanks as tax code;
// no window opens.
void TestExport::historyRefusals()
{
    TestEnv env(true);
    AddCall({{K::DataRit, "01/02/2026"}, {K::CodFisc, "RSSMRA80A01H501U"}});
    int opened = 0;
    // Counts every modal window; the comma operator returns 0 to close each one at once.
    Dialogs::Test::SetModalHandler([&](QDialog *) { return ++opened, 0; });

    // A new card, not saved: refused even with a tax code typed.
    ShowActive(frmClienti());
    frmClienti()->cmdNuovoClick();
    SetTextOf(frmClienti(), "txtCodFisc", "RSSMRA80A01H501U");
    frmClienti()->btnProveClick();
    // A saved card without a tax code: refused, focus on the tax code.
    CardShows(1, "   ");
    SetTextOf(frmClienti(), "txtCliente", "Rossi");
    frmClienti()->btnProveClick();

    QCOMPARE(opened, 0);
    const auto &log = Msg::Test::Log();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].kind, Msg::Kind::Warning);
    QCOMPARE(log[0].buttons, (Msg::Buttons{Msg::Button::Ok, Msg::Button::Cancel}));
    QCOMPARE(log[0].text, QStringLiteral("Attenzione: lo storico delle chiamate può essere visualizzato soltanto dopo "
                                         "aver salvato la scheda del cliente."));
    QCOMPARE(log[1].kind, Msg::Kind::Warning);
    QCOMPARE(log[1].text, QStringLiteral("Attenzione: per visualizzare lo storico delle chiamate è necessario indicare "
                                         "il codice fiscale dello cliente."));
    // After the second refusal the focus is moved to the tax code field, and the typed name is
    // kept.
    QCOMPARE(FocusName(), QStringLiteral("txtCodFisc"));
    QCOMPARE(TextOf(frmClienti(), "txtCliente"), QStringLiteral("Rossi"));
}

void TestExport::openersHelpAndHints_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("topic");
    QTest::newRow("customers") << "frmExpClienti" << int(HelpTopic::EsportazioneClienti);
    QTest::newRow("register") << "frmExpChiamate" << int(HelpTopic::EsportazioneChiamate);
    QTest::newRow("today") << "frmRiepChiamateOggi" << int(HelpTopic::ChiamateOggi);
    QTest::newRow("history") << "frmStoricoChiamate" << int(HelpTopic::StoricoChiamate);
}

// For each window: the hint bar's text over each control, help opened with the right title without
// closing the window, Esci closing it, and the window destroyed once closed.
void TestExport::openersHelpAndHints()
{
    QFETCH(QString, window);
    QFETCH(int, topic);
    TestEnv env(true);
    CardShows(1, "RSSMRA80A01H501U");
    QStringList hints;
    const Seen seen = Open(window, [&](QDialog *d) {
        hints << TextOf(d, "panInfo");
        MoveOver(Control(d, "cmdEsporta"));
        hints << TextOf(d, "panInfo");
        MoveOver(Control(d, "cmdGuida"));
        hints << TextOf(d, "panInfo");
        MoveOver(Control(d, "cmdEsci"));
        hints << TextOf(d, "panInfo");
        // Over the grid the hint bar is empty.
        MoveOver(d->findChild<QTableView *>("grdRecords")->viewport());
        hints << TextOf(d, "panInfo");
        Click(d, "cmdGuida");
        QVERIFY(d->isVisible());
        Click(d, "cmdEsci");
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(seen.name, window);
    QWidget *card = window == "frmExpClienti" || window == "frmStoricoChiamate" ? static_cast<QWidget *>(frmClienti())
                                                                               : frmChiamate();
    QCOMPARE(seen.parent, card);
    // No dialog is left among the card's children once the window has closed.
    QVERIFY(card->findChildren<QDialog *>().isEmpty());   // destroyed when it closed
    QCOMPARE(seen.help, QStringList{window});
    // The help window's title must be the one for this window's topic.
    QCOMPARE(seen.helpTitles, QStringList{HelpTopicOf(HelpTopic(topic)).title});
    QCOMPARE(hints, (QStringList{"Esportazione archivio in Microsoft Excel.", "Esporta l'archivio in formato Microsoft Excel.",
                                 "Visualizza la pagina della guida sensibile al contesto.",
                                 "Esci da questo ambiente di lavoro.", ""}));
}

// The four exports opened by LibreOffice Calc (converted to CSV with its own filter, in a
// profile of the test's own): every cell is text, exactly as the grid showed it. Leading
// zeros, long digit strings, dates, times and what looks like a number or a formula stay.
void TestExport::libreOfficeReadsText()
{
    // Skipped where LibreOffice is not installed, so the other tests still run.
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    TestEnv env(true);
    QTemporaryDir work;
    // The clock is fixed so the 05/03/2026 call is today's and the other is not.
    Clock::Test::Set(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    AddCustomer({{C::Cliente, "Rossi Mario"}, {C::DataNasc, "01/02/1980"}, {C::ComuneNasc, "Roma"}, {C::ProvNasc, "RM"},
                 {C::Recapito, "0612345678"}, {C::IndirizzoRes, "Via Po 1"}, {C::ComuneRes, "Roma"}, {C::CapRes, "00184"},
                 {C::TelCasa, "06 1234 5678"}, {C::TelUff, "+39 06 1234"}, {C::TelCel, "3331234567"},
                 {C::CodFisc, "RSSMRA80B01H501U"}, {C::PartitaIva, "07451230010"}, {C::Carta, "4111111111111111"},
                 {C::ScadeCarta, "03/28"}, {C::Iban, "IT60X0542811101000000123456"}, {C::Estremi, "1,5"},
                 {C::Documento, "1E5"}, {C::Occupazione, "-12"}, {C::Civile, "VERO"}, {C::Titoli, "=1+1"},
                 {C::Prodotti, "50%"}, {C::Zona, "12:30"}, {C::Questioni, "1/2"}, {C::Note, "  000  "}});
    // Bianchi Anna is the second customer, so the history below uses card position 2 with her
    // code.
    AddCustomer({{C::Cliente, "Bianchi Anna"}, {C::PartitaIva, "05551110157"}, {C::CapRes, "00100"},
                 {C::Carta, "5500000000000004"}, {C::CodFisc, "0123456789012345"}});
    const Fields call = {{K::DataRit, "05/03/2026"}, {K::OraRit, "08:10"}, {K::Tipo, "In entrata"},
                         {K::Oggetto, "0001"}, {K::Esito, "1.000"}, {K::Grado, "3"}, {K::Durata, "00:05:30"},
                         {K::Cliente, "Bianchi Anna"}, {K::CodFisc, "0123456789012345"}, {K::Zona, "007"},
                         {K::Recapito, "0612345678"}, {K::TelCel, "00393331234567"}, {K::Email, "a@b.it"},
                         {K::Note, "1,50"}, {K::Operatore, "00042"}};
    AddCall(call);
    Fields other = call;
    // The date is the first pair, so the copy differs only in being yesterday's call.
    other[0].second = "04/03/2026";
    AddCall(other);

    const struct {
        const char *window;
        const char *file;
    } exports[] = {
        {"frmExpClienti", "Contatti.xls"},
        {"frmExpChiamate", "Registro_Chiamate.xls"},
        {"frmRiepChiamateOggi", "Chiamate_Odierne.xls"},
        {"frmStoricoChiamate", "Storico_Chiamate_Cliente.xls"},
    };
    QMap<QString, QStringList> shown;
    QStringList inputs;
    for (const auto &e : exports) {
        // The history needs the card to show Bianchi Anna's saved card with her tax code.
        if (QString(e.window) == "frmStoricoChiamate")
            CardShows(2, "0123456789012345");
        Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No});
        shown[e.file] = Open(e.window, Export).rows;
        // Each export is copied into the work folder, since the next window's export reads from
        // the same environment.
        QVERIFY(QFile::copy(env.File(e.file), work.filePath(e.file)));
        inputs << work.filePath(e.file);
    }
    QCOMPARE(shown["Contatti.xls"].size(), 2);
    QCOMPARE(shown["Registro_Chiamate.xls"].size(), 2);
    QCOMPARE(shown["Chiamate_Odierne.xls"].size(), 1);
    QCOMPARE(shown["Storico_Chiamate_Cliente.xls"].size(), 2);

    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    // A separate user profile in the work folder keeps the conversion away from any profile of the
    // user running the tests.
    lo.start(soffice, QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profilo")).toString(),
                                  "--headless", "--norestore", "--convert-to",
                                  "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true", "--outdir",
                                  work.filePath("csv")}
                          + inputs);
    // The conversion may take long on a first start with a new profile; up to four minutes are
    // allowed.
    QVERIFY(lo.waitForFinished(240000));
    const QByteArray output = lo.readAll();
    QVERIFY2(lo.exitCode() == 0, output.constData());
    for (const auto &e : exports) {
        // LibreOffice names each CSV after the input's base name, in the "csv" folder.
        QFile f(work.filePath("csv/" + QFileInfo(e.file).completeBaseName() + ".csv"));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName() + "\n" + output));
        const QList<QList<CsvCell>> rows = ReadCsv(QString::fromUtf8(f.readAll()));
        const QStringList &grid = shown[e.file];
        // One title row, then one row for each grid row.
        QCOMPARE(rows.size(), grid.size() + 1);   // the titles first
        for (int r = 0; r < grid.size(); ++r) {
            const QStringList cells = grid[r].split('|').mid(1);   // the grid's "N." is not exported
            QCOMPARE(rows[r + 1].size(), cells.size());
            for (int k = 0; k < cells.size(); ++k) {
                // The grid's text is compared trimmed, as the export trims each cell.
                const QString want = cells[k].trimmed();
                const CsvCell got = rows[r + 1][k];
                // A non-empty cell must be quoted, meaning LibreOffice read it as text rather than
                // as a number, date or formula.
                QVERIFY2(got.text == want && (want.isEmpty() || got.quoted),
                         qPrintable(QStringLiteral("%1 row %2 column %3: %4 (%5) instead of %6")
                                        .arg(e.file).arg(r + 1).arg(k + 1).arg(got.text,
                                             got.quoted ? "text" : "not text", want)));
            }
        }
    }
    const QString customers = shown["Contatti.xls"].join('|');
    // These values, which a spreadsheet could otherwise turn into numbers or dates, must still
    // appear as typed in the grid that was compared.
    for (const char *kept : {"07451230010", "05551110157", "0123456789012345", "4111111111111111", "0612345678", "01/02/1980"})
        QVERIFY2(customers.contains(kept), kept);
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
