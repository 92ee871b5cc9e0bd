// Help, information and credits windows: the topics each opener shows, the links handed to
// the shell, link colours, and the windows' lifetime.
#include "app/Application.h"
#include "app/Avvio.h"
#include "ui/Guida.h"
#include "app/Info.h"
#include "ui/LinkDialog.h"
#include "ui/OpenURL.h"
#include "app/Splash.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "tst_report_pdf.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "base/ProgramFolder.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a help window showed while it was open.
struct Shown {
    QString window;
    QWidget *owner = nullptr;
    QString title;
    // Paragraphs as the read-only text box returns them, split wherever an empty line separates
    // them; stays empty if the dialog has no "txtGuida" box, as in the information and credits
    // windows.
    QStringList paragraphs;
    // Set only after the "btnChiudi" click, from whether the dialog is still visible, so it proves
    // that the button itself hides the window.
    bool closedByButton = false;
};

// Records the help window the next action opens, and closes it with its button.
Shown RecordNextWindow(const std::function<void()> &action, QPointer<QDialog> *opened = nullptr)
{
    Shown shown;
    // The handler must be installed before the action runs, so the modal dialog the action opens
    // is handed to it instead of blocking the test; it captures `shown` by reference, which works
    // because the action runs to completion before this function returns.
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        shown.window = d->objectName();
        shown.owner = d->parentWidget();
        // Handing back a QPointer lets callers see the dialog become null once it is destroyed,
        // which is how the tests check that closing also frees the window.
        if (opened)
            *opened = d;
        if (auto *title = d->findChild<QLabel *>(QStringLiteral("lblTitolo")))
            shown.title = title->text();
        if (auto *text = d->findChild<QPlainTextEdit *>(QStringLiteral("txtGuida")))
            shown.paragraphs = text->toPlainText().split(QStringLiteral("\n\n"));
        // The button is clicked inside the handler, while the dialog is still being shown, so the
        // visibility check on the next line sees the effect of that click.
        Click(d, QStringLiteral("btnChiudi"));
        shown.closedByButton = !d->isVisible();
        // The value returned here is the result the handler reports for the modal dialog.
        return 0;
    });
    action();
    // Removing the handler afterwards keeps any later dialog from reaching a lambda whose captured
    // `shown` and `opened` have gone out of scope.
    Dialogs::Test::SetModalHandler(nullptr);
    return shown;
}

// The launcher opens its windows from picture controls instead of buttons, so the test presses the
// left button at the centre of the named picture.
void ClickPicture(QWidget *form, const char *name)
{
    QWidget *picture = Control(form, QLatin1String(name));
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
}

// Reads the window-text colour of the "lnkWeb" label; this colour is what changes while the link
// or its picture is pressed.
QColor LinkColour(QWidget *dialog)
{
    return qobject_cast<QLabel *>(Control(dialog, QStringLiteral("lnkWeb")))->palette().color(QPalette::WindowText);
}

// Colours the link must show: dark blue at rest and after a release, orange while the button is
// held down.
const QColor kDarkBlue(0, 0, 139);
const QColor kOrange(255, 165, 0);

// First paragraph of the customer topic, which the overview also shows as its second paragraph.
const QString kClienti1 = QString::fromUtf8(
    "L'app Archivio Clienti memorizza le informazioni relative a persone o aziende con cui si hanno rapporti "
    "professionali o commerciali. La creazione delle schede anagrafiche facilita la compilazione del registro delle "
    "chiamate grazie ad una semplice funzione di importazione dei dati dall'archivio. Questa app è, in effetti, una "
    "completa rubrica elettronica dotata di funzioni avanzate con cui è possibile controllare la validità del numero di "
    "partita IVA, del codice fiscale, dell'IBAN bancario e del numero di carta di credito, nonché inviare un messaggio "
    "e-mail al nominativo selezionato.");
const QString kClienti8 = QString::fromUtf8(
    "Appositi pulsanti consentono di controllare la validità del codice fiscale del cliente, del numero di carta di "
    "credito, dell'IBAN bancario e del numero di partita IVA. Se il numero di partita IVA è esatto, il software indicherà "
    "quale Ufficio provinciale lo ha rilasciato. Il campo \"E-mail\" è affiancato da un pulsante che permette di "
    "lanciare l'applicazione presente sul proprio computer per la gestione della posta elettronica compilando in "
    "automatico la casella dell'indirizzo del destinatario.");
const QString kClienti10 = QString::fromUtf8(
    "La scheda di ogni singolo cliente può essere visualizzata in anteprima, stampata su carta o salvata in un file PDF. "
    "L'intero archivio anagrafico può essere esportato in un file di Microsoft Excel utilizzando una semplice funzione "
    "accessibile con pochi clic del mouse.");
const QString kChiamate2 = QString::fromUtf8(
    "Per schedare una nuova chiamata, bisogna fare clic sul pulsante Nuovo e indicare la data e l'ora della telefonata "
    "(se diverse dalla data e dall'ora in cui si effettua la registrazione), il tipo di chiamata (in entrata o in "
    "uscita), l'oggetto della stessa, l'esito ottenuto alla fine della chiamata, il grado di soddisfazione riscontrato "
    "da parte del cliente, la durata della telefonata, il nome del cliente che ha chiamato o che è stato contattato, il "
    "suo codice fiscale, la zona di appartenenza, il recapito telefonico preferenziale, il numero di cellulare, "
    "l'indirizzo e-mail, ogni ulteriore annotazione personale e il nome dell'operatore o agente che effettua la "
    "registrazione. I campi a compilazione obbligatoria sono quelli riguardanti, la data, l'ora e l'oggetto della "
    "chiamata, il nome del cliente, il suo telefono preferenziale e il suo codice fiscale. Dopo aver inserito i dati, "
    "bisogna fare clic sul pulsante Salva per memorizzare la scheda in archivio.");
const QString kChiamate9 = QString::fromUtf8(
    "Il pulsante con l'icona di Excel consente, infine, di esportare in Excel l'intero registro delle chiamate.");
// Begins with a space because it is joined straight onto the call card's last paragraph; only the
// overview's 20th paragraph carries it.
const QString kXls = QString::fromUtf8(
    " Il foglio di Excel generato potrà essere aperto con qualsiasi software in grado di gestire i file in formato XLS "
    "(ad esempio, con Open Office, Libre Office o Microsoft Office).");
const QString kPanoramica1 = QString::fromUtf8(
    "Telvarno è un software rivolto a professionisti, imprenditori o datori di lavoro che vogliono tenere traccia di "
    "tutte le chiamate in entrata e in uscita dei propri clienti riguardanti, ad esempio, proposte commerciali, "
    "richieste di collaborazione, assistenza tecnica e così via. Il programma è costituito da due app interagenti che "
    "consentono di archiviare i dati anagrafici dei clienti e di annotare in un apposito registro i dettagli di ogni "
    "singola telefonata. Lo storico delle telefonate abbinate a ciascun cliente può essere visualizzato all'interno "
    "dell'archivio anagrafico attingendo i dati dal registro delle chiamate. E' inoltre possibile prendere nota di "
    "tutti i clienti da ricontattare per determinate questioni in sospeso. Di ogni telefonata si può annotare non solo "
    "l'oggetto trattato ma anche l'esito della chiamata e le informazioni archiviate possono essere recuperate "
    "utilizzando diversi filtri di ricerca, ottenendo riepiloghi personalizzati pronti per essere stampati.");
const QString kPanoramica23 = QString::fromUtf8(
    "L'accesso al software è protetto da una password aggiornabile dall'utente che può essere cambiata tutte le volte "
    "che si desidera. Per il primo accesso al programma, bisogna utilizzare la parola chiave \"girasolemarino\" "
    "(scritta senza le virgolette).");
const QString kPanoramica24 = QString::fromUtf8(
    "Telvarno è quindi lo strumento ideale per le aziende o gli studi professionali che necessitano di tenere sotto "
    "controllo tutto ciò che viene comunicato e concordato nelle conversazioni telefoniche con i propri clienti. "
    "L'utente resterà piacevolmente sorpreso nel constatare come il software richieda tempi di apprendimento "
    "praticamente nulli.");

// Middle paragraph of every spreadsheet topic, built as kExcelInizio + contents + kExcelFine,
// where contents is "le schede in archivio" or "le schede in elenco" depending on the row.
const QString kExcelInizio = QString::fromUtf8(
    "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di Excel. Questa "
    "operazione crea in tempo reale un file in formato XLS contenente ");
const QString kExcelFine = QString::fromUtf8(
    ", che potrà essere aperto immediatamente rispondendo affermativamente al messaggio di domanda che appare.");
const QString kExcelComune = QString::fromUtf8(
    "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi.");

// The three windows that own a help button or picture; each one leads to a different topic.
enum class Opener { Launcher, CustomerCard, CallCard };

// openersShowTheirTopic calls this a second time and compares the result with the recorded owner,
// so the test relies on each accessor returning the same window every time it is called.
QWidget *Show(Opener opener)
{
    QWidget *w = nullptr;
    switch (opener) {
    case Opener::Launcher: w = frmAvvio(); break;
    case Opener::CustomerCard: w = frmClienti(); break;
    case Opener::CallCard: w = frmChiamate(); break;
    }
    // The opener is shown and made active before anything is clicked, so the help window has a
    // visible parent to return to.
    ShowActive(w);
    return w;
}

// The help topic the opener's help button shows, opened and closed on the real widgets.
Shown OpenFrom(Opener opener, QPointer<QDialog> *opened = nullptr)
{
    // The launcher is reached through the picture "imgGuida", while the two cards use their
    // "cmdGuida" button.
    QWidget *w = Show(opener);
    return RecordNextWindow([&] {
        if (opener == Opener::Launcher)
            ClickPicture(w, "imgGuida");
        else
            Click(w, QStringLiteral("cmdGuida"));
    }, opened);
}

} // namespace

// Registering the enum as a metatype is what lets QTest::addColumn<Opener> and QFETCH carry it as
// a data column.
Q_DECLARE_METATYPE(Opener)

class TestGuida : public QObject
{
    Q_OBJECT
private slots:
    void openersShowTheirTopic_data();
    void openersShowTheirTopic();
    void overviewRepeatsTheCardTopics();
    void spreadsheetTopics_data();
    void spreadsheetTopics();
    void topicTextSeparatesParagraphsWithAnEmptyLine();
    void linksAndTheirColours_data();
    void linksAndTheirColours();
    void windowsAndTheirControls_data();
    void windowsAndTheirControls();
    void deliveredGuide_data();
    void deliveredGuide();
};

void TestGuida::openersShowTheirTopic_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    // For example, index 20 on the launcher row is checked against paragraphs.value(19), the
    // overview's call-card paragraph with the spreadsheet-reader sentence appended.
    QTest::addColumn<QList<int>>("indices");   // 1-based paragraph numbers
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("launcher") << Opener::Launcher << "Uno sguardo a Telvarno" << 25 << QList<int>{1, 2, 20, 23, 24}
                              << QStringList{kPanoramica1, kClienti1, kChiamate9 + kXls, kPanoramica23, kPanoramica24};
    QTest::newRow("customer card") << Opener::CustomerCard << "App Archivio Clienti" << 11 << QList<int>{1, 8, 10}
                                   << QStringList{kClienti1, kClienti8, kClienti10};
    QTest::newRow("call card") << Opener::CallCard << "App Registro Chiamate" << 10 << QList<int>{2, 9}
                               << QStringList{kChiamate2, kChiamate9};
}

void TestGuida::openersShowTheirTopic()
{
    QFETCH(Opener, opener);
    QFETCH(QString, title);
    QFETCH(int, count);
    QFETCH(QList<int>, indices);
    QFETCH(QStringList, expected);
    TestEnv env(true);
    QPointer<QDialog> opened;
    // The topic window is recorded first; the opener is then fetched again so the test can compare
    // it with the parent the dialog reported.
    const Shown shown = OpenFrom(opener, &opened);
    QWidget *owner = Show(opener);

    QCOMPARE(shown.window, QStringLiteral("frmGuida"));
    // The dialog is checked by parent identity, so it must be created on the opener itself and not
    // on the launcher or the main window.
    QCOMPARE(shown.owner, owner);                 // a fresh window over the one that opened it
    QCOMPARE(shown.title, title);
    // The paragraph count is checked before the content: launcher 25, customer card 11, call card
    // 10, so a merged or split paragraph fails here even when the sampled ones still match.
    QCOMPARE(shown.paragraphs.size(), count);
    for (int i = 0; i < indices.size(); ++i)
        QCOMPARE(shown.paragraphs.value(indices[i] - 1), expected[i]);
    QVERIFY(shown.closedByButton);
    QVERIFY(opened.isNull());                     // destroyed when it closed
    QVERIFY(owner->isVisible());                  // back to the window that opened it
    QVERIFY(owner->findChildren<QDialog *>().isEmpty());
    // Both logs must stay empty, meaning no message box appeared and nothing was handed to the
    // shell while the topic was open.
    QVERIFY(Msg::Test::Log().isEmpty());
    QVERIFY(TMisc::Test::Recorded().isEmpty());
}

void TestGuida::overviewRepeatsTheCardTopics()
{
    TestEnv env(true);
    const QStringList overview = OpenFrom(Opener::Launcher).paragraphs;
    const QStringList clienti = OpenFrom(Opener::CustomerCard).paragraphs;
    const QStringList chiamate = OpenFrom(Opener::CallCard).paragraphs;
    QCOMPARE(overview.size(), 25);
    // Overview paragraphs 2–11 are the customer card's first 10 of 11, so the card's 11th
    // paragraph is not part of the overview.
    QCOMPARE(overview.mid(1, 10), clienti.mid(0, 10));   // the card's keys close the card topic only
    // Overview paragraphs 12–19 are the call card's first 8; together with paragraph 1 and the 10
    // customer paragraphs this accounts for 1 + 10 + 8 = 19, with the 20th compared on the next
    // line.
    QCOMPARE(overview.mid(11, 8), chiamate.mid(0, 8));
    // Only the 20th paragraph differs: the call card's last one, with the sentence on XLS readers.
    QCOMPARE(overview[19], chiamate[8] + kXls);
}

void TestGuida::spreadsheetTopics_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("contents");
    // Common ending of each spreadsheet topic's first paragraph, joined straight after the
    // sentence that names the export.
    const QString reader = QString::fromUtf8(
        ", che potrà essere aperto con qualsiasi software in grado di gestire i file in formato XLS (ad esempio, con Open "
        "Office, Libre Office o Microsoft Office).");
    // The topic is stored as an int so it fits a plain data column, and the test casts it back
    // with HelpTopic(topic).
    QTest::newRow("customer export")
        << int(HelpTopic::EsportazioneClienti) << "Esportazione archivio clienti in Excel"
        << "Il pulsante Esporta archivio consente di esportare i dati anagrafici di tutti i clienti in un foglio di "
           "lavoro di Microsoft Excel" + reader
        << "le schede in archivio";
    QTest::newRow("register export")
        << int(HelpTopic::EsportazioneChiamate) << "Esportazione registro chiamate in Excel"
        << "Il pulsante Esporta archivio consente di esportare il Registro annuale delle chiamate in un file di "
           "Microsoft Excel" + reader
        << "le schede in archivio";
    QTest::newRow("today's calls")
        << int(HelpTopic::ChiamateOggi) << "Riepilogo chiamate di oggi"
        << "Il pulsante Chiamate di oggi consente di visualizzare il riepilogo di tutte le telefonate effettuate e "
           "ricevute nella data odierna e di esportare lo stesso riepilogo in un file di Excel" + reader
        << "le schede in elenco";
    QTest::newRow("call history")
        << int(HelpTopic::StoricoChiamate) << "Storico chiamate cliente"
        << "Il pulsante Storico chiamate consente di visualizzare il riepilogo di tutte le telefonate effettuate al "
           "cliente e ricevute dal cliente e di esportare lo stesso riepilogo in un file di Excel" + reader
        << "le schede in elenco";
}

void TestGuida::spreadsheetTopics()
{
    QFETCH(int, topic);
    QFETCH(QString, title);
    QFETCH(QString, first);
    QFETCH(QString, contents);
    TestEnv env;
    QWidget owner;
    // This calls the topic opener directly on a plain, unshown widget, so it tests that
    // OpenHelpTopic parents the dialog to whatever owner it is given.
    const Shown shown = RecordNextWindow([&] { OpenHelpTopic(&owner, HelpTopic(topic)); });
    QCOMPARE(shown.owner, &owner);
    QCOMPARE(shown.title, title);
    // Exactly three paragraphs are expected, in order: the row's own first paragraph, the
    // assembled middle one and the shared closing one.
    QCOMPARE(shown.paragraphs, (QStringList{first, kExcelInizio + contents + kExcelFine, kExcelComune}));
    // After closing, no dialog may remain among the owner's children, so the window is not kept
    // hidden for reuse.
    QVERIFY(owner.findChildren<QDialog *>().isEmpty());
}

void TestGuida::topicTextSeparatesParagraphsWithAnEmptyLine()
{
    const HelpTopicText topic = HelpTopicOf(HelpTopic::StoricoChiamate);
    // Text() must join paragraphs with CRLF CRLF, so splitting on that separator gives back
    // exactly the stored list.
    QCOMPARE(topic.Text().split(QStringLiteral("\r\n\r\n")), topic.paragraphs);
    // A triple CRLF would mean a paragraph starts or ends with a line break or is empty, which
    // would add an extra blank line to the displayed text.
    QVERIFY(!topic.Text().contains(QStringLiteral("\r\n\r\n\r\n")));
}

void TestGuida::linksAndTheirColours_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("part");      // the link text or its picture
    QTest::addColumn<QString>("target");    // filled in the test where it needs the program folder
    // The mail target is quoted as a whole, including the subject and body, because it contains
    // spaces and is passed to the shell as a single argument.
    const QString mail = "\"mailto:" + kEmailProduttore
                         + "?subject=Software Telvarno&body=Salve, desidererei avere le seguenti informazioni sul "
                           "software in oggetto:\"";
    // "guide" is a placeholder that the test replaces with the quoted path of Guida.pdf inside the
    // temporary program folder.
    QTest::newRow("guide, text") << "frmGuida" << "lnkWeb" << "guide";
    QTest::newRow("guide, picture") << "frmGuida" << "imgPDF" << "guide";
    QTest::newRow("information, text") << "frmInfo" << "lnkWeb" << mail;
    QTest::newRow("information, picture") << "frmInfo" << "imgEmail" << mail;
    QTest::newRow("credits, text") << "frmSplash" << "lnkWeb" << kSitoWeb;
    QTest::newRow("credits, picture") << "frmSplash" << "imgWeb" << kSitoWeb;
}

void TestGuida::linksAndTheirColours()
{
    QFETCH(QString, window);
    QFETCH(QString, part);
    QFETCH(QString, target);
    TestEnv env(true);
    // A program folder with blanks in its path.
    QTemporaryDir root;
    // The blanks in both folder names make the test fail unless the program quotes the PDF path it
    // passes on.
    const QString folder = root.path() + QStringLiteral("/Programmi utente/Telvarno 2");
    QVERIFY(QDir().mkpath(folder));
    ProgramFolder::Test::Set(folder);
    if (target == QLatin1String("guide"))
        target = QStringLiteral("\"") + folder + QStringLiteral("/Guida.pdf\"");

    QStringList colours;   // the link's colour at each step
    QStringList recorded;  // what TMisc had been asked at each step
    auto step = [&](QDialog *d) {
        colours << LinkColour(d).name();
        // Requests are accumulated and joined with "|", so a link that opened twice would show up
        // as "target|target" instead of a single target.
        recorded << TMisc::Test::Recorded().join(QLatin1Char('|'));
    };
    QPointer<QDialog> opened;
    bool closed = false;
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        opened = d;
        QWidget *control = Control(d, part);
        const QPoint inside = control->rect().center();
        step(d);
        // Pressing alone must turn the link orange without opening anything; only the release
        // completes the click.
        QTest::mousePress(control, Qt::LeftButton, {}, inside);
        step(d);
        QTest::mouseRelease(control, Qt::LeftButton, {}, inside);   // a click
        step(d);
        // Pressed, then released away from the link: the colour comes back, nothing opens.
        QTest::mousePress(control, Qt::LeftButton, {}, inside);
        step(d);
        // Releasing at (-20, -20), outside the control, must restore blue and leave the record
        // unchanged, so it still holds the single target from the first click.
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(-20, -20));
        step(d);
        Click(d, QStringLiteral("btnChiudi"));
        closed = !d->isVisible();
        return 0;
    });

    // Each window is opened from the launcher's matching picture: "imgGuida", "imgInfo" or
    // "imgCopyright".
    QWidget *owner = frmAvvio();
    ShowActive(owner);
    if (window == QLatin1String("frmGuida"))
        ClickPicture(owner, "imgGuida");
    else if (window == QLatin1String("frmInfo"))
        ClickPicture(owner, "imgInfo");
    else
        ClickPicture(owner, "imgCopyright");

    const QString blue = kDarkBlue.name(), orange = kOrange.name();
    // Expected sequence: blue at rest, orange while pressed, blue after the click, orange on the
    // second press, blue after releasing away from the link.
    QCOMPARE(colours, (QStringList{blue, orange, blue, orange, blue}));
    // Nothing is recorded before the first release; after it, exactly one request for the target
    // remains through to the end.
    QCOMPARE(recorded, (QStringList{QString(), QString(), target, target, target}));
    QVERIFY(closed);
    QVERIFY(opened.isNull());
    QVERIFY(owner->findChildren<QDialog *>().isEmpty());
}

void TestGuida::windowsAndTheirControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("pictureSize");
    QTest::newRow("guide") << "frmGuida" << " Guida all'utilizzo del software" << QSize(670, 572)
                           << "Visualizza guida in formato PDF" << "imgPDF" << QSize(27, 27);
    QTest::newRow("information") << "frmInfo" << " Informazioni su Telvarno" << QSize(473, 579) << kEmailProduttore
                                 << "imgEmail" << QSize(23, 16);
    QTest::newRow("credits") << "frmSplash" << " Telvarno - Brendoli Software" << QSize(661, 467) << kSitoWeb
                             << "imgWeb" << QSize(39, 36);
}

void TestGuida::windowsAndTheirControls()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QString, linkText);
    QFETCH(QString, picture);
    QFETCH(QSize, pictureSize);
    TestEnv env;
    QWidget owner;
    // Declared after `owner`, so the dialog is destroyed first and detaches from its parent; in
    // the reverse order the parent would delete the child and the unique_ptr would delete it a
    // second time.
    std::unique_ptr<TLinkDialog> d;
    if (window == QLatin1String("frmGuida"))
        d.reset(new TfrmGuida(&owner));
    else if (window == QLatin1String("frmInfo"))
        d.reset(new TfrmInfo(&owner));
    else
        d.reset(new TfrmSplash(&owner));
    QCOMPARE(d->objectName(), window);
    QCOMPARE(d->windowTitle(), caption);
    QCOMPARE(d->size(), size);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(d->minimumSize(), d->maximumSize());
    // The title bar shows neither a close button nor minimise or maximise buttons, so the "Chiudi"
    // button is the only way to close the window.
    QVERIFY(!(d->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));

    auto *link = qobject_cast<QLabel *>(Control(d.get(), QStringLiteral("lnkWeb")));
    QCOMPARE(link->text(), linkText);
    QCOMPARE(link->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(link->font().pointSize(), 14);
    QVERIFY(link->font().underline());
    QCOMPARE(link->palette().color(QPalette::WindowText), kDarkBlue);
    QCOMPARE(Control(d.get(), picture)->size(), pictureSize);
    QCOMPARE(TextOf(d.get(), QStringLiteral("btnChiudi")), QStringLiteral("Chiudi"));
    // All three windows carry the "imgLogo" picture; only the guide also has its size checked,
    // further down.
    QVERIFY(d->findChild<TPicture *>(QStringLiteral("imgLogo")));

    // The title label and the text box exist only on the guide window, so these checks run only
    // when the cast succeeds.
    if (auto *guida = qobject_cast<TfrmGuida *>(d.get())) {
        QCOMPARE(guida->lblTitolo->text(), QStringLiteral("Argomento della guida."));
        QCOMPARE(guida->lblTitolo->font().family(), QStringLiteral("Arial"));
        QCOMPARE(guida->lblTitolo->font().pointSize(), 16);
        QVERIFY(guida->lblTitolo->font().bold());
        QCOMPARE(guida->lblTitolo->palette().color(QPalette::WindowText), QColor(220, 20, 60));
        QCOMPARE(guida->txtGuida->size(), QSize(625, 350));
        QVERIFY(guida->txtGuida->isReadOnly());
        QCOMPARE(guida->txtGuida->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(guida->txtGuida->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(guida->txtGuida->font().pointSize(), 12);
        QVERIFY(guida->txtGuida->font().bold());
        QCOMPARE(Control(d.get(), QStringLiteral("imgLogo"))->size(), QSize(587, 69));
    }
}

void TestGuida::deliveredGuide_data()
{
    QTest::addColumn<QString>("pdf");
    // Both the copy kept with the sources and the copy the build writes again are checked against
    // the same rules.
    QTest::newRow("delivered") << QStringLiteral(SOURCE_ROOT "/app/Guida.pdf");
    QTest::newRow("built") << QStringLiteral(BUILD_ROOT "/Guida.pdf");
}

void TestGuida::deliveredGuide()
{
    // The guide the help window opens is delivered beside the program: a short A4 document
    // that tells the first password and how to back the data up, shows the windows and
    // lists the keys. The build writes it again with the windows as built.
    QFETCH(QString, pdf);
    // The checks read the PDF with the poppler tools, so the test is skipped instead of failed
    // when those tools are missing.
    if (!PdfRead::ToolsAvailable())
        QSKIP("poppler-utils are not installed");
    QVERIFY(QFileInfo::exists(pdf));
    const PdfRead::Document doc = PdfRead::Read(pdf);
    // Between two and six pages, each A4 within 1 mm: width 210, height 297.
    QVERIFY(doc.pages.size() >= 2 && doc.pages.size() <= 6);
    for (const QSizeF &page : doc.pages) {
        QVERIFY(qAbs(page.width() - 210) < 1);
        QVERIFY(qAbs(page.height() - 297) < 1);
    }
    QStringList words;
    for (const PdfRead::Word &w : doc.words)
        words << w.text;
    // Each listed word must appear on its own as a word in the document; a missing one is named in
    // the failure message.
    for (const char *word : {"girasolemarino", "Contatti.pro", "Registro_Chiamate.pro", "Documenti_Allegati", "file",
                             "Statistiche.xls", "arancione", "Ctrl+S", "Ctrl+Maiusc+P", "Ctrl+L", "Alt+A",
                             "entrambe"})
        QVERIFY2(words.contains(QLatin1String(word)), word);
    // This word must not appear anywhere in the guide.
    QVERIFY(!words.contains(QLatin1String("rossa")));
    // Every word stands in the page's text area (18 mm from the top, 16 from the bottom):
    // none is drawn outside it, out of sight, where a text reader would still find it.
    for (const PdfRead::Word &w : doc.words)
        QVERIFY2(w.box.top() > 17 && w.box.bottom() < 297 - 15,
                 qPrintable(QStringLiteral("page %1: %2").arg(w.page + 1).arg(w.text)));
    // No line is read twice across a page break: the last line of a page's text is not the
    // first of the next page's.
    QProcess reader;
    // pdftotext writes to standard output when given "-", with each page ended by a form feed.
    reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(60000));
    const QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Splitting on form feeds can leave a trailing empty piece, so there may be more pieces than
    // pages but never fewer.
    QVERIFY(pages.size() >= doc.pages.size());
    // Blank lines, page-number lines starting with "Pagina " and the running header equal to the
    // document title are dropped, since these repeat on every page by design.
    auto textLines = [](const QString &page) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1String("Pagina "))
                && line != QLatin1String("Telvarno - Guida all'utilizzo"))
                lines << line;
        return lines;
    };
    // Only neighbouring pages are compared, so a line repeated later in the document is not
    // treated as a failure.
    for (int i = 0; i + 1 < doc.pages.size(); ++i) {
        const QStringList here = textLines(pages.at(i));
        const QStringList next = textLines(pages.at(i + 1));
        QVERIFY(!here.isEmpty() && !next.isEmpty());
        // On failure, the message shows the repeated line as it appears at the top of the next
        // page.
        QVERIFY2(here.last() != next.first(), qPrintable(next.first()));
    }
    // The document's Title metadata must match the running header line that textLines removes.
    QCOMPARE(PdfRead::Info(pdf).value(QStringLiteral("Title")), QStringLiteral("Telvarno - Guida all'utilizzo"));
}

// QTEST_MAIN supplies main() and the application object the widgets need; the moc include provides
// the meta-object code for the slots in this source file.
QTEST_MAIN(TestGuida)
#include "tst_guida.moc"
