/*
 * Imports customers from a CSV or vCard file into the archive. Apri file reads the file and the
 * current archive, then fills the mapping grid with one combo of destinations per file column,
 * preset by Corrispondenze. Aggiorna reruns Esamina on every combo or check-box change, rebuilding
 * the preview and the report from m_righe. Importa rereads the archive, asks for confirmation and
 * writes the chosen rows. After that, m_importata freezes Aggiorna and blocks a second import
 * until the file is opened again. Resoconto saves the last report.
 */
#include "customers/FrmImportaClienti.h"

#include "archive/Archivio.h"
#include "base/ProgramFolder.h"
#include "base/SafeWrite.h"
#include "ui/ArchiveAction.h"
#include "ui/Avanzamento.h"
#include "ui/Dialogs.h"
#include "ui/FormBehaviour.h"
#include "ui/Guida.h"
#include "ui/GuidaArgomenti.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {
using namespace ImportaClienti;
using L = TSchedaClienteLayout;

constexpr QSize kDialogSize(1000, 640);

const QString kInfoIniziale = QStringLiteral("Importazione di clienti da un file CSV o vCard.");
const QString kNessunFile = QStringLiteral("Nessun file scelto: premere \"Apri file\" per scegliere il file da importare.");
const QString kMsgPrimaIlFile = QStringLiteral("Scegliere prima il file da importare con \"Apri file\".");
const QString kMsgGiaImportato =
    QStringLiteral("Il file \u00E8 gi\u00E0 stato importato. Per importarlo di nuovo, aprirlo un'altra volta.");
const QString kMsgNienteDaImportare =
    QStringLiteral("Nel file non c'\u00E8 nessun cliente da importare: le righe sono vuote o gi\u00E0 presenti in archivio.");
const QString kMsgNessunResoconto = QStringLiteral("Non c'\u00E8 ancora nessun resoconto da salvare.");
const QString kMsgResocontoNonSalvato =
    QStringLiteral("Attenzione: non \u00E8 possibile salvare il resoconto nel file scelto.");

// One button in the bottom row. click is a member pointer connected straight to the button's
// clicked signal, and keys is an optional shortcut, given here only for Guida (F1).
struct Comando {
    const char *name;
    const char *text;
    const char *icon;
    void (TfrmImportaClienti::*click)();
    const char *hint;
    const char *keys = nullptr;
};
// The order here sets both the left-to-right placement of the buttons and their place in the tab
// chain after the other controls.
const Comando kComandi[] = {
    {"cmdApri", "Apri file", ":/ui/images/lista.svg", &TfrmImportaClienti::cmdApriClick,
     "Sceglie il file CSV o vCard da cui importare i clienti."},
    {"cmdImporta", "Importa", ":/ui/images/cli_importa.svg", &TfrmImportaClienti::cmdImportaClick,
     "Aggiunge all'archivio i clienti del file, dopo la conferma."},
    {"cmdResoconto", "Resoconto", ":/ui/images/cli_salva.svg", &TfrmImportaClienti::cmdResocontoClick,
     "Salva il resoconto dell'importazione in un file di testo."},
    {"cmdGuida", "Guida", ":/ui/images/guida.svg", &TfrmImportaClienti::cmdGuidaClick,
     "Visualizza la pagina della guida sensibile al contesto.", "F1"},
    {"cmdEsci", "Esci", ":/ui/images/esci.svg", &TfrmImportaClienti::cmdEsciClick, "Esci da questo ambiente di lavoro."},
};

QLabel *Didascalia(const QString &name, const QString &text, QWidget *parent, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(Theme::LabelFont());
    l->setGeometry(at);
    return l;
}

// A read-only table: no edit triggers, single selection, no word wrap, and a hidden row header
// with fixed 24-pixel rows.
QTableWidget *Griglia(const QString &name, QWidget *parent, const QRect &at)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setGeometry(at);
    g->setFont(Theme::Verdana(9));
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(24);
    g->horizontalHeader()->setHighlightSections(false);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(false);
    g->setAlternatingRowColors(true);
    return g;
}

// The flags leave out ItemIsEditable, so a cell stays read-only even apart from the grid's edit
// triggers.
QTableWidgetItem *Cella(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Only the first reason that applies is shown: a duplicate first, then errors joined by commas,
// then cut fields, then characters that become "?", and otherwise nothing. A row that is both a
// duplicate and has errors shows only the duplicate text, with rigaOriginale as the row it
// repeats.
QString Stato(const Riga &r)
{
    switch (r.doppione) {
    case Riga::CodFiscInArchivio: return QStringLiteral("doppia: codice fiscale in archivio");
    case Riga::CodFiscNelFile: return QStringLiteral("doppia: codice fiscale della riga %1").arg(r.rigaOriginale);
    case Riga::NomeTelInArchivio: return QStringLiteral("doppia: nome e telefono in archivio");
    case Riga::NomeTelNelFile: return QStringLiteral("doppia: nome e telefono della riga %1").arg(r.rigaOriginale);
    case Riga::Unica: break;
    }
    if (!r.errori.isEmpty())
        return r.errori.join(QStringLiteral(", "));
    if (!r.tagliati.isEmpty())
        return QStringLiteral("tagliati: ") + r.tagliati.join(QStringLiteral(", "));
    if (!r.caratteri.isEmpty())
        return QStringLiteral("caratteri che diventano \"?\"");
    return QString();
}
} // namespace

TfrmImportaClienti::TfrmImportaClienti(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmImportaClienti"), QStringLiteral(" Importazione clienti da file CSV o vCard"),
                    kDialogSize)
{
    const TDialogFrame frame = BuildDialogFrame(this, QRect(10, 10, 980, 620), QStringLiteral(":/ui/images/cli_importa.svg"),
                                                QStringLiteral("Importazione clienti da file CSV o vCard"), 800);
    TShape *panContainer = frame.panContainer;

    lblFile = Didascalia(QStringLiteral("lblFile"), kNessunFile, panContainer, QRect(10, 78, 960, 22));
    lblFile->setFont(Theme::Verdana(9, true));
    Didascalia(QStringLiteral("lblCorrispondenze"), QStringLiteral("Colonne del file e campi della scheda:"), panContainer,
               QRect(10, 102, 420, 18));
    grdCorrispondenze = Griglia(QStringLiteral("grdCorrispondenze"), panContainer, QRect(8, 122, 430, 262));
    grdCorrispondenze->setColumnCount(3);
    grdCorrispondenze->setHorizontalHeaderLabels(
        {QStringLiteral("Colonna del file"), QStringLiteral("Esempio"), QStringLiteral("Campo della scheda")});
    grdCorrispondenze->setColumnWidth(0, 105);
    grdCorrispondenze->setColumnWidth(1, 90);
    grdCorrispondenze->horizontalHeader()->setStretchLastSection(true);

    Didascalia(QStringLiteral("lblAnteprima"),
               QStringLiteral("Anteprima delle prime %1 righe come saranno archiviate:").arg(kRigheAnteprima),
               panContainer, QRect(448, 102, 520, 18));
    grdAnteprima = Griglia(QStringLiteral("grdAnteprima"), panContainer, QRect(446, 122, 526, 262));

    chkDoppioni = new QCheckBox(QStringLiteral("Importa anche le righe doppie (codice fiscale, o nome e telefono, gi\u00E0 presenti)"),
                                panContainer);
    chkDoppioni->setObjectName(QStringLiteral("chkDoppioni"));
    chkDoppioni->setFont(Theme::LabelFont());
    chkDoppioni->setGeometry(10, 390, 960, 22);
    // Toggling the check box reruns Aggiorna, so the report counts the duplicates as included or
    // skipped.
    connect(chkDoppioni, &QCheckBox::toggled, this, [this] { Aggiorna(); });

    txtResoconto = new QPlainTextEdit(panContainer);
    txtResoconto->setObjectName(QStringLiteral("txtResoconto"));
    txtResoconto->setReadOnly(true);
    txtResoconto->setFont(QFont(Theme::kCourierNew, 9));
    txtResoconto->setGeometry(8, 416, 964, 110);
    txtResoconto->setLineWrapMode(QPlainTextEdit::NoWrap);

    QList<HintEntry> hints;
    QList<ShortcutEntry> shortcuts;
    // The buttons are right-aligned: with 5 commands, x starts at 972 - 780 + 8 = 200, and the
    // last button sits at 824 and ends at 824 + 148 = 972.
    int x = 972 - int(std::size(kComandi)) * 156 + 8;
    QList<QWidget *> tabs{grdCorrispondenze, grdAnteprima, chkDoppioni, txtResoconto};
    for (const Comando &k : kComandi) {
        auto *b = new TImageButton(QLatin1String(k.name), QString::fromUtf8(k.text), QLatin1String(k.icon), panContainer);
        b->setGeometry(x, 534, 148, 32);
        b->setFont(Theme::Verdana(10, true));
        x += 156;
        connect(b, &TImageButton::clicked, this, k.click);
        hints.append({b, QString::fromUtf8(k.hint)});
        if (k.keys)
            shortcuts.append({b, k.keys});
        tabs << b;
    }
    hints.append({grdCorrispondenze, QStringLiteral("Scegliere per ogni colonna del file il campo della scheda in cui va.")});
    hints.append({chkDoppioni, QStringLiteral("Le righe doppie sono saltate, se non si sceglie di importarle comunque.")});

    TShape *shpInfo = nullptr;
    panInfo = BuildInfoPanel(panContainer, QRect(8, 574, 964, 38), kInfoIniziale, &shpInfo);

    m_behaviour = new TFormBehaviour(this);
    m_behaviour->SetHintBar(panInfo);
    m_behaviour->SetHints(hints);
    m_behaviour->SetShortcuts(shortcuts);
    m_behaviour->SetHintClearers({this, panContainer, frame.shpSfondo, shpInfo, lblFile});
    TFormBehaviour::SetTabChain(tabs);
}

// Row k of the mapping grid is file column k, so entry k is the destination chosen for that
// column. A row without a combo gives Nessuna.
QList<int> TfrmImportaClienti::Scelte() const
{
    QList<int> out;
    for (int r = 0; r < grdCorrispondenze->rowCount(); ++r) {
        auto *combo = qobject_cast<QComboBox *>(grdCorrispondenze->cellWidget(r, 2));
        out << (combo ? combo->currentData().toInt() : int(Nessuna));
    }
    return out;
}

// Returns false and keeps the dialog's current file, table and import state whenever reading the
// file or the archive fails. The progress window is scoped so that it closes before any warning
// appears, and a failure with an empty error text shows no message.
bool TfrmImportaClienti::ApriFile(const QString &path)
{
    Tabella tabella;
    QString errore;
    bool letto;
    {
        TAvanzamento avanzamento(this, QStringLiteral("Lettura del file in corso..."));
        letto = Leggi(path, &tabella, &errore,
                      [&](qint64 fatti, qint64 totale) { return avanzamento.Passo(fatti, totale); });
    }
    if (!letto) {
        if (!errore.isEmpty())
            Msg::Warning(this, errore);
        return false;
    }
    // What the archive holds, for the duplicates.
    bool archivioLetto = false;
    TArchivio nessuno;
    // The lambda reports success through archivioLetto, because RunArchiveAction is given an
    // unopened TArchivio and the reading is done by LeggiEsistenti.
    RunArchiveAction(this, nessuno, [&] { archivioLetto = LeggiEsistenti(); });
    if (!archivioLetto)
        return false;

    // The new state is stored only after both reads succeed. Clearing m_importata is what lets a
    // reopened file be imported again.
    m_file = path;
    m_tabella = tabella;
    m_importata = false;
    // For example, a semicolon CSV shows "CSV, separatore \";\"" and a tab-separated file shows
    // "tabulazione", followed by the encoding and the count of rows or contacts.
    const QString formato = m_tabella.formato == Formato::VCard
                                ? QStringLiteral("vCard")
                                : QStringLiteral("CSV, separatore %1")
                                      .arg(m_tabella.separatore == u'\t' ? QStringLiteral("tabulazione")
                                                                         : QStringLiteral("\"%1\"").arg(m_tabella.separatore));
    lblFile->setText(QStringLiteral("File: %1  (%2, %3, %4 %5)")
                         .arg(QFileInfo(path).fileName(), formato, m_tabella.codifica)
                         .arg(m_tabella.righe.size())
                         .arg(m_tabella.formato == Formato::VCard ? QStringLiteral("contatti") : QStringLiteral("righe")));

    const QList<int> corr = Corrispondenze(m_tabella.titoli);
    // The blocker silences only the grid's own signals. The combos are connected after their
    // preset index, so building the grid never triggers Aggiorna, which runs once at the end.
    const QSignalBlocker block(grdCorrispondenze);
    grdCorrispondenze->setRowCount(int(m_tabella.titoli.size()));
    for (int k = 0; k < m_tabella.titoli.size(); ++k) {
        grdCorrispondenze->setItem(k, 0, Cella(m_tabella.titoli[k]));
        QString esempio;
        // The sample is the first non-empty simplified value among the first 50 rows. value(k)
        // gives an empty text for rows shorter than the header.
        for (int r = 0; r < m_tabella.righe.size() && r < 50 && esempio.isEmpty(); ++r)
            esempio = m_tabella.righe[r].value(k).simplified();
        grdCorrispondenze->setItem(k, 1, Cella(esempio));
        auto *combo = new QComboBox;
        combo->setObjectName(QStringLiteral("cmbCampo%1").arg(k + 1));
        combo->setFont(Theme::Verdana(9));
        for (const Scelta &s : ImportaClienti::Scelte())
            combo->addItem(s.didascalia, s.destinazione);
        // If the preset destination is not among the choices, findData gives -1 and the combo
        // shows no selection.
        combo->setCurrentIndex(combo->findData(corr.value(k, Nessuna)));
        combo->setMaxVisibleItems(16);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { Aggiorna(); });
        grdCorrispondenze->setCellWidget(k, 2, combo);
    }
    Aggiorna();
    return true;
}

// Fills m_esistenti, the archive snapshot that Esamina checks duplicates against, and returns
// whether LeggiArchivio succeeded.
bool TfrmImportaClienti::LeggiEsistenti()
{
    TAvanzamento avanzamento(this, QStringLiteral("Lettura dell'archivio clienti in corso..."), QStringLiteral("schede"));
    return LeggiArchivio(&m_esistenti, [&](qint64 fatti, qint64 totale) { return avanzamento.Passo(fatti, totale); });
}

// Does nothing before a file is open or after an import, so the report of the import stays on
// screen. If Esamina fails, m_righe is cleared, the preview empties and Importa stops at its empty
// check. The report is built as a draft (false) from the rows that would be imported under the
// check box's current setting.
void TfrmImportaClienti::Aggiorna()
{
    if (m_file.isEmpty() || m_importata)
        return;
    {
        TAvanzamento avanzamento(this, QStringLiteral("Controllo delle righe in corso..."));
        if (!Esamina(m_tabella, Scelte(), m_esistenti, &m_righe,
                     [&](qint64 fatti, qint64 totale) { return avanzamento.Passo(fatti, totale); }))
            m_righe.clear();
    }
    MostraAnteprima();
    m_resoconto = Resoconto(m_file, m_tabella, m_righe, DaImportare(m_righe, chkDoppioni->isChecked()), false);
    txtResoconto->setPlainText(m_resoconto);
}

// Shows the first kRigheAnteprima non-empty rows, with a column only for fields that are filled in
// at least one of them, in field order. If no shown row has a Fax, for example, there is no PEC
// column. Column 0 is the row or contact number and column 1 is the Stato text.
void TfrmImportaClienti::MostraAnteprima()
{
    QList<int> shown;
    for (int i = 0; i < m_righe.size() && shown.size() < kRigheAnteprima; ++i)
        if (!m_righe[i].vuota)
            shown << i;
    QList<int> fields;
    for (int f = 0; f <= L::Note; ++f)
        for (const int i : std::as_const(shown))
            if (!m_righe[i].scheda.Get(TSchedaCliente::Field(f)).isEmpty()) {
                fields << f;
                break;
            }
    // clear removes both items and header labels, so the headers are set again below.
    grdAnteprima->clear();
    grdAnteprima->setColumnCount(int(fields.size()) + 2);
    QStringList headers{m_tabella.formato == Formato::VCard ? QStringLiteral("Contatto") : QStringLiteral("Riga"),
                        QStringLiteral("Note all'importazione")};
    for (const int f : std::as_const(fields))
        headers << Didascalia(f);
    grdAnteprima->setHorizontalHeaderLabels(headers);
    grdAnteprima->setRowCount(int(shown.size()));
    for (int r = 0; r < shown.size(); ++r) {
        const Riga &riga = m_righe[shown[r]];
        grdAnteprima->setItem(r, 0, Cella(QString::number(riga.numero)));
        QTableWidgetItem *stato = Cella(Stato(riga));
        // The tooltip carries the full note, since the column is only 160 pixels wide and text
        // does not wrap.
        stato->setToolTip(stato->text());
        grdAnteprima->setItem(r, 1, stato);
        for (int c = 0; c < fields.size(); ++c)
            grdAnteprima->setItem(r, c + 2, Cella(riga.scheda.Get(TSchedaCliente::Field(fields[c]))));
    }
    grdAnteprima->setColumnWidth(0, 50);
    grdAnteprima->setColumnWidth(1, 160);
    for (int c = 2; c < grdAnteprima->columnCount(); ++c)
        grdAnteprima->setColumnWidth(c, 130);
}

void TfrmImportaClienti::cmdApriClick()
{
    const QString path = Dialogs::GetOpenFileName(
        this, QStringLiteral("Scegli il file da importare"),
        QStringLiteral("File CSV o vCard (*.csv *.txt *.vcf *.vcard);;Tutti i file (*)"));
    if (!path.isEmpty())
        ApriFile(path);
}

// A missing file or a finished import stops here with a warning, before the archive is touched.
void TfrmImportaClienti::cmdImportaClick()
{
    if (m_file.isEmpty()) {
        Msg::Warning(this, kMsgPrimaIlFile);
        return;
    }
    if (m_importata) {
        Msg::Warning(this, kMsgGiaImportato);
        return;
    }
    TArchivio nessuno;
    RunArchiveAction(this, nessuno, [&] {
        // The archive as it is now: another workstation may have saved meanwhile.
        if (!LeggiEsistenti())
            return;
        Aggiorna();
        if (m_righe.isEmpty())
            return;
        const QList<int> indici = DaImportare(m_righe, chkDoppioni->isChecked());
        if (indici.isEmpty()) {
            Msg::Information(this, kMsgNienteDaImportare);
            return;
        }
        int doppie = 0;
        // Counts non-empty duplicate rows whatever the check box says. With 3 duplicates and the
        // box unchecked, the question ends with "3 righe doppie non saranno importate."
        for (const Riga &r : std::as_const(m_righe))
            doppie += !r.vuota && r.doppione != Riga::Unica;
        QString domanda = QStringLiteral("Si vogliono aggiungere %1 schede all'archivio clienti?").arg(indici.size());
        if (doppie > 0 && !chkDoppioni->isChecked())
            domanda += QStringLiteral("\r\n\r\n%1 righe doppie non saranno importate.").arg(doppie);
        else if (doppie > 0)
            domanda += QStringLiteral("\r\n\r\nSaranno importate anche %1 righe doppie.").arg(doppie);
        if (Msg::Confirm(this, domanda) == Msg::Button::No)
            return;
        QString errore;
        // Scrivi returns how many records it wrote, and the report lists the first scritte of
        // indici as imported.
        const int scritte = Scrivi(m_righe, indici, &errore);
        // Set even after a partial write, so that a second import needs the file reopened, and
        // Aggiorna no longer replaces the final report.
        m_importata = true;
        m_resoconto = Resoconto(m_file, m_tabella, m_righe, indici.first(scritte), true);
        txtResoconto->setPlainText(m_resoconto);
        // The signal carries the count and is sent only when at least one record was added.
        if (scritte > 0)
            emit ClientiImportati(scritte);
        if (scritte == indici.size())
            Msg::Information(this, QStringLiteral("Importazione completata: %1 schede aggiunte all'archivio clienti.")
                                       .arg(scritte));
        else
            Msg::Error(this, QStringLiteral("Attenzione: l'importazione si \u00E8 interrotta per un errore di scrittura "
                                            "dell'archivio.\r\n\r\nSono state aggiunte %1 schede su %2; l'archivio "
                                            "contiene solo schede complete.")
                                 .arg(scritte)
                                 .arg(indici.size()));
    });
}

// A report exists once a file has been examined. The default file name is placed in the program
// folder.
void TfrmImportaClienti::cmdResocontoClick()
{
    if (m_resoconto.isEmpty()) {
        Msg::Warning(this, kMsgNessunResoconto);
        return;
    }
    const QString path = Dialogs::GetSaveFileName(this, QStringLiteral("Salva il resoconto dell'importazione"),
                                                  ProgramFolder::File(QStringLiteral("Resoconto_Importazione.txt")),
                                                  QStringLiteral("File di testo (*.txt)"));
    if (path.isEmpty())
        return;
    // UTF-8 with its mark and Windows line ends, as the desktop's text editors read it.
    QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + QString(m_resoconto).replace(u'\n', QStringLiteral("\r\n")).toUtf8();
    TSafeWrite file(path);
    // The checks short-circuit: a failed Open or Write skips the later steps, and any failure
    // shows the same error.
    if (!file.Open() || !file.Write(bytes) || !file.Commit())
        Msg::Error(this, kMsgResocontoNonSalvato);
}

void TfrmImportaClienti::cmdGuidaClick()
{
    OpenHelpTopic(this, HelpTopic::ImportazioneClienti);
}

void TfrmImportaClienti::cmdEsciClick()
{
    close();
}
