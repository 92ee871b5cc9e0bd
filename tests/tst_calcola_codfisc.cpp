// Calcola codice fiscale on its real widgets: prefilled as the card hands the data over,
// computing, refusing bad data with its messages, the suggestions of the place of birth,
// and Applica handing the code back.
#include "checks/CalcolaCodFisc.h"
#include "checks/ComuneCompleter.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "base/Clock.h"
#include "ui/MessageBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Test fixture that owns the dialog. The constructor fixes the clock, loads the card, then shows
// the window, so every test starts from a freshly loaded, visible form.
struct Window {
    std::unique_ptr<TfrmCalcolaCodFisc> w;
    explicit Window(const QStringList &card)
        : w(new TfrmCalcolaCodFisc)
    {
        // The clock is fixed before Load so every date check sees 15/06/2025 as today. The
        // "tomorrow" row in refused_data (16/06/2025) depends on this day.
        Clock::Test::Set(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
        // The card fields are, in order: the whole name, birth date, sex, place and province.
        // QStringList::value returns an empty string for a missing index, so Window({}) loads five
        // empty fields.
        w->Load(card.value(0), card.value(1), card.value(2), card.value(3), card.value(4));
        ShowActive(w.get());
    }
    // Forwards to the dialog, so tests can write w->btnCalcola as if w were the form itself.
    TfrmCalcolaCodFisc *operator->() const { return w.get(); }
    TfrmCalcolaCodFisc *get() const { return w.get(); }
};

// The completer's popup view for the place of birth; tests check its visibility and read its rows.
QAbstractItemView *List(TfrmCalcolaCodFisc *w)
{
    return w->sugComuneNasc->popup();
}

// Collects column 0 of each popup row, the text of each suggestion as shown, e.g. "PELLIO INTELVI
// (CO) – cessato, G427".
QStringList Lines(TfrmCalcolaCodFisc *w)
{
    QStringList lines;
    QAbstractItemModel *m = List(w)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        lines << m->index(r, 0).data().toString();
    return lines;
}

// Types into the box that has the focus, letter by letter, as the window system delivers keys.
void TypeText(const QString &text)
{
    // The target is chosen again for each character because the suggestion list can open partway
    // through typing. Once it is open it is the active popup and must receive the keys.
    for (QChar c : text) {
        QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                             : QApplication::focusWidget();
        // ASCII characters go through keyClick. Any other character gets a synthetic event whose
        // key code is its upper-case code point and whose text is the character itself.
        if (c.unicode() < 128)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

} // namespace

// Each slot builds its own TestEnv and Window, so no state carries over from one test to the next.
class TestCalcolaCodFisc : public QObject
{
    Q_OBJECT
private slots:
    void prefilled_data();
    void prefilled();
    void computesAndApplies();
    void splitChanged();
    void refused_data();
    void refused();
    void changeClearsResult();
    void closeWithoutApplying();
    void saysOmocodiaIsUnknown();
    void suggestionChosenWithKeys();
    void suggestionChosenWithMouse();
    void enterWithoutSuggestionGoesOn();
    void sameNameTwoPlaces();
};

// The card's first field holds surname and name together. The boxes column shows how they split:
// "De Luca Maria Grazia" becomes "De Luca"/"Maria Grazia", a comma marks the split explicitly, and
// "dell' Acqua" stays whole. Sex and province come out in capitals and blanks are trimmed. The
// rows expect the focus on the first empty box in form order, or on btnCalcola when none is empty.
void TestCalcolaCodFisc::prefilled_data()
{
    QTest::addColumn<QStringList>("card");
    QTest::addColumn<QStringList>("boxes");   // surname, name, date, sex, place, province
    QTest::addColumn<QString>("focus");
    QTest::newRow("everything") << QStringList{"De Luca Maria Grazia", "15/03/1990", "f", "Milano", "mi"}
                                << QStringList{"De Luca", "Maria Grazia", "15/03/1990", "F", "Milano", "MI"}
                                << "btnCalcola";
    QTest::newRow("comma") << QStringList{" Rossi Bianchi, Anna ", " 1/2/1980 ", "F", "", ""}
                           << QStringList{"Rossi Bianchi", "Anna", "1/2/1980", "F", "", ""} << "txtComuneNasc";
    QTest::newRow("particles") << QStringList{"dell' Acqua Anna", "", "", "", ""}
                               << QStringList{"dell' Acqua", "Anna", "", "", "", ""} << "txtDataNasc";
    QTest::newRow("empty card") << QStringList{"", "", "", "", ""} << QStringList{"", "", "", "", "", ""}
                                << "txtCognome";
}

void TestCalcolaCodFisc::prefilled()
{
    QFETCH(QStringList, card);
    QFETCH(QStringList, boxes);
    QFETCH(QString, focus);
    TestEnv env;
    Window w(card);
    // Object names in the same order as the boxes column, so boxes.at(i) belongs to names.at(i).
    const QStringList names = {"txtCognome", "txtNome", "txtDataNasc", "txtSesso", "txtComuneNasc", "txtProvNasc"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(TextOf(w.get(), names.at(i)), boxes.at(i));
    QCOMPARE(w->focusWidget()->objectName(), focus);
    // The card's text stays in sight above the split.
    if (!card.at(0).trimmed().isEmpty())
        QVERIFY(w->lblNominativo->text().contains(card.at(0).trimmed()));
    // A freshly loaded window has no result yet and Applica disabled, whatever the card held.
    QVERIFY(TextOf(w.get(), "txtRisultato").isEmpty());
    QVERIFY(!w->btnApplica->isEnabled());
}

void TestCalcolaCodFisc::computesAndApplies()
{
    TestEnv env;
    Window w({"De Luca Maria Grazia", "15/03/1990", "F", "Milano", "MI"});
    QSignalSpy applied(w.get(), &TfrmCalcolaCodFisc::CodiceApplicato);
    // Pressing Return on btnCalcola computes the code directly.
    QTest::keyClick(w->btnCalcola, Qt::Key_Return);   // Enter on the focused button presses it
    QCOMPARE(TextOf(w.get(), "txtRisultato"), QStringLiteral("DLCMGR90C55F205E"));
    QVERIFY(Msg::Test::Log().isEmpty());
    QVERIFY(w->btnApplica->isEnabled());
    // After a successful computation the focus moves to Applica, so a second Enter would apply the
    // code.
    QCOMPARE(w->focusWidget(), w->btnApplica);
    Click(w.get(), "btnApplica");
    // Exactly one CodiceApplicato signal, carrying the code shown in the result box, and the
    // window is hidden afterwards.
    QCOMPARE(applied.size(), 1);
    QCOMPARE(applied.at(0).at(0).toString(), QStringLiteral("DLCMGR90C55F205E"));
    QVERIFY(!w->isVisible());
}

void TestCalcolaCodFisc::splitChanged()
{
    TestEnv env;
    Window w({"Rossi Bianchi Mario", "10/12/1985", "M", "Roma", ""});
    // With no comma, only "Rossi" goes to the surname and the rest lands in the name. The name
    // part BCH comes from the consonants B, N, C, H, M, R of "Bianchi Mario": with four or more
    // consonants the 1st, 3rd and 4th are taken.
    QCOMPARE(TextOf(w.get(), "txtNome"), QStringLiteral("Bianchi Mario"));
    Click(w.get(), "btnCalcola");
    QCOMPARE(TextOf(w.get(), "txtRisultato"), QStringLiteral("RSSBCH85T10H501H"));
    // The user moves "Bianchi" over to the surname.
    w->txtCognome->setFocus();
    // end(false) moves the cursor to the end without selecting, so " Bianchi" is appended to
    // "Rossi".
    w->txtCognome->end(false);
    TypeText(" Bianchi");
    w->txtNome->setFocus();
    // Selecting everything first makes the typed "Mario" replace "Bianchi Mario".
    w->txtNome->selectAll();
    TypeText("Mario");
    Click(w.get(), "btnCalcola");
    // The surname part stays RSS because the first three consonants of "Rossi Bianchi" are still
    // R, S, S. Only the name part changes, from BCH to MRA, and with it the check character.
    QCOMPARE(TextOf(w.get(), "txtRisultato"), QStringLiteral("RSSMRA85T10H501O"));
}

// Each row gives a card with one flaw, the exact warning text expected and the box that must
// receive the focus.
void TestCalcolaCodFisc::refused_data()
{
    QTest::addColumn<QStringList>("card");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // One message covers an empty date, an impossible one (31 April) and a two-digit year.
    const QString data = QStringLiteral(
        "Attenzione: la data di nascita deve essere una data valida nel formato gg/mm/aaaa (ad esempio 25/04/1970).");
    QTest::newRow("no surname") << QStringList{"", "10/12/1985", "M", "Roma", ""}
                                << "Attenzione: per calcolare il codice fiscale \u00E8 necessario indicare il cognome."
                                << "txtCognome";
    QTest::newRow("no name") << QStringList{"Rossi", "10/12/1985", "M", "Roma", ""}
                             << "Attenzione: per calcolare il codice fiscale \u00E8 necessario indicare il nome."
                             << "txtNome";
    QTest::newRow("no date") << QStringList{"Rossi Mario", "", "M", "Roma", ""} << data << "txtDataNasc";
    QTest::newRow("31 April") << QStringList{"Rossi Mario", "31/04/1985", "M", "Roma", ""} << data << "txtDataNasc";
    QTest::newRow("two-digit year") << QStringList{"Rossi Mario", "10/12/85", "M", "Roma", ""} << data
                                    << "txtDataNasc";
    QTest::newRow("tomorrow") << QStringList{"Rossi Mario", "16/06/2025", "M", "Roma", ""}
                              << "Attenzione: la data di nascita non pu\u00F2 essere successiva alla data odierna."
                              << "txtDataNasc";
    QTest::newRow("no sex") << QStringList{"Rossi Mario", "10/12/1985", "", "Roma", ""}
                            << "Attenzione: il sesso deve essere indicato con M (maschile) o F (femminile)."
                            << "txtSesso";
    QTest::newRow("no place") << QStringList{"Rossi Mario", "10/12/1985", "M", "", ""}
                              << "Attenzione: per calcolare il codice fiscale \u00E8 necessario indicare il comune "
                                 "o lo stato estero di nascita."
                              << "txtComuneNasc";
    QTest::newRow("unknown place") << QStringList{"Rossi Mario", "10/12/1985", "M", "Atlantide", ""}
                                   << "Attenzione: il comune o lo stato estero di nascita indicato non \u00E8 presente "
                                      "nell'elenco dei comuni italiani e degli stati esteri.\n\nSceglierlo tra i "
                                      "suggerimenti che compaiono durante la digitazione."
                                   << "txtComuneNasc";
    // Roma exists, but not in province MI, so the focus goes to the province.
    QTest::newRow("wrong province") << QStringList{"Rossi Mario", "10/12/1985", "M", "Roma", "MI"}
                                    << "Attenzione: nell'elenco dei comuni italiani il comune di nascita indicato non "
                                       "appartiene alla provincia indicata.\n\nCorreggere la provincia o scegliere il "
                                       "comune tra i suggerimenti che compaiono durante la digitazione."
                                    << "txtProvNasc";
    // Castro names more than one place and no province is given, so the province box is where the
    // user must act.
    QTest::newRow("two places") << QStringList{"Rossi Mario", "10/12/1985", "M", "Castro", ""}
                                << "Attenzione: nell'elenco dei comuni italiani pi\u00F9 comuni hanno il nome indicato."
                                   "\n\nIndicare la provincia o scegliere il comune tra i suggerimenti che compaiono "
                                   "durante la digitazione."
                                << "txtProvNasc";
}

void TestCalcolaCodFisc::refused()
{
    QFETCH(QStringList, card);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestEnv env;
    Window w(card);
    Click(w.get(), "btnCalcola");
    // Exactly one message is logged and it is a Warning. The window stays open with no result and
    // Applica disabled.
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().at(0).kind, Msg::Kind::Warning);
    QCOMPARE(LastMessage(), message);
    QCOMPARE(w->focusWidget()->objectName(), focus);
    QVERIFY(TextOf(w.get(), "txtRisultato").isEmpty());
    QVERIFY(!w->btnApplica->isEnabled());
    QVERIFY(w->isVisible());
}

// A result no longer matches the data once they change: it goes, and so does Applica.
void TestCalcolaCodFisc::changeClearsResult()
{
    TestEnv env;
    Window w({"Rossi Mario", "10/12/1985", "M", "Roma", "RM"});
    Click(w.get(), "btnCalcola");
    QVERIFY(!TextOf(w.get(), "txtRisultato").isEmpty());
    w->txtSesso->setFocus();
    w->txtSesso->selectAll();
    // The lower-case "f" reads back as "F", so the sex box stores capitals whatever is typed.
    TypeText("f");
    QCOMPARE(TextOf(w.get(), "txtSesso"), QStringLiteral("F"));
    QVERIFY(TextOf(w.get(), "txtRisultato").isEmpty());
    QVERIFY(!w->btnApplica->isEnabled());
    Click(w.get(), "btnCalcola");
    // For a woman the day of birth is increased by 40 (10 becomes 50), so only T10 turns into T50
    // and the check character changes.
    QCOMPARE(TextOf(w.get(), "txtRisultato"), QStringLiteral("RSSMRA85T50H501S"));
}

void TestCalcolaCodFisc::closeWithoutApplying()
{
    TestEnv env;
    Window w({"Rossi Mario", "10/12/1985", "M", "Roma", "RM"});
    QSignalSpy applied(w.get(), &TfrmCalcolaCodFisc::CodiceApplicato);
    Click(w.get(), "btnCalcola");
    // Chiudi hides the window without emitting CodiceApplicato, even though a result had already
    // been computed.
    Click(w.get(), "btnChiudi");
    QVERIFY(!w->isVisible());
    QCOMPARE(applied.size(), 0);
}

void TestCalcolaCodFisc::saysOmocodiaIsUnknown()
{
    TestEnv env;
    Window w({});
    // The omocodia note is shown even on an empty card, before anything has been computed.
    const QString note = w->lblOmocodia->text();
    QVERIFY(note.contains(QStringLiteral("omocodia")));
    QVERIFY(note.contains(QStringLiteral("non pu\u00F2 essere ricavata dai dati anagrafici")));
    QVERIFY(w->lblOmocodia->isVisible());
}

void TestCalcolaCodFisc::suggestionChosenWithKeys()
{
    TestEnv env;
    Window w({"Esposito Francesco", "01/06/1931", "M", "", ""});
    // Focus starts on the place because it is the first empty box on this card.
    QCOMPARE(FocusName(), QStringLiteral("txtComuneNasc"));
    TypeText("p");
    QVERIFY(!List(w.get())->isVisible());   // one letter: no list yet
    TypeText("ellio");
    QVERIFY(List(w.get())->isVisible());
    QCOMPARE(Lines(w.get()), QStringList{QStringLiteral("PELLIO INTELVI (CO) \u2013 cessato, G427")});
    QCOMPARE(TextOf(w.get(), "txtComuneNasc"), QStringLiteral("pellio"));   // the list writes nothing yet
    // Down highlights the only line and Return accepts it. The box then receives the bare name
    // while the province box receives CO.
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    QVERIFY(!List(w.get())->isVisible());
    QCOMPARE(TextOf(w.get(), "txtComuneNasc"), QStringLiteral("PELLIO INTELVI"));
    QCOMPARE(TextOf(w.get(), "txtProvNasc"), QStringLiteral("CO"));
    QCOMPARE(FocusName(), QStringLiteral("txtComuneNasc"));
    Click(w.get(), "btnCalcola");
    // G427, the code of the ceased place picked from the list, sits in characters 12 to 15 of the
    // result.
    QCOMPARE(TextOf(w.get(), "txtRisultato"), QStringLiteral("SPSFNC31H01G427V"));
}

void TestCalcolaCodFisc::suggestionChosenWithMouse()
{
    TestEnv env;
    Window w({"Smith John", "01/01/1980", "M", "", ""});
    TypeText("regno");
    const QStringList lines = Lines(w.get());
    // The row is looked up by its text because other lines may also match "regno". The
    // foreign-state line carries EE and has no "cessato" tail. QVERIFY2 prints every line if the
    // row is missing.
    const int row = int(lines.indexOf(QStringLiteral("REGNO UNITO (EE)")));
    QVERIFY2(row >= 0, qPrintable(lines.join(u',')));
    QAbstractItemView *list = List(w.get());
    // The click lands on the centre of the row's rectangle in the viewport, where the view takes
    // its mouse input.
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(TextOf(w.get(), "txtComuneNasc"), QStringLiteral("REGNO UNITO"));
    QCOMPARE(TextOf(w.get(), "txtProvNasc"), QStringLiteral("EE"));
    Click(w.get(), "btnCalcola");
    QCOMPARE(TextOf(w.get(), "txtRisultato"), QStringLiteral("SMTJHN80A01Z114C"));
}

// With the list open and no line chosen, Enter closes it and goes on to the province,
// leaving the text as typed.
void TestCalcolaCodFisc::enterWithoutSuggestionGoesOn()
{
    TestEnv env;
    Window w({"Rossi Mario", "10/12/1985", "M", "", ""});
    TypeText("roma");
    QVERIFY(List(w.get())->isVisible());
    PressKey(Qt::Key_Return);
    QVERIFY(!List(w.get())->isVisible());
    // A second Return on the province moves on to btnCalcola. The typed "roma" is then resolved
    // when the code is computed, which gives the same H501 as in splitChanged.
    QCOMPARE(FocusName(), QStringLiteral("txtProvNasc"));
    QCOMPARE(TextOf(w.get(), "txtComuneNasc"), QStringLiteral("roma"));
    QCOMPARE(TextOf(w.get(), "txtProvNasc"), QString());
    PressKey(Qt::Key_Return);
    QCOMPARE(FocusName(), QStringLiteral("btnCalcola"));
    Click(w.get(), "btnCalcola");
    QCOMPARE(TextOf(w.get(), "txtRisultato"), QStringLiteral("RSSMRA85T10H501O"));
}

// Two ceased places with one name and province: the line chosen decides.
void TestCalcolaCodFisc::sameNameTwoPlaces()
{
    TestEnv env;
    Window w({"Rossi Mario", "10/12/1920", "M", "", ""});
    TypeText("albaretto");
    const QStringList lines = Lines(w.get());
    // The wanted line is chosen by its code A140, since the name and province alone are the same
    // for both places.
    const int row = int(lines.indexOf(QStringLiteral("ALBARETTO (CN) \u2013 cessato, A140")));
    QVERIFY2(row >= 0, qPrintable(lines.join(u',')));
    // Row + 1 presses are needed because the first Down highlights row 0.
    for (int i = 0; i <= row; ++i)
        PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    QCOMPARE(TextOf(w.get(), "txtComuneNasc"), QStringLiteral("ALBARETTO"));
    Click(w.get(), "btnCalcola");
    QVERIFY(Msg::Test::Log().isEmpty());
    // mid(11, 4) takes the 12th to 15th characters, the place code, which must be the one from the
    // chosen line.
    QCOMPARE(TextOf(w.get(), "txtRisultato").mid(11, 4), QStringLiteral("A140"));
}

QTEST_MAIN(TestCalcolaCodFisc)
#include "tst_calcola_codfisc.moc"
