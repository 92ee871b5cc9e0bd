// The customer card sheet (print, preview, Contatto.pdf) and the call card sheet with its
// two dialogs, rendered through the real engine and read back from the PDF they produce.
#include "app/Application.h"
#include "ui/OpenURL.h"
#include "calls/AnteprimaChiamata.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "calls/StampaChiamata.h"
#include "reports/CardPrinting.h"
#include "reports/ReportEngine.h"
#include "reports/ReportPreview.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "tst_report_pdf.h"
#include "base/Clock.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The clock is fixed at this moment so that the footer of every sheet can be compared with kCalce,
// which writes the same moment as day/month/year and hours:minutes:seconds.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));
const QString kCalce = QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:07:09");

// ---- the customer card ----

const char *const kCustomerBoxes[] = {
    "txtCliente", "txtDataNasc", "txtComuneNasc", "txtSesso", "txtRecapito", "txtIndirizzoRes", "txtComuneRes",
    "txtCapRes", "txtEstremi", "txtTelCasa", "txtTelUff", "txtTelCel", "txtFax", "txtEmail", "txtCodFisc",
    "txtCarta", "txtScadeCarta", "txtPartitaIva", "txtIban", "txtDocumento", "txtOccupazione", "txtCivile",
    "txtTitoli", "txtProdotti", "txtZona", "txtQuestioni", "txtNote"};

// A stand-in for the customer card: its controls, named and of the kinds the card uses.
void BuildCustomerCard(QWidget &card, const QHash<QString, QString> &values)
{
    // Each name becomes a QLineEdit child with that object name, so the report code can find it by
    // name. A name missing from values gets empty text, because QHash::value returns an empty
    // QString.
    for (const char *name : kCustomerBoxes) {
        auto *box = new QLineEdit(&card);
        box->setObjectName(QString::fromLatin1(name));
        box->setText(values.value(box->objectName()));
    }
    // The province boxes are editable combos with no item selected. Their text is set through
    // setEditText, so a value that is not in the list, such as " TO " with blanks, still shows as
    // it is.
    for (const char *name : {"txtProvNasc", "txtProvRes"}) {
        auto *combo = new QComboBox(&card);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(true);
        combo->addItems({QStringLiteral("MI"), QStringLiteral("TO")});
        combo->setCurrentIndex(-1);
        combo->setEditText(values.value(combo->objectName()));
    }
    // The flag and the position label sit on the card only to prove that the sheet leaves them
    // out. customerSheet checks that "ricontattare" and "7" never appear.
    auto *chk = new QCheckBox(QStringLiteral("Da ricontattare"), &card);
    chk->setObjectName(QStringLiteral("chkRicontatta"));
    chk->setChecked(true);
    auto *pos = new QLabel(QStringLiteral("7"), &card);
    pos->setObjectName(QStringLiteral("lblPosizione"));
}

// The name and the province carry blanks around them to test trimming. The note holds bracketed
// words to show they are printed literally. txtFax holds a mail address because row 12 is titled
// PEC. txtCapRes and txtCivile are filled but must not be printed.
const QHash<QString, QString> kCustomer = {
    {"txtCliente", "  Rossi Mario  "}, {"txtDataNasc", "12/04/1970"}, {"txtComuneNasc", "Milano"},
    {"txtProvNasc", "MI"}, {"txtSesso", "M"}, {"txtRecapito", "Cellulare"}, {"txtIndirizzoRes", "Via Roma 10"},
    {"txtProvRes", " TO "}, {"txtComuneRes", "Torino"}, {"txtCapRes", "10100"},
    {"txtEstremi", "Bonifico bancario"}, {"txtTelCasa", "011 123456"}, {"txtTelUff", "011 654321"},
    {"txtTelCel", "333 1234567"}, {"txtFax", "rossi@pec.example.it"}, {"txtEmail", "rossi@example.it"},
    {"txtCodFisc", "RSSMRA70D12F205X"}, {"txtCarta", "4111111111111111"}, {"txtScadeCarta", "12/2026"},
    {"txtPartitaIva", "01234567890"}, {"txtIban", "IT60X0542811101000000123456"},
    {"txtDocumento", QString::fromUtf8("Carta d'identità AB1234567")}, {"txtOccupazione", "Impiegato"},
    {"txtCivile", "Celibe"}, {"txtTitoli", "Laurea"}, {"txtProdotti", "Assicurazioni"},
    {"txtZona", "Nord-Ovest"}, {"txtQuestioni", "Rinnovo contratto"}, {"txtNote", "Cliente [VIP] dal [DATE]"}};

// Row titles and the values of kCustomer as they read on the sheet (row 22 set apart).
const QStringList kTitles = {
    "Cognome e nome:", "Data di nascita:", "Comune di nascita:", "Sesso:", "Tel. preferenziale:",
    "Indirizzo di residenza:", "Comune di residenza:", QString::fromUtf8("Modalità pagamento:"), "Tel. casa:",
    "Tel. ufficio:", "Tel. cellulare:", "PEC:", "E-mail:", "Codice fiscale:", "Partita IVA:", "Carta di credito:",
    "IBAN:", "Estremi documento:", "Occupazione:", "Titoli e qualifiche:", "Prodotti e servizi:", QString(),
    "Questioni in sospeso:", "Note:"};
// The sheet joins some boxes into one row. Row 3 is town plus province ("Milano MI"), row 7 is
// "Torino TO" with the province blanks trimmed, and row 16 builds the card number and expiry into
// a single "N. … Scadenza: …" text.
const QStringList kValues = {
    "Rossi Mario", "12/04/1970", "Milano MI", "M", "Cellulare", "Via Roma 10", "Torino TO", "Bonifico bancario",
    "011 123456", "011 654321", "333 1234567", "rossi@pec.example.it", "rossi@example.it", "RSSMRA70D12F205X",
    "01234567890", "N. 4111111111111111 - Scadenza: 12/2026", "IT60X0542811101000000123456",
    QString::fromUtf8("Carta d'identità AB1234567"), "Impiegato", "Laurea", "Assicurazioni", "Nord-Ovest",
    "Rinnovo contratto", "Cliente [VIP] dal [DATE]"};

// Where row n (1-based) lies on the A4 sheet, in millimetres from the paper's corner.
QRectF TitleArea(int n) { return QRectF(10 + 3, 10 + 24 + 10 * (n - 1), 52, 6); }
// Rows are 10 mm apart from 34 mm down, so row 1 starts at 34 mm and row 24 at 264 mm. Titles take
// 52 mm from 13 mm, and values take 128 mm from 70 mm.
QRectF ValueArea(int n) { return QRectF(10 + 60, 10 + 24 + 10 * (n - 1), 128, 6); }
// The sheet title lies near the top. The footer at 279 mm sits below the last row, which ends at
// 270 mm.
const QRectF kSheetTitle(10 + 23, 10 + 3, 165, 9);
const QRectF kSheetFooter(10 + 3, 10 + 269, 185, 6);
// 70 + 128 = 198 mm is the right edge that no value may cross.
constexpr double kValueRight = 10 + 60 + 128;

// Width of one blank in Arial 10 pt (0.278 em), in millimetres.
constexpr double kBlankMm = 0.2778 * 10 * 25.4 / 72;

// ---- the call card ----

void BuildCallCard(QWidget &card, const QHash<QString, QString> &values)
{
    // The date, the time and the call type are editable combos filled through their edit text. The
    // year is a label, since the sheet only reads its text.
    for (const char *name : {"txtGiornoRit", "txtMeseRit", "txtOreRit", "txtMinutiRit", "txtTipo"}) {
        auto *combo = new QComboBox(&card);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(true);
        combo->setEditText(values.value(combo->objectName()));
    }
    auto *year = new QLabel(values.value(QStringLiteral("lblAnnoRit")), &card);
    year->setObjectName(QStringLiteral("lblAnnoRit"));
    // Every other field of the call card is a plain QLineEdit named after its box, and a name
    // missing from values stays empty.
    for (const char *name : {"txtOggetto", "txtEsito", "txtGrado", "txtDurata", "txtCliente", "txtCodFisc", "txtZona",
                             "txtRecapito", "txtTelCel", "txtEmail", "txtNote", "txtOperatore"}) {
        auto *box = new QLineEdit(&card);
        box->setObjectName(QString::fromLatin1(name));
        box->setText(values.value(box->objectName()));
    }
}

// The subject has blanks around it to test trimming, and the note carries brackets and an accented
// letter that must print literally.
const QHash<QString, QString> kCall = {
    {"txtGiornoRit", "05"}, {"txtMeseRit", "Marzo"}, {"lblAnnoRit", "2024"}, {"txtOreRit", "14"},
    {"txtMinutiRit", "07"}, {"txtTipo", "In entrata"}, {"txtOggetto", " Richiesta preventivo "},
    {"txtEsito", "Preventivo inviato"}, {"txtGrado", "Buono"}, {"txtDurata", "10 minuti"},
    {"txtCliente", "Rossi Mario"}, {"txtCodFisc", "RSSMRA70D12F205X"}, {"txtZona", "Nord-Ovest"},
    {"txtRecapito", "Cellulare"}, {"txtTelCel", "333 1234567"}, {"txtEmail", "rossi@example.it"},
    {"txtNote", "Richiamare [lunedì]"}, {"txtOperatore", "Anna Bianchi"}};

// The fifteen row labels of the call sheet, from top to bottom.
const QStringList kCallLabels = {
    "Data chiamata:", "Ora chiamata:", "Tipo chiamata:", "Oggetto:", "Esito:", "Grado soddisfazione:", "Durata:",
    "Cognome e nome cliente:", "Codice fiscale:", "Zona di appartenenza:", "Tel. preferenziale:",
    "Tel. cellulare:", "E-mail:", "Note:", "Operatore / Agente:"};

// Call rows are 5 mm apart from 17.5 mm down and 3.5 mm high. Row 15 starts at 87.5 mm and ends at
// 91 mm, under the 99 mm limit that callSheet checks. Values run from 54 mm to kCallValueRight,
// which is 198 mm.
QRectF CallLabelArea(int r) { return QRectF(10 + 2, 10 + 7.5 + 5 * (r - 1), 37.8, 3.5); }
QRectF CallValueArea(int r) { return QRectF(10 + 44, 10 + 7.5 + 5 * (r - 1), 144, 3.5); }
constexpr double kCallValueRight = 10 + 44 + 144;

QString LongText()
{
    QStringList words;
    // Zero-padding keeps every word the same length: 1 gives "valore01" and 25 gives "valore25".
    for (int i = 1; i <= 25; ++i)
        words << QStringLiteral("valore%1").arg(i, 2, 10, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));   // 249 characters, far wider than a row
}

} // namespace

class TestReportCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips every test in the class. Most checks read the result back
        // through these tools.
        if (!PdfRead::ToolsAvailable())
            QSKIP("pdftotext/pdfinfo (poppler-utils) are not installed");
    }

    void customerSheet_data();
    void customerSheet();
    void emptyCustomerCard();
    void composedValues_data();
    void composedValues();
    void longValueIsCut();
    void pdfIsReplacedAndOffered();
    void pdfThatCannotBeWritten();
    void cancelledPrintOfTheCustomerCard();
    void callSheet_data();
    void callSheet();
    void callDialogWithoutOutput_data();
    void callDialogWithoutOutput();
    void longCallValueIsCut();
    void customerCardButtons_data();
    void customerCardButtons();
    void callCardButtons_data();
    void callCardButtons();
};

void TestReportCards::customerSheet_data()
{
    // Row 22 is titled "Zona:" on a print or a preview, but "Zona di appartenenza:" in the PDF
    // export.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("zona");
    QTest::newRow("print") << "print" << "Zona:";
    QTest::newRow("preview") << "preview" << "Zona:";
    QTest::newRow("pdf") << "pdf" << "Zona di appartenenza:";
}

void TestReportCards::customerSheet()
{
    QFETCH(QString, output);
    QFETCH(QString, zona);
    TestEnv env;
    Clock::Test::Set(kNow);
    QWidget card;
    BuildCustomerCard(card, kCustomer);
    const QString printed = env.File(QStringLiteral("carta.pdf"));
    // The capture counts the print calls and sends the printed page into carta.pdf, which is read
    // back below for print and preview.
    PrintCapture capture(printed);
    QString file = printed;
    if (output == QLatin1String("print")) {
        Reports::ClientiStampa(&card);
    } else if (output == QLatin1String("preview")) {
        // The preview is modal, at 100 %, and prints what it shows.
        int previews = 0;
        // The handler stands in for each modal exec. Dialogs that are not the preview return 0
        // untouched. The checks run in a void lambda because QVERIFY and QCOMPARE return on
        // failure, which a handler that returns int cannot do.
        Dialogs::Test::SetModalHandler([&](QDialog *dialog) {
            auto *preview = qobject_cast<TReportPreview *>(dialog);
            if (!preview)
                return 0;
            ++previews;
            [&] {
                QVERIFY(preview->isModal());
                QCOMPARE(preview->Zoom(), 1.0);
                // At 100 % the page widget is A4 wide at 96 dpi: 210 × 96 / 25.4 = 793.7, rounded
                // to 794 px. No second page may exist.
                QCOMPARE(preview->findChild<QWidget *>(QStringLiteral("pagAnteprima1"))->width(),
                         qRound(210 * 96 / 25.4));
                QVERIFY(!preview->findChild<QWidget *>(QStringLiteral("pagAnteprima2")));
            }();
            // Printing from the preview and then closing it gives the dialog result that the
            // handler passes back as the exec result.
            preview->findChild<QToolButton *>(QStringLiteral("btnStampa"))->click();
            preview->findChild<QToolButton *>(QStringLiteral("btnChiudi"))->click();
            return preview->result();
        });
        Reports::ClientiAnteprima(&card);
        QCOMPARE(previews, 1);
    } else {
        Reports::ClientiPDF(&card);
        file = env.File(QStringLiteral("Contatto.pdf"));
        // The PDF export writes Contatto.pdf next to the other files and never goes through
        // printing.
        QCOMPARE(capture.calls, 0);
    }
    if (output != QLatin1String("pdf"))
        QCOMPARE(capture.calls, 1);

    const PdfRead::Document doc = PdfRead::Read(file);
    QCOMPARE(doc.pages.size(), 1);
    // Page sizes are read in millimetres, so an A4 page rounds to 210 by 297.
    QCOMPARE(qRound(doc.pages.first().width()), 210);
    QCOMPARE(qRound(doc.pages.first().height()), 297);
    QCOMPARE(doc.TextIn(0, kSheetTitle), QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"));
    for (int n = 1; n <= 24; ++n) {
        const QString title = n == 22 ? zona : kTitles.at(n - 1);
        QCOMPARE(doc.TextIn(0, TitleArea(n)), title);
        QCOMPARE(doc.TextIn(0, ValueArea(n)), kValues.at(n - 1));
    }
    QCOMPARE(doc.TextIn(0, kSheetFooter), kCalce);
    // Nothing else: no design texts, no postal code, marital status, flag or position.
    QStringList all;
    for (const PdfRead::Word &w : doc.words)
        all << w.text;
    for (const char *absent : {"Campo", "10100", "Celibe", "ricontattare", "7"})
        QVERIFY2(!all.contains(QString::fromLatin1(absent)), absent);
    // The report built for the card must carry the expected author in its own properties as well
    // as in the PDF.
    QCOMPARE(Reports::SchedaReport(&card)->Author(), QStringLiteral("Brendoli"));
}

void TestReportCards::emptyCustomerCard()
{
    TestEnv env;
    Clock::Test::Set(kNow);
    QWidget card;
    // An empty hash leaves every box and both province combos empty.
    BuildCustomerCard(card, {});
    Reports::ClientiPDF(&card);

    // Row 16 keeps its blanks: "N. ", nothing, "  -  Scadenza: ", nothing.
    const TPreparedPage &page = Reports::SchedaReport(&card)->PreparedPages().first();
    // MemoText reads the prepared page of the report directly, before any PDF text extraction can
    // merge the blanks.
    QCOMPARE(MemoText(page, QStringLiteral("txtCampo16")), QStringLiteral("N.   -  Scadenza: "));

    const PdfRead::Document doc = PdfRead::Read(env.File(QStringLiteral("Contatto.pdf")));
    for (int n = 1; n <= 24; ++n) {
        // Titles always print, even when the value beside them is empty.
        QVERIFY(!doc.TextIn(0, TitleArea(n)).isEmpty());
        if (n != 16)
            QCOMPARE(doc.TextIn(0, ValueArea(n)), QString());
    }
    const QList<PdfRead::Word> row16 = doc.WordsIn(0, ValueArea(16));
    QCOMPARE(row16.size(), 3);
    QCOMPARE(row16.at(0).text, QStringLiteral("N."));
    QCOMPARE(row16.at(1).text, QStringLiteral("-"));
    QCOMPARE(row16.at(2).text, QStringLiteral("Scadenza:"));
    // Three blanks between "N." and "-", two between "-" and "Scadenza:".
    QVERIFY(qAbs(row16.at(1).box.left() - row16.at(0).box.right() - 3 * kBlankMm) < 0.2);
    QVERIFY(qAbs(row16.at(2).box.left() - row16.at(1).box.right() - 2 * kBlankMm) < 0.2);
    QCOMPARE(doc.TextIn(0, kSheetFooter), kCalce);
}

void TestReportCards::composedValues_data()
{
    QTest::addColumn<QString>("town");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<QString>("row3");
    QTest::addColumn<QString>("row16");

    // Row 3 is town + blank + province, each trimmed, and the blank stays when one side is empty
    // ("Milano ", " MI"). Row 16 is "N. " + number + "  -  Scadenza: " + expiry.
    QTest::newRow("town without province") << "Milano" << "" << "4111" << "" << "Milano " << "N. 4111  -  Scadenza: ";
    QTest::newRow("province without town") << "" << "MI" << "" << "01/27" << " MI" << "N.   -  Scadenza: 01/27";
    QTest::newRow("blanks around are trimmed") << "  Milano " << " MI " << " 4111 " << " 01/27 " << "Milano MI"
                                               << "N. 4111  -  Scadenza: 01/27";
}

void TestReportCards::composedValues()
{
    QFETCH(QString, town);
    QFETCH(QString, province);
    QFETCH(QString, number);
    QFETCH(QString, expiry);
    QFETCH(QString, row3);
    QFETCH(QString, row16);
    TestEnv env;
    QWidget card;
    BuildCustomerCard(card, {{"txtComuneNasc", town}, {"txtProvNasc", province}, {"txtCarta", number},
                             {"txtScadeCarta", expiry}});
    // No clock and no PDF are needed here. The report is filled with the short zone title,
    // prepared, and its memos are read straight from the prepared page.
    TReport *report = Reports::SchedaReport(&card);
    Reports::FillScheda(*report, &card, Reports::kTitoloZona);
    report->Prepare(true);
    QCOMPARE(MemoText(report->PreparedPages().first(), QStringLiteral("txtCampo03")), row3);
    QCOMPARE(MemoText(report->PreparedPages().first(), QStringLiteral("txtCampo16")), row16);
}

void TestReportCards::longValueIsCut()
{
    TestEnv env;
    Clock::Test::Set(kNow);
    QWidget card;
    // Row 8 shows txtEstremi. Row 24 shows the note and gets a short value, to prove that later
    // rows keep their own place.
    BuildCustomerCard(card, {{"txtEstremi", LongText()}, {"txtNote", "dopo"}});
    Reports::ClientiPDF(&card);

    const PdfRead::Document doc = PdfRead::Read(env.File(QStringLiteral("Contatto.pdf")));
    // The search area reaches 100 mm past the value column, so any text that spilled over would be
    // caught.
    const QList<PdfRead::Word> words = doc.WordsIn(0, ValueArea(8).adjusted(0, 0, 100, 0));
    QVERIFY(!words.isEmpty());
    QVERIFY(words.last().box.right() <= kValueRight);
    // The last word must end inside the 198 mm edge, but within 4 mm of it, so the text is cut at
    // the edge and not earlier.
    QVERIFY(words.last().box.right() > kValueRight - 4);
    const QString printed = doc.TextIn(0, ValueArea(8).adjusted(0, 0, 100, 0));
    QVERIFY(printed.size() < LongText().size());
    // What is printed is a shorter prefix of the source, so the text is cut and not scaled down or
    // reflowed.
    QVERIFY(LongText().startsWith(printed));
    // No wrapping: the next row holds its own title only.
    QCOMPARE(doc.TextIn(0, ValueArea(9)), QString());
    QCOMPARE(doc.TextIn(0, ValueArea(24)), QStringLiteral("dopo"));
}

void TestReportCards::pdfIsReplacedAndOffered()
{
    TestEnv env;
    Clock::Test::Set(kNow);
    QWidget card;
    BuildCustomerCard(card, {{"txtCliente", "Primo Cliente"}});
    // The two preset answers serve the two exports in turn: No for the first and Yes for the
    // second.
    Msg::Test::PresetAnswers({Msg::Button::No, Msg::Button::Yes});
    const QString path = env.File(QStringLiteral("Contatto.pdf"));

    Reports::ClientiPDF(&card);
    QVERIFY(TMisc::Test::Recorded().isEmpty());   // "No": saved, not opened
    QCOMPARE(PdfRead::Read(path).TextIn(0, ValueArea(1)), QStringLiteral("Primo Cliente"));

    card.findChild<QLineEdit *>(QStringLiteral("txtCliente"))->setText(QStringLiteral("Secondo Cliente"));
    Reports::ClientiPDF(&card);
    // Only the Yes answer opens the file. The path is recorded wrapped in double quotes, and the
    // second export replaced the first file in place.
    QCOMPARE(TMisc::Test::Recorded(), QStringList{u'"' + path + u'"'});
    QCOMPARE(PdfRead::Read(path).TextIn(0, ValueArea(1)), QStringLiteral("Secondo Cliente"));

    const auto &log = Msg::Test::Log();
    QCOMPARE(log.size(), 2);
    // Both exports ask the same confirmation question, offering Yes and then No.
    for (const Msg::Shown &shown : log) {
        QCOMPARE(shown.kind, Msg::Kind::Confirmation);
        QCOMPARE(shown.text, QString::fromUtf8("L'esportazione della scheda in PDF è terminata con successo."
                                               "\r\n\r\nSi vuole aprire il file?"));
        QCOMPARE(shown.buttons, (Msg::Buttons{Msg::Button::Yes, Msg::Button::No}));
    }

    // Info reads the PDF's document properties and page count through the PDF tools.
    const QHash<QString, QString> info = PdfRead::Info(path);
    QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    QCOMPARE(info.value(QStringLiteral("Subject")), QStringLiteral("Scheda informativa"));
    QCOMPARE(info.value(QStringLiteral("Author")), QStringLiteral("Brendoli"));
    QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Brendoli"));
    QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(info.value(QStringLiteral("Encrypted")), QStringLiteral("no"));
}

void TestReportCards::pdfThatCannotBeWritten()
{
    TestEnv env;
    Clock::Test::Set(kNow);
    QWidget card;
    BuildCustomerCard(card, kCustomer);
    const QString path = env.File(QStringLiteral("Contatto.pdf"));
    // A folder with the PDF's name makes the write fail.
    QVERIFY(QDir().mkdir(path));   // a folder stands where the file should go

    Reports::ClientiPDF(&card);

    const auto &log = Msg::Test::Log();
    // Exactly one error message names the path. Nothing is opened, the folder survives and no file
    // is left beside it.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().kind, Msg::Kind::Error);
    QCOMPARE(log.first().text, Reports::PdfWriteErrorText(path));
    QVERIFY(log.first().text.startsWith(QStringLiteral("Impossibile salvare il file PDF:\r\n")));
    QVERIFY(log.first().text.contains(QStringLiteral("Contatto.pdf")));
    QVERIFY(TMisc::Test::Recorded().isEmpty());
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QDir(env.Folder()).entryList(QDir::Files), QStringList());   // no stray temporary file
}

void TestReportCards::cancelledPrintOfTheCustomerCard()
{
    TestEnv env;
    QWidget card;
    BuildCustomerCard(card, kCustomer);
    const QString out = env.File(QStringLiteral("carta.pdf"));
    // With false, the capture turns the print down: the print is asked for once, nothing is
    // written and no message appears.
    PrintCapture capture(out, false);
    Reports::ClientiStampa(&card);
    QCOMPARE(capture.calls, 1);
    QVERIFY(!QFile::exists(out));
    QVERIFY(Msg::Test::Log().isEmpty());
}

void TestReportCards::callSheet_data()
{
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("values");

    // The date is day, month name and year joined by blanks, and the time is hours:minutes.
    const QStringList full = {"05 Marzo 2024", "14:07", "In entrata", "Richiesta preventivo", "Preventivo inviato",
                              "Buono", "10 minuti", "Rossi Mario", "RSSMRA70D12F205X", "Nord-Ovest", "Cellulare",
                              "333 1234567", "rossi@example.it", QString::fromUtf8("Richiamare [lunedì]"),
                              "Anna Bianchi"};
    QStringList empty;
    for (int i = 0; i < 15; ++i)
        empty << QString();
    // On an empty card the time row still shows the ":" that joins hours and minutes. Every other
    // value is empty.
    empty[1] = QStringLiteral(":");
    QTest::newRow("print") << "frmStampaChiamata" << true << full;
    QTest::newRow("preview") << "frmAnteprimaChiamata" << true << full;
    QTest::newRow("print, empty card") << "frmStampaChiamata" << false << empty;
}

void TestReportCards::callSheet()
{
    QFETCH(QString, dialogName);
    QFETCH(bool, filled);
    QFETCH(QStringList, values);
    TestEnv env;
    Clock::Test::Set(kNow);
    QWidget card;
    BuildCallCard(card, filled ? kCall : QHash<QString, QString>());
    const QString out = env.File(QStringLiteral("chiamata.pdf"));
    PrintCapture capture(out);
    const bool preview = dialogName == QLatin1String("frmAnteprimaChiamata");

    QStringList seen;
    // Every modal dialog's name is recorded. The report preview prints and closes. The call dialog
    // is first checked for its parent, title, size, buttons and images, and is then confirmed.
    Dialogs::Test::SetModalHandler([&](QDialog *dialog) {
        seen << dialog->objectName();
        if (auto *window = qobject_cast<TReportPreview *>(dialog)) {
            [&] {
                QCOMPARE(window->Zoom(), 1.0);
                QCOMPARE(window->findChild<QWidget *>(QStringLiteral("pagAnteprima1"))->width(),
                         qRound(210 * 96 / 25.4));
            }();
            window->findChild<QToolButton *>(QStringLiteral("btnStampa"))->click();
            window->findChild<QToolButton *>(QStringLiteral("btnChiudi"))->click();
            return window->result();
        }
        [&] {
            QCOMPARE(dialog->parentWidget(), &card);
            QCOMPARE(dialog->windowTitle(), preview ? QStringLiteral(" Anteprima di stampa") : QStringLiteral(" Stampa documento"));
            QCOMPARE(dialog->size(), QSize(364, 287));
            auto *annulla = dialog->findChild<QPushButton *>(QStringLiteral("btnAnnulla"));
            auto *stampa = dialog->findChild<QPushButton *>(QStringLiteral("btnStampa"));
            QVERIFY(annulla && stampa);
            QCOMPARE(annulla->text(), QStringLiteral("Annulla"));
            QCOMPARE(annulla->geometry(), QRect(18, 243, 137, 28));
            QCOMPARE(stampa->text(), preview ? QStringLiteral("Mostra anteprima") : QStringLiteral("Stampa"));
            QCOMPARE(stampa->geometry(), QRect(208, 243, 137, 28));
            QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("shpSfondo")));
            QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("imgLogo01")));
        }();
        // In the preview version this click opens the report preview, which reaches this same
        // handler, so two names are recorded.
        dialog->findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
        // Printing or closing the preview closes the dialog as well.
        [&] { QVERIFY(!dialog->isVisible()); }();
        return dialog->result();
    });
    if (preview)
        Reports::ChiamateAnteprima(&card);
    else
        Reports::ChiamateStampa(&card);

    // A print shows only the call dialog, while a preview shows that dialog and then the report
    // preview.
    QCOMPARE(seen, preview ? (QStringList{dialogName, "frmAnteprimaReport"}) : QStringList{dialogName});
    QCOMPARE(capture.calls, 1);
    const PdfRead::Document doc = PdfRead::Read(out);
    QCOMPARE(doc.pages.size(), 1);
    // The title strip spans 12 to 16.2 mm, and the footer lies at 94 mm, under the last row.
    QCOMPARE(doc.TextIn(0, QRectF(12, 12, 185.8, 4.2)), QStringLiteral("SCHEDA INFORMATIVA CHIAMATA"));
    for (int r = 1; r <= 15; ++r) {
        QCOMPARE(doc.TextIn(0, CallLabelArea(r)), kCallLabels.at(r - 1));
        QCOMPARE(doc.TextIn(0, CallValueArea(r)), values.at(r - 1));
    }
    QCOMPARE(doc.TextIn(0, QRectF(12, 94, 185.8, 4.2)), kCalce);
    // The whole card stays in the top 89 mm of the printable area.
    for (const PdfRead::Word &w : doc.words)
        QVERIFY(w.box.bottom() < 10 + 89);
}

void TestReportCards::callDialogWithoutOutput_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("printDialogs");
    QTest::addColumn<int>("result");
    // Cancelling the print dialog still closes the call dialog as Accepted, with nothing printed.
    // Annulla closes it as Rejected without ever reaching the print.
    QTest::newRow("print dialog cancelled") << "btnStampa" << 1 << int(QDialog::Accepted);
    QTest::newRow("Annulla") << "btnAnnulla" << 0 << int(QDialog::Rejected);
}

void TestReportCards::callDialogWithoutOutput()
{
    QFETCH(QString, button);
    QFETCH(int, printDialogs);
    QFETCH(int, result);
    TestEnv env;
    QWidget card;
    BuildCallCard(card, kCall);
    const QString out = env.File(QStringLiteral("chiamata.pdf"));
    PrintCapture capture(out, false);
    int closedWith = -1;
    Dialogs::Test::SetModalHandler([&](QDialog *dialog) {
        dialog->findChild<QPushButton *>(button)->click();
        // closedWith stays -1 if the click left the dialog open, so the comparison also proves the
        // dialog closed.
        closedWith = dialog->isVisible() ? -1 : dialog->result();
        return dialog->result();
    });
    Reports::ChiamateStampa(&card);
    QCOMPARE(closedWith, result);
    QCOMPARE(capture.calls, printDialogs);
    QVERIFY(!QFile::exists(out));
    QVERIFY(Msg::Test::Log().isEmpty());
}

void TestReportCards::longCallValueIsCut()
{
    TestEnv env;
    QWidget card;
    BuildCallCard(card, {{"txtNote", LongText()}, {"txtOperatore", "Anna"}});
    const QString out = env.File(QStringLiteral("chiamata.pdf"));
    PrintCapture capture(out);
    // The dialog is driven without exec: btnStampaClick prints at once, and no modal handler is
    // needed.
    TfrmStampaChiamata dialog(&card);
    dialog.btnStampaClick();

    const PdfRead::Document doc = PdfRead::Read(out);
    const QList<PdfRead::Word> words = doc.WordsIn(0, CallValueArea(14).adjusted(0, 0, 100, 0));
    QVERIFY(!words.isEmpty());
    QVERIFY(words.last().box.right() <= kCallValueRight);
    const QString printed = doc.TextIn(0, CallValueArea(14).adjusted(0, 0, 100, 0));
    QVERIFY(printed.size() < LongText().size());
    QVERIFY(LongText().startsWith(printed));
    // The note in row 14 overflows, yet row 15 still holds just its own value.
    QCOMPARE(doc.TextIn(0, CallValueArea(15)), QStringLiteral("Anna"));
}

// The same sheets from the real windows' buttons: the values typed on the card, not saved.
void TestReportCards::customerCardButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("zona");
    QTest::newRow("cmdStampa") << "cmdStampa" << "Zona:";
    QTest::newRow("cmdAnteprima") << "cmdAnteprima" << "Zona:";
    QTest::newRow("cmdPDF") << "cmdPDF" << "Zona di appartenenza:";
}

void TestReportCards::customerCardButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, zona);
    TestEnv env(true);
    Clock::Test::Set(kNow);
    // The real customer window is filled through its own controls. No record is saved, so the
    // sheet comes from what is on screen.
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    // The province boxes hold two characters, so they get theirs without blanks.
    for (auto it = kCustomer.cbegin(); it != kCustomer.cend(); ++it)
        SetTextOf(card, it.key(), it.key().startsWith(QLatin1String("txtProv")) ? it.value().trimmed() : it.value());
    const QString printed = env.File(QStringLiteral("carta.pdf"));
    PrintCapture capture(printed);
    Dialogs::Test::SetModalHandler([](QDialog *dialog) {
        if (auto *preview = qobject_cast<TReportPreview *>(dialog)) {
            preview->findChild<QToolButton *>(QStringLiteral("btnStampa"))->click();
            preview->findChild<QToolButton *>(QStringLiteral("btnChiudi"))->click();
        }
        return dialog->result();
    });
    // Yes opens the exported PDF, which is recorded. The print and preview buttons never ask this
    // question.
    Msg::Test::PresetAnswers({Msg::Button::Yes});

    Click(card, button);

    const bool pdf = button == QLatin1String("cmdPDF");
    // Only the PDF button skips printing, and only the PDF button opens a file.
    QCOMPARE(capture.calls, pdf ? 0 : 1);
    QCOMPARE(TMisc::Test::Recorded(), pdf ? QStringList{u'"' + env.File(QStringLiteral("Contatto.pdf")) + u'"'} : QStringList());
    const PdfRead::Document doc = PdfRead::Read(pdf ? env.File(QStringLiteral("Contatto.pdf")) : printed);
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.TextIn(0, kSheetTitle), QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"));
    for (int n = 1; n <= 24; ++n) {
        QCOMPARE(doc.TextIn(0, TitleArea(n)), n == 22 ? zona : kTitles.at(n - 1));
        QCOMPARE(doc.TextIn(0, ValueArea(n)), kValues.at(n - 1));
    }
    QCOMPARE(doc.TextIn(0, kSheetFooter), kCalce);
}

void TestReportCards::callCardButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("cmdStampa") << "cmdStampa";
    QTest::newRow("cmdAnteprima") << "cmdAnteprima";
}

void TestReportCards::callCardButtons()
{
    QFETCH(QString, button);
    TestEnv env(true);
    Clock::Test::Set(kNow);
    TfrmChiamate *card = frmChiamate();
    ShowActive(card);
    for (auto it = kCall.cbegin(); it != kCall.cend(); ++it)
        SetTextOf(card, it.key(), it.value());
    const QString out = env.File(QStringLiteral("chiamata.pdf"));
    PrintCapture capture(out);
    QStringList seen;
    Dialogs::Test::SetModalHandler([&](QDialog *dialog) {
        seen << dialog->objectName();
        if (auto *preview = qobject_cast<TReportPreview *>(dialog)) {
            preview->findChild<QToolButton *>(QStringLiteral("btnStampa"))->click();
            preview->findChild<QToolButton *>(QStringLiteral("btnChiudi"))->click();
        } else {
            dialog->findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
        }
        return dialog->result();
    });

    Click(card, button);

    // The preview button goes through the call dialog and then the report preview, while printing
    // shows the call dialog alone.
    QCOMPARE(seen.size(), button == QLatin1String("cmdAnteprima") ? 2 : 1);
    QCOMPARE(capture.calls, 1);
    const QStringList values = {"05 Marzo 2024", "14:07", "In entrata", "Richiesta preventivo",
                                "Preventivo inviato", "Buono", "10 minuti", "Rossi Mario", "RSSMRA70D12F205X",
                                "Nord-Ovest", "Cellulare", "333 1234567", "rossi@example.it",
                                QString::fromUtf8("Richiamare [lunedì]"), "Anna Bianchi"};
    const PdfRead::Document doc = PdfRead::Read(out);
    QCOMPARE(doc.pages.size(), 1);
    for (int r = 1; r <= 15; ++r) {
        QCOMPARE(doc.TextIn(0, CallLabelArea(r)), kCallLabels.at(r - 1));
        QCOMPARE(doc.TextIn(0, CallValueArea(r)), values.at(r - 1));
    }
    QCOMPARE(doc.TextIn(0, QRectF(12, 94, 185.8, 4.2)), kCalce);
}

QTEST_MAIN(TestReportCards)
#include "tst_report_cards.moc"
