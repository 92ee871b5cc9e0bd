/*
 * Shows statistics of the call register and the customer archive. The constructor builds the
 * period bar, a row of key-figure tiles, and a chart list paired row for row with a stack of chart
 * views, both taken from kDefGrafici, plus a note line and a hint bar. Aggiorna reads the chosen
 * period, runs Calcola under a progress window, and stores the result together with its period;
 * MostraFigure then fills the tiles and redraws every chart. Switching charts, hover texts, saving
 * and export all read the stored result, not the controls. A change of period choice recomputes at
 * once once the window is visible; date edits recompute through a 600 ms single-shot timer.
 */
#include "stats/FrmStatistiche.h"

#include "archive/Archivio.h"
#include "base/Clock.h"
#include "base/ProgramFolder.h"
#include "base/TextRules.h"
#include "lists/Esportazione.h"
#include "ui/ArchiveAction.h"
#include "ui/Avanzamento.h"
#include "ui/Dialogs.h"
#include "ui/FormBehaviour.h"
#include "ui/Guida.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>

namespace {

using namespace Statistiche;

constexpr QSize kDialogSize(1000, 660);

// The chart colours of this window; the rest comes from the theme.
using Theme::kBlu;
const QColor kAzzurro = Theme::kSfondoFinestre;   // calls coming in, and every single series
const QColor kArancio(240, 160, 64);              // calls going out
const QColor kGrigio(150, 160, 175);              // calls of another type
const QColor kTesto = Theme::kTestoChiamate;

const QString kMsgGraficoSalvato = QStringLiteral("Il grafico è stato salvato nel file:\n\r\n\r");
const QString kMsgGraficoNonSalvato = QStringLiteral(
    "Attenzione: il sistema non permette di salvare il grafico.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella scelta e che il file non sia già aperto.");
const QString kMsgDateInvertite = QStringLiteral(
    "Attenzione: la data iniziale è successiva alla data finale.\n\r\n\r"
    "Le statistiche sono calcolate fra le due date prese nell'ordine giusto.");
const QString kInfoIniziale = QStringLiteral("Statistiche del registro chiamate e dell'archivio clienti.");

// Each handler is a member-function pointer that the constructor connects straight to the button's
// clicked signal.
struct IconEntry {
    const char *name;
    const char *icon;
    void (TfrmStatistiche::*handler)();
    const char *hint;
};

// The icons of the top band, left to right.
const IconEntry kIcons[] = {
    {"cmdSalvaGrafico", ":/ui/images/grafico_salva.svg", &TfrmStatistiche::cmdSalvaGraficoClick,
     "Salva il grafico visualizzato come immagine PNG o come documento PDF."},
    {"cmdEsporta", ":/ui/images/cli_esporta.svg", &TfrmStatistiche::cmdEsportaClick,
     "Esporta in formato Microsoft Excel i dati del grafico visualizzato."},
    {"cmdGuida", ":/ui/images/guida.svg", &TfrmStatistiche::cmdGuidaClick,
     "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", ":/ui/images/esci.svg", &TfrmStatistiche::cmdEsciClick, "Esci da questo ambiente di lavoro."},
};

// The charts: objectName of the view, the entry of the list, the title, the axis titles,
// the file name offered when saving, the first column of the export and the figures drawn
// (none for the charts drawn their own way).
struct GraficoDef {
    const char *vista;
    const char *voce;
    const char *titolo;
    const char *asseCategorie;
    const char *asseValori;
    const char *file;
    const char *colonna;
    // Width of the first column in the export table.
    int larghezza;
    // Points at the Risultato list the chart draws; it is null for the trend and recontact charts,
    // which are drawn by their own methods.
    QList<Voce> Risultato::*voci;
};
// An entry's position is its Grafico value: the same index reaches its definition, its chart in
// m_grafici, its view in m_viste, its list row and its stack page.
const GraficoDef kDefGrafici[TfrmStatistiche::kGrafici] = {
    {"chvAndamento", "Chiamate nel tempo", "Chiamate nel periodo per tipo", "Giorno", "Chiamate", "Andamento", "",
     120, nullptr},
    {"chvEsito", "Esito", "Chiamate per esito", "Esito", "Chiamate", "Esito", "Esito", 300, &Risultato::esito},
    {"chvGrado", "Grado di soddisfazione", "Chiamate per grado di soddisfazione", "Grado di soddisfazione",
     "Chiamate", "Grado", "Grado di soddisfazione", 200, &Risultato::grado},
    {"chvOperatore", "Operatore", "Chiamate per operatore", "Operatore / Agente", "Chiamate", "Operatore",
     "Operatore / Agente", 250, &Risultato::operatore},
    {"chvZona", "Zona delle chiamate", "Chiamate per zona di appartenenza", "Zona", "Chiamate", "Zona", "Zona", 200,
     &Risultato::zona},
    {"chvDurata", "Durata", "Durata delle chiamate", "Durata", "Chiamate", "Durata", "Durata", 150, &Risultato::durata},
    {"chvProvincia", "Clienti per provincia", "Clienti per provincia di residenza", "Provincia", "Clienti",
     "Provincia", "Provincia di residenza", 200, &Risultato::provincia},
    {"chvZonaClienti", "Clienti per zona", "Clienti per zona di appartenenza", "Zona", "Clienti", "Zona_Clienti",
     "Zona", 200, &Risultato::zonaClienti},
    {"chvRicontattare", "Clienti da ricontattare", "Clienti da ricontattare", "", "Clienti", "Ricontattare", "Clienti",
     200, nullptr},
};

// The key figures: objectName, caption, colour of the number.
struct CifraDef {
    const char *name;
    const char *caption;
    QColor colore;
};
// The order must match the valori array in MostraFigure, which fills the tiles by index.
const CifraDef kCifre[] = {
    {"lblChiamate", "Chiamate nel periodo", kBlu},
    {"lblEntrata", "In entrata", kAzzurro},
    {"lblUscita", "In uscita", QColor(210, 120, 20)},
    {"lblOggi", "Chiamate di oggi", kBlu},
    {"lblClienti", "Clienti in archivio", kBlu},
    {"lblRicontattare", "Clienti da ricontattare", Theme::kCremisi},
    {"lblSenzaData", "Chiamate senza data valida", QColor(110, 110, 110)},
};

// Italian grouping, so 12345 reads "12.345".
QString Numero(qint64 n)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(n);
}

// "1 chiamata", "3 chiamate".
QString Quante(qint64 n, const char *una, const char *tante)
{
    // Only exactly 1 takes the singular; 0 reads "0 chiamate".
    return Numero(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? una : tante);
}

// One decimal with a comma and no grouping, so 1234.56 reads "1234,6"; also used for percentages.
QString Minuti(double m)
{
    QLocale italiano(QLocale::Italian, QLocale::Italy);
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    return italiano.toString(m, 'f', 1);
}

QLabel *Label(const QString &name, const QString &text, QWidget *parent, const QRect &geometry, int size = 9)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(Theme::Verdana(size));
    return l;
}

// A value axis from 0 with whole-number steps and room above the highest bar for its label.
QValueAxis *AsseValori(const QString &titolo, qint64 massimo)
{
    auto *asse = new QValueAxis;
    asse->setTitleText(titolo);
    asse->setLabelFormat(QStringLiteral("%d"));
    // Adds 15 % headroom, with at least 1 so an all-zero chart still has a range.
    const double alto = qMax<double>(1, double(massimo) * 1.15);
    // Starts from the power of ten at or below a fifth of the top.
    double passo = std::pow(10.0, std::floor(std::log10(alto / 5)));
    // Takes the first multiplier that leaves at most 6 intervals.
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (alto / (passo * f) <= 6) {
            passo *= f;
            break;
        }
    // Labels use %d, so the step is made a whole number of at least 1. An empty chart first gets
    // 0.2, which rounds to 0 and then becomes 1, giving a 0–1 axis.
    passo = qMax(1.0, std::round(passo));
    // The top is rounded up to a whole number of steps.
    asse->setRange(0, std::ceil(alto / passo) * passo);
    asse->setTickType(QValueAxis::TicksDynamic);
    asse->setTickAnchor(0);
    asse->setTickInterval(passo);
    asse->setMinorTickCount(0);
    return asse;
}

// Applied once per chart at construction; Svuota removes only series and axes, so these settings
// last across redraws.
void Stile(QChart *chart)
{
    chart->setTitleFont(Theme::Verdana(11, true));
    chart->setTitleBrush(kBlu);
    chart->legend()->setFont(Theme::Verdana(8));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(6, 4, 6, 4));
    chart->setBackgroundRoundness(4);
}

void StileAsse(QAbstractAxis *asse)
{
    asse->setLabelsFont(Theme::Verdana(8));
    asse->setTitleFont(Theme::Verdana(8, true));
}

// Category names for an axis: cut to a readable length, made unique, since an axis cannot
// hold two equal names, and with markup characters as entities, since it draws them as markup.
QStringList NomiAsse(const QStringList &etichette)
{
    QStringList out;
    for (const QString &e : etichette) {
        QString nome = e.size() > 32 ? e.left(30) + QStringLiteral("…") : e;
        const QString base = nome;
        for (int n = 2; out.contains(nome.toHtmlEscaped()); ++n)
            nome = base + QStringLiteral(" (%1)").arg(n);
        out << nome.toHtmlEscaped();   // an axis reads its names as markup
    }
    return out;
}

void Svuota(QChart *chart)
{
    // removeAllSeries also deletes the series, together with their bar sets or slices and the
    // hover connections made on them.
    chart->removeAllSeries();
    for (QAbstractAxis *asse : chart->axes()) {
        // removeAxis only detaches an axis and returns its ownership, so it is deleted here.
        chart->removeAxis(asse);
        delete asse;
    }
}

} // namespace

const QString TfrmStatistiche::kFileEsportazione = QStringLiteral("Statistiche.xls");

TfrmStatistiche::TfrmStatistiche(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmStatistiche"), QStringLiteral(" Statistiche"), kDialogSize)
{
    // The top band: picture, title, icons.
    const TDialogFrame frame = BuildDialogFrame(this, QRect(10, 10, 980, 640),
                                                QStringLiteral(":/ui/images/chiamate_statistiche.svg"),
                                                QStringLiteral("Statistiche"), 500);
    TShape *panContainer = frame.panContainer;
    TShape *shpSfondo = frame.shpSfondo;
    auto *imgMano = new TPicture(QStringLiteral("imgMano"), QStringLiteral(":/ui/images/mano.svg"), shpSfondo);
    imgMano->setGeometry(710, 12, 40, 40);
    QList<HintEntry> hints;
    // Four 48-pixel icons at 762, 812, 862 and 912, 2 pixels apart.
    int x = 762;
    for (const IconEntry &icon : kIcons) {
        auto *b = new TImageButton(QLatin1String(icon.name), QString(), QLatin1String(icon.icon), shpSfondo);
        b->setGeometry(x, 8, 48, 48);
        x += 50;
        connect(b, &TImageButton::clicked, this, icon.handler);
        hints.append({b, QString::fromUtf8(icon.hint)});
    }

    // The period: the choice, the two dates, the button that reads the archives again.
    auto *shpPeriodo = new TShape(QStringLiteral("shpPeriodo"), Theme::kWhite, panContainer, Theme::kBordoArea, 4);
    shpPeriodo->setGeometry(8, 80, 964, 44);
    auto *lblScelta = Label(QStringLiteral("lblScelta"), QStringLiteral("Periodo:"), shpPeriodo, QRect(10, 12, 70, 20));
    SetTextColour(lblScelta, kTesto);
    cboPeriodo = new QComboBox(shpPeriodo);
    cboPeriodo->setObjectName(QStringLiteral("cboPeriodo"));
    cboPeriodo->setFont(Theme::Verdana(10));
    cboPeriodo->setGeometry(82, 7, 190, 30);
    // Each item's data holds the TipoPeriodo as an int, which PeriodoScelto reads back.
    for (const auto &[tipo, nome] : NomiPeriodi())
        cboPeriodo->addItem(nome, int(tipo));
    auto *lblDal = Label(QStringLiteral("lblDal"), QStringLiteral("dal"), shpPeriodo, QRect(286, 12, 28, 20));
    SetTextColour(lblDal, kTesto);
    const QDate oggi = Clock::Today();
    auto dateEdit = [&](const QString &name, const QDate &date, const QRect &geometry) {
        auto *d = new QDateEdit(date, shpPeriodo);
        d->setObjectName(name);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setFont(Theme::Verdana(10));
        d->setGeometry(geometry);
        return d;
    };
    // The dates start on the first of the current month and end today.
    dtpDal = dateEdit(QStringLiteral("dtpDal"), QDate(oggi.year(), oggi.month(), 1), QRect(316, 7, 130, 30));
    auto *lblAl = Label(QStringLiteral("lblAl"), QStringLiteral("al"), shpPeriodo, QRect(456, 12, 20, 20));
    SetTextColour(lblAl, kTesto);
    dtpAl = dateEdit(QStringLiteral("dtpAl"), oggi, QRect(478, 7, 130, 30));
    btnAggiorna = new QPushButton(QStringLiteral("Aggiorna"), shpPeriodo);
    btnAggiorna->setObjectName(QStringLiteral("btnAggiorna"));
    btnAggiorna->setFont(Theme::Verdana(10));
    btnAggiorna->setGeometry(620, 6, 110, 32);
    lblPeriodo = Label(QStringLiteral("lblPeriodo"), QString(), shpPeriodo, QRect(740, 4, 216, 36), 8);
    lblPeriodo->setWordWrap(true);
    SetTextColour(lblPeriodo, kTesto);
    hints.append({cboPeriodo, QStringLiteral("Scegliere il periodo di cui visualizzare le statistiche.")});
    hints.append({btnAggiorna,
                  QStringLiteral("Legge di nuovo gli archivi e aggiorna le statistiche del periodo scelto.")});

    // The key figures: one tile each.
    const int tiles = int(std::size(kCifre));
    // With 7 tiles and 6-pixel gaps, (964 − 36) / 7 gives tiles 132 pixels wide in integer
    // division.
    const int gap = 6, width = (964 - gap * (tiles - 1)) / tiles;
    for (int i = 0; i < tiles; ++i) {
        auto *tile = new TShape(QStringLiteral("shpCifra%1").arg(i + 1), Theme::kWhite, panContainer, Theme::kBordoArea, 4);
        tile->setGeometry(8 + i * (width + gap), 132, width, 62);
        // The number label takes the plain name from kCifre so that Cifra finds it; the caption
        // gets a "Testo" suffix so the lookup does not hit it.
        auto *numero = Label(QLatin1String(kCifre[i].name), QStringLiteral("0"), tile, QRect(4, 2, width - 8, 28), 15);
        QFont f = numero->font();
        f.setBold(true);
        numero->setFont(f);
        numero->setAlignment(Qt::AlignCenter);
        SetTextColour(numero, kCifre[i].colore);
        auto *caption = Label(QLatin1String(kCifre[i].name) + QStringLiteral("Testo"), QString::fromUtf8(kCifre[i].caption),
                              tile, QRect(4, 30, width - 8, 30), 8);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setWordWrap(true);
        SetTextColour(caption, kTesto);
    }

    // The charts: the list on the left, one view each on the right.
    lstGrafici = new QListWidget(panContainer);
    lstGrafici->setObjectName(QStringLiteral("lstGrafici"));
    lstGrafici->setGeometry(8, 200, 200, 378);
    lstGrafici->setFont(Theme::Verdana(9));
    lstGrafici->setStyleSheet(QStringLiteral(
        "QListWidget { background: white; border: 1px solid #becde1; border-radius: 4px; padding: 4px; }"
        "QListWidget::item { padding: 7px 4px; color: #1c4680; }"
        "QListWidget::item:selected { background: #1c4680; color: white; border-radius: 3px; }"));
    stkGrafici = new QStackedWidget(panContainer);
    stkGrafici->setObjectName(QStringLiteral("stkGrafici"));
    stkGrafici->setGeometry(216, 200, 756, 352);
    // One list entry, one chart and one view per definition, in the same order, so list rows,
    // stack pages and Grafico values line up.
    for (const GraficoDef &g : kDefGrafici) {
        lstGrafici->addItem(QString::fromUtf8(g.voce));
        auto *chart = new QChart;
        Stile(chart);
        chart->setTitle(QString::fromUtf8(g.titolo));
        auto *view = new QChartView(chart, stkGrafici);
        view->setObjectName(QLatin1String(g.vista));
        view->setRenderHint(QPainter::Antialiasing);
        stkGrafici->addWidget(view);
        m_viste << view;
        m_grafici << chart;
    }
    lblNota = Label(QStringLiteral("lblNota"), QString(), panContainer, QRect(220, 554, 752, 24), 8);
    SetTextColour(lblNota, kTesto);

    // The hint bar.
    TShape *shpInfo = nullptr;
    panInfo = BuildInfoPanel(panContainer, QRect(8, 588, 964, 42), kInfoIniziale, &shpInfo);
    // Plain text, so the customer and call text shown through MostraValore is never read as
    // markup.
    panInfo->setTextFormat(Qt::PlainText);

    m_behaviour = new TFormBehaviour(this);
    m_behaviour->SetHintBar(panInfo);
    m_behaviour->SetHints(hints);
    m_behaviour->SetHintClearers({this, panContainer, shpSfondo, shpInfo});
    TFormBehaviour::SetTabChain({cboPeriodo, dtpDal, dtpAl, btnAggiorna, lstGrafici});

    // Changing the dates recomputes once the user stops changing them for a moment.
    m_ritardo = new QTimer(this);
    m_ritardo->setSingleShot(true);
    m_ritardo->setInterval(600);
    connect(m_ritardo, &QTimer::timeout, this, &TfrmStatistiche::Aggiorna);
    auto dateCambiate = [this] {
        // Restarting the timer on each change means a burst of edits less than 600 ms apart leads
        // to one computation.
        if (PeriodoScelto().tipo == TipoPeriodo::TraDueDate)
            m_ritardo->start();
    };
    connect(dtpDal, &QDateEdit::dateChanged, this, dateCambiate);
    connect(dtpAl, &QDateEdit::dateChanged, this, dateCambiate);
    connect(cboPeriodo, &QComboBox::currentIndexChanged, this, &TfrmStatistiche::cboPeriodoChange);
    connect(btnAggiorna, &QPushButton::clicked, this, &TfrmStatistiche::btnAggiornaClick);
    // Row −1, reported when nothing is selected, is ignored; otherwise the stack and the note
    // follow the list.
    connect(lstGrafici, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            stkGrafici->setCurrentIndex(row);
            AggiornaNota();
        }
    });

    // Setting the index usually fires cboPeriodoChange, which does not compute because the window
    // is not yet visible. If the index does not change no signal fires, which is why the date
    // fields are disabled explicitly below.
    cboPeriodo->setCurrentIndex(int(TipoPeriodo::QuestoMese));
    // Shows the first chart; AggiornaNota clears the note because no figures exist yet.
    lstGrafici->setCurrentRow(0);
    dtpDal->setEnabled(false);
    dtpAl->setEnabled(false);
}

// findChild searches every descendant, so it reaches the labels inside the tiles by name alone.
QLabel *TfrmStatistiche::Cifra(const QString &name) const
{
    return findChild<QLabel *>(name);
}

// Durata, for example, yields "Statistiche_Durata".
QString TfrmStatistiche::NomeFileGrafico(Grafico grafico)
{
    return QStringLiteral("Statistiche_") + QLatin1String(kDefGrafici[grafico].file);
}

// The dates are read whatever the period type; only the between-two-dates type enables them.
Periodo TfrmStatistiche::PeriodoScelto() const
{
    return {TipoPeriodo(cboPeriodo->currentData().toInt()), dtpDal->date(), dtpAl->date()};
}

TfrmStatistiche::Grafico TfrmStatistiche::GraficoCorrente() const
{
    // An empty stack reports −1, which is mapped to the first chart.
    return Grafico(qMax(0, stkGrafici->currentIndex()));
}

void TfrmStatistiche::MostraGrafico(Grafico grafico)
{
    // Works through the list row, so the stack page and the note follow through its signal.
    lstGrafici->setCurrentRow(int(grafico));
}

// The first computation happens here, when the window is shown, not in the constructor.
void TfrmStatistiche::FormShow()
{
    lstGrafici->setFocus(Qt::OtherFocusReason);
    Aggiorna();
}

void TfrmStatistiche::cboPeriodoChange()
{
    const bool dueDate = PeriodoScelto().tipo == TipoPeriodo::TraDueDate;
    dtpDal->setEnabled(dueDate);
    dtpAl->setEnabled(dueDate);
    // Avoids computing while the constructor sets the initial choice.
    if (isVisible())
        Aggiorna();
}

void TfrmStatistiche::btnAggiornaClick()
{
    Aggiorna();
}

void TfrmStatistiche::Aggiorna()
{
    // A pending date timer is cancelled, so a direct call is not followed by a second computation.
    m_ritardo->stop();
    // Re-entry is refused while a computation is running, for example when a timer, button or
    // period change arrives while the progress window is processing events.
    if (m_occupato)
        return;
    m_occupato = true;
    const Periodo periodo = PeriodoScelto();
    std::optional<Risultato> figure;
    try {
        // The progress window lives only inside the try block, so it is gone before an error
        // message or the new figures appear.
        TAvanzamento avanzamento(this, QStringLiteral("Calcolo delle statistiche in corso..."));
        figure = Calcola(periodo, Clock::Today(),
                         [&](qint64 fatti, qint64 totale) { return avanzamento.Passo(fatti, totale); });
    } catch (const std::exception &e) {
        m_occupato = false;
        Msg::Error(this, MessaggioArchivio(e));
        return;
    }
    m_occupato = false;
    if (!figure) {
        // Stopped: the figures on screen stay, and so does the period they belong to.
        Suggerisci(m_haFigure ? QStringLiteral("Calcolo annullato: le statistiche mostrate sono quelle di prima.")
                              : QStringLiteral("Calcolo annullato: premere Aggiorna per calcolare le statistiche."));
        return;
    }
    // The result is stored with the period that produced it, so the text, note and export still
    // describe that period if the controls change afterwards.
    m_figure = *figure;
    m_periodoFigure = periodo;
    m_haFigure = true;
    MostraFigure();
    // The warning comes after the figures are already shown.
    if (periodo.tipo == TipoPeriodo::TraDueDate && periodo.dal > periodo.al)
        Msg::Warning(this, kMsgDateInvertite);
}

void TfrmStatistiche::MostraFigure()
{
    const Risultato &r = m_figure;
    // Same order as kCifre, which names the tile each value goes to.
    const qint64 valori[] = {r.chiamate, r.entrata, r.uscita, r.oggi, r.clienti, r.daRicontattare, r.senzaData};
    for (std::size_t i = 0; i < std::size(kCifre); ++i)
        Cifra(QLatin1String(kCifre[i].name))->setText(Numero(valori[i]));
    // Describes the stored period, not the current state of the controls.
    lblPeriodo->setText(DescriviIntervallo(m_periodoFigure, r.intervallo));

    DisegnaAndamento();
    DisegnaDurata();
    DisegnaRicontattare();
    // Draws the frequency charts from their lists. Durata is skipped because DisegnaDurata has
    // already drawn it with its own title; the trend and recontact charts have no list.
    for (int g = 0; g < kGrafici; ++g)
        if (kDefGrafici[g].voci && g != Durata)
            DisegnaCategorie(Grafico(g), r.*(kDefGrafici[g].voci), QString::fromUtf8(kDefGrafici[g].asseValori));
    AggiornaNota();
}

void TfrmStatistiche::Suggerisci(const QString &testo)
{
    panInfo->setText(testo);
}

void TfrmStatistiche::MostraValore(const QString &testo)
{
    // The values are the user's text: shown as written, never read as markup.
    Suggerisci(testo);
    // The tooltip would interpret rich text, so the text is converted from plain text first.
    QToolTip::showText(QCursor::pos(), Qt::convertFromPlainText(testo));
}

void TfrmStatistiche::DisegnaAndamento()
{
    QChart *chart = m_grafici[Andamento];
    Svuota(chart);
    const Risultato &r = m_figure;
    // Both tables are indexed by r.scala in the order day, week, month, year.
    static const char *const scale[] = {"Giorno", "Settimana (dal lunedì)", "Mese", "Anno"};
    static const char *const perScala[] = {"per giorno", "per settimana", "per mese", "per anno"};
    chart->setTitle(QStringLiteral("Chiamate %1 per tipo").arg(QLatin1String(perScala[int(r.scala)])));

    auto *series = new QStackedBarSeries;
    struct Tipo {
        QString nome;
        QColor colore;
        qint64 Barra::*campo;
        qint64 totale;
    };
    const Tipo tipi[] = {{QStringLiteral("In entrata"), kAzzurro, &Barra::entrata, r.entrata},
                         {QStringLiteral("In uscita"), kArancio, &Barra::uscita, r.uscita},
                         {QStringLiteral("Altro tipo o non indicato"), kGrigio, &Barra::altroTipo, r.altroTipo}};
    QStringList categorie;
    qint64 massimo = 0;
    for (const Barra &b : r.andamento) {
        categorie << b.etichetta;
        massimo = qMax(massimo, b.Totale());
    }
    for (const Tipo &t : tipi) {
        // A third series with a zero total is left out, so the legend does not list an empty kind.
        if (&t == &tipi[2] && t.totale == 0)
            continue;   // the third kind only when there is some
        auto *set = new QBarSet(t.nome);
        set->setColor(t.colore);
        set->setBorderColor(t.colore.darker(120));
        set->setLabelColor(Qt::white);
        set->setLabelFont(Theme::Verdana(8));
        for (const Barra &b : r.andamento)
            set->append(double(b.*(t.campo)));
        // The handler reads m_figure when the hover happens; the index check keeps it inside the
        // current list.
        connect(set, &QBarSet::hovered, this, [this](bool sopra, int i) {
            if (!sopra || i < 0 || i >= m_figure.andamento.size())
                return;
            const Barra &b = m_figure.andamento[i];
            // A bar with 4 in, 2 out and 1 of another type reads "…: 4 in entrata, 2 in uscita, 1
            // di altro tipo; totale 7".
            const QString testo = QStringLiteral("%1: %2 in entrata, %3 in uscita%4; totale %5")
                                      .arg(b.etichetta, Numero(b.entrata), Numero(b.uscita),
                                           b.altroTipo ? QStringLiteral(", %1 di altro tipo").arg(Numero(b.altroTipo))
                                                       : QString(),
                                           Numero(b.Totale()));
            MostraValore(testo);
        });
        series->append(set);
    }
    // Numbers on the bars while they fit; on hover always.
    series->setLabelsVisible(r.andamento.size() <= 16);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsCenter);
    chart->addSeries(series);
    auto *asseX = new QBarCategoryAxis;
    asseX->append(categorie);
    asseX->setTitleText(QLatin1String(scale[int(r.scala)]));
    auto *asseY = AsseValori(QStringLiteral("Chiamate"), massimo);
    StileAsse(asseX);
    StileAsse(asseY);
    if (categorie.size() > 16) {
        // Too many to lie side by side: upright, and whole.
        asseX->setLabelsAngle(-90);
        asseX->setTruncateLabels(false);
    }
    chart->addAxis(asseX, Qt::AlignBottom);
    chart->addAxis(asseY, Qt::AlignLeft);
    series->attachAxis(asseX);
    series->attachAxis(asseY);
    chart->legend()->setVisible(true);
}

void TfrmStatistiche::DisegnaCategorie(Grafico grafico, const QList<Voce> &voci, const QString &serie)
{
    const GraficoDef &def = kDefGrafici[grafico];
    QString titolo = QString::fromUtf8(def.titolo);
    // Only the customer charts have "Clienti" as their value-axis title, and that switches the
    // wording of the title and the hover text.
    const bool clienti = serie == QLatin1String("Clienti");
    if (voci.isEmpty())
        titolo += clienti ? QStringLiteral(" (nessun cliente in archivio)") : QStringLiteral(" (nessuna chiamata nel periodo)");
    const QString nome = QString::fromUtf8(def.asseCategorie);
    // A zone with 3 calls reads "Zona «Nord»: 3 chiamate" on hover.
    DisegnaVoci(grafico, voci, titolo, nome, [nome, clienti](const Voce &v) {
        return QStringLiteral("%1 «%2»: %3")
            .arg(nome, v.etichetta, clienti ? Quante(v.conteggio, "cliente", "clienti")
                                            : Quante(v.conteggio, "chiamata", "chiamate"));
    });
}

void TfrmStatistiche::DisegnaDurata()
{
    const Risultato &r = m_figure;
    // The average appears in the title only when at least one duration could be read.
    DisegnaVoci(Durata, r.durata,
                r.durataLette > 0 ? QStringLiteral("Durata delle chiamate (media %1 minuti)").arg(Minuti(r.durataMedia))
                                  : QStringLiteral("Durata delle chiamate (nessuna durata leggibile)"),
                QStringLiteral("Durata (minuti)"), [](const Voce &v) {
                    return QStringLiteral("Durata %1: %2").arg(v.etichetta, Quante(v.conteggio, "chiamata", "chiamate"));
                });
}

// Shared by the frequency charts and the duration chart; suggerimento builds the hover text for
// one entry.
void TfrmStatistiche::DisegnaVoci(Grafico grafico, const QList<Voce> &voci, const QString &titolo,
                                  const QString &asseCategorie, const std::function<QString(const Voce &)> &suggerimento)
{
    QChart *chart = m_grafici[grafico];
    Svuota(chart);
    chart->setTitle(titolo);
    const GraficoDef &def = kDefGrafici[grafico];
    // The values by frequency lie across, the most frequent at the top (a horizontal series
    // draws its first category lowest); the duration classes stand upright in their order.
    const bool orizzontale = grafico != Durata;
    QStringList etichette;
    for (const Voce &v : voci)
        etichette << v.etichetta;
    const QStringList nomi = NomiAsse(etichette);
    auto *set = new QBarSet(QString::fromUtf8(def.asseValori));
    set->setColor(kAzzurro);
    set->setBorderColor(kBlu);
    set->setLabelColor(kBlu);
    set->setLabelFont(Theme::Verdana(8));
    qint64 massimo = 0;
    QStringList categorie;
    for (qsizetype k = 0; k < voci.size(); ++k) {
        // Horizontal charts add the entries in reverse. For voci A(9), B(5), C(2) the set holds C,
        // B, A, so A is drawn at the top.
        const qsizetype i = orizzontale ? voci.size() - 1 - k : k;
        set->append(double(voci[i].conteggio));
        categorie << nomi[i];
        massimo = qMax(massimo, voci[i].conteggio);
    }
    // The list is captured by value, so the hover texts match the bars that were drawn even after
    // m_figure is replaced.
    connect(set, &QBarSet::hovered, this, [this, voci, orizzontale, suggerimento](bool sopra, int k) {
        if (!sopra || k < 0 || k >= voci.size())
            return;
        // Maps the bar index back to its entry with the same reversal used when the bars were
        // added.
        const QString testo = suggerimento(voci[orizzontale ? voci.size() - 1 - k : k]);
        MostraValore(testo);
    });
    QAbstractBarSeries *series = orizzontale ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                             : new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    auto *asseCat = new QBarCategoryAxis;
    asseCat->append(categorie);
    asseCat->setTitleText(asseCategorie);
    // Horizontal category names may be cut to fit; the upright duration classes are shown whole.
    asseCat->setTruncateLabels(orizzontale);
    auto *asseVal = AsseValori(QString::fromUtf8(def.asseValori), massimo);
    StileAsse(asseCat);
    StileAsse(asseVal);
    // The axes swap sides with the orientation: categories on the left for horizontal bars, at the
    // bottom for upright ones.
    chart->addAxis(asseCat, orizzontale ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(asseVal, orizzontale ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(asseCat);
    series->attachAxis(asseVal);
    chart->legend()->setVisible(true);
}

void TfrmStatistiche::DisegnaRicontattare()
{
    QChart *chart = m_grafici[Ricontattare];
    Svuota(chart);
    const Risultato &r = m_figure;
    chart->setTitle(r.clienti > 0 ? QStringLiteral("Clienti da ricontattare")
                                  : QStringLiteral("Clienti da ricontattare (nessun cliente in archivio)"));
    auto *series = new QPieSeries;
    series->setName(QStringLiteral("Clienti"));
    struct Fetta {
        QString nome;
        qint64 valore;
        QColor colore;
    };
    const Fetta fette[] = {{QStringLiteral("Da ricontattare"), r.daRicontattare, Theme::kCremisi},
                           {QStringLiteral("Altri clienti"), r.clienti - r.daRicontattare, kAzzurro}};
    for (const Fetta &f : fette) {
        auto *slice = series->append(f.nome, double(f.valore));
        slice->setColor(f.colore);
        slice->setLabelFont(Theme::Verdana(9));
        // With no customers the share is 0 rather than a division by zero; 25 of 200 gives
        // "12,5%".
        const double quota = r.clienti > 0 ? 100.0 * double(f.valore) / double(r.clienti) : 0;
        slice->setLabel(QStringLiteral("%1: %2 (%3%)").arg(f.nome, Numero(f.valore), Minuti(quota)));
        // Labels on empty slices are hidden.
        slice->setLabelVisible(f.valore > 0);
        // The slice pointer is captured; the slice is deleted with its series at the next Svuota,
        // and the connection goes with it.
        connect(slice, &QPieSlice::hovered, this, [this, slice](bool sopra) {
            slice->setExploded(sopra);
            if (sopra) {
                MostraValore(slice->label());
            }
        });
    }
    series->setPieSize(0.6);
    chart->addSeries(series);
    chart->legend()->setVisible(true);
    // The legend names the slices, not the series.
    const auto markers = chart->legend()->markers(series);
    for (int i = 0; i < markers.size() && i < int(std::size(fette)); ++i)
        markers[i]->setLabel(fette[i].nome);
}

void TfrmStatistiche::AggiornaNota()
{
    if (!m_haFigure) {
        lblNota->clear();
        return;
    }
    const Risultato &r = m_figure;
    QString nota;
    // The customer charts cover the whole archive regardless of the period, and the note says so.
    switch (GraficoCorrente()) {
    case Provincia:
    case ZonaClienti:
    case Ricontattare:
        nota = QStringLiteral("Tutte le schede dell'archivio clienti (%1), qualunque sia il periodo scelto.")
                   .arg(Numero(r.clienti));
        break;
    case Durata:
        nota = QStringLiteral("Durata media %1 minuti su %2; durata non leggibile: %3; non indicata: %4.")
                   .arg(Minuti(r.durataMedia), Quante(r.durataLette, "chiamata", "chiamate"),
                        Numero(r.durataIlleggibili), Numero(r.durataVuote));
        break;
    default:
        nota = Quante(r.chiamate, "chiamata", "chiamate") + QStringLiteral(" nel periodo.");
        break;
    }
    const Grafico g = GraficoCorrente();
    // The excluded-calls sentence appears only on call charts. One such call adds " Esclusa 1
    // chiamata con data mancante o non valida."
    if (g != Provincia && g != ZonaClienti && g != Ricontattare && r.senzaData > 0)
        nota += (r.senzaData == 1 ? QStringLiteral(" Esclusa ") : QStringLiteral(" Escluse "))
                + Quante(r.senzaData, "chiamata", "chiamate") + QStringLiteral(" con data mancante o non valida.");
    lblNota->setText(nota);
}

// Builds the export table for a chart. The first column's width comes from the chart's definition,
// and the other columns are 100 or 180 pixels wide.
TfrmStatistiche::Tabella TfrmStatistiche::TabellaDi(Grafico grafico) const
{
    Tabella t;
    const Risultato &r = m_figure;
    const GraficoDef &def = kDefGrafici[grafico];
    auto riga = [&t](const QString &nome, const QString &valore) { t.righe << QStringList{nome, valore}; };
    if (grafico == Andamento) {
        // The week heading says "dal" because week rows export their start date.
        static const char *const scale[] = {"Giorno", "Settimana dal", "Mese", "Anno"};
        t.colonne = {{QLatin1String(scale[int(r.scala)]), def.larghezza}, {QStringLiteral("In entrata"), 100},
                     {QStringLiteral("In uscita"), 100}, {QStringLiteral("Altro tipo o non indicato"), 180},
                     {QStringLiteral("Totale"), 100}};
        for (const Barra &b : r.andamento) {
            // Day and week rows export the start date as date text; months and years keep their
            // label.
            const QString quando = r.scala == Scala::Giorno || r.scala == Scala::Settimana ? TextRules::DateText(b.dal)
                                                                                           : b.etichetta;
            t.righe << QStringList{quando, QString::number(b.entrata), QString::number(b.uscita),
                                   QString::number(b.altroTipo), QString::number(b.Totale())};
        }
    } else if (grafico == Ricontattare) {
        t.colonne = {{QString::fromUtf8(def.colonna), def.larghezza}, {QStringLiteral("Numero"), 100}};
        riga(QStringLiteral("Da ricontattare"), QString::number(r.daRicontattare));
        riga(QStringLiteral("Altri clienti"), QString::number(r.clienti - r.daRicontattare));
        riga(QStringLiteral("Clienti in archivio"), QString::number(r.clienti));
        // Returns early, so the recontact table gets none of the period rows below.
        return t;
    } else {
        t.colonne = {{QString::fromUtf8(def.colonna), def.larghezza}, {QString::fromUtf8(def.asseValori), 100}};
        for (const Voce &v : r.*(def.voci))
            riga(v.etichetta, QString::number(v.conteggio));
    }
    // The duration table adds the average and the unread and blank counts after its classes.
    if (grafico == Durata) {
        riga(QStringLiteral("Durata media (minuti)"), Minuti(r.durataMedia));
        riga(QStringLiteral("Durata non leggibile"), QString::number(r.durataIlleggibili));
        riga(QStringLiteral("Durata non indicata"), QString::number(r.durataVuote));
    }
    // Which calls the figures are about.
    if (grafico != Provincia && grafico != ZonaClienti) {
        riga(QStringLiteral("Periodo"), DescriviIntervallo(m_periodoFigure, r.intervallo));
        riga(QStringLiteral("Chiamate senza data valida (escluse)"), QString::number(r.senzaData));
    }
    return t;
}

bool TfrmStatistiche::SalvaGrafico(const QString &file)
{
    QChartView *view = m_viste[GraficoCorrente()];
    QGraphicsScene *scene = view->scene();
    // The chart's area in scene coordinates; both output formats render exactly this region.
    const QRectF sorgente = view->chart()->sceneBoundingRect();
    if (file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter writer(file);
        writer.setTitle(view->chart()->title());
        writer.setCreator(QStringLiteral("Telvarno"));
        // A4 landscape with 15 mm margins on every side.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        QPainter painter;
        // If the painter cannot start on the writer, for example when the file cannot be opened,
        // the save fails.
        if (!painter.begin(&writer))
            return false;
        painter.setRenderHint(QPainter::Antialiasing);
        // The chart as large as the page allows, in its middle.
        const QRect pagina = writer.pageLayout().paintRectPixels(writer.resolution());
        // For a 756×352 chart on a 267×180 mm area the width is the limit, so the chart fills the
        // width and is centred with equal space above and below.
        const QSizeF misura = sorgente.size().scaled(QSizeF(pagina.size()), Qt::KeepAspectRatio);
        const QRectF area(QPointF((pagina.width() - misura.width()) / 2, (pagina.height() - misura.height()) / 2), misura);
        scene->render(&painter, area, sorgente, Qt::KeepAspectRatio);
        if (!painter.end())
            return false;
        // Success also requires a non-empty file on disk after the painter ends.
        return QFileInfo(file).isFile() && QFileInfo(file).size() > 0;
    }
    // Twice the size on screen, for a sharp picture.
    QImage image((sorgente.size() * 2).toSize(), QImage::Format_RGB32);
    // RGB32 images start uninitialised, so the image is filled white before rendering.
    image.fill(Qt::white);
    {
        // The painter lives in its own block, so it has finished before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene->render(&painter, QRectF(image.rect()), sorgente, Qt::KeepAspectRatio);
    }
    return image.save(file, "PNG");
}

void TfrmStatistiche::cmdSalvaGraficoClick()
{
    // Offers the chart's file name with a .png extension in the program folder.
    QString file = Dialogs::GetSaveFileName(this, QStringLiteral("Salva il grafico"),
                                            ProgramFolder::File(NomeFileGrafico(GraficoCorrente()) + QStringLiteral(".png")),
                                            QStringLiteral("Immagine PNG (*.png);;Documento PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    const QString suffisso = QFileInfo(file).suffix().toLower();
    // Any other extension, or none, gets ".png" appended: "grafico" becomes "grafico.png" and
    // "a.jpg" becomes "a.jpg.png".
    if (suffisso != QLatin1String("png") && suffisso != QLatin1String("pdf"))
        file += QStringLiteral(".png");
    if (!SalvaGrafico(file)) {
        Msg::Warning(this, kMsgGraficoNonSalvato);
        return;
    }
    Msg::Information(this, kMsgGraficoSalvato + file);
}

void TfrmStatistiche::cmdEsportaClick()
{
    const Tabella t = TabellaDi(GraficoCorrente());
    // Columns arrive counted from 1, so column 1 reads a row's first cell, and value() returns an
    // empty string past the end of a row.
    FoglioExcel::Esporta(this, kFileEsportazione, QStringLiteral("Statistiche"), t.colonne, int(t.righe.size()),
                         [&t](int row, int column) { return t.righe[row].value(column - 1); });
}

void TfrmStatistiche::cmdGuidaClick()
{
    OpenHelpTopic(this, HelpTopic::Statistiche);
}

void TfrmStatistiche::cmdEsciClick()
{
    close();
}
