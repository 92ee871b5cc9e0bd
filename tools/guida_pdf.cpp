// Writes the user guide Guida.pdf that is delivered in the program folder (app/Guida.pdf).
// The build writes it (build/Guida.pdf, with the pictures of the windows as they are built);
// after changing the text or the windows, commit the new PDF:
//   cmake --build build --target guida && cp build/Guida.pdf app/Guida.pdf
#include "base/Clock.h"
#include "base/ProgramFolder.h"
#include "base/SafeWrite.h"
#include "reports/PdfDocumentInfo.h"
#include "app/Avvio.h"
#include "app/Password.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "stats/FrmStatistiche.h"
#include "ui/ScreenFit.h"
#include "tools/Esempio.h"
#include "ui/Fonts.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

// The title is used three times: as the writer's title, in every page footer and in the document
// info.
const char *const kTitolo = "Telvarno - Guida all'utilizzo";

// The guide, in the program's own words. Kept short: what the program is, how to get in,
// the two apps, and where the data lives.
const char *const kTesto = R"HTML(
<h1>Telvarno</h1>
<p class="sotto">Archivio clienti e registro chiamate &mdash; guida all'utilizzo</p>

<h2>1. Che cos'&egrave; Telvarno</h2>
<p>Telvarno &egrave; un programma per tenere traccia dei clienti e delle telefonate fatte o ricevute.
&Egrave; formato da due app collegate fra loro:</p>
<ul>
<li><b>App Archivio Clienti</b>: la scheda anagrafica di ogni cliente, con i dati personali, i recapiti,
i dati fiscali e di pagamento, il documento di riconoscimento, la zona di appartenenza, le questioni in
sospeso da ricontattare e fino a tre file allegati.</li>
<li><b>App Registro Chiamate</b>: una scheda per ogni telefonata, con data, ora, tipo di chiamata
(in entrata o in uscita), oggetto, esito, grado di soddisfazione, durata, note, operatore e i dati del
cliente.</li>
</ul>
<p>Le chiamate sono collegate ai clienti tramite il codice fiscale: dalla scheda di un cliente si pu&ograve;
vedere l'elenco di tutte le sue telefonate.</p>

<h2>2. Avvio e primo accesso</h2>
<p>Telvarno vive in una sola cartella, la <i>cartella del programma</i>, che contiene il programma
<b>telvarno</b>, questa guida e il file <b>unins000.dll</b> in cui &egrave; custodita la password.
Il programma si avvia dalla voce <b>Telvarno</b> del menu delle applicazioni, che l'installazione aggiunge
per l'utente che l'ha eseguita, oppure con un doppio clic sul file <b>telvarno</b>; scrive i propri archivi
nella stessa cartella, che deve quindi essere accessibile anche in scrittura.</p>
<p>All'avvio compare la finestra di accesso. Per il <b>primo accesso</b> digitare la password
<b>girasolemarino</b> e premere OK (oppure Invio). Maiuscole e minuscole sono indifferenti e gli spazi
all'inizio e alla fine non contano.</p>
<p align="center"><img src="accesso.png" width="@LARGHEZZA_ACCESSO@"></p>
<p>Per cambiare la password premere <b>Cambia password</b> nella finestra di accesso, digitare la vecchia
password, la nuova e la sua conferma, quindi premere OK. &Egrave; consigliabile cambiare la password iniziale
al primo utilizzo. Il file unins000.dll non va cancellato n&eacute; modificato: senza di esso non &egrave;
possibile accedere al programma.</p>

<h2>3. La schermata iniziale</h2>
<p>Dopo l'accesso compare la schermata iniziale con i riquadri delle due app: un clic sull'immagine o sul
pulsante sottostante apre l'app scelta, e chiudendo l'app si torna alla schermata iniziale. Le piccole
icone agli angoli aprono la finestra delle informazioni (in alto a sinistra), la guida con una panoramica
del programma (in alto a destra) e i riconoscimenti (in basso a sinistra); il collegamento in basso al
centro apre il sito web del produttore e l'icona in basso a destra chiude il programma.</p>
<p align="center"><img src="avvio.png" width="@LARGHEZZA@"></p>
<p>Le schermate delle due app hanno un pulsante <b>Guida</b> che ne spiega le funzioni.</p>
<p>La schermata iniziale si usa anche dalla tastiera: <b>Tab</b> e le <b>frecce</b> spostano il riquadro
evidenziato fra le due app e le quattro icone, <b>Invio</b> o la <b>barra spaziatrice</b> lo aprono;
<b>Alt+A</b> apre l'App Archivio Clienti, <b>Alt+R</b> l'App Registro Chiamate e <b>F1</b> la guida.</p>

<h2>4. App Archivio Clienti</h2>
<p align="center"><img src="clienti.png" width="@LARGHEZZA@"></p>
<ul>
<li><b>Nuovo</b> prepara una scheda vuota; dopo aver compilato i campi si preme <b>Salva</b>. Sono
obbligatori il cognome e nome, il telefono preferenziale e il codice fiscale.</li>
<li>Le <b>frecce</b> scorrono le schede in archivio; <b>Trova</b> cerca i clienti con uno o pi&ugrave;
filtri contemporaneamente e un doppio clic su una riga dell'elenco (oppure <b>Invio</b> sulla riga
selezionata) mostra la scheda.</li>
<li>Per modificare una scheda la si visualizza, si cambiano i dati e si preme <b>Salva</b>.
<b>Duplica</b> prepara una nuova scheda con i dati di quella visualizzata.</li>
<li>La casella <b>Da ricontattare</b> inserisce il cliente nell'elenco dei clienti da richiamare, che si
apre con il pulsante omonimo.</li>
<li><b>Allega file</b> abbina alla scheda fino a tre file con la loro descrizione; i file vengono copiati
nella cartella <b>Documenti_Allegati</b>.</li>
<li>Appositi pulsanti controllano il codice fiscale, la partita IVA (indicando l'ufficio che l'ha
rilasciata), il numero di carta di credito e l'IBAN; i controlli si eseguono solo a richiesta, il
salvataggio registra i dati cos&igrave; come sono scritti. La busta accanto al campo E-mail apre il programma
di posta con l'indirizzo del cliente.</li>
<li><b>Storico chiamate</b> elenca le telefonate del cliente registrate nell'App Registro Chiamate.</li>
<li>La scheda si pu&ograve; vedere in anteprima, stampare o salvare nel file <b>Contatto.pdf</b>; l'intero
archivio si pu&ograve; esportare nel foglio di calcolo <b>Contatti.xls</b>.</li>
<li><b>Statistiche</b> (anche con il tasto <b>F9</b>) mostra le cifre e i grafici dei clienti e delle chiamate
(vedi il capitolo 6).</li>
</ul>

<h2>5. App Registro Chiamate</h2>
<p align="center"><img src="chiamate.png" width="@LARGHEZZA@"></p>
<ul>
<li>All'apertura e con <b>Nuovo</b> la scheda &egrave; pronta con la data e l'ora correnti e il tipo
&laquo;In entrata&raquo;. Dopo aver compilato i campi si preme <b>Salva</b>. Sono obbligatori la data,
l'ora, il tipo di chiamata, l'oggetto, il nome del cliente, il telefono preferenziale e il codice
fiscale.</li>
<li>Il pulsante <b>arancione</b> con la freccia, accanto al nome del cliente, apre la ricerca
nell'archivio clienti: un doppio clic (o <b>Invio</b>) sul cliente trovato ne copia nella scheda il nome, il codice fiscale, la zona, l'e-mail, il cellulare
e il telefono preferenziale.</li>
<li><b>Duplica</b> prepara una nuova chiamata con i dati di quella visualizzata; <b>Trova</b> cerca le
chiamate con pi&ugrave; filtri contemporaneamente.</li>
<li><b>Chiamate di oggi</b> mostra il riepilogo delle telefonate della giornata, esportabile nel file
<b>Chiamate_Odierne.xls</b>; il pulsante di Excel esporta l'intero registro nel file
<b>Registro_Chiamate.xls</b>.</li>
<li>La scheda della chiamata si pu&ograve; vedere in anteprima o stampare su un foglio A4.</li>
<li><b>Statistiche</b> (anche con il tasto <b>F9</b>) mostra le cifre e i grafici delle chiamate e dei
clienti (vedi il capitolo 6).</li>
</ul>

<h2>6. Statistiche</h2>
<p>La finestra <b>Statistiche</b> si apre da entrambe le app e riassume il registro delle chiamate e
l'archivio dei clienti. In alto si sceglie il <b>periodo</b>: oggi, gli ultimi 7 giorni, il mese in corso,
gli ultimi 12 mesi, tutto l'archivio oppure <i>Tra due date</i>, con le date scelte dal calendario;
<b>Aggiorna</b> legge di nuovo gli archivi. Sotto il periodo, una riga di cifre indica le chiamate del
periodo, quelle in entrata e in uscita, le chiamate di oggi, i clienti in archivio e quelli da
ricontattare.</p>
<p align="center"><img src="statistiche.png" width="@LARGHEZZA@"></p>
<p>L'elenco a sinistra sceglie il grafico: le chiamate nel tempo (per giorno, per settimana o per mese
secondo la lunghezza del periodo) divise fra entrata e uscita; le chiamate per esito, grado di
soddisfazione, operatore e zona, con i dieci valori pi&ugrave; frequenti e gli altri riuniti in
<i>Altro</i> (maiuscole e spazi non contano); la durata delle chiamate con la media; i clienti per
provincia di residenza, per zona e da ricontattare. Passando con il mouse su una barra se ne legge il
valore nella barra in basso.</p>
<ul>
<li>Le chiamate sono collocate nel periodo secondo la loro data: quelle con la data mancante o non valida
sono contate a parte e non compaiono nei grafici.</li>
<li>La durata &egrave; letta in minuti quando &egrave; scritta come <i>5</i>, <i>5 min</i>, <i>5 minuti</i>,
<i>1h 20</i>, <i>00:05:30</i> e simili; le altre sono indicate come non leggibili.</li>
<li>L'icona del grafico salva il grafico visualizzato come immagine PNG o come documento PDF; l'icona di
Excel ne esporta i dati nel foglio di calcolo <b>Statistiche.xls</b>.</li>
<li>Su archivi molto grandi il calcolo mostra una barra di avanzamento con il pulsante <b>Annulla</b>.</li>
</ul>

<h2>7. Dove si trovano i dati e come farne una copia</h2>
<p>Tutti i dati stanno nella cartella del programma:</p>
<table width="100%" cellspacing="0" cellpadding="3">
<tr><td width="45%"><b>Contatti.pro</b></td><td>l'archivio dei clienti</td></tr>
<tr><td><b>Registro_Chiamate.pro</b></td><td>il registro delle chiamate</td></tr>
<tr><td><b>unins000.dll</b></td><td>la password di accesso, cifrata</td></tr>
<tr><td><b>Documenti_Allegati</b></td><td>la cartella dei file allegati alle schede dei clienti</td></tr>
<tr><td><b>Contatti.xls</b>, <b>Registro_Chiamate.xls</b>, <b>Chiamate_Odierne.xls</b>,
<b>Storico_Chiamate_Cliente.xls</b>, <b>Statistiche.xls</b></td><td>i fogli di calcolo esportati, sostituiti a ogni
esportazione</td></tr>
<tr><td><b>Contatto.pdf</b></td><td>l'ultima scheda cliente salvata in PDF</td></tr>
<tr><td><b>Guida.pdf</b></td><td>questa guida</td></tr>
</table>
<p class="dopo"><b>Copia di sicurezza.</b> Chiudere Telvarno e copiare l'intera cartella del programma su un altro
disco, su una chiavetta USB o in rete. Per ripristinare i dati basta rimettere al suo posto la copia della
cartella. Allo stesso modo, copiando la cartella si sposta Telvarno su un altro computer o su una
chiavetta USB, da cui pu&ograve; essere avviato direttamente.</p>
<p>Le schede salvate non vengono mai cancellate n&eacute; riordinate: il numero che una scheda mostra resta
sempre lo stesso. La cartella pu&ograve; trovarsi anche su un disco di rete condiviso fra pi&ugrave;
postazioni: se due postazioni salvano una nuova scheda nello stesso momento, il programma le conserva
entrambe; se una scheda modificata era stata salvata nel frattempo da un'altra postazione, il programma
lo segnala e la sovrascrive soltanto se lo si conferma.</p>

<h2>8. Tasti di scelta rapida</h2>
<p>Ogni comando delle due app si d&agrave; anche dalla tastiera, da qualsiasi casella si trovi il cursore;
il suggerimento che compare fermando il mouse su un pulsante ne indica il tasto.</p>
<table width="100%" cellspacing="0" cellpadding="2">
<tr><td width="32%"><b>Ctrl+N</b></td><td>Nuovo</td></tr>
<tr><td><b>Ctrl+D</b></td><td>Duplica</td></tr>
<tr><td><b>Ctrl+S</b></td><td>Salva</td></tr>
<tr><td><b>Ctrl+F</b></td><td>Trova</td></tr>
<tr><td><b>Ctrl+P</b></td><td>Stampa</td></tr>
<tr><td><b>Ctrl+Maiusc+P</b></td><td>Anteprima</td></tr>
<tr><td><b>Ctrl+E</b></td><td>Esporta l'archivio in Excel</td></tr>
<tr><td><b>Alt+Home</b>, <b>Alt+PagSu</b>, <b>Alt+PagGi&ugrave;</b>, <b>Alt+Fine</b></td><td>prima, precedente,
successiva, ultima scheda</td></tr>
<tr><td><b>F9</b></td><td>Statistiche</td></tr>
<tr><td><b>F1</b></td><td>Guida</td></tr>
<tr><td><b>Ctrl+Q</b></td><td>Esci dalla schermata</td></tr>
<tr><td><b>Alt+F</b></td><td>controllo del codice fiscale</td></tr>
<tr><td><b>Alt+M</b></td><td>e-mail al cliente</td></tr>
<tr><td colspan="2"><i>Solo nell'App Archivio Clienti</i></td></tr>
<tr><td><b>Ctrl+L</b></td><td>Allega file</td></tr>
<tr><td><b>Ctrl+Maiusc+E</b></td><td>Crea PDF</td></tr>
<tr><td><b>Ctrl+R</b></td><td>Da ricontattare</td></tr>
<tr><td><b>Ctrl+I</b></td><td>Importa clienti</td></tr>
<tr><td><b>Ctrl+H</b></td><td>Storico chiamate</td></tr>
<tr><td><b>Alt+D</b>, <b>Alt+C</b></td><td>dati dal codice fiscale, calcolo del codice fiscale</td></tr>
<tr><td><b>Alt+R</b>, <b>Alt+V</b>, <b>Alt+B</b></td><td>controllo della carta di credito, della partita IVA,
dell'IBAN</td></tr>
<tr><td colspan="2"><i>Solo nell'App Registro Chiamate</i></td></tr>
<tr><td><b>Ctrl+G</b></td><td>Chiamate di oggi</td></tr>
<tr><td><b>Alt+G</b>, <b>Alt+O</b></td><td>data corrente, ora corrente</td></tr>
<tr><td><b>Alt+I</b></td><td>importazione dei dati del cliente</td></tr>
</table>
<p class="dopo">Nelle liste dei risultati <b>Invio</b> sceglie la riga selezionata, come il doppio clic. Nella
finestra <b>Allega file</b> il tasto Invio non preme alcun pulsante. Su uno schermo piccolo, o con un
ingrandimento elevato, le schermate scorrono e la casella in cui si scrive resta sempre in vista.</p>
)HTML";

// Applied as the default style sheet before setHtml. The classes sotto and dopo are those used by
// the guide's paragraphs.
const char *const kStile = R"CSS(
body { font-family: 'Verdana'; font-size: 10pt; color: #202020; }
h1 { font-size: 24pt; color: #1c4680; margin-bottom: 0px; }
p.sotto { font-size: 12pt; color: #4a6285; margin-top: 2px; margin-bottom: 14px; }
h2 { font-size: 13pt; color: #1c4680; margin-top: 16px; margin-bottom: 6px; }
p { margin-top: 0px; margin-bottom: 7px; }
p.dopo { margin-top: 10px; }
li { margin-bottom: 4px; }
td { font-size: 10pt; }
)CSS";

// The statistics window over the sample archives, as the user sees it, at twice its size.
QImage FinestraStatistiche()
{
    // The temporary folder is removed when the function returns. The folder and clock overrides
    // are set before the archives are written and the window is built. They are cleared only after
    // the window has been rendered.
    QTemporaryDir folder;
    ProgramFolder::Test::Set(folder.path());
    // A fixed clock keeps the sample year identical on every build. ScriviArchiviEsempio takes its
    // last day from this clock.
    Clock::Test::Set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    ScriviArchiviEsempio(Clock::Today());
    TfrmStatistiche window;
    window.show();
    // The charts lay themselves out in the event loop.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // The image has twice the window's pixels and a device pixel ratio of 2, so render paints the
    // window at its logical size with doubled density. For example, an 800x600 window gives a
    // 1600x1200 image. The fill comes first because a new RGB32 image is uninitialised.
    QImage image(window.size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    window.render(&image);
    window.close();
    // Setting the clock and folder back to empty values clears the overrides, so the next picture
    // sets its own.
    Clock::Test::Set(QDateTime());
    ProgramFolder::Test::Set(QString());
    return image;
}

// A main window as the user sees it, at one and a half times its size; a card shows the
// first record of the sample archives.
template <typename Window>
QImage Finestra(bool primaScheda)
{
    // The folder is declared before the window's block, so the window is destroyed at the closing
    // brace while the folder and the overrides still exist.
    QTemporaryDir folder;
    ProgramFolder::Test::Set(folder.path());
    Clock::Test::Set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    ScriviArchiviEsempio(Clock::Today());
    QImage image;
    {
        Window window;
        window.show();
        if (primaScheda)
            window.template findChild<QAbstractButton *>(QStringLiteral("cmdPrimo"))->click();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // The QSize is multiplied by 3 and then divided by 2 with rounding. For example, 1001x700
        // becomes 1502x1050, drawn at a ratio of 1.5.
        image = QImage(window.size() * 3 / 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(1.5);
        image.fill(Qt::white);
        window.render(&image);
        window.hide();
    }
    Clock::Test::Set(QDateTime());
    ProgramFolder::Test::Set(QString());
    return image;
}

// A paragraph is never split between two pages: next to the first line it shows on a page,
// the layout draws the line before it too, so a split paragraph would put its last line of
// one page, clipped out of sight, into the next page's text as well (and text readers would
// read it twice). A paragraph that would be split starts on the next page instead.
void KeepParagraphsWhole(QTextDocument &doc)
{
    // Page indices below come from dividing an absolute y by this height.
    const qreal height = doc.pageSize().height();
    // Each move pushes every later block down, so after a change the document is laid out again
    // and scanned from the start. The loop ends when a full pass moves nothing.
    for (bool moved = true; moved;) {
        moved = false;
        // Calling pageCount forces a complete layout, so the block rectangles and line positions
        // read below are current.
        doc.pageCount();   // lays the whole document out
        for (QTextBlock b = doc.begin(); b.isValid() && !moved; b = b.next()) {
            QTextLayout *layout = b.layout();
            // A block of one line cannot be split, and a block without a layout has nothing to
            // measure.
            if (!layout || layout->lineCount() < 2)
                continue;
            const qreal top = doc.documentLayout()->blockBoundingRect(b).top();
            const QTextLine first = layout->lineAt(0);
            const QTextLine last = layout->lineAt(layout->lineCount() - 1);
            // With a height of 3000, a block top of 2900 and a last line at y 150 that is 60 high,
            // the first page is int(2900/3000) = 0 and the last is int(3109/3000) = 1. The two
            // differ, so the block moves. The -1 keeps a line that ends exactly at 3000 on page 0.
            const int firstPage = int((top + first.y()) / height);
            const int lastPage = int((top + last.y() + last.height() - 1) / height);
            QTextBlockFormat format = b.blockFormat();
            // A block that already breaks before is skipped. A paragraph taller than a page stays
            // split even after moving, and without this test it would be moved on every pass and
            // the loop would never end.
            if (firstPage != lastPage && !(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                // Setting moved stops the inner loop, because the positions of the later blocks
                // are now stale.
                QTextCursor(b).setBlockFormat(format);   // the layout runs again from here
                moved = true;
            }
        }
    }
}

} // namespace

// Takes one argument, the output path. Returns 2 on wrong usage, 1 if the file cannot be written,
// and 0 otherwise. The whole PDF is built in memory and written once, with its document info.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        qWarning("usage: guida_pdf <Guida.pdf>");
        return 2;
    }
    // Font substitutes are installed before any window or document is created, so every picture
    // and the text use them.
    InstallFontSubstitutes();
    // The windows as on a desktop of 1280 x 1024, whatever screen the tool runs on.
    ScreenFit::Test::SetAvailableArea(QRect(0, 0, 1280, 1024));

    // The PDF goes to memory first, so the document info can be added to its bytes before anything
    // reaches the file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in this block. Its destruction finishes the PDF in the buffer before
        // buffer.data() is read below.
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromUtf8(kTitolo));
        writer.setCreator(QStringLiteral("Telvarno"));
        // At 300 dpi, one layout and painter unit is 1/300 inch. The margins are given in
        // millimetres.
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 16), QPageLayout::Millimeter));
        // In writer pixels, A4 minus the margins is 170 x 263 mm, about 2008 x 3106.
        const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
        // 0.35 inch at 300 dpi is 105 pixels, reserved at the bottom of each page.
        const qreal footer = writer.resolution() * 0.35;   // room for the page number

        QTextDocument doc;
        // The layout measures the text with the writer's metrics, so line breaks match what the
        // painter draws.
        doc.documentLayout()->setPaintDevice(&writer);
        // A hair of letter spacing keeps the shaper from joining "fi" and "ff" into ligatures,
        // so that words like "file" can be found and copied from the PDF as typed.
        QFont base(QStringLiteral("Verdana"), 10);
        base.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
        doc.setDefaultFont(base);
        // The default style sheet applies only to HTML set after it, so it must come before
        // setHtml.
        doc.setDefaultStyleSheet(QString::fromUtf8(kStile));
        // The window's picture takes eight tenths of the text width (an image's width is
        // given in pixels of 96 to the inch, which the layout scales to the writer's).
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("statistiche.png")), FinestraStatistiche());
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("accesso.png")), Finestra<TfrmPassword>(false));
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("avvio.png")), Finestra<TfrmAvvio>(false));
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("clienti.png")), Finestra<TfrmClienti>(true));
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chiamate.png")), Finestra<TfrmChiamate>(true));
        // With a width of 2008 and a logical DPI of 300, the width is 2008 x 0.8 x 96 / 300 = 514.
        // The access window gets 2/5 of that, 205.
        const int larghezza = int(area.width() * 0.8 * 96 / writer.logicalDpiX());
        doc.setHtml(QString::fromUtf8(kTesto)
                        .replace(QStringLiteral("@LARGHEZZA@"), QString::number(larghezza))
                        .replace(QStringLiteral("@LARGHEZZA_ACCESSO@"), QString::number(larghezza * 2 / 5)));
        // The page height leaves out the footer, so the text never reaches it. With the numbers
        // above, it is 3106 - 105 = 3001.
        doc.setPageSize(QSizeF(area.width(), area.height() - footer));
        const QSizeF page = doc.pageSize();
        // This must run after setHtml and setPageSize, since where pages break depends on both.
        KeepParagraphsWhole(doc);

        QPainter p(&writer);
        QFont small(QStringLiteral("Verdana"), 8);
        // The page count is read after KeepParagraphsWhole, so it includes the pages added by
        // moved paragraphs.
        for (int n = 0; n < doc.pageCount(); ++n) {
            // The writer starts on its first page, so a new page is needed only before the second
            // and later ones.
            if (n > 0)
                writer.newPage();
            // The painter shows the page; the layout draws only the paragraphs on it. One that
            // merely touches the page's edge belongs to the page before or after: drawn here
            // too, clipped out of sight, it would still be in the file, and text readers would
            // read it twice.
            const QRectF shown(0, n * page.height(), page.width(), page.height());
            // At 300 dpi, a millimetre is about 11.8 pixels.
            const qreal edge = writer.resolution() / 25.4;   // a millimetre
            QAbstractTextDocumentLayout::PaintContext context;
            // The context clip is in document coordinates and is one millimetre shorter at each
            // end than the page's slice. The painter clip keeps the full slice.
            context.clip = shown.adjusted(0, edge, 0, -edge);
            p.save();
            // Shifting up by n page heights puts the document's band from n*h to (n+1)*h at the
            // top of the sheet. For example, on the second page it shifts up 3001.
            p.translate(0, -n * page.height());
            p.setClipRect(shown);
            doc.documentLayout()->draw(&p, context);
            // Restoring removes the shift and the clip before the footer is drawn in sheet
            // coordinates.
            p.restore();
            p.setFont(small);
            p.setPen(QColor(90, 100, 115));
            // The footer fills the lower seven tenths of the reserved room. Its rule therefore
            // sits 0.3 of the footer height, about 31 pixels, below the text area.
            const QRectF foot(0, area.height() - footer * 0.7, area.width(), footer * 0.7);
            p.drawLine(QPointF(0, foot.top()), QPointF(area.width(), foot.top()));
            p.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8(kTitolo));
            // For example, "Pagina 2 di 5".
            p.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                       QStringLiteral("Pagina %1 di %2").arg(n + 1).arg(doc.pageCount()));
        }
        // The painter is ended while the writer still exists, before the block closes.
        p.end();
        qInfo("%d pages", doc.pageCount());
    }

    PdfDocumentInfo::Info info;
    info.title = QString::fromUtf8(kTitolo);
    info.subject = QStringLiteral("Guida all'utilizzo del software");
    info.author = QStringLiteral("Brendoli Software");
    info.creator = QStringLiteral("Telvarno");
    // QT_VERSION_STR is the Qt version the tool was compiled against.
    info.producer = QStringLiteral("Qt " QT_VERSION_STR);
    info.created = QDateTime::currentDateTime();
    // The path is decoded with the local 8-bit encoding. WithInfo adds the info to the finished
    // PDF bytes, and a false return from WriteFile ends the tool with 1.
    if (!SafeWrite::WriteFile(QString::fromLocal8Bit(argv[1]), PdfDocumentInfo::WithInfo(buffer.data(), info))) {
        qWarning("cannot write %s", argv[1]);
        return 1;
    }
    return 0;
}
