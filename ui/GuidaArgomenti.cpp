/*
 * Holds the Italian text of every help topic and assembles it on request. HelpTopicOf picks a
 * topic by its enum value and returns a title with a list of paragraphs. The paragraphs come from
 * function-local static lists, fixed summaries of the keys and a shared three-paragraph template
 * for the spreadsheet windows. Text then joins the paragraphs with blank lines for display. The
 * overview topic reuses both card topics instead of copying them, so an edit to a paragraph of
 * either card also changes the overview.
 */
#include "ui/GuidaArgomenti.h"

namespace {

// The customer card's topic, paragraph by paragraph; the overview repeats them.
const QStringList &ParagrafiClienti()
{
    // Ten paragraphs, built once on the first call; C++ makes that first initialisation
    // thread-safe. The list is returned by reference and never changed. Callers that add to it,
    // such as HelpTopicOf with its keys paragraph, use operator+ or operator<<, which build a new
    // list and leave this one as it is. The order here is the order in which the topic and the
    // overview show the paragraphs.
    static const QStringList paragraphs = {
        QStringLiteral("L'app Archivio Clienti memorizza le informazioni relative a persone o aziende con cui si "
                       "hanno rapporti professionali o commerciali. La creazione delle schede anagrafiche facilita "
                       "la compilazione del registro delle chiamate grazie ad una semplice funzione di importazione "
                       "dei dati dall'archivio. Questa app è, in effetti, una completa rubrica elettronica dotata di "
                       "funzioni avanzate con cui è possibile controllare la validità del numero di partita IVA, del "
                       "codice fiscale, dell'IBAN bancario e del numero di carta di credito, nonché inviare un "
                       "messaggio e-mail al nominativo selezionato."),
        QStringLiteral("Nell'archivio dei clienti è possibile annotare cognome, nome, data e luogo di nascita della "
                       "persona, l'indirizzo di residenza, le modalità di pagamento preferite, i recapiti telefonici "
                       "di casa, ufficio, cellulare e PEC, l'indirizzo e-mail, il recapito preferenziale dove il "
                       "cliente desidera essere contattato, il codice fiscale, il numero di partita IVA, il numero "
                       "di carta di credito con relativa data di scadenza e l'IBAN bancario. La scheda del cliente "
                       "consente, inoltre, di registrare gli estremi di un documento di riconoscimento, "
                       "l'occupazione, lo stato civile, i titoli e le qualifiche possedute, i prodotti e servizi di "
                       "interesse, e la zona di appartenenza."),
        QStringLiteral("Per inserire una scheda in archivio, bisogna fare clic sul pulsante Nuovo, compilare i campi "
                       "di testo che interessano e premere il pulsante Salva. Si tenga presente che i campi relativi "
                       "al nome del cliente, al suo numero di telefono preferenziale e al suo codice fiscale sono a "
                       "compilazione obbligatoria. Per modificare una scheda esistente, bisogna visualizzarla nella "
                       "schermata di lavoro usando le frecce di scorrimento dei record o la funzione di ricerca, "
                       "apportare le modifiche desiderate e premere Salva."),
        QStringLiteral("Se esistono importanti questioni in sospeso con il cliente, è possibile prenderne nota nel "
                       "relativo campo di testo. Mettendo il segno di spunta sulla casella Da ricontattare, si "
                       "inserisce la scheda in un elenco contenente tutti i clienti con questioni in sospeso che "
                       "vogliono essere richiamati, ad esempio, nel momento in cui il problema è stato risolto o "
                       "quando ci sono novità. Per visualizzare tale elenco, basta fare clic sul pulsante Da "
                       "ricontattare."),
        QStringLiteral("Il pulsante Duplica è utile se si ha bisogno di registrare due o più schede con dati molto "
                       "simili perché riferite, ad esempio, ai familiari del cliente che risiedono allo stesso "
                       "indirizzo. Per duplicare la scheda di un cliente, basta visualizzare quella già registrata "
                       "in archivio, fare clic sul pulsante Duplica, inserire i nuovi dati e premere Salva."),
        QStringLiteral("Per trovare le schede dei clienti in archivio è possibile utilizzare uno o più filtri di "
                       "ricerca contemporaneamente. Ad esempio, si può ottenere l'elenco di tutti i clienti che "
                       "risiedono in una certa zona, a cui interessano determinati prodotti o servizi, che hanno "
                       "particolari questioni in sospeso o per i quali è stata registrata una certa parola o "
                       "espressione distintiva nel campo delle note."),
        QStringLiteral("La funzione Allega file consente di abbinare alla scheda di ciascun cliente fino a tre file "
                       "di qualsiasi genere che potrebbero contenere, ad esempio, la copia digitale del documento di "
                       "riconoscimento oppure un file di Word in cui annotare tutti gli acquisti effettuati o tutti "
                       "i servizi di cui ha usufruito. Il contenuto di ogni allegato può essere descritto "
                       "nell'apposito campo di testo e il file può essere aperto in qualsiasi momento premendo il "
                       "pulsante Apri."),
        QStringLiteral("Appositi pulsanti consentono di controllare la validità del codice fiscale del cliente, del "
                       "numero di carta di credito, dell'IBAN bancario e del numero di partita IVA. Se il numero di "
                       "partita IVA è esatto, il software indicherà quale Ufficio provinciale lo ha rilasciato. Il "
                       "campo \"E-mail\" è affiancato da un pulsante che permette di lanciare l'applicazione "
                       "presente sul proprio computer per la gestione della posta elettronica compilando in "
                       "automatico la casella dell'indirizzo del destinatario."),
        QStringLiteral("Il pulsante Storico chiamate visualizza l'elenco di tutte le telefonate fatte dal cliente o "
                       "al cliente attingendo i dati dalle schede archiviate nel registro delle chiamate."),
        QStringLiteral("La scheda di ogni singolo cliente può essere visualizzata in anteprima, stampata su carta o "
                       "salvata in un file PDF. L'intero archivio anagrafico può essere esportato in un file di "
                       "Microsoft Excel utilizzando una semplice funzione accessibile con pochi clic del mouse."),
    };
    // The reference stays valid for the rest of the program's run, because the list is a static.
    return paragraphs;
}

// The call card's topic; the overview repeats it, its last paragraph lengthened.
const QStringList &ParagrafiChiamate()
{
    // Nine paragraphs, built once on first use like the customer list. ParagrafiPanoramica splits
    // off the last one, so that paragraph has to remain the one about the full export: the
    // overview appends a sentence about opening the file to whatever paragraph stands last here.
    static const QStringList paragraphs = {
        QStringLiteral("L'app Registro Chiamate è progettata per aiutare i call center delle aziende a schedare le "
                       "telefonate effettuate o ricevute relative a ogni singolo cliente. Il software consente anche "
                       "di visualizzare con un solo clic il riepilogo di tutte le chiamate archiviate nella data "
                       "corrente."),
        QStringLiteral("Per schedare una nuova chiamata, bisogna fare clic sul pulsante Nuovo e indicare la data e "
                       "l'ora della telefonata (se diverse dalla data e dall'ora in cui si effettua la "
                       "registrazione), il tipo di chiamata (in entrata o in uscita), l'oggetto della stessa, "
                       "l'esito ottenuto alla fine della chiamata, il grado di soddisfazione riscontrato da parte "
                       "del cliente, la durata della telefonata, il nome del cliente che ha chiamato o che è stato "
                       "contattato, il suo codice fiscale, la zona di appartenenza, il recapito telefonico "
                       "preferenziale, il numero di cellulare, l'indirizzo e-mail, ogni ulteriore annotazione "
                       "personale e il nome dell'operatore o agente che effettua la registrazione. I campi a "
                       "compilazione obbligatoria sono quelli riguardanti, la data, l'ora e l'oggetto della "
                       "chiamata, il nome del cliente, il suo telefono preferenziale e il suo codice fiscale. Dopo "
                       "aver inserito i dati, bisogna fare clic sul pulsante Salva per memorizzare la scheda in "
                       "archivio."),
        QStringLiteral("I campi relativi al cliente possono essere compilati velocemente importando i dati "
                       "dall'archivio anagrafico facendo clic sull'icona della freccia rossa posta a destra della "
                       "casella di testo riservata al cognome e nome."),
        QStringLiteral("Il pulsante Duplica consente di registrare in archivio una nuova chiamata duplicando i dati "
                       "di una telefonata salvata precedentemente. A tal fine, basta visualizzare la scheda della "
                       "vecchia chiamata, fare clic su Duplica, apportare le modifiche desiderate e fare clic su "
                       "Salva."),
        QStringLiteral("La scheda della chiamata può essere stampata su foglio A4 o visualizzata in anteprima "
                       "servendosi degli appositi pulsanti."),
        QStringLiteral("Il campo \"E-mail\" è affiancato da un pulsante che permette di inviare al cliente un "
                       "messaggio di posta elettronica."),
        QStringLiteral("La funzione Trova consente di rintracciare le chiamate in archivio utilizzando più filtri di "
                       "ricerca contemporaneamente. Ciò rende possibile, ad esempio, ottenere l'elenco di tutte le "
                       "telefonate effettuate da un determinato operatore in un certo mese dell'anno oppure delle "
                       "chiamate con lo stesso oggetto o che hanno avuto lo stesso esito."),
        QStringLiteral("Il pulsante Chiamate di oggi permette di visualizzare il riepilogo di tutte le chiamate "
                       "telefoniche registrate in data odierna, che all'occorrenza può essere esportato in Excel."),
        QStringLiteral("Il pulsante con l'icona di Excel consente, infine, di esportare in Excel l'intero registro "
                       "delle chiamate."),
    };
    // Returned by reference; ParagrafiPanoramica and HelpTopicOf only read it.
    return paragraphs;
}

// The keys of each card, after its topic; the tooltips of the buttons name them too.
const QString kTastiClienti = QStringLiteral(
    "Ogni comando della scheda ha il suo tasto di scelta rapida, che funziona da qualsiasi casella ed \u00E8 "
    "indicato anche nel suggerimento che compare fermando il mouse sul pulsante: Ctrl+N Nuovo, Ctrl+D Duplica, "
    "Ctrl+L Allega file, Ctrl+S Salva, Ctrl+F Trova, Ctrl+Maiusc+P Anteprima, Ctrl+P Stampa, Ctrl+Maiusc+E Crea "
    "PDF, Ctrl+R Da ricontattare, Ctrl+E Esporta archivio, Ctrl+I Importa clienti, F9 Statistiche, F1 Guida, "
    "Ctrl+Q Esci, Ctrl+H Storico chiamate; Alt+Home prima scheda, Alt+PagSu scheda precedente, Alt+PagGi\u00F9 "
    "scheda successiva, Alt+Fine ultima scheda; Alt+F controllo del codice fiscale, Alt+D dati dal codice "
    "fiscale, Alt+C calcolo del codice fiscale, Alt+R controllo della carta di credito, Alt+V controllo della "
    "partita IVA, Alt+B controllo dell'IBAN, Alt+M invio di una e-mail. Nelle liste dei risultati il tasto Invio "
    "sceglie la riga selezionata, come il doppio clic.");
// These namespace-scope strings are built during static initialisation, before main. Each one
// becomes the final paragraph of its card's topic, after the card's own paragraphs. The list of
// keys is plain text: nothing in this file derives it from the shortcut tables of the cards, so a
// shortcut added or changed on a card has to be written here by hand. The key names follow the
// Italian spelling used in the tooltips, such as Maiusc for Shift. The results-list sentence is
// identical in both strings.
const QString kTastiChiamate = QStringLiteral(
    "Ogni comando della scheda ha il suo tasto di scelta rapida, che funziona da qualsiasi casella ed \u00E8 "
    "indicato anche nel suggerimento che compare fermando il mouse sul pulsante: Ctrl+N Nuovo, Ctrl+D Duplica, "
    "Ctrl+S Salva, Ctrl+F Trova, Ctrl+Maiusc+P Anteprima, Ctrl+P Stampa, Ctrl+E Esporta, F9 Statistiche, Ctrl+G "
    "Chiamate di oggi, F1 Guida, Ctrl+Q Esci; Alt+Home prima scheda, Alt+PagSu scheda precedente, Alt+PagGi\u00F9 "
    "scheda successiva, Alt+Fine ultima scheda; Alt+G data corrente, Alt+O ora corrente, Alt+I importazione dei "
    "dati del cliente, Alt+F controllo del codice fiscale, Alt+M invio di una e-mail. Nelle liste dei risultati il "
    "tasto Invio sceglie la riga selezionata, come il doppio clic.");

// The overview: an opening paragraph, both card topics and four closing paragraphs.
QStringList ParagrafiPanoramica()
{
    // Both are references to the static lists, so building the overview copies paragraphs out of
    // them and never changes them.
    const QStringList &clienti = ParagrafiClienti();
    const QStringList &chiamate = ParagrafiChiamate();
    // Built fresh on every call, because the overview changes the last call paragraph and so
    // cannot share a static list.
    QStringList paragraphs;
    // The opening paragraph stands first, ahead of the customer card's paragraphs.
    paragraphs << QStringLiteral("Telvarno è un software rivolto a professionisti, imprenditori o datori di lavoro "
                                 "che vogliono tenere traccia di tutte le chiamate in entrata e in uscita dei propri "
                                 "clienti riguardanti, ad esempio, proposte commerciali, richieste di "
                                 "collaborazione, assistenza tecnica e così via. Il programma è costituito da due "
                                 "app interagenti che consentono di archiviare i dati anagrafici dei clienti e di "
                                 "annotare in un apposito registro i dettagli di ogni singola telefonata. Lo storico "
                                 "delle telefonate abbinate a ciascun cliente può essere visualizzato all'interno "
                                 "dell'archivio anagrafico attingendo i dati dal registro delle chiamate. E' inoltre "
                                 "possibile prendere nota di tutti i clienti da ricontattare per determinate "
                                 "questioni in sospeso. Di ogni telefonata si può annotare non solo l'oggetto "
                                 "trattato ma anche l'esito della chiamata e le informazioni archiviate possono "
                                 "essere recuperate utilizzando diversi filtri di ricerca, ottenendo riepiloghi "
                                 "personalizzati pronti per essere stampati.");
    // Appending a QStringList with operator<< adds its ten paragraphs one by one, rather than as
    // one nested item.
    paragraphs << clienti;
    // mid(0, size - 1) takes every call paragraph except the last. With nine paragraphs that is
    // indexes 0 to 7, eight paragraphs. The ninth is added below with one more sentence, so it is
    // not repeated. This relies on the call list having at least one paragraph, which its nine
    // fixed entries satisfy.
    paragraphs << chiamate.mid(0, chiamate.size() - 1);
    // The last call paragraph, about exporting the whole register, is lengthened with a sentence
    // on which programs can open the file. The sentence is added with a leading blank, so the two
    // read as one paragraph.
    paragraphs << chiamate.last()
                      + QStringLiteral(" Il foglio di Excel generato potrà essere aperto con qualsiasi software in "
                                       "grado di gestire i file in formato XLS (ad esempio, con Open Office, Libre "
                                       "Office o Microsoft Office).");
    // Five closing paragraphs follow: local network use, running from a USB stick, access by
    // password, a summary, and keyboard use in the opening window. The total is 1 + 10 + 8 + 1 + 5
    // = 25 paragraphs.
    paragraphs << QStringLiteral("Il software può essere usato anche in una rete locale se si ha necessità di "
                                 "condividere gli archivi fra più postazioni di lavoro.")
               << QStringLiteral("Telvarno può essere utilizzato anche su chiavetta USB. A tal fine, basta copiare "
                                 "la cartella del programma su pen-drive e fare doppio clic sull'icona "
                                 "dell'applicazione per eseguirla. La copia della cartella su dispositivo esterno è "
                                 "anche il metodo più veloce per effettuare il backup di tutti gli archivi.")
               << QStringLiteral("L'accesso al software è protetto da una password aggiornabile dall'utente che può "
                                 "essere cambiata tutte le volte che si desidera. Per il primo accesso al programma, "
                                 "bisogna utilizzare la parola chiave \"girasolemarino\" (scritta senza le "
                                 "virgolette).")
               << QStringLiteral("Telvarno è quindi lo strumento ideale per le aziende o gli studi professionali che "
                                 "necessitano di tenere sotto controllo tutto ciò che viene comunicato e concordato "
                                 "nelle conversazioni telefoniche con i propri clienti. L'utente resterà "
                                 "piacevolmente sorpreso nel constatare come il software richieda tempi di "
                                 "apprendimento praticamente nulli.")
               << QStringLiteral("Tutto si fa anche dalla tastiera. Nella finestra iniziale i tasti Tab e le frecce "
                                 "passano da un riquadro all'altro e da un'icona all'altra, Invio o la barra "
                                 "spaziatrice aprono quello evidenziato; Alt+A apre l'Archivio Clienti, Alt+R il "
                                 "Registro Chiamate, F1 la guida. I tasti di ogni scheda sono elencati nella sua "
                                 "guida.");
    // Returned by value. Each request for the overview builds and joins all twenty-five paragraphs
    // again.
    return paragraphs;
}

// The four topics of the spreadsheet windows share their second and third paragraphs.
QStringList ParagrafiEsportazione(const QString &first, const QString &contents)
{
    // Returns exactly three paragraphs. The first is the caller's own. The second puts contents
    // into a fixed sentence about the spreadsheet icon: with "le schede in elenco" it reads "...
    // un file in formato XLS contenente le schede in elenco, che potrà essere aperto ...". The
    // third is a fixed sentence about saving the file. Because contents sits in the middle of a
    // sentence, it has to be an Italian noun phrase that needs no capital letter and no closing
    // punctuation.
    return {first,
            QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
                           "sull'icona di Excel. Questa operazione crea in tempo reale un file in formato XLS "
                           "contenente ")
                + contents
                + QStringLiteral(", che potrà essere aperto immediatamente rispondendo affermativamente al messaggio "
                                 "di domanda che appare."),
            QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un "
                           "nome qualsiasi.")};
}

} // namespace

QString HelpTopicText::Text() const
{
    // Each pair of paragraphs is separated by CR LF twice, which leaves an empty line between
    // them: three paragraphs give two separators and no trailing one. An empty list gives an empty
    // string.
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

HelpTopicText HelpTopicOf(HelpTopic topic)
{
    // The switch has no default, so a compiler can warn when an enum value gains no case. A value
    // that no case matches falls through to the empty result at the end.
    switch (topic) {
    case HelpTopic::Panoramica:
        // The only topic that is built with ParagrafiPanoramica, which rebuilds its list on every
        // call.
        return {QStringLiteral("Uno sguardo a Telvarno"), ParagrafiPanoramica()};
    case HelpTopic::ArchivioClienti:
        // operator+ copies the ten static paragraphs into a new list and appends the keys
        // paragraph, giving eleven paragraphs. The static list itself stays at ten, so the
        // overview never shows the keys.
        return {QStringLiteral("App Archivio Clienti"), ParagrafiClienti() + QStringList{kTastiClienti}};
    case HelpTopic::RegistroChiamate:
        // Nine call paragraphs plus the keys paragraph gives ten. The call paragraph that the
        // overview lengthens appears here without the added sentence.
        return {QStringLiteral("App Registro Chiamate"), ParagrafiChiamate() + QStringList{kTastiChiamate}};
    case HelpTopic::EsportazioneClienti:
        // The two exports pass the same contents phrase, "le schede in archivio", and differ only
        // in their first paragraph and title.
        return {QStringLiteral("Esportazione archivio clienti in Excel"),
                ParagrafiEsportazione(
                    QStringLiteral("Il pulsante Esporta archivio consente di esportare i dati anagrafici di tutti i "
                                   "clienti in un foglio di lavoro di Microsoft Excel, che potrà essere aperto con "
                                   "qualsiasi software in grado di gestire i file in formato XLS (ad esempio, con "
                                   "Open Office, Libre Office o Microsoft Office)."),
                    QStringLiteral("le schede in archivio"))};
    case HelpTopic::EsportazioneChiamate:
        return {QStringLiteral("Esportazione registro chiamate in Excel"),
                ParagrafiEsportazione(
                    QStringLiteral("Il pulsante Esporta archivio consente di esportare il Registro annuale delle "
                                   "chiamate in un file di Microsoft Excel, che potrà essere aperto con qualsiasi "
                                   "software in grado di gestire i file in formato XLS (ad esempio, con Open Office, "
                                   "Libre Office o Microsoft Office)."),
                    QStringLiteral("le schede in archivio"))};
    // The today summary and the customer's call history both pass "le schede in elenco", since
    // they export a list on screen rather than the whole archive.
    case HelpTopic::ChiamateOggi:
        return {QStringLiteral("Riepilogo chiamate di oggi"),
                ParagrafiEsportazione(
                    QStringLiteral("Il pulsante Chiamate di oggi consente di visualizzare il riepilogo di tutte le "
                                   "telefonate effettuate e ricevute nella data odierna e di esportare lo stesso "
                                   "riepilogo in un file di Excel, che potrà essere aperto con qualsiasi software in "
                                   "grado di gestire i file in formato XLS (ad esempio, con Open Office, Libre "
                                   "Office o Microsoft Office)."),
                    QStringLiteral("le schede in elenco"))};
    case HelpTopic::StoricoChiamate:
        return {QStringLiteral("Storico chiamate cliente"),
                ParagrafiEsportazione(
                    QStringLiteral("Il pulsante Storico chiamate consente di visualizzare il riepilogo di tutte le "
                                   "telefonate effettuate al cliente e ricevute dal cliente e di esportare lo stesso "
                                   "riepilogo in un file di Excel, che potrà essere aperto con qualsiasi software in "
                                   "grado di gestire i file in formato XLS (ad esempio, con Open Office, Libre "
                                   "Office o Microsoft Office)."),
                    QStringLiteral("le schede in elenco"))};
    // Four paragraphs written inline, without the export template and without a keys paragraph.
    // The template's fixed wording about an icon and saving under any name does not fit this
    // window.
    case HelpTopic::Statistiche:
        return {QStringLiteral("Statistiche"),
                {QStringLiteral("Il pulsante Statistiche, presente sia nell'app Registro Chiamate sia nell'app Archivio "
                                "Clienti, mostra in cifre e in grafici l'andamento delle telefonate e la composizione "
                                "dell'archivio dei clienti. In alto si sceglie il periodo da esaminare: oggi, gli "
                                "ultimi 7 giorni, il mese in corso, gli ultimi 12 mesi, tutto l'archivio oppure un "
                                "intervallo fra due date scelte con il calendario; il pulsante Aggiorna legge di nuovo "
                                "gli archivi."),
                 QStringLiteral("La riga delle cifre riassume le chiamate del periodo, quelle in entrata e in uscita, "
                                "le chiamate di oggi, i clienti in archivio e quelli da ricontattare. I grafici, "
                                "scelti dall'elenco a sinistra, mostrano le chiamate nel tempo divise per tipo, le "
                                "chiamate per esito, per grado di soddisfazione, per operatore e per zona (i dieci "
                                "valori più frequenti, gli altri riuniti nella voce Altro), la durata delle chiamate "
                                "con la media, e i clienti per provincia di residenza, per zona e da ricontattare. "
                                "Passando con il mouse su una barra se ne legge il valore."),
                 QStringLiteral("Le chiamate vengono collocate nel periodo in base alla data della chiamata: quelle "
                                "con la data mancante o non valida sono contate a parte e non compaiono nei grafici. "
                                "La durata è letta in minuti quando è scritta, ad esempio, come 5, 5 min, 1h 20 "
                                "oppure 00:05:30; le altre sono contate come non leggibili."),
                 QStringLiteral("Ogni grafico può essere salvato come immagine PNG o come documento PDF, e i dati "
                                "che lo compongono possono essere esportati nel foglio di Excel Statistiche.xls, che "
                                "potrà essere aperto con qualsiasi software in grado di gestire i file in formato XLS "
                                "(ad esempio, con Open Office, Libre Office o Microsoft Office).")}};
    // Four inline paragraphs, like the statistics topic. The 100 MB limit and the 20 preview rows
    // are written here as text only: nothing in this file reads them from the import code, so a
    // change to those limits has to be repeated here by hand.
    case HelpTopic::ImportazioneClienti:
        return {QStringLiteral("Importazione clienti"),
                {QStringLiteral("Il pulsante Importa clienti dell'app Archivio Clienti (anche con i tasti Ctrl+I) "
                                "aggiunge all'archivio i clienti di un file CSV, come lo scrivono Libre Office, "
                                "Microsoft Excel e le rubriche, oppure di un file vCard (.vcf), come lo esportano i "
                                "telefoni e i programmi di posta. Il pulsante Apri file sceglie il file; i file più "
                                "grandi di 100 MB non vengono letti."),
                 QStringLiteral("Le colonne del file sono abbinate ai campi della scheda in base ai loro titoli, in "
                                "italiano o in inglese; ogni abbinamento si può cambiare nella griglia a sinistra. "
                                "A destra compaiono le prime 20 righe come saranno archiviate, con le note di ogni "
                                "riga: valori tagliati alla lunghezza del campo, caratteri che l'archivio non può "
                                "conservare e che diventeranno ?, codici fiscali o partite IVA non validi."),
                 QStringLiteral("Una riga con un codice fiscale già presente in archivio, o in una riga precedente "
                                "dello stesso file, è doppia e viene saltata; senza codice fiscale è doppia quella "
                                "con lo stesso nome e lo stesso telefono. Per importarle comunque si spunta la "
                                "casella sotto le griglie."),
                 QStringLiteral("Nulla viene scritto finché non si preme Importa e si conferma: le nuove schede "
                                "vengono aggiunte in fondo all'archivio tutte insieme. Il resoconto elenca le "
                                "schede importate, le righe saltate, tagliate o con errori, ciascuna con il suo "
                                "numero di riga, e con il pulsante Resoconto si può salvare in un file di testo.")}};
    }
    // Reached only for a value that no case names. The result has an empty title and no
    // paragraphs, so Text returns an empty string and the help window opens blank rather than
    // failing.
    return {};
}
