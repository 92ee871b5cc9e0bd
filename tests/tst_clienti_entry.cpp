// Typing on the customer card: case and blank rules, limits, digit-only boxes, the Enter
// chain with its focus frames, the province lists, showing and closing the card.
#include "app/Application.h"
#include "app/Avvio.h"
#include "ui/OpenURL.h"
#include "customers/Clienti.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "ui/Dialogs.h"
#include "ui/FocusFrame.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The Enter order of the boxes. enterChain_data wraps its last entry back to the first.
// limits_data pairs entry i with widths[i]. digitsOnly expects Enter to reach the entry after the
// box. showingClearsTheCard uses entry f to name field f when it fails.
const QStringList kChain = {
    "txtCliente", "txtDataNasc", "txtComuneNasc", "txtProvNasc", "txtSesso", "txtRecapito", "txtIndirizzoRes",
    "txtProvRes", "txtComuneRes", "txtCapRes", "txtEstremi", "txtTelCasa", "txtTelUff", "txtTelCel", "txtFax",
    "txtEmail", "txtCodFisc", "txtCarta", "txtScadeCarta", "txtPartitaIva", "txtIban", "txtDocumento",
    "txtOccupazione", "txtCivile", "txtTitoli", "txtProdotti", "txtZona", "txtQuestioni", "txtNote"};

// Finds a child by object name. A wrong name gives nullptr, which the callers then dereference.
QWidget *Box(TfrmClienti *w, const QString &name)
{
    return w->findChild<QWidget *>(name);
}


// The names of the focus frames on show.
QStringList LitFrames(TfrmClienti *w)
{
    // Collects the object names of the visible TFocusFrame children. The tests expect exactly one,
    // for the focused box. A fresh card shows "effCliente".
    QStringList lit;
    for (TFocusFrame *f : w->findChildren<TFocusFrame *>())
        if (f->isVisible())
            lit << f->objectName();
    return lit;
}

// Types text key by key, letters beyond ASCII included.
void Type(QWidget *w, const QString &text)
{
    // ASCII goes through keyClick. Any other character is sent with its uppercase code as the key
    // and the character as the event text. For example, à goes as key À with text "à", so the box
    // receives the real letter.
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

TfrmClienti *OpenCard()
{
    // Shows and activates the card without pinning the clock; none of these tests reads the date.
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    return w;
}

void Focus(TfrmClienti *w, const QString &name)
{
    // Gives focus the way a mouse click would, and records a failure if the box did not take it.
    Box(w, name)->setFocus(Qt::MouseFocusReason);
    QVERIFY(Box(w, name)->hasFocus());
}

} // namespace

class TestClientiEntry : public QObject
{
    Q_OBJECT
private slots:
    void typingRules_data();
    void typingRules();
    void provinceBlanksGoOnLeaving_data();
    void provinceBlanksGoOnLeaving();
    void blankBetweenCharactersStays();
    void limits_data();
    void limits();
    void digitsOnly_data();
    void digitsOnly();
    void enterChain_data();
    void enterChain();
    void tabPassesThroughCheckBox();
    void provinceSelectionResetBeforeFocus();
    void showingClearsTheCard();
    void closingShowsLauncher_data();
    void closingShowsLauncher();
    void emailButton();
    void checkButtons_data();
    void checkButtons();
};

// Province, sex, code and postal boxes turn letters to capitals but leave accented letters as they
// are. A blank typed at the end of the text is dropped: " it60 x" gives "IT60X", because each
// blank was the last character when typed. Fax and e-mail lose their end blanks but keep case. The
// name and date boxes keep exactly what was typed.
void TestClientiEntry::typingRules_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("province capitals") << "txtProvNasc" << "rm" << "RM";
    QTest::newRow("province of residence") << "txtProvRes" << "mi" << "MI";
    QTest::newRow("province blanks typed") << "txtProvRes" << " r m" << "RM";
    QTest::newRow("sex capital") << "txtSesso" << "f" << "F";
    QTest::newRow("sex accented stays") << "txtSesso" << "\u00E8" << "\u00E8";
    QTest::newRow("tax code capitals") << "txtCodFisc" << "rssmra70" << "RSSMRA70";
    QTest::newRow("tax code accent stays") << "txtCodFisc" << "\u00E0" << "\u00E0";
    QTest::newRow("tax code trailing blank") << "txtCodFisc" << "ab " << "AB";
    QTest::newRow("iban capitals, no blanks at the ends") << "txtIban" << " it60 x" << "IT60X";
    QTest::newRow("pec trimmed, case kept") << "txtFax" << " Mario@Pec.it " << "Mario@Pec.it";
    QTest::newRow("email trimmed, case kept") << "txtEmail" << "Mario@X.it " << "Mario@X.it";
    QTest::newRow("postal code capitals") << "txtCapRes" << "ab1c" << "AB1C";
    QTest::newRow("name as typed") << "txtCliente" << " rossi m\u00E0rio " << " rossi m\u00E0rio ";
    QTest::newRow("date free text") << "txtDataNasc" << "primo maggio" << "primo maggio";
}

// Types key by key into the focused box, so the rules act on each keystroke as the user would
// trigger them.
void TestClientiEntry::typingRules()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    Focus(w, box);
    Type(Box(w, box), typed);
    QCOMPARE(TextOf(w, box), expected);
}

void TestClientiEntry::provinceBlanksGoOnLeaving_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("birth") << "txtProvNasc" << " m" << "M";
    QTest::newRow("residence") << "txtProvRes" << "r " << "R";
    QTest::newRow("accent stays") << "txtProvRes" << "\u00E0 " << "\u00E0";
}

// Text that stands in the box with blanks (not typed there) loses them when the box is left.
void TestClientiEntry::provinceBlanksGoOnLeaving()
{
    // setEditText puts the text in without keystrokes, so the per-key rule cannot drop the blanks.
    // Return then leaves the box, and the blanks must go at that moment, for example " m" becomes
    // "M".
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    Focus(w, box);
    qobject_cast<QComboBox *>(Box(w, box))->setEditText(text);
    QTest::keyClick(Box(w, box), Qt::Key_Return);
    QCOMPARE(TextOf(w, box), expected);
    // The e-mail box trims the same way on leaving.
    Focus(w, "txtEmail");
    // setText, rather than typing, keeps the blanks until focus moves to the name box.
    static_cast<QLineEdit *>(Box(w, "txtEmail"))->setText(" a@b.it ");
    Focus(w, "txtCliente");
    QCOMPARE(TextOf(w, "txtEmail"), QStringLiteral("a@b.it"));
}

void TestClientiEntry::blankBetweenCharactersStays()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    // Places the cursor between A and B before pressing Space, so the blank stands between
    // characters and must stay. This is unlike the end blanks in typingRules.
    for (const QString name : {"txtFax", "txtEmail", "txtCodFisc", "txtIban"}) {
        Focus(w, name);
        Type(Box(w, name), "AB");
        QTest::keyClick(Box(w, name), Qt::Key_Left);
        QTest::keyClick(Box(w, name), Qt::Key_Space);
        QCOMPARE(TextOf(w, name), QStringLiteral("A B"));
    }
}

void TestClientiEntry::limits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("limit");
    // Each width belongs to the kChain entry at the same index, for example 16 for txtCodFisc, 11
    // for txtPartitaIva and 1 for txtSesso. The two lists must keep the same order and length, 29.
    const int widths[] = {50, 30, 50, 2, 1, 50, 50, 2, 50, 5, 250, 30, 30, 30, 30, 50, 16, 30, 30, 11, 27,
                          120, 50, 50, 120, 120, 50, 250, 250};
    for (int i = 0; i < kChain.size(); ++i)
        QTest::newRow(qPrintable(kChain.at(i))) << kChain.at(i) << widths[i];
}

// The character after the field's width is refused.
void TestClientiEntry::limits()
{
    QFETCH(QString, box);
    QFETCH(int, limit);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    Focus(w, box);
    // Uses the digit 7, which every box accepts, including the digit-only ones and those that turn
    // letters to capitals. For txtSesso with limit 1, "77" must leave "7".
    const QString typed = QString(limit + 1, u'7');
    Type(Box(w, box), typed);
    QCOMPARE(TextOf(w, box), typed.left(limit));
}

void TestClientiEntry::digitsOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("card") << "txtCarta";
    QTest::newRow("vat") << "txtPartitaIva";
}

// Only digits go in; Backspace, Delete, Left and Right work; Enter moves on; Tab, Home,
// End and the vertical arrows do nothing.
void TestClientiEntry::digitsOnly()
{
    QFETCH(QString, box);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    Focus(w, box);
    auto *edit = static_cast<QLineEdit *>(Box(w, box));
    // Letters, blanks, punctuation and è are all refused, leaving "1234" with the cursor at the
    // end.
    Type(edit, "1a2 B-3.\u00E84/");
    QCOMPARE(edit->text(), QStringLiteral("1234"));
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);   // 1|34
    QCOMPARE(edit->text(), QStringLiteral("134"));
    QTest::keyClick(edit, Qt::Key_Delete);      // 1|4
    QCOMPARE(edit->text(), QStringLiteral("14"));
    QTest::keyClick(edit, Qt::Key_Right);
    Type(edit, "9");
    QCOMPARE(edit->text(), QStringLiteral("149"));
    // Each key must leave the cursor at 1, keep the focus and leave the text alone. Tab here does
    // not move on, unlike in the other boxes.
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab}) {
        edit->setCursorPosition(1);
        QTest::keyClick(edit, key);
        QCOMPARE(edit->cursorPosition(), 1);
        QVERIFY(edit->hasFocus());
    }
    QCOMPARE(edit->text(), QStringLiteral("149"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Enter goes on along kChain: txtCarta goes to txtScadeCarta, and txtPartitaIva goes to
    // txtIban.
    QCOMPARE(QApplication::focusWidget(), Box(w, kChain.at(kChain.indexOf(box) + 1)));
}

void TestClientiEntry::enterChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The modulo sends the last entry, txtNote, back to txtCliente.
    for (int i = 0; i < kChain.size(); ++i)
        QTest::newRow(qPrintable(kChain.at(i))) << kChain.at(i) << kChain.at((i + 1) % kChain.size());
}

// Enter moves to the next box (never to the check box, and from the notes back to the
// name) without changing the text; exactly the focused box's frame is lit.
void TestClientiEntry::enterChain()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    QCOMPARE(LitFrames(w), QStringList{"effCliente"});
    Focus(w, from);
    QCOMPARE(LitFrames(w), QStringList{TFocusFrame::NameFor(from)});
    // Types "5" first, so the test also shows that Enter moves on without changing or clearing the
    // text.
    Type(Box(w, from), "5");
    QTest::keyClick(Box(w, from), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Box(w, to));
    QCOMPARE(LitFrames(w), QStringList{TFocusFrame::NameFor(to)});
    QCOMPARE(TextOf(w, from), QStringLiteral("5"));
    // Enter skips the check box, so it must not have been toggled along the way.
    QVERIFY(!w->chkRicontatta->isChecked());
}

void TestClientiEntry::tabPassesThroughCheckBox()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    Focus(w, "txtQuestioni");
    QTest::keyClick(Box(w, "txtQuestioni"), Qt::Key_Tab);
    // The check box has no focus frame, so none is lit while it has the focus.
    QCOMPARE(QApplication::focusWidget(), w->chkRicontatta);
    QVERIFY(LitFrames(w).isEmpty());
    QTest::keyClick(w->chkRicontatta, Qt::Key_Return);   // Enter does nothing on the check box
    QCOMPARE(QApplication::focusWidget(), w->chkRicontatta);
    QTest::keyClick(w->chkRicontatta, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Box(w, "txtNote"));
    Focus(w, "txtCliente");
    QTest::keyClick(Box(w, "txtCliente"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Box(w, "txtDataNasc"));
}

// Entering a province box drops the list's selection and keeps its text.
void TestClientiEntry::provinceSelectionResetBeforeFocus()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    for (QComboBox *combo : {w->txtProvNasc, w->txtProvRes}) {
        // Selects RM in the list, so that the box has a current index before it gets the focus.
        combo->setCurrentIndex(combo->findText(QStringLiteral("RM")));
        QCOMPARE(combo->currentText(), QStringLiteral("RM"));
        Focus(w, combo->objectName());
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QStringLiteral("RM"));
        Focus(w, "txtCliente");
    }
}

// Every showing starts a new card, whatever the card held when it was closed; the hint
// bar keeps its text.
void TestClientiEntry::showingClearsTheCard()
{
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    frmAvvio()->ShowMaximised();
    // Two rounds. The first checks a card shown for the first time. The second checks a card shown
    // again after being filled and closed. The hint check runs only in round 1, because round 0
    // writes "hint" just before closing.
    for (int round = 0; round < 2; ++round) {
        // The launcher's button hides the launcher, which must not be visible while the card is.
        frmAvvio()->imgApp01Click();
        ShowActive(w);
        QVERIFY(!frmAvvio()->isVisible());
        for (int f = 0; f < TfrmClienti::kBoxCount; ++f)
            QVERIFY2(w->BoxText(TSchedaCliente::Field(f)).isEmpty(), qPrintable(kChain.at(f)));
        QVERIFY(!w->chkRicontatta->isChecked());
        for (QLabel *l : w->lblAllegati)
            QVERIFY(l->text().isEmpty());
        QCOMPARE(w->txtProvNasc->currentIndex(), -1);
        QCOMPARE(w->txtProvRes->currentIndex(), -1);
        QVERIFY(w->lblPosizione->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), Box(w, "txtCliente"));
        QCOMPARE(LitFrames(w), QStringList{"effCliente"});
        if (round > 0)
            QCOMPARE(w->panInfo->text(), QStringLiteral("hint"));   // showing leaves the hint bar alone

        // Fill everything, leave the focus elsewhere, close.
        for (int f = 0; f < TfrmClienti::kBoxCount; ++f)
            w->SetBoxText(TSchedaCliente::Field(f), QStringLiteral("X"));
        // Indexes 3 and 5 leave the province lists with a current item, which the next showing
        // must reset to -1.
        w->txtProvNasc->setCurrentIndex(3);
        w->txtProvRes->setCurrentIndex(5);
        w->chkRicontatta->setChecked(true);
        for (QLabel *l : w->lblAllegati)
            l->setText(QStringLiteral("a.pdf"));
        w->lblPosizione->setText(QStringLiteral("4"));
        Focus(w, "txtEmail");
        w->panInfo->setText(QStringLiteral("hint"));
        w->cmdEsciClick();
        QVERIFY(!w->isVisible());
    }
}

void TestClientiEntry::closingShowsLauncher_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("exit button") << false;
    QTest::newRow("title-bar close") << true;
}

void TestClientiEntry::closingShowsLauncher()
{
    // Each row closes a card holding unsaved text, by the exit button or by a window close.
    QFETCH(bool, closeBox);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    static_cast<QLineEdit *>(Box(w, "txtCliente"))->setText(QStringLiteral("unsaved"));
    if (closeBox)
        w->close();
    else
        w->findChild<QAbstractButton *>(QStringLiteral("cmdEsci"))->click();
    QVERIFY(!w->isVisible());
    QVERIFY(frmAvvio()->isVisible());
    QVERIFY(Msg::Test::Log().isEmpty());
    // No message appears, the customer file stays empty, and the application does not ask to end;
    // closing only discards the card and brings back the launcher.
    QVERIFY(env.Bytes(kFileClienti).isEmpty());
    QVERIFY(!App::TerminateRequested());
}

void TestClientiEntry::emailButton()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    auto *btnEmail = w->findChild<QAbstractButton *>(QStringLiteral("btnEmail"));
    // The first click comes with an empty box, so the recorded link is a bare "mailto:". The
    // second click uses the trimmed address. Each recorded entry is quoted.
    btnEmail->click();
    static_cast<QLineEdit *>(Box(w, "txtEmail"))->setText(QStringLiteral("  mario.rossi@example.com "));
    btnEmail->click();
    QCOMPARE(TMisc::Test::Recorded(), (QStringList{"\"mailto:\"", "\"mailto:mario.rossi@example.com\""}));
}

void TestClientiEntry::checkButtons_data()
{
    // Columns: the button's object name and the object name its check window must have. The names
    // are compared without regard to case.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("tax code") << "btnCodFisc" << "frmCodFisc";
    QTest::newRow("card") << "btnCarta" << "frmCarta";
    QTest::newRow("vat") << "btnPartitaIva" << "frmPartitaIVA";
    QTest::newRow("iban") << "btnIban" << "frmIban";
}

// Each check button opens its check window, owned by the card, and destroys it afterwards.
void TestClientiEntry::checkButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    static_cast<QLineEdit *>(Box(w, "txtCodFisc"))->setText(QStringLiteral("RSSMRA70E12C773X"));
    QStringList opened;
    // Replaces running the modal window. The handler records the window's name, notes an owner
    // other than the card, and returns 0 at once.
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        opened << d->objectName();
        if (d->parentWidget() != w)
            opened << QStringLiteral("wrong owner");
        return 0;
    });
    w->findChild<QAbstractButton *>(button)->click();
    QCOMPARE(opened.join(u',').toLower(), dialog.toLower());   // the case of the name is the window's own
    // No QDialog is left among the card's children after the click, so the window was destroyed
    // once closed.
    QVERIFY(w->findChildren<QDialog *>().isEmpty());
}

QTEST_MAIN(TestClientiEntry)
#include "tst_clienti_entry.moc"
