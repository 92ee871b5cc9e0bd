// The four check windows driven on their real widgets, opened as the cards open them.
#include "support/TestEnv.h"

#include "checks/Launch.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// The opener travels through the data tables as an int column, so each row stores int(CodFisc) and
// the like, and Open turns it back into a call.
enum Opener { CodFisc, PartitaIva, Carta, Iban };

// Open dispatches to the launch function for the opener; any other int falls through the switch
// and opens nothing, which shows up as a handler that never ran (runs stays 0, seen.ran stays
// false).
void Open(int opener, QWidget *owner, const QString &value)
{
    switch (opener) {
    case CodFisc: Checks::OpenCodFisc(owner, value); break;
    case PartitaIva: Checks::OpenPartitaIva(owner, value); break;
    case Carta: Checks::OpenCarta(owner, value); break;
    case Iban: Checks::OpenIban(owner, value); break;
    }
}

// findChild returns one matching descendant, so FieldOf only makes sense for windows with a single
// edit box; outcome and typing use it to reach the box without knowing its object name, and typing
// uses the pointer directly, so the box must exist.
QLineEdit *FieldOf(QDialog *d)
{
    return d->findChild<QLineEdit *>();
}

// kNoBox fills the kind column of outcome rows that expect the message log to stay empty; those
// rows leave the message column empty and it is never compared.
constexpr int kNoBox = -1;

const QString kCfLunghezza =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCfValido = QStringLiteral("Il codice fiscale digitato \u00E8 VALIDO.");
const QString kCfErrato = QStringLiteral("Attenzione: il codice fiscale digitato \u00E8 ERRATO.");
const QString kIvaLunghezza =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
// kIvaValido stops before the office: each valid VAT row appends an office name and a period, or
// only the period when the office is not in the table, e.g. kIvaValido + "." for 12345671031.
const QString kIvaValido = QStringLiteral(
    "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ");
const QString kIvaErrato = QStringLiteral(
    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
    "Non \u00E8 quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
const QString kCartaVuota = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kCartaErrata = QStringLiteral(
    "Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
    "Non \u00E8 quindi possibile fornire informazioni relative al tipo di carta di credito.");
const QString kIbanLunghezza =
    QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValido = QStringLiteral("L'IBAN digitato \u00E8 VALIDO.");
const QString kIbanErrato = QStringLiteral("Attenzione: l'IBAN digitato \u00E8 ERRATO!");

// CartaValida puts the handed number between two fixed parts, so a row expecting "4111 1111 1111
// 1111" shows that the message echoes the trimmed text with its blanks, not only its digits.
QString CartaValida(const QString &number, const QString &family)
{
    return QStringLiteral("Il numero di carta di credito ") + number
           + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito \u00E8 del tipo ") + family
           + QStringLiteral(".");
}

} // namespace

// Each slot runs its window through Dialogs::Test::SetModalHandler: the handler receives each
// dialog when its modal run would start, so every look at widgets, keys and focus happens inside
// it, while the results are compared after Open returns.
class TestChecksWindows : public QObject
{
    Q_OBJECT
private slots:
    void launch_data();
    void launch();
    void layout_data();
    void layout();
    void outcome_data();
    void outcome();
    void typing_data();
    void typing();
};

void TestChecksWindows::launch_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // Trimming at launch: "  RSSMRA85T10A562S " arrives as "RSSMRA85T10A562S", while the small
    // letters of the next row are kept as given; case only changes when keys are typed.
    QTest::newRow("tax code, trimmed") << int(CodFisc) << "  RSSMRA85T10A562S " << "TfrmCodFisc" << "frmCodFisc"
                                       << "txtCodFisc" << "RSSMRA85T10A562S";
    QTest::newRow("tax code in small letters") << int(CodFisc) << "rssmra85t10a562s" << "TfrmCodFisc" << "frmCodFisc"
                                               << "txtCodFisc" << "rssmra85t10a562s";
    QTest::newRow("empty tax code") << int(CodFisc) << "" << "TfrmCodFisc" << "frmCodFisc" << "txtCodFisc" << "";
    // A value of blanks only trims to empty, the same as an empty value.
    QTest::newRow("blank tax code") << int(CodFisc) << "   " << "TfrmCodFisc" << "frmCodFisc" << "txtCodFisc" << "";
    // A tax-code value that trims to all digits opens the VAT window instead, carrying the digits
    // into txtPartitaIva.
    QTest::newRow("all-digit tax code") << int(CodFisc) << " 00743110157 " << "TfrmPartitaIva" << "frmPartitaIva"
                                        << "txtPartitaIva" << "00743110157";
    // Shown whole: cut to 11 it would read "12345670967", a valid number.
    QTest::newRow("16-digit tax code, not cut") << int(CodFisc) << "1234567096700000" << "TfrmPartitaIva"
                                                << "frmPartitaIva" << "txtPartitaIva" << "1234567096700000";
    // One letter among the digits is enough to keep the tax-code window.
    QTest::newRow("digits and one letter") << int(CodFisc) << "0074311015A" << "TfrmCodFisc" << "frmCodFisc"
                                           << "txtCodFisc" << "0074311015A";
    QTest::newRow("VAT number") << int(PartitaIva) << " 00743110157" << "TfrmPartitaIva" << "frmPartitaIva"
                                << "txtPartitaIva" << "00743110157";
    QTest::newRow("empty VAT number") << int(PartitaIva) << "" << "TfrmPartitaIva" << "frmPartitaIva"
                                      << "txtPartitaIva" << "";
    // Only the ends are trimmed: the blanks between the groups of the card number survive into
    // txtNumero.
    QTest::newRow("card number") << int(Carta) << " 4111 1111 1111 1111 " << "TfrmCarta" << "frmCarta" << "txtNumero"
                                 << "4111 1111 1111 1111";
    QTest::newRow("IBAN") << int(Iban) << "IT60X0542811101000000123456 " << "TfrmIban" << "frmIban" << "txtIban"
                          << "IT60X0542811101000000123456";
    // Kept whole at 33 characters although the IBAN box accepts at most 27 when typed: the handed
    // value is set past the typing limit.
    QTest::newRow("IBAN in groups, not cut") << int(Iban) << "IT60 X054 2811 1010 0000 0123 456" << "TfrmIban"
                                             << "frmIban" << "txtIban" << "IT60 X054 2811 1010 0000 0123 456";
}

// The handler copies what it sees into locals captured by reference and returns 0; every
// comparison follows Open, after the window's run has ended.
void TestChecksWindows::launch()
{
    QFETCH(int, opener);
    QFETCH(QString, value);
    QFETCH(QString, className);
    QFETCH(QString, objectName);
    QFETCH(QString, field);
    QFETCH(QString, text);
    TestEnv env(true);
    QWidget owner;
    // QPointer clears itself when the dialog is deleted, which is what lets the test prove the
    // window was destroyed rather than kept alive under the owner.
    QPointer<QDialog> seen;
    QString seenClass, seenName, seenText;
    QObject *seenParent = nullptr;
    bool seenVisible = false;
    int runs = 0;
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        ++runs;
        seen = d;
        // The class name comes from the meta-object, so it reads TfrmCodFisc and the like only
        // when that class declares Q_OBJECT; otherwise a base class name would be reported.
        seenClass = QString::fromLatin1(d->metaObject()->className());
        seenName = d->objectName();
        seenParent = d->parent();
        seenVisible = d->isVisible();
        // When the expected edit box is missing, a marker such as "<no txtCodFisc>" is recorded,
        // so rows expecting an empty text cannot pass by accident and the failure names the
        // missing control.
        if (auto *edit = d->findChild<QLineEdit *>(field))
            seenText = edit->text();
        else
            seenText = QStringLiteral("<no %1>").arg(field);
        return 0;
    });
    Open(opener, &owner, value);
    // Exactly one modal run per launch, also when an all-digit tax code is redirected to the VAT
    // window.
    QCOMPARE(runs, 1);
    QCOMPARE(seenClass, className);
    QCOMPARE(seenName, objectName);
    QCOMPARE(seenText, text);
    // The window's parent must be the widget passed to Open.
    QCOMPARE(seenParent, &owner);
    // Checked inside the handler: the window is already shown when its modal run starts.
    QVERIFY(seenVisible);
    // Destroyed when the modal run ends; nothing stays with the card.
    QVERIFY(seen.isNull());
    QVERIFY(owner.findChildren<QDialog *>().isEmpty());
    // Launching only fills the box; no value, not even an empty or wrong one, produces a message
    // box.
    QVERIFY(Msg::Test::Log().isEmpty());
}

// Each row fixes the caption, which starts with a blank, the exact window size, the heading text,
// the edit box with its length limit and the frame widget that marks the box while it has focus.
void TestChecksWindows::layout_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("frame");
    QTest::newRow("tax code") << int(CodFisc) << " Controllo codice fiscale" << QSize(478, 254)
                              << "Immettere il codice fiscale e premere il pulsante di controllo." << "txtCodFisc"
                              << 16 << "effCodFisc";
    QTest::newRow("VAT number") << int(PartitaIva) << " Controllo partita IVA" << QSize(480, 254)
                                << "Immettere il numero di partita IVA e premere il pulsante di controllo."
                                << "txtPartitaIva" << 11 << "effPartitaIva";
    QTest::newRow("card") << int(Carta) << " Controllo carta di credito" << QSize(519, 254)
                          << "Immettere il numero di carta di credito e premere il pulsante di controllo."
                          << "txtNumero" << 30 << "effNumero";
    QTest::newRow("IBAN") << int(Iban) << " Controllo IBAN" << QSize(608, 270)
                          << "Immettere l'IBAN e premere il pulsante di controllo." << "txtIban" << 27 << "effIban";
}

// All reads happen inside the handler, before the window goes away; if any named control is
// missing the handler returns early and the defaults in seen make the later checks fail.
void TestChecksWindows::layout()
{
    QFETCH(int, opener);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(QString, field);
    QFETCH(int, maxLength);
    QFETCH(QString, frame);
    TestEnv env;
    struct {
        QString caption, title, controlla, chiudi;
        QSize size, minimum, maximum;
        int maxLength = -1;
        // Defaults are the failing side of each check: logo and focus flags false,
        // frameWithoutFocus true, sizes empty and maxLength -1.
        bool logo = false, focusOnField = false, frameWithFocus = false, frameWithoutFocus = true;
        QWidget *afterField = nullptr, *afterControlla = nullptr;
        QWidget *controllaButton = nullptr, *chiudiButton = nullptr;
    } seen;
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        // ShowActive runs before any focus check, since QApplication::focusWidget reports focus
        // only for a widget in the active window.
        ShowActive(d);
        auto *edit = d->findChild<QLineEdit *>(field);
        auto *controlla = d->findChild<QPushButton *>(QStringLiteral("btnControlla"));
        auto *chiudi = d->findChild<QPushButton *>(QStringLiteral("btnChiudi"));
        auto *lbl = d->findChild<QLabel *>(QStringLiteral("lblTitolo"));
        auto *eff = d->findChild<QWidget *>(frame);
        if (!edit || !controlla || !chiudi || !lbl || !eff)
            return 0;
        seen.caption = d->windowTitle();
        seen.size = d->size();
        // Minimum and maximum are compared with the same size, so the window must not be
        // resizable.
        seen.minimum = d->minimumSize();
        seen.maximum = d->maximumSize();
        seen.title = lbl->text();
        seen.controlla = controlla->text();
        seen.chiudi = chiudi->text();
        seen.controllaButton = controlla;
        seen.chiudiButton = chiudi;
        seen.maxLength = edit->maxLength();
        seen.logo = d->findChild<QWidget *>(QStringLiteral("imgLogo")) != nullptr;
        // The edit box must hold focus as soon as the window opens, without any click.
        seen.focusOnField = QApplication::focusWidget() == edit;
        seen.frameWithFocus = eff->isVisible();
        // nextInFocusChain follows the tab order, so these two pointers record where Tab goes from
        // the box and from Controlla.
        seen.afterField = edit->nextInFocusChain();
        seen.afterControlla = controlla->nextInFocusChain();
        // Moving focus by tab to Controlla must hide the frame, which shows only while the box has
        // focus.
        controlla->setFocus(Qt::TabFocusReason);
        seen.frameWithoutFocus = eff->isVisible();
        return 0;
    });
    // No owner and no value: the layout must not depend on either.
    Open(opener, nullptr, QString());
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.size, size);
    QCOMPARE(seen.minimum, size);
    QCOMPARE(seen.maximum, size);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.controlla, QStringLiteral("Controlla"));
    QCOMPARE(seen.chiudi, QStringLiteral("Chiudi"));
    QCOMPARE(seen.maxLength, maxLength);
    QVERIFY(seen.logo);
    QVERIFY(seen.focusOnField);
    QVERIFY(seen.frameWithFocus);
    QVERIFY(!seen.frameWithoutFocus);
    // Tab order: the box, "Controlla", "Chiudi".
    QCOMPARE(seen.afterField, seen.controllaButton);
    QCOMPARE(seen.afterControlla, seen.chiudiButton);
}

// value is handed over at launch and typed is keyed into the box afterwards; kind and message
// describe the one box expected after the press, and staysOpen tells whether the window must
// remain with focus back in the box.
void TestChecksWindows::outcome_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<QString>("value");    // handed over by the card
    QTest::addColumn<QString>("typed");    // then typed into the box
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");         // kNoBox: no message at all
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("staysOpen");

    const QString controlla = QStringLiteral("btnControlla");
    const int info = int(Msg::Kind::Information);
    const int warning = int(Msg::Kind::Warning);

    // Typed small letters are upper-cased by the box, and handed ones are accepted by the check as
    // well, so both end as VALIDO.
    QTest::newRow("tax code typed in small letters") << int(CodFisc) << "" << "rssmra85t10a562s" << controlla << info
                                                     << kCfValido << false;
    QTest::newRow("tax code handed in small letters") << int(CodFisc) << "bnclra80a41h501d" << "" << controlla << info
                                                      << kCfValido << false;
    QTest::newRow("tax code with letters for digits") << int(CodFisc) << "RSSMRA8RT1LA562H" << "" << controlla
                                                      << info << kCfValido << false;
    // In the tax-code rows the valid and wrong outcomes both close the window; only the length
    // message keeps it open.
    QTest::newRow("tax code wrong") << int(CodFisc) << "RSSMRA85T10A562T" << "" << controlla << warning << kCfErrato
                                    << false;
    // A character outside letters and digits gives ERRATO, not the length message, because the
    // text still has 16 characters.
    QTest::newRow("tax code with a colon") << int(CodFisc) << "RSSMR:85T10A562S" << "" << controlla << warning
                                           << kCfErrato << false;
    QTest::newRow("tax code of 15") << int(CodFisc) << "" << "RSSMRA85T10A562" << controlla << warning << kCfLunghezza
                                    << true;
    QTest::newRow("tax code empty") << int(CodFisc) << "" << "" << controlla << warning << kCfLunghezza << true;
    // Chiudi closes without any check and without a box, even for a valid value.
    QTest::newRow("tax code closed") << int(CodFisc) << "RSSMRA85T10A562S" << "" << "btnChiudi" << kNoBox << ""
                                     << false;

    QTest::newRow("VAT office 096") << int(PartitaIva) << "" << "12345670967" << controlla << info
                                    << kIvaValido + "Monza (Milano 2)." << false;
    // The office text is appended to the fixed start; a number whose office is not in the table
    // keeps only the closing period.
    QTest::newRow("VAT office 120") << int(PartitaIva) << "00000001206" << "" << controlla << info
                                    << kIvaValido + "Bologna 2." << false;
    QTest::newRow("VAT office outside the table") << int(PartitaIva) << "12345671031" << "" << controlla << info
                                                  << kIvaValido + "." << false;
    QTest::newRow("VAT wrong check digit") << int(PartitaIva) << "" << "12345670968" << controlla << warning
                                           << kIvaErrato << false;
    QTest::newRow("VAT handed with a letter") << int(PartitaIva) << "1234567096A" << "" << controlla << warning
                                              << kIvaErrato << false;
    // "12345 70967" counts 11 characters with its blank, so it passes the length check and fails
    // as ERRATO instead.
    QTest::newRow("VAT handed with a blank inside") << int(PartitaIva) << "12345 70967" << "" << controlla << warning
                                                   << kIvaErrato << false;
    QTest::newRow("VAT of 10 digits") << int(PartitaIva) << "" << "1234567096" << controlla << warning
                                      << kIvaLunghezza << true;
    QTest::newRow("VAT empty") << int(PartitaIva) << "" << "" << controlla << warning << kIvaLunghezza << true;
    // Handed to the tax-code opener, all-digit values get the VAT window and its messages: 16
    // digits stay uncut at launch and fail the 11-character length check, while 11 digits pass.
    QTest::newRow("all-digit tax code of 16") << int(CodFisc) << "1234567096700000" << "" << controlla << warning
                                              << kIvaLunghezza << true;
    QTest::newRow("all-digit tax code of 11") << int(CodFisc) << "00743110157" << "" << controlla << info
                                              << kIvaValido + "Milano 1." << false;
    QTest::newRow("VAT closed") << int(PartitaIva) << "00743110157" << "" << "btnChiudi" << kNoBox << "" << false;

    QTest::newRow("Visa typed") << int(Carta) << "" << "4111111111111111" << controlla << info
                                << CartaValida("4111111111111111", "Visa") << false;
    QTest::newRow("MasterCard") << int(Carta) << "5555555555554444" << "" << controlla << info
                                << CartaValida("5555555555554444", "MasterCard") << false;
    QTest::newRow("Discover") << int(Carta) << "6011111111111117" << "" << controlla << info
                              << CartaValida("6011111111111117", "Discover") << false;
    QTest::newRow("American Express") << int(Carta) << "378282246310005" << "" << controlla << info
                                      << CartaValida("378282246310005", "American Express") << false;
    QTest::newRow("Diners") << int(Carta) << "30569309025904" << "" << controlla << info
                            << CartaValida("30569309025904", "Diner's Club / Carte Blanche") << false;
    QTest::newRow("JCB") << int(Carta) << "3530111333300000" << "" << controlla << info
                         << CartaValida("3530111333300000", "JCB") << false;
    // Blanks inside the card number do not stop the check, and the message repeats the number as
    // trimmed, blanks included.
    QTest::newRow("card with blanks") << int(Carta) << " 4111 1111 1111 1111" << "" << controlla << info
                                      << CartaValida("4111 1111 1111 1111", "Visa") << false;
    // A thirty-character text with ten more digits after the first sixteen is still reported valid
    // and echoed whole.
    QTest::newRow("card, digits past the 20th") << int(Carta) << "4111 1111 1111 1111 7777777777" << "" << controlla
                                                << info << CartaValida("4111 1111 1111 1111 7777777777", "Visa")
                                                << false;
    // Numbers starting with 2 or 0, or failing the Luhn sum, get the wrong-number box, and the
    // window closes afterwards.
    QTest::newRow("card starting with 2") << int(Carta) << "" << "2223003122003222" << controlla << warning
                                          << kCartaErrata << false;
    QTest::newRow("card starting with 0") << int(Carta) << "0000000000000000" << "" << controlla << warning
                                          << kCartaErrata << false;
    QTest::newRow("card failing Luhn") << int(Carta) << "4111111111111112" << "" << controlla << warning
                                       << kCartaErrata << false;
    // These two rows give no box at all, and the window still closes after Controlla.
    QTest::newRow("card prefix 32") << int(Carta) << "" << "3200000000000002" << controlla << kNoBox << "" << false;
    QTest::newRow("card 3 and a blank") << int(Carta) << "3 78282246310005" << "" << controlla << kNoBox << "" << false;
    // Only an empty card box keeps the window open, with its own message rather than a length one.
    QTest::newRow("card empty") << int(Carta) << "" << "" << controlla << warning << kCartaVuota << true;
    QTest::newRow("card closed") << int(Carta) << "4111111111111111" << "" << "btnChiudi" << kNoBox << "" << false;

    QTest::newRow("IBAN typed in small letters") << int(Iban) << "" << "it60x0542811101000000123456" << controlla
                                                 << info << kIbanValido << false;
    QTest::newRow("IBAN with one digit changed") << int(Iban) << "IT60X0542811101000000123457" << "" << controlla
                                                 << warning << kIbanErrato << false;
    QTest::newRow("IBAN with a hyphen") << int(Iban) << "IT60-0542811101000000123456" << "" << controlla << warning
                                        << kIbanErrato << false;
    // This text and the next are both 27 characters with their blanks, so both pass the length
    // check; with the blanks left out fewer characters are judged, giving ERRATO here and VALIDO
    // for the next row.
    QTest::newRow("IBAN, blanks judged on fewer") << int(Iban) << "IT60 X054 2811 1010 0000 01" << "" << controlla
                                                  << warning << kIbanErrato << false;
    QTest::newRow("IBAN, blanks around a valid one") << int(Iban) << "GB82 WEST 1234 5698 7654 32" << "" << controlla
                                                     << info << kIbanValido << false;
    // The country letters alone do not make an IBAN wrong: ZZ in place of IT still gives VALIDO.
    QTest::newRow("IBAN of an unknown country") << int(Iban) << "ZZ83X0542811101000000123456" << "" << controlla
                                                << info << kIbanValido << false;
    QTest::newRow("IBAN of 26") << int(Iban) << "" << "IT60X054281110100000012345" << controlla << warning
                                << kIbanLunghezza << true;
    // Handed in groups, this IBAN is 33 characters, beyond 27, so it gets the length message;
    // handed values are not cut to the box limit.
    QTest::newRow("Italian IBAN in groups") << int(Iban) << "IT60 X054 2811 1010 0000 0123 456" << "" << controlla
                                            << warning << kIbanLunghezza << true;
    QTest::newRow("IBAN empty") << int(Iban) << "" << "" << controlla << warning << kIbanLunghezza << true;
    // Chiudi on an empty IBAN box closes it with no length message.
    QTest::newRow("IBAN closed") << int(Iban) << "" << "" << "btnChiudi" << kNoBox << "" << false;
}

// Inside the handler the keys go to the box, then a first Return must move focus to Controlla
// without a box and without closing; then Controlla is pressed with a second Return, or Chiudi is
// clicked.
void TestChecksWindows::outcome()
{
    QFETCH(int, opener);
    QFETCH(QString, value);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    TestEnv env;
    QWidget owner;
    struct {
        bool ran = false, enterMovedFocus = false, enterKeptOpen = false, open = true, focusInField = false;
        int boxesAfterEnter = -1;
    } seen;
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        seen.ran = true;
        ShowActive(d);
        QLineEdit *edit = FieldOf(d);
        auto *press = d->findChild<QPushButton *>(button);
        auto *controlla = d->findChild<QPushButton *>(QStringLiteral("btnControlla"));
        if (!edit || !press || !controlla)
            return 0;
        // keyClicks sends real key events, so the box's filters and upper-casing apply as they
        // would to a user's keys.
        QTest::keyClicks(edit, typed);
        // Enter only moves the focus to "Controlla"; Enter again presses it.
        QTest::keyClick(edit, Qt::Key_Return);
        // Read right after the first Return, so a check started by Enter would show here as a
        // logged box.
        seen.boxesAfterEnter = int(Msg::Test::Log().size());
        seen.enterMovedFocus = QApplication::focusWidget() == controlla;
        seen.enterKeptOpen = d->isVisible();
        // Controlla holds focus after the first Return, so Return on it presses it; Chiudi is
        // reached with a mouse click instead.
        if (press == controlla)
            QTest::keyClick(controlla, Qt::Key_Return);
        else
            QTest::mouseClick(press, Qt::LeftButton);
        // Visibility and focus are read inside the handler, because after it returns the window no
        // longer exists.
        seen.open = d->isVisible();
        seen.focusInField = QApplication::focusWidget() == edit;
        return 0;
    });
    Open(opener, &owner, value);
    QVERIFY(seen.ran);
    QCOMPARE(seen.boxesAfterEnter, 0);
    QVERIFY(seen.enterMovedFocus);
    QVERIFY(seen.enterKeptOpen);
    const auto &log = Msg::Test::Log();
    if (kind == kNoBox) {
        // On failure the message shows the text of the first unexpected box.
        QVERIFY2(log.isEmpty(), qPrintable(log.isEmpty() ? QString() : log.first().text));
    } else {
        QCOMPARE(log.size(), 1);
        QCOMPARE(int(log.first().kind), kind);
        QCOMPARE(log.first().text, message);
        // Every message these windows show offers Ok and Cancel.
        QCOMPARE(log.first().buttons, (Msg::Buttons{Msg::Button::Ok, Msg::Button::Cancel}));
    }
    QCOMPARE(seen.open, staysOpen);
    // Focus returning to the box is required only when the window stays open.
    if (staysOpen)
        QVERIFY(seen.focusInField);
}

// keys is a recorded event list replayed on the box, and text is what the box must hold
// afterwards; no message box may appear.
void TestChecksWindows::typing_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");

    auto typed = [](const QString &s) {
        QTestEventList e;
        e.addKeyClicks(s);
        return e;
    };

    QTest::newRow("tax code upper-cased") << int(CodFisc) << "" << typed("rssmra85t10a562s") << "RSSMRA85T10A562S";
    // Blanks are dropped wherever they are typed, not only at the ends: " rss mra" becomes
    // "RSSMRA".
    QTest::newRow("tax code trimmed while typed") << int(CodFisc) << "" << typed(" rss mra") << "RSSMRA";
    QTest::newRow("tax code: no 17th character") << int(CodFisc) << "" << typed("RSSMRA85T10A562SX")
                                                 << "RSSMRA85T10A562S";

    // Anything but a digit is refused: "12a3-4 5.6" leaves "123456".
    QTest::newRow("VAT: digits only") << int(PartitaIva) << "" << typed("12a3-4 5.6") << "123456";
    QTest::newRow("VAT: no 12th digit") << int(PartitaIva) << "" << typed("123456789012") << "12345678901";
    {
        // Left, Backspace and Delete work; Home is discarded.
        QTestEventList e = typed("12345");
        // Trace: "12345" with the cursor at the end; two Lefts put it after 3; Backspace removes
        // 3, giving "1245"; Delete removes 4, giving "125" with the cursor after 2; Home is
        // refused, so the 9 lands there and the box reads "1295".
        e.addKeyClick(Qt::Key_Left);
        e.addKeyClick(Qt::Key_Left);
        e.addKeyClick(Qt::Key_Backspace);
        e.addKeyClick(Qt::Key_Delete);
        e.addKeyClick(Qt::Key_Home);
        e.addKeyClicks(QStringLiteral("9"));
        QTest::newRow("VAT: editing keys") << int(PartitaIva) << "" << e << "1295";
    }
    {
        // A longer handed-over value never grows, and once shortened the limit is back.
        QTestEventList e = typed("1");
        // Trace: the tax-code opener shows the 16 digits in the VAT box; the typed 1 is refused,
        // five Backspaces bring the text to 11 characters, "12345670967", and the typed 12 is
        // refused again at the 11-character limit.
        for (int i = 0; i < 5; ++i)
            e.addKeyClick(Qt::Key_Backspace);
        e.addKeyClicks(QStringLiteral("12"));
        QTest::newRow("VAT: longer value handed over") << int(CodFisc) << "1234567096700000" << e << "12345670967";
    }

    // "4111 1111-1111a1111" keeps only its sixteen digits: blanks typed into the card box are
    // refused, unlike blanks handed over at launch.
    QTest::newRow("card: digits only") << int(Carta) << "" << typed("4111 1111-1111a1111") << "4111111111111111";
    QTest::newRow("card: no 31st digit") << int(Carta) << "" << typed("1234567890123456789012345678901")
                                         << "123456789012345678901234567890";

    QTest::newRow("IBAN upper-cased") << int(Iban) << "" << typed("it60x054") << "IT60X054";
    // The IBAN box upper-cases letters but refuses no character, so hyphens and slashes stay until
    // Controlla judges them.
    QTest::newRow("IBAN takes any character") << int(Iban) << "" << typed("it60-x/") << "IT60-X/";
    QTest::newRow("IBAN: no 28th character") << int(Iban) << "" << typed("IT60X05428111010000001234567")
                                             << "IT60X0542811101000000123456";
    {
        QTestEventList e = typed("it60x");
        // "it60x", Left, then a blank inserted before the X gives "IT60 X": a typed blank is kept
        // inside an IBAN.
        e.addKeyClick(Qt::Key_Left);
        e.addKeyClicks(QStringLiteral(" "));
        QTest::newRow("IBAN: blank inside") << int(Iban) << "" << e << "IT60 X";
    }
}

// deselect and end(false) put the cursor after the handed value with nothing selected, so the keys
// add to it instead of replacing a selected text; an empty value starts from an empty box.
void TestChecksWindows::typing()
{
    QFETCH(int, opener);
    QFETCH(QString, value);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text);
    TestEnv env;
    // The marker stays only if the handler never ran, so that case fails with a readable text.
    QString seen = QStringLiteral("<not shown>");
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        ShowActive(d);
        QLineEdit *edit = FieldOf(d);
        edit->deselect();
        edit->end(false);
        keys.simulate(edit);
        seen = edit->text();
        return 0;
    });
    Open(opener, nullptr, value);
    QCOMPARE(seen, text);
    // Typing alone never logs a message box.
    QVERIFY(Msg::Test::Log().isEmpty());
}

// QTEST_MAIN creates the QApplication the widgets need and runs each slot once per data row.
QTEST_MAIN(TestChecksWindows)
#include "tst_checks_windows.moc"
