// The tax code on the customer card, on its real widgets: "Dati dal codice fiscale" filling
// the birth boxes (differences shown, kept or replaced; unreadable codes change nothing),
// "Calcola codice fiscale" writing its code into the card, and the municipality suggestions
// of the two place boxes beside the Enter chain as it always was.
#include "app/Application.h"
#include "checks/CalcolaCodFisc.h"
#include "customers/Clienti.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "base/Clock.h"
#include "ui/MessageBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The birth boxes in their order on the card.
const QStringList kNascita = {"txtDataNasc", "txtSesso", "txtComuneNasc", "txtProvNasc"};

// Pins the test clock to 15/06/2025 10:00 before the card opens, so every row works from the same
// day. The "99 years old" row expects 20/12/1925, which is 99 years before that day, and its row
// name depends on the pinned date.
TfrmClienti *OpenCard()
{
    Clock::Test::Set(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    return w;
}

// Reads the birth boxes in kNascita order, so a result can be compared with one QStringList in
// card order: date, sex, municipality, province.
QStringList Nascita(TfrmClienti *w)
{
    QStringList out;
    for (const QString &name : kNascita)
        out << TextOf(w, name);
    return out;
}

// Writes the values by position. QStringList::value gives an empty string past the end of the
// list, so a shorter list clears the boxes after it.
void SetNascita(TfrmClienti *w, const QStringList &values)
{
    for (int i = 0; i < kNascita.size(); ++i)
        SetTextOf(w, kNascita.at(i), values.value(i));
}

// The suggestion list of a place box.
QAbstractItemView *List(TfrmClienti *w, const QString &box)
{
    // Searches the box's child completers for the one whose widget() is this very box and returns
    // its popup, which is the list the user sees. The static_cast requires the box to be a
    // QLineEdit. If no completer is found, qFatal stops the whole run, not just the current row.
    auto *edit = static_cast<QLineEdit *>(Control(w, box));
    for (QCompleter *c : edit->findChildren<QCompleter *>())
        if (c->widget() == edit)
            return c->popup();
    qFatal("no suggestions on %s", qPrintable(box));
}

// Collects the display text of column 0 of each model row, in row order. A test uses it to find a
// line by its exact text, and to print all the lines when that line is missing.
QStringList Lines(QAbstractItemView *list)
{
    QStringList lines;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        lines << list->model()->index(r, 0).data().toString();
    return lines;
}

// Types into the focus box as the window system delivers the keys (to the list while it is open).
void TypeText(const QString &text)
{
    // Looks up the target again for each character. Once the first keys open the suggestion popup,
    // the following keys must go to the popup, as they would from the window system. If they went
    // straight to the box, the popup would never see them. toLatin1 limits the text to plain
    // single-byte characters.
    for (QChar c : text) {
        QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                             : QApplication::focusWidget();
        QTest::keyClick(target, c.toLatin1());
    }
}

// Gives focus the way a mouse click would, and records a failure if the box did not take it.
void Focus(TfrmClienti *w, const QString &name)
{
    Control(w, name)->setFocus(Qt::MouseFocusReason);
    QVERIFY(Control(w, name)->hasFocus());
}

// The fixed head and tail of the confirmation. differences() expects the box text to be built as
// this head, a blank line, one line per differing field, a blank line, and then kMsgSostituire.
const QString kMsgDiversi =
    QStringLiteral("I dati di nascita ricavati dal codice fiscale sono diversi da quelli presenti nella scheda:");
const QString kMsgSostituire = QStringLiteral(
    "Sostituire i dati della scheda con quelli del codice fiscale?\n"
    "(S\u00EC: sostituisci i dati della scheda; No: mantieni i dati della scheda)");

} // namespace

class TestClientiCodFisc : public QObject
{
    Q_OBJECT
private slots:
    void fillsEmptyBoxes_data();
    void fillsEmptyBoxes();
    void differences_data();
    void differences();
    void sameDataOtherwiseWritten();
    void unreadableCodesChangeNothing_data();
    void unreadableCodesChangeNothing();
    void buttonsHintsAndShortcuts();
    void calcolaWritesTheCode();
    void calcolaClosedChangesNothing();
    void suggestionFillsProvince_data();
    void suggestionFillsProvince();
    void residenceOffersNoCeased();
    void enterWithoutSuggestion_data();
    void enterWithoutSuggestion();
};

// Each row pairs a code with the four texts it must put into an empty card. The foreign-state row
// gets province EE. The ceased-municipality row checks that a place no longer in use is still
// found. The omocodia row must give the same four texts as the first row.
void TestClientiCodFisc::fillsEmptyBoxes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("man, Roma") << "RSSMRA85T10H501O" << QStringList{"10/12/1985", "M", "ROMA", "RM"};
    QTest::newRow("woman, 2000s") << "FRRGLI10E52A944F" << QStringList{"12/05/2010", "F", "BOLOGNA", "BO"};
    QTest::newRow("foreign state") << "MLLNNA95P65Z112P" << QStringList{"25/09/1995", "F", "GERMANIA", "EE"};
    QTest::newRow("omocodia") << "RSSMRAURTMLHRLMJ" << QStringList{"10/12/1985", "M", "ROMA", "RM"};
    QTest::newRow("ceased municipality") << "CRTPLA48H12G427Z" << QStringList{"12/06/1948", "M", "PELLIO INTELVI", "CO"};
    QTest::newRow("99 years old") << "BRNLCU25T20F839S" << QStringList{"20/12/1925", "M", "NAPOLI", "NA"};
}

// With the birth boxes empty, no message may appear. The four boxes get the derived texts, while
// the code and name boxes keep what was written.
void TestClientiCodFisc::fillsEmptyBoxes()
{
    QFETCH(QString, code);
    QFETCH(QStringList, boxes);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    SetTextOf(w, "txtCliente", QStringLiteral("Rossi Mario"));
    SetTextOf(w, "txtCodFisc", code);
    Click(w, "btnDatiCodFisc");
    QVERIFY(Msg::Test::Log().isEmpty());
    QCOMPARE(Nascita(w), boxes);
    QCOMPARE(TextOf(w, "txtCodFisc"), code);
    QCOMPARE(TextOf(w, "txtCliente"), QStringLiteral("Rossi Mario"));
    // The card's record takes the texts as they are shown.
    QCOMPARE(w->RecordFromCard().Get(TSchedaCliente::DataNasc), boxes.at(0));
    // The record stores the province just as it is shown, for example "RM".
    QCOMPARE(w->RecordFromCard().Get(TSchedaCliente::ProvNasc), boxes.at(3));
}

// Every row uses the same code, which the first fillsEmptyBoxes row maps to 10/12/1985, M, ROMA,
// RM. Listed lines follow box order and separate the label with an en dash. In the last row,
// "10-12-1985" and "m" are not listed, so they count as equal to 10/12/1985 and M. They stay as
// written, while the municipality is replaced and the empty province is filled with RM.
void TestClientiCodFisc::differences_data()
{
    QTest::addColumn<QStringList>("card");
    QTest::addColumn<Msg::Button>("answer");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("after");
    const QString code = QStringLiteral("RSSMRA85T10H501O");
    QTest::newRow("all different, replaced")
        << QStringList{"01/02/1980", "F", "Milano", "MI"} << Msg::Button::Yes
        << QStringList{"Data di nascita \u2013 nella scheda: 01/02/1980; dal codice fiscale: 10/12/1985",
                       "Sesso \u2013 nella scheda: F; dal codice fiscale: M",
                       "Comune di nascita \u2013 nella scheda: Milano; dal codice fiscale: ROMA",
                       "Provincia di nascita \u2013 nella scheda: MI; dal codice fiscale: RM"}
        << QStringList{"10/12/1985", "M", "ROMA", "RM"};
    QTest::newRow("all different, kept")
        << QStringList{"01/02/1980", "F", "Milano", "MI"} << Msg::Button::No
        << QStringList{"Data di nascita \u2013 nella scheda: 01/02/1980; dal codice fiscale: 10/12/1985",
                       "Sesso \u2013 nella scheda: F; dal codice fiscale: M",
                       "Comune di nascita \u2013 nella scheda: Milano; dal codice fiscale: ROMA",
                       "Provincia di nascita \u2013 nella scheda: MI; dal codice fiscale: RM"}
        << QStringList{"01/02/1980", "F", "Milano", "MI"};
    // Empty boxes are filled whatever the answer; boxes that agree are not listed.
    QTest::newRow("date differs, kept, the rest filled")
        << QStringList{"primo maggio", "", "", ""} << Msg::Button::No
        << QStringList{"Data di nascita \u2013 nella scheda: primo maggio; dal codice fiscale: 10/12/1985"}
        << QStringList{"primo maggio", "M", "ROMA", "RM"};
    QTest::newRow("place differs, replaced, same date stays as written")
        << QStringList{"10-12-1985", "m", "Fiumicino", ""} << Msg::Button::Yes
        << QStringList{"Comune di nascita \u2013 nella scheda: Fiumicino; dal codice fiscale: ROMA"}
        << QStringList{"10-12-1985", "m", "ROMA", "RM"};
}

// PresetAnswers queues the reply, so the confirmation returns at once with Yes or No and the click
// does not wait for a user.
void TestClientiCodFisc::differences()
{
    QFETCH(QStringList, card);
    QFETCH(Msg::Button, answer);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, after);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    SetNascita(w, card);
    SetTextOf(w, "txtCodFisc", QStringLiteral("RSSMRA85T10H501O"));
    Msg::Test::PresetAnswers({answer});
    Click(w, "btnDatiCodFisc");
    QCOMPARE(Msg::Test::Log().size(), 1);   // one box for all the differences
    const Msg::Shown shown = Msg::Test::Log().at(0);
    // The differences must be asked as a Yes/No confirmation, not shown as a warning.
    QCOMPARE(shown.kind, Msg::Kind::Confirmation);
    QCOMPARE(shown.buttons, (Msg::Buttons{Msg::Button::Yes, Msg::Button::No}));
    QCOMPARE(shown.text, kMsgDiversi + "\n\n" + listed.join(u'\n') + "\n\n" + kMsgSostituire);
    // After the reply, only boxes that were empty or replaced may differ from the card's starting
    // texts.
    QCOMPARE(Nascita(w), after);
}

// The card holds the same birth data written another way: lowercase sex and province, a date
// without leading zeros, and another spelling of the place. This must count as a match, so one
// Information message appears and no box changes.
void TestClientiCodFisc::sameDataOtherwiseWritten()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    // An old name of the place, and an old province of it.
    SetNascita(w, {"1/1/1972", "f", "Bovisio-Masciago", "mi"});
    SetTextOf(w, "txtCodFisc", QStringLiteral("BNCLRA72A41B105X"));
    Click(w, "btnDatiCodFisc");
    QCOMPARE(LastMessage(), QStringLiteral("I dati di nascita della scheda corrispondono a quelli del codice fiscale."));
    QCOMPARE(Msg::Test::Log().at(0).kind, Msg::Kind::Information);
    QCOMPARE(Nascita(w), (QStringList{"1/1/1972", "f", "Bovisio-Masciago", "mi"}));
}

// Each row pairs a code that cannot yield birth data with the exact warning it causes. The VAT row
// has 11 digits, the "too short" row has 14 characters, and the empty code gets its own prompt.
void TestClientiCodFisc::unreadableCodesChangeNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong check letter")
        << "RSSMRA85T10H501A"
        << "Attenzione: il carattere di controllo del codice fiscale \u00E8 ERRATO.\n\n"
           "Controllare il codice: i dati di nascita non sono stati ricavati.";
    QTest::newRow("place not in the table")
        << "RSSMRA85T10Z999S"
        << "Attenzione: il codice del luogo di nascita (Z999) non \u00E8 presente nell'elenco dei comuni italiani "
           "e degli stati esteri.\n\nControllare il codice: i dati di nascita non sono stati ricavati.";
    QTest::newRow("no birth date") << "RSSMRA85T35H501C"
                                   << "Attenzione: il codice fiscale non contiene una data di nascita valida.";
    QTest::newRow("not a person's code")
        << "RSSMRA85F10H501N"
        << "Attenzione: il codice fiscale non ha la forma di quello di una persona fisica: "
           "i dati di nascita non possono essere ricavati.";
    QTest::newRow("VAT number") << "00743110157"
                                << "Attenzione: il codice indicato \u00E8 un numero di partita IVA, che non contiene "
                                   "dati di nascita.";
    QTest::newRow("too short") << "RSSMRA85T10H50"
                               << "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.";
    QTest::newRow("empty") << ""
                           << "Attenzione: per ricavare i dati di nascita \u00E8 necessario indicare il codice "
                              "fiscale.";
}

// The card is only partly filled, with sex and province empty, so the test also shows that an
// unreadable code fills nothing. Exactly one Warning must appear, and the boxes and the code keep
// their texts.
void TestClientiCodFisc::unreadableCodesChangeNothing()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    const QStringList card = {"01/02/1980", "", "Milano", ""};
    SetNascita(w, card);
    SetTextOf(w, "txtCodFisc", code);
    Click(w, "btnDatiCodFisc");
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().at(0).kind, Msg::Kind::Warning);
    QCOMPARE(LastMessage(), message);
    QCOMPARE(Nascita(w), card);
    QCOMPARE(TextOf(w, "txtCodFisc"), code);
}

// Each entry pairs a button's object name with the hint that hovering must put in panInfo and with
// its Alt shortcut.
void TestClientiCodFisc::buttonsHintsAndShortcuts()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    struct {
        const char *name;
        const char *hint;
        QKeySequence shortcut;
    } buttons[] = {
        {"btnDatiCodFisc", "Dati dal codice fiscale: riporta data, sesso, comune e provincia di nascita nella scheda (Alt+D).",
         QKeySequence(Qt::ALT | Qt::Key_D)},
        {"btnCalcolaCodFisc", "Calcola il codice fiscale dai dati anagrafici (Alt+C).", QKeySequence(Qt::ALT | Qt::Key_C)},
    };
    auto *codFisc = Control(w, "txtCodFisc");
    for (const auto &b : buttons) {
        auto *button = qobject_cast<QAbstractButton *>(Control(w, b.name));
        QCOMPARE(button->shortcut(), b.shortcut);
        // Beside the tax code box, on its row.
        QCOMPARE(button->parentWidget(), codFisc->parentWidget());
        QCOMPARE(button->y(), codFisc->y());
        QVERIFY(button->x() > codFisc->geometry().right());
        QVERIFY(button->isVisible());
        // Moving the mouse over the button is what sets the hint bar; no click happens here.
        QTest::mouseMove(button);
        QCOMPARE(w->panInfo->text(), QString::fromUtf8(b.hint));
    }
    // The shortcut works from any box.
    SetTextOf(w, "txtCodFisc", QStringLiteral("RSSMRA85T10H501O"));
    // Focus goes to the notes box, away from the buttons. The notes must stay empty afterwards,
    // which shows Alt+D reached the button and did not type into the box.
    Focus(w, "txtNote");
    QTest::keyClick(Control(w, "txtNote"), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(TextOf(w, "txtComuneNasc"), QStringLiteral("ROMA"));   // a shortcut clicks after a moment
    QCOMPARE(TextOf(w, "txtNote"), QString());
}

// WithDialog runs the first lambda to open the dialog and the second while it is shown, and
// reports whether a TfrmCalcolaCodFisc opened. The dialog must be owned by the card and come
// prefilled from it. The name box is split into a two-word surname and the given names, and the
// birth municipality is carried over.
void TestClientiCodFisc::calcolaWritesTheCode()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    SetTextOf(w, "txtCliente", QStringLiteral("De Luca Maria Grazia"));
    SetNascita(w, {"15/03/1990", "F", "Milano", "MI"});
    SetTextOf(w, "txtCodFisc", QStringLiteral("old"));
    const bool opened = WithDialog<TfrmCalcolaCodFisc>([&] { Click(w, "btnCalcolaCodFisc"); },
                                                       [&](TfrmCalcolaCodFisc &d) {
                                                           QCOMPARE(d.parentWidget(), w);
                                                           QCOMPARE(TextOf(&d, "txtCognome"), QStringLiteral("De Luca"));
                                                           QCOMPARE(TextOf(&d, "txtNome"), QStringLiteral("Maria Grazia"));
                                                           QCOMPARE(TextOf(&d, "txtComuneNasc"), QStringLiteral("Milano"));
                                                           // Calculates first, then applies. Applying writes
                                                           // the result over "old" in the card.
                                                           Click(&d, "btnCalcola");
                                                           Click(&d, "btnApplica");
                                                       });
    QVERIFY(opened);
    QCOMPARE(TextOf(w, "txtCodFisc"), QStringLiteral("DLCMGR90C55F205E"));
    // No dialog is left among the card's children, so the dialog is destroyed, not just hidden.
    QVERIFY(w->findChildren<TfrmCalcolaCodFisc *>().isEmpty());
    // The card's other boxes are as they were.
    QCOMPARE(Nascita(w), (QStringList{"15/03/1990", "F", "Milano", "MI"}));
}

// Closing with btnChiudi, without applying, must leave the earlier text "old" in the code box.
void TestClientiCodFisc::calcolaClosedChangesNothing()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    SetTextOf(w, "txtCliente", QStringLiteral("Rossi Mario"));
    SetTextOf(w, "txtCodFisc", QStringLiteral("old"));
    QVERIFY(WithDialog<TfrmCalcolaCodFisc>([&] { Click(w, "btnCalcolaCodFisc"); },
                                           [&](TfrmCalcolaCodFisc &d) { Click(&d, "btnChiudi"); }));
    QCOMPARE(TextOf(w, "txtCodFisc"), QStringLiteral("old"));
}

// Columns: the place box, its paired province box, the typed prefix, the exact suggestion line to
// choose, and the municipality and province expected afterwards. A line shows the name with the
// province in brackets. For a ceased place, a note follows after an en dash.
void TestClientiCodFisc::suggestionFillsProvince_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prov");
    QTest::newRow("birth, ceased") << "txtComuneNasc" << "txtProvNasc" << "pellio"
                                   << "PELLIO INTELVI (CO) \u2013 cessato, G427" << "PELLIO INTELVI" << "CO";
    QTest::newRow("birth, state") << "txtComuneNasc" << "txtProvNasc" << "germ" << "GERMANIA (EE)" << "GERMANIA"
                                  << "EE";
    QTest::newRow("residence") << "txtComuneRes" << "txtProvRes" << "fiumic" << "FIUMICINO (RM)" << "FIUMICINO"
                               << "RM";
}

// The province is preset to "XX", so the test proves that choosing a line overwrites it.
void TestClientiCodFisc::suggestionFillsProvince()
{
    QFETCH(QString, box);
    QFETCH(QString, province);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(QString, prov);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    SetTextOf(w, province, QStringLiteral("XX"));
    Focus(w, box);
    TypeText(typed);
    QAbstractItemView *list = List(w, box);
    QVERIFY(list->isVisible());
    const int row = int(Lines(list).indexOf(line));
    QVERIFY2(row >= 0, qPrintable(Lines(list).join(u',')));
    // The popup opens with no current line, so the first Down reaches row 0 and row r needs r+1
    // presses; for example, row 2 takes three.
    for (int i = 0; i <= row; ++i)
        PressKey(Qt::Key_Down);
    // Return accepts the line: the list closes, the box keeps only the name, and focus stays in
    // the box without moving along the chain.
    PressKey(Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(TextOf(w, box), name);
    QCOMPARE(TextOf(w, province), prov);
    QCOMPARE(FocusName(), box);
    QVERIFY(Msg::Test::Log().isEmpty());
}

// The same letters open no list in the residence box but do open one in the birth box. So the
// residence suggestions leave out the ceased place that the birth list offers.
void TestClientiCodFisc::residenceOffersNoCeased()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    Focus(w, "txtComuneRes");
    TypeText("pellio");
    QVERIFY(!List(w, "txtComuneRes")->isVisible());
    Focus(w, "txtComuneNasc");
    TypeText("pellio");
    QVERIFY(List(w, "txtComuneNasc")->isVisible());
}

// Columns: the place box, the typed text, whether the list must be open before Enter, and the box
// Enter must reach. One letter opens no list, "qqq" matches nothing, and an empty residence box
// also opens none.
void TestClientiCodFisc::enterWithoutSuggestion_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<QString>("next");
    QTest::newRow("birth, list open") << "txtComuneNasc" << "roma" << true << "txtProvNasc";
    QTest::newRow("birth, one letter") << "txtComuneNasc" << "r" << false << "txtProvNasc";
    QTest::newRow("birth, nothing matches") << "txtComuneNasc" << "qqq" << false << "txtProvNasc";
    QTest::newRow("residence, list open") << "txtComuneRes" << "Mil" << true << "txtCapRes";
    QTest::newRow("residence, empty") << "txtComuneRes" << "" << false << "txtCapRes";
}

// Enter without a line chosen goes on along the chain as it always did, the text stays as
// typed (and is saved so), and the province is not touched.
void TestClientiCodFisc::enterWithoutSuggestion()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, listOpen);
    QFETCH(QString, next);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    Focus(w, box);
    TypeText(typed);
    // Checks the list's state before Enter, so Enter is tested both with the popup open and with
    // it closed.
    QCOMPARE(List(w, box)->isVisible(), listOpen);
    PressKey(Qt::Key_Return);
    QVERIFY(!List(w, box)->isVisible());
    QCOMPARE(FocusName(), next);
    QCOMPARE(TextOf(w, box), typed);
    // Both province boxes stay empty, so no suggestion was applied by Enter.
    QVERIFY(TextOf(w, "txtProvNasc").isEmpty());
    QVERIFY(TextOf(w, "txtProvRes").isEmpty());
    // Picks the record field that belongs to the box under test, so the saved text can be compared
    // with what was typed.
    const auto field = box == QLatin1String("txtComuneNasc") ? TSchedaCliente::ComuneNasc : TSchedaCliente::ComuneRes;
    QCOMPARE(w->RecordFromCard().Get(field), typed);
}

QTEST_MAIN(TestClientiCodFisc)
#include "tst_clienti_codfisc.moc"
