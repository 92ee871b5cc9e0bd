// The call card as a window: blank card, date and time entry, typing rules, focus,
// Enter chain, hints and the small buttons, tried on the real widgets.
#include "support/Controls.h"
#include "support/TestEnv.h"

#include "app/Application.h"
#include "app/Avvio.h"
#include "ui/OpenURL.h"
#include "calls/Chiamate.h"
#include "base/Clock.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Fixed clock value shared by most tests: 9 March 2014, 09:05:30 should fill the card with day
// "09", month "Marzo", year "2014", hour "09" and minutes "05"; the 30 seconds never appear in any
// field the tests read.
const QDateTime kNineMarch(QDate(2014, 3, 9), QTime(9, 5, 30));






// Every test opens the card through here, so each check starts from a showing of the card; the
// first test shows that each showing prepares a blank card from the current clock.
TfrmChiamate *OpenCard()
{
    auto *card = frmChiamate();
    ShowActive(card);
    return card;
}

// The order in which Return moves focus, from the date through the time, call, customer and notes
// fields to the operator. It is index-aligned with kFrames, and the tab-order test slices it by
// position, so inserting or moving a name changes both checks. The year editor is named lblAnnoRit
// even though the tests use it as a QLineEdit.
const QStringList kEnterChain = {
    "txtGiornoRit", "txtMeseRit", "lblAnnoRit", "txtOreRit", "txtMinutiRit", "txtTipo", "txtOggetto", "txtEsito",
    "txtGrado", "txtDurata", "txtCliente", "txtCodFisc", "txtZona", "txtRecapito", "txtTelCel", "txtEmail",
    "txtNote", "txtOperatore",
};

// One highlight frame per field at the same index as kEnterChain; a frame covers its field's
// rectangle grown by 4 pixels on every side and shows only while that field has focus.
const QStringList kFrames = {
    "effGiornoRit", "effMeseRit", "effAnnoRit", "effOreRit", "effMinutiRit", "effTipo", "effOggetto", "effEsito",
    "effGrado", "effDurata", "effCliente", "effCodFisc", "effZona", "effRecapito", "effTelCel", "effEmail",
    "effNote", "effOperatore",
};

} // namespace

// QtTest slots. Each slot builds its own TestEnv and opens the card again, so no test depends on
// state left by another.
class TestSchedaChiamata : public QObject
{
    Q_OBJECT
private slots:
    void showPreparesBlankCardEveryTime();
    void selectOnlyTypingChangesNothing_data();
    void selectOnlyTypingChangesNothing();
    void selectOnlyEraseEmptiesWholeField_data();
    void selectOnlyEraseEmptiesWholeField();
    void yearTakesDigitsOnly();
    void exitEmptiesUnlistedValues_data();
    void exitEmptiesUnlistedValues();
    void listSelectionResetBeforeFocus();
    void enterChainFramesAndTabOrder();
    void codFiscAndEmailTypingRules();
    void insertButtonsTouchOnlyTheirFields();
    void hoverHints_data();
    void hoverHints();
    void backgroundEmptiesHint_data();
    void backgroundEmptiesHint();
    void emailAndTaxCodeButtons();
    void limits();
    void nothingCutOff();
};

void TestSchedaChiamata::showPreparesBlankCardEveryTime()
{
    // Every test starts with a TestEnv that lives until the function returns.
    TestEnv env(true);
    // The clock must be set before the card opens, because the blank card takes its date and time
    // from it when shown.
    Clock::Test::Set(kNineMarch);
    auto *card = OpenCard();
    QCOMPARE(card->windowTitle(), QString(" Telvarno - Registro Chiamate"));
    QCOMPARE(TextOf(card, "txtGiornoRit"), QString("09"));
    QCOMPARE(TextOf(card, "txtMeseRit"), QString("Marzo"));
    QCOMPARE(TextOf(card, "lblAnnoRit"), QString("2014"));
    QCOMPARE(TextOf(card, "txtOreRit"), QString("09"));
    QCOMPARE(TextOf(card, "txtMinutiRit"), QString("05"));
    QCOMPARE(TextOf(card, "txtTipo"), QString("In entrata"));
    // The position label stays empty on a blank card and only shows a number once a record is
    // loaded.
    QCOMPARE(TextOf(card, "lblPosizione"), QString());
    QCOMPARE(TextOf(card, "panInfo"), QString("Pronto per stampare una nuova scheda..."));
    // A blank card puts focus on the subject field, and the two date and time captions stay
    // hidden.
    QCOMPARE(FocusName(), QString("txtOggetto"));
    QVERIFY(!Control(card, "lblDataRit")->isVisible());
    QVERIFY(!Control(card, "lblOraRit")->isVisible());

    // A record shown, then the card closed: the launcher comes back, and the next
    // showing starts a blank card again, at the new time.
    TSchedaChiamata record;
    record.Set(TSchedaChiamataLayout::Oggetto, "Guasto");
    record.Set(TSchedaChiamataLayout::Cliente, "Rossi Mario");
    record.Set(TSchedaChiamataLayout::GiornoRit, "01");
    record.Set(TSchedaChiamataLayout::Tipo, "In uscita");
    // The second argument is the position shown in lblPosizione, here 7.
    card->LoadRecord(record, 7);
    QCOMPARE(TextOf(card, "lblPosizione"), QString("7"));
    // Closing only hides the card, and the launcher window comes back into view.
    card->close();
    QVERIFY(!card->isVisible());
    QVERIFY(frmAvvio()->isVisible());

    // The second clock value differs from the first in every field (31 Dicembre 2015, 23:59), so
    // any leftover from the earlier showing or from the loaded record would fail a check.
    Clock::Test::Set(QDateTime(QDate(2015, 12, 31), QTime(23, 59)));
    card = OpenCard();
    QCOMPARE(TextOf(card, "txtOggetto"), QString());
    QCOMPARE(TextOf(card, "txtCliente"), QString());
    QCOMPARE(TextOf(card, "txtTipo"), QString("In entrata"));
    QCOMPARE(TextOf(card, "txtGiornoRit"), QString("31"));
    QCOMPARE(TextOf(card, "txtMeseRit"), QString("Dicembre"));
    QCOMPARE(TextOf(card, "lblAnnoRit"), QString("2015"));
    QCOMPARE(TextOf(card, "txtOreRit"), QString("23"));
    QCOMPARE(TextOf(card, "txtMinutiRit"), QString("59"));
    QCOMPARE(TextOf(card, "lblPosizione"), QString());
    // The message log must stay empty, meaning no message box was raised while opening, loading or
    // closing.
    QVERIFY(Msg::Test::Log().isEmpty());
}

// The five drop-downs that only accept values picked from their lists.
void TestSchedaChiamata::selectOnlyTypingChangesNothing_data()
{
    QTest::addColumn<QString>("field");
    for (const char *f : {"txtGiornoRit", "txtMeseRit", "txtOreRit", "txtMinutiRit", "txtTipo"})
        QTest::newRow(f) << QString(f);
}

void TestSchedaChiamata::selectOnlyTypingChangesNothing()
{
    QFETCH(QString, field);
    TestEnv env(true);
    Clock::Test::Set(kNineMarch);
    auto *card = OpenCard();
    QWidget *box = Control(card, field);
    const QString before = TextOf(card, field);
    // The cast relies on every row naming a QComboBox, which all five do.
    const int index = qobject_cast<QComboBox *>(box)->currentIndex();
    box->setFocus(Qt::TabFocusReason);
    // Letters, digits, a space and the arrow and Home keys must leave both the text and the
    // selected index unchanged, and focus must stay on the field.
    QTest::keyClicks(box, "aZ7 1g");
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Home);
    QCOMPARE(TextOf(card, field), before);
    QCOMPARE(qobject_cast<QComboBox *>(box)->currentIndex(), index);
    QCOMPARE(FocusName(), field);
}

void TestSchedaChiamata::selectOnlyEraseEmptiesWholeField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("month, Backspace") << "txtMeseRit" << int(Qt::Key_Backspace);
    QTest::newRow("month, Delete") << "txtMeseRit" << int(Qt::Key_Delete);
    QTest::newRow("day, Backspace") << "txtGiornoRit" << int(Qt::Key_Backspace);
    QTest::newRow("hour, Delete") << "txtOreRit" << int(Qt::Key_Delete);
    QTest::newRow("minutes, Backspace") << "txtMinutiRit" << int(Qt::Key_Backspace);
    QTest::newRow("type, Backspace") << "txtTipo" << int(Qt::Key_Backspace);
}

void TestSchedaChiamata::selectOnlyEraseEmptiesWholeField()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    TestEnv env(true);
    Clock::Test::Set(kNineMarch);
    auto *card = OpenCard();
    QWidget *box = Control(card, field);
    box->setFocus(Qt::TabFocusReason);
    // Moving the caret first proves that erasing does not work character by character from the
    // caret position.
    QTest::keyClick(box, Qt::Key_Left);   // the caret inside the text: still the whole field goes
    // One Backspace or Delete empties the whole field at once.
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(TextOf(card, field), QString());
    // A second erase on the already empty field keeps it empty instead of bringing back a value.
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(TextOf(card, field), QString());
}

void TestSchedaChiamata::yearTakesDigitsOnly()
{
    TestEnv env(true);
    Clock::Test::Set(kNineMarch);
    auto *card = OpenCard();
    auto *year = qobject_cast<QLineEdit *>(Control(card, "lblAnnoRit"));
    year->setFocus(Qt::TabFocusReason);
    // Places the caret after "2014" without selecting, so typed characters are appended.
    year->end(false);
    QTest::keyClicks(year, "x");
    QCOMPARE(year->text(), QString("2014"));
    // Only the digits 5 and 9 survive from "5 /b9", giving "201459"; the year has no length rule
    // of its own.
    QTest::keyClicks(year, "5 /b9");
    QCOMPARE(year->text(), QString("201459"));   // any number of digits
    // Backspace removes the 9, Left moves before the 5, and Delete removes the 5, bringing the
    // text back to "2014".
    QTest::keyClick(year, Qt::Key_Backspace);
    QTest::keyClick(year, Qt::Key_Left);
    QTest::keyClick(year, Qt::Key_Delete);
    QCOMPARE(year->text(), QString("2014"));
    // Pasting with Ctrl+V must not change the year, whatever the clipboard holds.
    QTest::keyClick(year, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(year->text(), QString("2014"));
    // Return from the year goes on to the hour, the next name in kEnterChain.
    QTest::keyClick(year, Qt::Key_Return);
    QCOMPARE(FocusName(), QString("txtOreRit"));
}

// Each row gives the text put into a field and what must remain after focus leaves it. Matching is
// exact and case-sensitive against the list: days are two-digit ("7" is dropped, "07" kept), hours
// run from 00 to 23 and minutes from 00 to 59.
void TestSchedaChiamata::exitEmptiesUnlistedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("afterExit");
    QTest::newRow("month lower case") << "txtMeseRit" << "gennaio" << "";
    QTest::newRow("month listed") << "txtMeseRit" << "Gennaio" << "Gennaio";
    QTest::newRow("month blanks") << "txtMeseRit" << "  " << "";
    QTest::newRow("day single digit") << "txtGiornoRit" << "7" << "";
    QTest::newRow("day 32") << "txtGiornoRit" << "32" << "";
    QTest::newRow("day listed") << "txtGiornoRit" << "07" << "07";
    QTest::newRow("hour 24") << "txtOreRit" << "24" << "";
    QTest::newRow("hour 00") << "txtOreRit" << "00" << "00";
    QTest::newRow("minutes 60") << "txtMinutiRit" << "60" << "";
    QTest::newRow("minutes 59") << "txtMinutiRit" << "59" << "59";
    QTest::newRow("type lower case") << "txtTipo" << "in uscita" << "";
    QTest::newRow("type listed") << "txtTipo" << "In uscita" << "In uscita";
}

void TestSchedaChiamata::exitEmptiesUnlistedValues()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, afterExit);
    TestEnv env(true);
    // No clock is set here, because the checked values do not depend on the date.
    auto *card = OpenCard();
    Control(card, field)->setFocus(Qt::TabFocusReason);
    // The text is set while the field has focus; moving focus to the notes is what triggers the
    // check on leaving.
    SetTextOf(card, field, text);
    Control(card, "txtNote")->setFocus(Qt::TabFocusReason);
    QCOMPARE(TextOf(card, field), afterExit);
    QVERIFY(Msg::Test::Log().isEmpty());
}

void TestSchedaChiamata::listSelectionResetBeforeFocus()
{
    TestEnv env(true);
    auto *card = OpenCard();
    auto *day = qobject_cast<QComboBox *>(Control(card, "txtGiornoRit"));
    // Index 11 gives "12", so the day list starts at "01".
    day->setCurrentIndex(11);
    QCOMPARE(day->currentText(), QString("12"));
    day->setFocus(Qt::TabFocusReason);
    // Gaining focus clears the list selection (index -1) but keeps the shown text, so the text no
    // longer matches a selected item.
    QCOMPARE(day->currentIndex(), -1);
    QCOMPARE(day->currentText(), QString("12"));
}

void TestSchedaChiamata::enterChainFramesAndTabOrder()
{
    TestEnv env(true);
    auto *card = OpenCard();
    for (int i = 0; i < kEnterChain.size(); ++i) {
        QWidget *frame = Control(card, kFrames.at(i));
        // For example, a field at (100, 50) sized 80x20 needs a frame at (96, 46) sized 88x28.
        QCOMPARE(frame->geometry(), Control(card, kEnterChain.at(i))->geometry().adjusted(-4, -4, 4, 4));
        // On the blank card only the frame of the subject field, which holds focus, is visible.
        QCOMPARE(frame->isVisible(), kEnterChain.at(i) == "txtOggetto");   // the blank card's focus
    }

    // Starting from the day, each Return must show the current field's frame, hide it on leaving
    // and move to the next name. After the operator field it wraps back to the day.
    Control(card, "txtGiornoRit")->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < kEnterChain.size(); ++i) {
        QCOMPARE(FocusName(), kEnterChain.at(i));
        QVERIFY(Control(card, kFrames.at(i))->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!Control(card, kFrames.at(i))->isVisible());
    }
    QCOMPARE(FocusName(), QString("txtGiornoRit"));

    // Tab walks the call, the customer and the notes first, then the time, then the date.
    const QStringList tab = kEnterChain.mid(5) + kEnterChain.mid(3, 2) + kEnterChain.mid(0, 3);
    QStringList walked;
    // Walks Qt's focus chain from the type field, keeping only the first visit of each chain field
    // and ignoring buttons and other widgets in between.
    QWidget *w = Control(card, "txtTipo");
    while (walked.size() < tab.size()) {
        if (kEnterChain.contains(w->objectName()) && !walked.contains(w->objectName()))
            walked << w->objectName();
        w = w->nextInFocusChain();
    }
    QCOMPARE(walked, tab);
}

void TestSchedaChiamata::codFiscAndEmailTypingRules()
{
    TestEnv env(true);
    auto *card = OpenCard();
    auto *codFisc = Control(card, "txtCodFisc");
    codFisc->setFocus(Qt::TabFocusReason);
    // Lower-case letters are raised to capitals and spaces are dropped, so "rs m" becomes "RSM".
    // The accented letter stays as typed, and the trailing space is dropped too.
    QTest::keyClicks(codFisc, "rs m");
    QTest::sendKeyEvent(QTest::Click, codFisc, Qt::Key_Agrave, QString::fromUtf8("à"), Qt::NoModifier);
    QTest::keyClicks(codFisc, " ");
    QCOMPARE(TextOf(card, "txtCodFisc"), QString::fromUtf8("RSMà"));

    auto *email = Control(card, "txtEmail");
    email->setFocus(Qt::TabFocusReason);
    // Typed spaces are refused in the e-mail field, while letter case is kept.
    QTest::keyClicks(email, " Anna.B@x.it ");
    QCOMPARE(TextOf(card, "txtEmail"), QString("Anna.B@x.it"));
    // Text set by the program skips the typing filter, so its spaces stay until focus leaves, when
    // the field is trimmed.
    SetTextOf(card, "txtEmail", "  c@d.it  ");   // set by the program: trimmed on leaving
    Control(card, "txtNote")->setFocus(Qt::TabFocusReason);
    QCOMPARE(TextOf(card, "txtEmail"), QString("c@d.it"));
}

void TestSchedaChiamata::insertButtonsTouchOnlyTheirFields()
{
    TestEnv env(true);
    // The card opens at 31 December 2013, 23:59, and then shows a record dated 15 Luglio 2010,
    // 17:40 at position 2, so each field differs from both clock values.
    Clock::Test::Set(QDateTime(QDate(2013, 12, 31), QTime(23, 59)));
    auto *card = OpenCard();
    TSchedaChiamata record;
    record.Set(TSchedaChiamataLayout::GiornoRit, "15");
    record.Set(TSchedaChiamataLayout::MeseRit, "Luglio");
    record.Set(TSchedaChiamataLayout::AnnoRit, "2010");
    record.Set(TSchedaChiamataLayout::OreRit, "17");
    record.Set(TSchedaChiamataLayout::MinutiRit, "40");
    record.Set(TSchedaChiamataLayout::Oggetto, "Ordine");
    card->LoadRecord(record, 2);

    // Moving the clock to kNineMarch lets each button's output be told apart from both the record
    // and the opening time.
    Clock::Test::Set(kNineMarch);
    // The date button rewrites only day, month and year (09 Marzo 2014); the time, the position
    // and the subject stay as loaded.
    Click(card, "impRitiro");
    QCOMPARE(TextOf(card, "txtGiornoRit"), QString("09"));
    QCOMPARE(TextOf(card, "txtMeseRit"), QString("Marzo"));
    QCOMPARE(TextOf(card, "lblAnnoRit"), QString("2014"));
    QCOMPARE(TextOf(card, "txtOreRit"), QString("17"));
    QCOMPARE(TextOf(card, "txtMinutiRit"), QString("40"));
    QCOMPARE(TextOf(card, "lblPosizione"), QString("2"));
    QCOMPARE(TextOf(card, "txtOggetto"), QString("Ordine"));

    // The time button writes 09 and 05 and leaves the date it was given a moment earlier.
    Click(card, "impOraRit");
    QCOMPARE(TextOf(card, "txtOreRit"), QString("09"));
    QCOMPARE(TextOf(card, "txtMinutiRit"), QString("05"));
    QCOMPARE(TextOf(card, "txtGiornoRit"), QString("09"));
    QCOMPARE(TextOf(card, "lblPosizione"), QString("2"));
    QVERIFY(Msg::Test::Log().isEmpty());
}

// Each of the 19 image buttons and the exact text it must show in the hint bar while the mouse is
// over it.
void TestSchedaChiamata::hoverHints_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    QTest::newRow("cmdNuovo") << "cmdNuovo" << "Prepara la schermata per la registrazione di una nuova scheda.";
    QTest::newRow("cmdDuplica") << "cmdDuplica"
                                << "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.";
    QTest::newRow("cmdSalva") << "cmdSalva" << "Salva la scheda corrente in archivio.";
    QTest::newRow("cmdTrova") << "cmdTrova" << "Trova una scheda in archivio.";
    QTest::newRow("cmdAnteprima") << "cmdAnteprima" << "Visualizza l'anteprima di stampa della scheda corrente.";
    QTest::newRow("cmdStampa") << "cmdStampa" << "Stampa la scheda corrente.";
    QTest::newRow("cmdPrimo") << "cmdPrimo" << "Visualizza la prima scheda in archivio.";
    QTest::newRow("cmdIndietro") << "cmdIndietro" << "Visualizza la scheda precedente in archivio.";
    QTest::newRow("cmdAvanti") << "cmdAvanti" << "Visualizza la scheda successiva in archivio.";
    QTest::newRow("cmdUltimo") << "cmdUltimo" << "Visualizza l'ultima scheda in archivio.";
    QTest::newRow("cmdEsporta") << "cmdEsporta" << "Esporta le schede in archivio in un file di Microsoft Excel.";
    QTest::newRow("cmdRiepOggi") << "cmdRiepOggi" << "Visualizza il riepilogo delle chiamate di oggi.";
    QTest::newRow("cmdGuida") << "cmdGuida" << "Visualizza la pagina della guida sensibile al contesto.";
    QTest::newRow("cmdEsci") << "cmdEsci" << "Esci da questa schermata di lavoro.";
    QTest::newRow("impRitiro") << "impRitiro" << "Inserisci la data corrente.";
    QTest::newRow("impOraRit") << "impOraRit" << "Inserisci l'ora corrente.";
    QTest::newRow("impCliente") << "impCliente" << "Importa i dati dall'archivio anagrafico dei clienti.";
    QTest::newRow("btnCodFisc") << "btnCodFisc" << "Controlla il codice fiscale.";
    QTest::newRow("btnEmail") << "btnEmail" << "Invia una e-mail all'indirizzo indicato.";
}

void TestSchedaChiamata::hoverHints()
{
    QFETCH(QString, button);
    QFETCH(QString, hint);
    TestEnv env(true);
    auto *card = OpenCard();
    auto *bar = qobject_cast<QLabel *>(Control(card, "panInfo"));
    QWidget *b = Control(card, button);
    // Every hinted control must be a TImageButton with the pointing-hand cursor.
    QVERIFY(qobject_cast<TImageButton *>(b));
    QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(b, b->rect().center());
    QCOMPARE(bar->text(), hint);
    // Moving on to the area around the button empties the bar.
    QWidget *area = b->parentWidget();
    // Assumes the point (2, 2) of the parent is not covered by another control, so the move lands
    // on the background.
    QTest::mouseMove(area, QPoint(2, 2));
    QCOMPARE(bar->text(), QString());
}

// Fourteen background elements: the backdrop, white areas, group boxes, pale panels and decorative
// pictures.
void TestSchedaChiamata::backgroundEmptiesHint_data()
{
    QTest::addColumn<QString>("element");
    for (const char *name : {"imgSfondo", "panContainer", "shpStrumenti04", "shpStriscia", "shpSezione01", "shpSezione02",
                             "shpSezione04", "grpDataRit", "grpOraRit", "panNote", "panOperatore", "icoSez01", "Image1",
                             "icoEmail"})
        QTest::newRow(name) << QString(name);
}

// The backdrop, every white area, group box and pale panel and the decorative pictures
// empty the hint line when the mouse moves over a spot that no control covers.
void TestSchedaChiamata::backgroundEmptiesHint()
{
    QFETCH(QString, element);
    TestEnv env(true);
    auto *card = OpenCard();
    auto *bar = qobject_cast<QLabel *>(Control(card, "panInfo"));
    QWidget *w = Control(card, element);
    // Scans row by row from (1, 1) for the first point with no child widget. If every point is
    // covered, bare stays at (-1, -1) and the QVERIFY fails.
    QPoint bare(-1, -1);
    for (int y = 1; y < w->height() && bare.x() < 0; ++y)
        for (int x = 1; x < w->width() && bare.x() < 0; ++x)
            if (!w->childAt(x, y))
                bare = QPoint(x, y);
    QVERIFY(bare.x() >= 0);
    // Hovering Save first puts a known hint in the bar, so that emptying it can be seen.
    QTest::mouseMove(Control(card, "cmdSalva"), QPoint(5, 5));
    QCOMPARE(bar->text(), QString("Salva la scheda corrente in archivio."));
    QTest::mouseMove(w, bare);
    QCOMPARE(bar->text(), QString());
}

void TestSchedaChiamata::emailAndTaxCodeButtons()
{
    TestEnv env(true);
    auto *card = OpenCard();
    // The e-mail button trims the address before opening it. With an empty field it still opens a
    // bare "mailto:". Each recorded request keeps its surrounding quotes.
    SetTextOf(card, "txtEmail", " mario.rossi@example.it ");
    Click(card, "btnEmail");
    SetTextOf(card, "txtEmail", "");
    Click(card, "btnEmail");
    QCOMPARE(TMisc::Test::Recorded(), QStringList({"\"mailto:mario.rossi@example.it\"", "\"mailto:\""}));

    QStringList opened;
    // Replaces running each modal dialog: the handler records its object name and its parent's
    // name and returns 0 as the result, so nothing waits for input.
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        opened << d->objectName() + "@" + d->parentWidget()->objectName();
        return 0;
    });
    SetTextOf(card, "txtCodFisc", "RSSMRA80A01H501U");
    // With a tax code in the field, the button opens frmCodFisc with the card as parent.
    Click(card, "btnCodFisc");
    QCOMPARE(opened, QStringList({"frmCodFisc@frmChiamate"}));

    // The printing buttons open their dialogs, owned by the card.
    Click(card, "cmdAnteprima");
    Click(card, "cmdStampa");
    QCOMPARE(opened, QStringList({"frmCodFisc@frmChiamate", "frmAnteprimaChiamata@frmChiamate",
                                  "frmStampaChiamata@frmChiamate"}));

    // The register export and today's calls open their windows, owned by the card.
    for (const char *name : {"cmdEsporta", "cmdRiepOggi"})
        Click(card, name);
    // mid(3) skips the three dialogs recorded above, leaving only the export and today's-summary
    // windows.
    QCOMPARE(opened.mid(3), QStringList({"frmExpChiamate@frmChiamate", "frmRiepChiamateOggi@frmChiamate"}));
    QVERIFY(Msg::Test::Log().isEmpty());
}

void TestSchedaChiamata::limits()
{
    TestEnv env(true);
    auto *card = OpenCard();
    // Maximum length per text field. Drop-downs are checked through their line editors.
    const QList<QPair<QString, int>> limits = {
        {"txtGiornoRit", 2}, {"txtMeseRit", 10}, {"txtOreRit", 2}, {"txtMinutiRit", 2}, {"txtTipo", 20},
        {"txtOggetto", 250}, {"txtEsito", 250}, {"txtGrado", 50}, {"txtDurata", 50}, {"txtCliente", 50},
        {"txtCodFisc", 16}, {"txtZona", 50}, {"txtRecapito", 50}, {"txtTelCel", 30}, {"txtEmail", 50},
        {"txtNote", 250}, {"txtOperatore", 120},
    };
    for (const auto &[name, limit] : limits) {
        QWidget *w = Control(card, name);
        // Editable drop-downs carry the limit on their inner QLineEdit, and plain fields carry it
        // on themselves.
        auto *edit = qobject_cast<QComboBox *>(w) ? qobject_cast<QComboBox *>(w)->lineEdit() : qobject_cast<QLineEdit *>(w);
        QVERIFY2(edit->maxLength() == limit, qPrintable(name));
    }
    // 32767 is QLineEdit's default maximum length, so the year has no limit of its own.
    QCOMPARE(qobject_cast<QLineEdit *>(Control(card, "lblAnnoRit"))->maxLength(), 32767);
    // The day list holds 31 entries, the hour list starts at "00", the minute list holds 60
    // entries, index 8 of the month list is Settembre and index 1 of the type list is In uscita.
    QCOMPARE(qobject_cast<QComboBox *>(Control(card, "txtGiornoRit"))->count(), 31);
    QCOMPARE(qobject_cast<QComboBox *>(Control(card, "txtOreRit"))->itemText(0), QString("00"));
    QCOMPARE(qobject_cast<QComboBox *>(Control(card, "txtMinutiRit"))->count(), 60);
    QCOMPARE(qobject_cast<QComboBox *>(Control(card, "txtMeseRit"))->itemText(8), QString("Settembre"));
    QCOMPARE(qobject_cast<QComboBox *>(Control(card, "txtTipo"))->itemText(1), QString("In uscita"));
}

// Every control lies inside its parent, and every caption and button word fits its widget.
void TestSchedaChiamata::nothingCutOff()
{
    TestEnv env(true);
    auto *card = OpenCard();
    // Both the window size and the container size are checked exactly, so any layout change must
    // update them.
    QCOMPARE(card->size(), QSize(1016, 716));   // its client area when not maximised
    QWidget *container = card->Container();
    QCOMPARE(container->size(), QSize(995, 692));
    const auto children = container->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // Widgets inside a QComboBox at any depth are skipped, because the drop-down lays out its
        // own parts.
        bool partOfDropDown = false;   // the inner parts of a drop-down are its own business
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            partOfDropDown = partOfDropDown || qobject_cast<QComboBox *>(p);
        // Windows and widgets hidden on the blank card are skipped, except the eff highlight
        // frames: those are hidden until their field has focus but must still fit their parent.
        if (w->isWindow() || partOfDropDown || (!w->isVisibleTo(card) && !w->objectName().startsWith("eff")))
            continue;
        const QRect inParent = w->parentWidget()->rect();
        // Geometry is in parent coordinates and rect() starts at (0, 0), so any overhang on any
        // side fails.
        QVERIFY2(inParent.contains(w->geometry()), qPrintable(w->objectName() + " leaves its parent"));
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A caption fails if its text, measured in the label's own font, is wider than the
            // label.
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->width(), qPrintable(label->objectName() + " cut off"));
        }
        if (auto *button = qobject_cast<TImageButton *>(w); button && !button->text().isEmpty()) {
            // A button's height is added to its text width, so a 24 px high button with 60 px of
            // text needs at least 84 px of width.
            const int needed = button->fontMetrics().horizontalAdvance(button->text()) + button->height();
            QVERIFY2(needed <= button->width(), qPrintable(button->objectName() + " cut off"));
        }
    }
}

// Builds the QApplication and runs every private slot in turn, with each _data slot feeding its
// rows to the test of the same name.
QTEST_MAIN(TestSchedaChiamata)
#include "tst_chiamate_scheda.moc"
