// The search windows and the call-back list, driven on their real widgets: filters,
// the fixed-width lines, find in list, and the pick into each card.
#include "app/Application.h"
#include "archive/Archivio.h"
#include "ui/ArchiveAction.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "calls/Chiamate.h"
#include "calls/TrovaChiamate.h"
#include "customers/Clienti.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "support/Controls.h"
#include "support/Lists.h"
#include "support/Archives.h"
#include "support/TestEnv.h"
#include "tst_report_pdf.h"
#include "base/Clock.h"
#include "ui/Dialogs.h"
#include "ui/Avanzamento.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {



// Each name becomes a record with only the Cliente field set, every other field left empty.
void AddNamed(const QStringList &names)
{
    for (const QString &n : names)
        AddCustomer({{TSchedaCliente::Cliente, n}});
}

// Picks a line as a user does: select it, double-click it.
void DoubleClickRow(TListDialog &dlg, int row)
{
    // Selecting first, then sending a press and release before the double-click, gives the list
    // the event sequence of a user's click and double-click, all at the centre of the row's
    // first-column cell.
    dlg.lstRecords->Select(row);
    const QRect r = dlg.lstRecords->visualRect(dlg.lstRecords->model()->index(row, 0));
    QTest::mousePress(dlg.lstRecords->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(dlg.lstRecords->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(dlg.lstRecords->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TestRicerche : public QObject
{
    Q_OBJECT
private slots:
    void customerFilters_data();
    void customerFilters();
    void countAndWaitLine();
    void searchCancelledListsWhatItFound();
    void lineWidths();
    void pickLoadsTheLastEqualRecord();
    void findInListOnTheWindow();
    void emptyListFind();
    void pickModeChiamateCopiesSixFields();
    void pickModeClientiLoadsTheCard();
    void doubleClickWithoutSelectionClosesSilently();
    void searchFailureKeepsFilters();
    void cardButtonsOpenFreshDialogs();
    void ricontattaListsOnlyFlagged();
    void callSearch();
    void storedBytesLongLengthAndCutTail();
    void callPick();
    void pickStoppedKeepsTheList();
    void printHandsTheLinesInOrder_data();
    void printHandsTheLinesInOrder();
};

void TestRicerche::customerFilters_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("listed");
    // Matching ignores ASCII case: "ROSSI" finds the three names holding rossi in any case, in the
    // sorted order every expected list uses, with "de rossi" before "Mario Rossi".
    QTest::newRow("capitals find small") << QStringList{"txtCliente"} << QStringList{"ROSSI"}
                                         << QStringList{"de rossi", "Mario Rossi", "Rossi Mario"};
    // The filter's trailing blank is kept: only "Rossi Mario" has a blank after rossi, while "de
    // rossi" and "Mario Rossi" end there.
    QTest::newRow("trailing blank counts") << QStringList{"txtCliente"} << QStringList{"rossi "} << QStringList{"Rossi Mario"};
    // È is not matched against è: the capital finds "Èlia Neri" but not "èlia neri".
    QTest::newRow("accent not folded") << QStringList{"txtCliente"} << QStringList{"\u00C8"} << QStringList{"\u00C8lia Neri"};
    // A box holding only blanks counts as empty, so all six records are listed, the blank record
    // first.
    QTest::newRow("blanks only is no filter") << QStringList{"txtCliente"} << QStringList{"   "}
                                              << QStringList{"", "de rossi", "Mario Rossi", "Rossi Mario", "\u00C8lia Neri", "\u00E8lia neri"};
    QTest::newRow("no filter lists all, blank record too") << QStringList{} << QStringList{}
                                              << QStringList{"", "de rossi", "Mario Rossi", "Rossi Mario", "\u00C8lia Neri", "\u00E8lia neri"};
    // Filters combine by AND: "nord" matches both "Nord" and "Nord-est", "rossi" three names, and
    // only "Mario Rossi" is in both sets.
    QTest::newRow("two filters AND") << QStringList{"txtCliente", "txtZona"} << QStringList{"rossi", "nord"}
                                     << QStringList{"Mario Rossi"};
}

void TestRicerche::customerFilters()
{
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, listed);
    TestEnv env(true);
    AddCustomer({{TSchedaCliente::Cliente, "Rossi Mario"}, {TSchedaCliente::Zona, "Sud"}});
    AddCustomer({{TSchedaCliente::Cliente, "de rossi"}});
    AddCustomer({{TSchedaCliente::Cliente, "Mario Rossi"}, {TSchedaCliente::Zona, "Nord-est"}});
    AddCustomer({{TSchedaCliente::Cliente, "\u00E8lia neri"}, {TSchedaCliente::Zona, "Nord"}});
    AddCustomer({{TSchedaCliente::Cliente, "\u00C8lia Neri"}});
    // An all-empty record, listed as an empty name ahead of the others.
    AddCustomer({});
    TfrmTrovaClienti dlg(frmClienti());
    // lblMemory holds the dialog's mode; a dialog built directly here gets it set by hand.
    dlg.lblMemory->setText(kModoClienti);
    ShowActive(&dlg);
    for (int i = 0; i < boxes.size(); ++i)
        QTest::keyClicks(dlg.findChild<QLineEdit *>(boxes.at(i)), texts.at(i));
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QVERIFY(Msg::Test::Log().isEmpty());
    QCOMPARE(Names(dlg), listed);
    // After a search the results panel replaces the start panel and focus moves to the find box,
    // ready to search the list.
    QVERIFY(dlg.panContainer->isVisible());
    QVERIFY(!dlg.panAvvio->isVisible());
    QVERIFY(dlg.txtTrova->hasFocus());
}

void TestRicerche::countAndWaitLine()
{
    TestEnv env(true);
    AddNamed({"Alfa", "Beta", "Gamma"});
    TfrmTrovaClienti dlg(frmClienti());
    ShowActive(&dlg);
    QVERIFY(!dlg.lblAttendere->isVisible());
    QTest::keyClicks(dlg.findChild<QLineEdit *>("txtCliente"), "a");
    QTest::keyClicks(dlg.findChild<QLineEdit *>("txtNote"), "  ");
    QTest::mousePress(dlg.btnCerca, Qt::LeftButton);
    // The check sits between press and release: the wait label must already show on press, before
    // the scan that runs on the click.
    QVERIFY(dlg.lblAttendere->isVisibleTo(&dlg));   // shown before the scan starts
    QTest::mouseRelease(dlg.btnCerca, Qt::LeftButton);
    // lblConta reads 1 while lblTrovate reports three records: the two labels count different
    // things, with one box of letters and one of blanks filled.
    QCOMPARE(dlg.lblConta->text(), QStringLiteral("1"));
    QCOMPARE(dlg.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 3 schede."));
}

void TestRicerche::searchCancelledListsWhatItFound()
{
    TestEnv env(true);
    AddNamed({"Rossi Uno", "Bianchi", "Rossi Due", "Rossi Tre", "Rossi Quattro"});
    TfrmTrovaClienti dlg(frmClienti());
    ShowActive(&dlg);
    QTest::keyClicks(dlg.findChild<QLineEdit *>("txtCliente"), "rossi");
    // The box reports before each record; Annulla goes at the fourth report, with three read.
    TAvanzamento::Test::PremiAnnulla(4);
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    TAvanzamento::Test::Reset();
    QCOMPARE(Names(dlg), (QStringList{"Rossi Due", "Rossi Uno"}));
    QCOMPARE(dlg.lblTrovate->text(), QStringLiteral("Ricerca annullata: elencate le 2 schede trovate fin qui."));
    QVERIFY(dlg.panContainer->isVisible());
    QVERIFY(Msg::Test::Log().isEmpty());

    // Not cancelled, the box counts to the end and the count line is as always.
    TfrmTrovaClienti again(frmClienti());
    ShowActive(&again);
    QTest::keyClicks(again.findChild<QLineEdit *>("txtCliente"), "rossi");
    // A stop at report 99 is never reached with five records, so the scan ends normally and the
    // last progress text reads 5 of 5.
    TAvanzamento::Test::PremiAnnulla(99);
    QTest::mouseClick(again.btnCerca, Qt::LeftButton);
    QCOMPARE(TAvanzamento::Test::UltimoTesto(), QStringLiteral("Ricerca schede in corso...\n5 di 5 schede"));
    TAvanzamento::Test::Reset();
    // Four of the five names contain rossi.
    QCOMPARE(again.lstRecords->Count(), 4);
    QCOMPARE(again.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 4 schede."));
}

void TestRicerche::lineWidths()
{
    TSchedaCliente r;
    r.Set(TSchedaCliente::Cliente, "Rossi Mario");
    r.Set(TSchedaCliente::Recapito, "0612345678");
    r.Set(TSchedaCliente::Occupazione, "Impiegato");
    r.Set(TSchedaCliente::Prodotti, "Polizza auto");
    // With no note the customer line is 115 characters; a note is appended from column 115, so
    // "Richiamare a maggio" (19 characters) makes 134.
    QCOMPARE(RigaCliente(r, TSchedaCliente::Note).size(), 115);
    r.Set(TSchedaCliente::Note, "Richiamare a maggio");
    const QString line = RigaCliente(r, TSchedaCliente::Note);
    QCOMPARE(line.size(), 134);
    QCOMPARE(line.mid(115), QStringLiteral("Richiamare a maggio"));
    // The name is padded to 26 columns and followed by two blanks before "Tel. ": "Rossi Mario" is
    // 11 characters, then 17 blanks.
    QCOMPARE(line.left(33), QStringLiteral("Rossi Mario                 Tel. "));
    r.Set(TSchedaCliente::Cliente, "Abcdefghijklmnopqrstuvwxyz0123");
    // A 30-character name is cut to its first 26 characters, and the two blanks still follow.
    QCOMPARE(RigaCliente(r, TSchedaCliente::Note).left(28), QStringLiteral("Abcdefghijklmnopqrstuvwxyz  "));

    TSchedaChiamata c;
    // An empty call line is 139 wide; the 40-character object and the 4-character recapito make it
    // 143, a growth equal to the recapito's length.
    QCOMPARE(RigaChiamata(c).size(), 139);
    c.Set(TSchedaChiamata::Oggetto, QString(40, u'x'));
    c.Set(TSchedaChiamata::Recapito, "0612");
    QCOMPARE(RigaChiamata(c).size(), 143);
    QCOMPARE(RigaChiamata(c).indexOf("  Cliente: "), 6 + 10 + 7 + 5 + 11 + 30);
}

void TestRicerche::pickLoadsTheLastEqualRecord()
{
    TestEnv env(true);
    const QString longName = QStringLiteral("Abcdefghijklmnopqrstuvwxyz Esposito");
    AddCustomer({{TSchedaCliente::Cliente, "Gemello"}, {TSchedaCliente::DataNasc, "primo"}});
    AddCustomer({{TSchedaCliente::Cliente, longName}});
    AddCustomer({{TSchedaCliente::Cliente, "Gemello"}, {TSchedaCliente::DataNasc, "secondo"}});
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    // Rows follow the sorted list: row 0 is the long name, cut in its line, which still loads in
    // full from position 2; row 1 is a "Gemello" line, and the pick loads the later of the two
    // equal records, birth "secondo" at position 3.
    for (const auto &[row, name, birth, position] :
         {std::tuple{0, "Abcdefghijklmnopqrstuvwxyz Esposito", "", "2"}, std::tuple{1, "Gemello", "secondo", "3"}}) {
        // The structured binding is copied into a named capture, since a lambda may not capture a
        // structured binding before C++20.
        QVERIFY(WithDialog<TfrmTrovaClienti>([card] { card->cmdTrovaClick(); }, [row = row](TfrmTrovaClienti &dlg) {
            ShowActive(&dlg);
            dlg.btnCercaClick();
            DoubleClickRow(dlg, row);
            QVERIFY(!dlg.isVisible());
        }));
        QCOMPARE(TextOf(card, "txtCliente"), QString::fromUtf8(name));
        QCOMPARE(TextOf(card, "txtDataNasc"), QString::fromUtf8(birth));
        QCOMPARE(TextOf(card, "lblPosizione"), QString::fromUtf8(position));
    }
}

void TestRicerche::findInListOnTheWindow()
{
    TestEnv env(true);
    AddNamed({"A uno", "B rossi", "C tre", "D quattro", "E de Rossi", "F sei"});
    TfrmTrovaClienti dlg(frmClienti());
    ShowActive(&dlg);
    dlg.btnCercaClick();
    QTest::keyClicks(dlg.txtTrova, "rossi");
    QTest::keyClick(dlg.txtTrova, Qt::Key_Return);
    // Enter in the find box only moves focus to Trova and selects nothing.
    QVERIFY(dlg.btnTrova->hasFocus());   // Enter moves to Trova, it does not press it
    QCOMPARE(dlg.lstRecords->Selected(), -1);
    QVERIFY(Msg::Test::Log().isEmpty());
    // Enter again presses it; then the mouse.
    QTest::keyClick(dlg.btnTrova, Qt::Key_Return);
    // Enter on Trova finds the first match, row 1.
    QCOMPARE(dlg.lstRecords->Selected(), 1);
    // Each further press finds the next match after the selection, case ignored: "E de Rossi" at
    // row 4, then the search wraps back to row 1.
    for (int expected : {4, 1}) {
        QTest::mouseClick(dlg.btnTrova, Qt::LeftButton);
        QCOMPARE(dlg.lstRecords->Selected(), expected);
    }
    // A text with no match leaves the selection on row 1 and shows no message.
    dlg.txtTrova->setText("verdi");
    QTest::mouseClick(dlg.btnTrova, Qt::LeftButton);
    QCOMPARE(dlg.lstRecords->Selected(), 1);
    QVERIFY(Msg::Test::Log().isEmpty());
}

void TestRicerche::emptyListFind()
{
    TestEnv env(true);
    TfrmTrovaClienti dlg(frmClienti());
    ShowActive(&dlg);
    dlg.btnCercaClick();
    QCOMPARE(dlg.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
    QTest::mouseClick(dlg.btnTrova, Qt::LeftButton);
    // Trova on an empty list logs exactly one plain message, kMsgListaVuota.
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().last().kind, Msg::Kind::Plain);
    QCOMPARE(LastMessage(), kMsgListaVuota);
    // The search on an empty archive leaves the customer archive file on disk.
    QVERIFY(QFile::exists(env.File(kFileClienti)));
}

void TestRicerche::pickModeChiamateCopiesSixFields()
{
    TestEnv env(true);
    AddCustomer({{TSchedaCliente::Cliente, "Rossi Mario"}, {TSchedaCliente::CodFisc, "RSSMRA80A01H501U"},
                 {TSchedaCliente::Zona, "Nord"}, {TSchedaCliente::Email, "m@r.it"}, {TSchedaCliente::TelCel, "333"},
                 {TSchedaCliente::Recapito, "06123"}, {TSchedaCliente::Note, "non copiata"}});
    TfrmChiamate *card = frmChiamate();
    ShowActive(card);
    // Every text field of the call card; all but the six customer fields must keep their value,
    // including the object and position set just below.
    const char *const all[] = {"txtGiornoRit", "txtMeseRit", "lblAnnoRit", "txtOreRit", "txtMinutiRit", "txtTipo",
                               "txtOggetto", "txtEsito", "txtGrado", "txtDurata", "txtNote", "txtOperatore", "lblPosizione",
                               "txtCliente", "txtCodFisc", "txtZona", "txtEmail", "txtTelCel", "txtRecapito"};
    card->findChild<QLineEdit *>("txtOggetto")->setText("Oggetto prima");
    card->findChild<QLabel *>("lblPosizione")->setText("7");
    QMap<QString, QString> before;
    for (const char *n : all)
        before[n] = TextOf(card, n);
    // impCliente opens the customer search in kModoChiamate, so the pick fills the call card
    // instead of loading a customer card.
    QVERIFY(WithDialog<TfrmTrovaClienti>([card] { card->impClienteClick(); }, [](TfrmTrovaClienti &dlg) {
        QCOMPARE(dlg.Mode(), kModoChiamate);
        ShowActive(&dlg);
        dlg.btnCercaClick();
        DoubleClickRow(dlg, 0);
    }));
    // The note is not among the six: the customer's "non copiata" never reaches the card's
    // txtNote.
    const QMap<QString, QString> expected = {{"txtCliente", "Rossi Mario"}, {"txtCodFisc", "RSSMRA80A01H501U"},
                                             {"txtZona", "Nord"}, {"txtEmail", "m@r.it"}, {"txtTelCel", "333"},
                                             {"txtRecapito", "06123"}};
    for (const char *n : all)
        QCOMPARE(TextOf(card, n), expected.value(n, before[n]));
}

void TestRicerche::pickModeClientiLoadsTheCard()
{
    TestEnv env(true);
    AddCustomer({{TSchedaCliente::Cliente, "Primo"}, {TSchedaCliente::Ricontatta, kNo}});
    AddCustomer({{TSchedaCliente::Cliente, "Secondo"}, {TSchedaCliente::Ricontatta, kSi},
                 {TSchedaCliente::File01, "doc.pdf"}, {TSchedaCliente::ProvRes, "RM"}});
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    auto *chk = card->findChild<QCheckBox *>("chkRicontatta");
    // Rows are in sorted name order, Primo 0 and Secondo 1; each pick sets the Ricontatta box from
    // the record and the position from its place in the file.
    for (const auto &[row, ticked, position] : {std::tuple{1, true, "2"}, std::tuple{0, false, "1"}}) {
        QVERIFY(WithDialog<TfrmTrovaClienti>([card] { card->cmdTrovaClick(); }, [row = row](TfrmTrovaClienti &dlg) {
            ShowActive(&dlg);
            dlg.btnCercaClick();
            DoubleClickRow(dlg, row);
        }));
        QCOMPARE(chk->isChecked(), ticked);
        QCOMPARE(TextOf(card, "lblPosizione"), QString::fromLatin1(position));
    }
    // An unknown mode copies nothing.
    TfrmTrovaClienti dlg(card);
    // ClienteScelto is wired to LoadRecord by hand, so an emitted pick of row 1 would put Secondo
    // on the card; it still shows Primo, loaded last by the loop above.
    dlg.lblMemory->setText("Clienti");
    QObject::connect(&dlg, &TfrmTrovaClienti::ClienteScelto, card, &TfrmClienti::LoadRecord);
    ShowActive(&dlg);
    dlg.btnCercaClick();
    DoubleClickRow(dlg, 1);
    QCOMPARE(TextOf(card, "txtCliente"), QStringLiteral("Primo"));
}

void TestRicerche::doubleClickWithoutSelectionClosesSilently()
{
    TestEnv env(true);
    AddNamed({"Uno"});
    TfrmTrovaClienti dlg(frmClienti());
    dlg.lblMemory->setText(kModoClienti);
    ShowActive(&dlg);
    dlg.btnCercaClick();
    // A double-click on the empty part of the list, no line selected.
    QCOMPARE(dlg.lstRecords->Selected(), -1);
    // A point 5 pixels above the viewport's bottom lies below the single row, so the double-click
    // hits no line.
    QTest::mouseDClick(dlg.lstRecords->viewport(), Qt::LeftButton, {},
                       QPoint(10, dlg.lstRecords->viewport()->height() - 5));
    // The dialog closes with no message and the card stays empty.
    QVERIFY(!dlg.isVisible());
    QVERIFY(Msg::Test::Log().isEmpty());
    QCOMPARE(TextOf(frmClienti(), "txtCliente"), QString());
    QCOMPARE(dlg.lstRecords->Count(), 0);   // closing empties the list
}

void TestRicerche::searchFailureKeepsFilters()
{
    TestEnv env(true);
    // A folder under the archive's file name makes the archive unreadable, so the search fails.
    QVERIFY(QDir(env.Folder()).mkdir(kFileClienti));
    TfrmTrovaClienti dlg(frmClienti());
    ShowActive(&dlg);
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().last().kind, Msg::Kind::Plain);
    QCOMPARE(LastMessage(), kMsgArchivio);
    // The start panel stays, and the filter boxes on it, ready for another search.
    QVERIFY(dlg.panAvvio->isVisible());
    QVERIFY(!dlg.panContainer->isVisible());
}

void TestRicerche::cardButtonsOpenFreshDialogs()
{
    TestEnv env(true);
    struct Seen {
        QString name, mode;
        QObject *parent;
    };
    QList<Seen> seen;
    // Each dialog run modally is recorded with its object name, the lblMemory text where it has
    // one, and its parent, then ends at once with 0, the value of QDialog::Rejected.
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        auto *memory = d->findChild<QLabel *>("lblMemory");
        seen << Seen{d->objectName(), memory ? memory->text() : QString(), d->parent()};
        return 0;
    });
    TfrmClienti *clienti = frmClienti();
    ShowActive(clienti);
    clienti->cmdTrovaClick();
    clienti->cmdRicontattaClick();
    TfrmChiamate *chiamate = frmChiamate();
    ShowActive(chiamate);
    chiamate->impClienteClick();
    chiamate->cmdTrovaClick();
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen[0].name, QStringLiteral("frmTrovaClienti"));
    QCOMPARE(seen[0].mode, kModoClienti);
    QCOMPARE(seen[0].parent, clienti);
    QCOMPARE(seen[1].name, QStringLiteral("frmRicontatta"));
    QCOMPARE(seen[1].parent, clienti);
    QCOMPARE(seen[2].name, QStringLiteral("frmTrovaClienti"));
    QCOMPARE(seen[2].mode, kModoChiamate);
    QCOMPARE(seen[2].parent, chiamate);
    QCOMPARE(seen[3].name, QStringLiteral("frmTrovaChiamate"));
    QCOMPARE(seen[3].mode, kModoChiamate);
    QCOMPARE(seen[3].parent, chiamate);
    // No dialog is left as a child of either card, so none is kept between button presses.
    QVERIFY(clienti->findChildren<QDialog *>().isEmpty());
    QVERIFY(chiamate->findChildren<QDialog *>().isEmpty());
}

void TestRicerche::ricontattaListsOnlyFlagged()
{
    TestEnv env(true);
    AddCustomer({{TSchedaCliente::Cliente, "Si"}, {TSchedaCliente::Ricontatta, kSi}, {TSchedaCliente::Questioni, "Fattura"}});
    AddCustomer({{TSchedaCliente::Cliente, "No"}, {TSchedaCliente::Ricontatta, kNo}});
    // "Altro", whose flag is the text "si", does not count: only "Si" and "Anna" are listed,
    // sorted.
    AddCustomer({{TSchedaCliente::Cliente, "Altro"}, {TSchedaCliente::Ricontatta, "si"}});
    AddCustomer({{TSchedaCliente::Cliente, "Anna"}, {TSchedaCliente::Ricontatta, kSi}});
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    QVERIFY(WithDialog<TfrmRicontatta>([card] { card->cmdRicontattaClick(); }, [](TfrmRicontatta &dlg) {
        ShowActive(&dlg);
        QCOMPARE(Names(dlg), (QStringList{"Anna", "Si"}));
        // Anna has no Questioni, so her line is the bare 115-character customer line; Si's line
        // ends with two blanks and its Questioni text.
        QCOMPARE(dlg.lstRecords->Lines().at(0).size(), 115);
        QVERIFY(dlg.lstRecords->Lines().at(1).endsWith("  Fattura"));
        QVERIFY(dlg.txtTrova->hasFocus());
        DoubleClickRow(dlg, 0);
        QVERIFY(!dlg.isVisible());
    }));
    QCOMPARE(TextOf(card, "txtCliente"), QStringLiteral("Anna"));
    // Anna is the fourth record in the file.
    QCOMPARE(TextOf(card, "lblPosizione"), QStringLiteral("4"));
    QVERIFY(card->findChild<QCheckBox *>("chkRicontatta")->isChecked());

    // A missing archive: created empty, empty list, Trova says so.
    TestEnv fresh(false);
    TfrmRicontatta empty(card);
    ShowActive(&empty);
    // The call-back list fills when shown, with no Cerca click; with no records Trova reports the
    // empty list.
    QCOMPARE(empty.lstRecords->Count(), 0);
    QTest::mouseClick(empty.btnTrova, Qt::LeftButton);
    QCOMPARE(LastMessage(), kMsgListaVuota);
}

void TestRicerche::callSearch()
{
    TestEnv env(true);
    AddCall({{TSchedaChiamata::DataRit, "07/03/2014"}, {TSchedaChiamata::Cliente, "Rossi Mario"}, {TSchedaChiamata::Oggetto, "uno"}});
    AddCall({{TSchedaChiamata::DataRit, "07/04/2014"}, {TSchedaChiamata::Cliente, "Rossi Mario"}, {TSchedaChiamata::Oggetto, "due"}});
    AddCall({{TSchedaChiamata::DataRit, "01/03/2015"}, {TSchedaChiamata::Cliente, "Bianchi"}, {TSchedaChiamata::Oggetto, "tre"}});
    AddCall({{TSchedaChiamata::DataRit, "09/03/2013"}, {TSchedaChiamata::Cliente, "de Rossi"}, {TSchedaChiamata::Oggetto, "quattro"}});
    TfrmTrovaChiamate dlg(frmChiamate());
    dlg.lblMemory->setText(kModoChiamate);
    ShowActive(&dlg);
    // The date box takes focus first in the call search.
    QVERIFY(dlg.findChild<QLineEdit *>("txtDataRit")->hasFocus());
    QTest::keyClicks(dlg.findChild<QLineEdit *>("txtCliente"), "rossi");
    // Both filters match anywhere in the field: "rossi" finds three calls, case ignored, "/03/"
    // three dates, and only "uno" and "quattro" are in both.
    QTest::keyClicks(dlg.findChild<QLineEdit *>("txtDataRit"), "/03/");
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QCOMPARE(dlg.lstRecords->Count(), 2);
    // File order, not sorted.
    QVERIFY(dlg.lstRecords->Lines().at(0).contains("uno"));
    QVERIFY(dlg.lstRecords->Lines().at(1).contains("quattro"));
    QCOMPARE(dlg.lblConta->text(), QStringLiteral("2"));

    TestEnv fresh(false);
    TfrmTrovaChiamate empty(frmChiamate());
    ShowActive(&empty);
    empty.btnCercaClick();
    // A second, missing archive lists nothing and reports 0 records.
    QCOMPARE(empty.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
}

void TestRicerche::storedBytesLongLengthAndCutTail()
{
    // Records not written by the card: a length byte above the field's width (read as the
    // width), and a record cut short at the end of the file (never listed nor picked).
    TestEnv env(true);
    // Builds a call record whose Cliente length byte is 255 with up to 50 name bytes after it, and
    // returns the record's Size bytes.
    const auto raw = [](const QByteArray &name) {
        TSchedaChiamata r;
        r.Set(TSchedaChiamata::DataRit, "07/03/2014");
        char *at = r.Data() + TSchedaChiamata::Def(TSchedaChiamata::Cliente).offset;
        at[0] = char(255);
        std::copy(name.begin(), name.begin() + qMin<qsizetype>(name.size(), 50), at + 1);
        return QByteArray(r.Data(), TSchedaChiamata::Size);
    };
    // The copy keeps 50 of the 53 bytes: 44 x, ROSSI and the t, so "rossit" matches only because
    // the field is read to a width that reaches the t.
    const QByteArray longName = QByteArray(44, 'x') + "ROSSI" + "tail";   // 53 bytes: "tai" falls outside
    QByteArray file = raw(longName) + raw("Bianchi") + raw("Rossi Cut");
    // Chopping 10 bytes leaves the third record short, so "Rossi Cut" is never read.
    file.chop(10);
    env.WriteBytes(kFileChiamate, file);
    TfrmTrovaChiamate dlg(frmChiamate());
    dlg.lblMemory->setText(kModoChiamate);
    ShowActive(&dlg);
    QTest::keyClicks(dlg.findChild<QLineEdit *>("txtCliente"), "rossit");
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QCOMPARE(dlg.lstRecords->Count(), 1);
    // The listed Cliente column shows only the first 30 bytes, all x.
    QVERIFY(dlg.lstRecords->Lines().at(0).contains("  Cliente: " + QString(30, 'x') + "  CF: "));

    TfrmTrovaChiamate again(frmChiamate());
    again.lblMemory->setText(kModoChiamate);
    ShowActive(&again);
    QTest::keyClicks(again.findChild<QLineEdit *>("txtCliente"), "rossi");
    QTest::mouseClick(again.btnCerca, Qt::LeftButton);
    // The short record is skipped, so only the long name matches "rossi".
    QCOMPARE(again.lstRecords->Count(), 1);
    QCOMPARE(again.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 1 schede."));
    QList<int> picked;
    connect(&again, &TfrmTrovaChiamate::ChiamataScelta, this,
            [&picked](const TSchedaChiamata &, int position) { picked << position; });
    DoubleClickRow(again, 0);
    // The pick reports the record at position 1, the first in the file.
    QCOMPARE(picked, QList<int>{1});
}

void TestRicerche::callPick()
{
    TestEnv env(true);
    // Records 1 and 3 share every field but Esito; the record between them has only its object.
    const Fields same = {{TSchedaChiamata::DataRit, "07/03/2014"}, {TSchedaChiamata::OraRit, "09:05"},
                         {TSchedaChiamata::Oggetto, "Preventivo"}, {TSchedaChiamata::Cliente, "Rossi"},
                         {TSchedaChiamata::CodFisc, "RSSMRA80A01H501U"}, {TSchedaChiamata::Recapito, "06"}};
    AddCall(same + Fields{{TSchedaChiamata::Esito, "primo"}});
    AddCall({{TSchedaChiamata::Oggetto, "altro"}});
    AddCall(same + Fields{{TSchedaChiamata::Esito, "terzo"}});
    TfrmChiamate *card = frmChiamate();
    ShowActive(card);
    QVERIFY(WithDialog<TfrmTrovaChiamate>([card] { card->cmdTrovaClick(); }, [](TfrmTrovaChiamate &dlg) {
        ShowActive(&dlg);
        dlg.btnCercaClick();
        // Row 0 is the first record in file order, yet the card receives the third: the pick loads
        // the last record matching the chosen line.
        DoubleClickRow(dlg, 0);
        QVERIFY(!dlg.isVisible());
    }));
    QCOMPARE(TextOf(card, "txtEsito"), QStringLiteral("terzo"));
    QCOMPARE(TextOf(card, "lblPosizione"), QStringLiteral("3"));
}

// A pick that lasts shows its progress; stopped with Annulla, nothing reaches the card (not
// even an equal record read before the stop) and the list stays open to pick again.
void TestRicerche::pickStoppedKeepsTheList()
{
    TestEnv env(true);
    const Fields same = {{TSchedaChiamata::DataRit, "07/03/2014"}, {TSchedaChiamata::Oggetto, "Preventivo"}};
    AddCall(same + Fields{{TSchedaChiamata::Esito, "primo"}});
    AddCall({{TSchedaChiamata::Oggetto, "altro"}});
    AddCall(same + Fields{{TSchedaChiamata::Esito, "terzo"}});
    TfrmChiamate *card = frmChiamate();
    ShowActive(card);
    const QString before = TextOf(card, "txtEsito") + '|' + TextOf(card, "lblPosizione");
    QString afterStop, progress;
    bool openAfterStop = false, openAfterPick = true;
    QVERIFY(WithDialog<TfrmTrovaChiamate>([card] { card->cmdTrovaClick(); }, [&](TfrmTrovaChiamate &dlg) {
        ShowActive(&dlg);
        dlg.btnCercaClick();
        // The box reports before each record: Annulla at the second report, one record read.
        TAvanzamento::Test::PremiAnnulla(2);
        // The double-click starts the pick, which Annulla stops after one record.
        DoubleClickRow(dlg, 0);
        progress = TAvanzamento::Test::UltimoTesto();
        TAvanzamento::Test::Reset();
        openAfterStop = dlg.isVisible();
        afterStop = TextOf(card, "txtEsito") + '|' + TextOf(card, "lblPosizione");
        // With no Annulla pending the second pick runs through, loads "terzo" at position 3 and
        // closes the list.
        DoubleClickRow(dlg, 0);
        openAfterPick = dlg.isVisible();
    }));
    QCOMPARE(progress, QStringLiteral("Ricerca della scheda scelta in corso...\n1 di 3 schede"));
    QVERIFY(openAfterStop);
    QCOMPARE(afterStop, before);
    QVERIFY(!openAfterPick);
    QCOMPARE(TextOf(card, "txtEsito"), QStringLiteral("terzo"));
    QCOMPARE(TextOf(card, "lblPosizione"), QStringLiteral("3"));
    QVERIFY(Msg::Test::Log().isEmpty());
}

void TestRicerche::printHandsTheLinesInOrder_data()
{
    QTest::addColumn<int>("window");   // 0 customer search, 1 call-back list, 2 call search
    QTest::addColumn<QString>("title");
    QTest::newRow("customer search") << 0 << "Riepilogo clienti in archivio";
    QTest::newRow("call-back list") << 1 << "Riepilogo clienti da ricontattare";
    QTest::newRow("call search") << 2 << "Riepilogo chiamate";
}

void TestRicerche::printHandsTheLinesInOrder()
{
    QFETCH(int, window);
    QFETCH(QString, title);
    // The class has no skip of its own, so this PDF check skips itself.
    if (!PdfRead::ToolsAvailable())
        QSKIP("pdftotext is not installed");
    TestEnv env(true);
    Clock::Test::Set(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    // One customer and one call per name, all flagged, so each of the three windows lists three
    // lines; the brackets in "Verdi [urgente]" must print as written.
    for (const char *name : {"Verdi [urgente]", "Bianchi", "Rossi"}) {
        AddCustomer({{TSchedaCliente::Cliente, name}, {TSchedaCliente::Ricontatta, kSi}});
        AddCall({{TSchedaChiamata::Cliente, name}, {TSchedaChiamata::DataRit, "01/02/2026"}});
    }
    std::unique_ptr<TListDialog> dlg;
    if (window == 0)
        dlg.reset(new TfrmTrovaClienti(frmClienti()));
    else if (window == 1)
        dlg.reset(new TfrmRicontatta(frmClienti()));
    else
        dlg.reset(new TfrmTrovaChiamate(frmChiamate()));
    ShowActive(dlg.get());
    // Only the search windows need Cerca; the call-back list is already filled when shown.
    if (auto *search = qobject_cast<TSearchDialog *>(dlg.get()))
        search->btnCercaClick();
    const QStringList shown = dlg->lstRecords->Lines().ToList();
    QCOMPARE(shown.size(), 3);

    const QString out = env.File(QStringLiteral("lista.pdf"));
    PrintCapture capture(out);
    QTest::mouseClick(dlg->btnStampa, Qt::LeftButton);
    QCOMPARE(capture.calls, 1);
    const PdfRead::Document doc = PdfRead::Read(out);
    QStringList printed;
    for (const PdfRead::Line &line : doc.Lines())
        printed << line.Text();
    // Words are read back separated by single blanks: compare the lines likewise.
    QStringList expected{title};
    for (const QString &l : shown)
        expected << l.simplified();
    // The footer carries the date set on the clock above.
    expected << QStringLiteral("Stampa eseguita in data 05/03/2026");
    QCOMPARE(printed, expected);
}

QTEST_MAIN(TestRicerche)
#include "tst_ricerche.moc"
