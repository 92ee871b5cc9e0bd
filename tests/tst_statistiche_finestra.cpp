// The statistics window on its real widgets, over a small register with the clock fixed on
// Friday 15 March 2024: what it shows when it opens, the period choice and the two dates,
// the charts' numbers, titles, axes and legends, the numbers on hover, saving a chart as PNG
// and PDF, exporting its figures, a stopped computation and an archive that cannot be read.
#include "app/Application.h"
#include "archive/SchedaChiamata.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "archive/SchedaCliente.h"
#include "base/Clock.h"
#include "lists/Esportazione.h"
#include "stats/FrmStatistiche.h"
#include "support/Archives.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "tst_report_pdf.h"
#include "ui/ArchiveAction.h"
#include "ui/Avanzamento.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/OpenURL.h"

#include <QAbstractBarSeries>
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QListWidget>
#include <QPieSeries>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QValueAxis>
#include <algorithm>

namespace {
using K = TSchedaChiamata;
using C = TSchedaCliente;
using W = TfrmStatistiche;

// Fills the register that every test here uses: the clock at 10:30 on 15/03/2024, eight calls and
// three customers. Five calls fall in March 2024: three on the 15th, one on the 14th and one on
// the 1st. One falls on 29/02/2024. Two have a date that is impossible (31/02) or missing, and
// every period leaves those two out.
void Register()
{
    // With the clock fixed, "Questo mese" is 01/03–31/03/2024, "Oggi" is 15/03/2024 and "Ultimi 7
    // giorni" starts on 09/03, so the expected figures never move with the real date.
    Clock::Test::Set(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    // The durations cover each reading. "5 min", "00:10:00" and "1h 20" are readable, and the
    // duration chart counts them as 5, 10 and 80 minutes. "boh" is unreadable and "" is not given.
    // "Risolto" and "risolto" differ only in case, and the expected Esito chart counts them
    // together.
    const QList<QStringList> calls = {
        // date, type, outcome, duration, operator
        {"15/03/2024", "In entrata", "Risolto", "5 min", "Anna"},
        {"15/03/2024", "In entrata", "risolto", "00:10:00", "Anna"},
        {"15/03/2024", "In uscita", "Da richiamare", "boh", "Luca"},
        {"14/03/2024", "In uscita", "Risolto", "1h 20", "Luca"},
        {"01/03/2024", "In entrata", "Preventivo", "", "Anna"},
        {"29/02/2024", "In uscita", "Risolto", "3", "Sara"},
        {"31/02/2024", "In entrata", "Risolto", "3", "Sara"},
        {"", "In entrata", "Risolto", "3", "Sara"},
    };
    for (const QStringList &c : calls)
        AddCall({{K::DataRit, c[0]}, {K::Tipo, c[1]}, {K::Esito, c[2]}, {K::Durata, c[3]}, {K::Operatore, c[4]},
                 {K::Oggetto, "Richiesta"}});
    // Two customers are in MI and one in RM, two in zone Nord and one in Sud, and only Rossi is to
    // be called back. The pie therefore shows 1 of 3 (33,3%) against 2 (66,7%), whatever period is
    // chosen.
    AddCustomer({{C::Cliente, "Rossi"}, {C::ProvRes, "MI"}, {C::Zona, "Nord"}, {C::Ricontatta, kSi}});
    AddCustomer({{C::Cliente, "Bianchi"}, {C::ProvRes, "MI"}, {C::Zona, "Sud"}, {C::Ricontatta, kNo}});
    AddCustomer({{C::Cliente, "Verdi"}, {C::ProvRes, "RM"}, {C::Zona, "Nord"}, {C::Ricontatta, kNo}});
}

// Opens the window as its openers do and runs use on it while it is on screen.
void WithWindow(const std::function<void(W &)> &use)
{
    // When WithDialog reports failure, the test is marked failed, but QVERIFY returns only from
    // this helper, not from the test function that called it.
    QVERIFY(WithDialog<W>([] { Dialogs::RunPerUse<W>(nullptr); }, use));
}

// Reads the text shown by one of the window's figure labels, looked up through Cifra by the
// label's object name.
QString Figure(W &w, const char *name)
{
    return w.Cifra(QLatin1String(name))->text();
}

// The labels are read in a fixed order, so each expected list reads: calls in the period,
// incoming, outgoing, today, customers, to call back, undated calls. As the expectations show, the
// last four do not follow the period. "Today" stays 3 even for a period that leaves out 15/03.
QStringList KeyFigures(W &w)
{
    QStringList out;
    for (const char *name : {"lblChiamate", "lblEntrata", "lblUscita", "lblOggi", "lblClienti", "lblRicontattare",
                             "lblSenzaData"})
        out << Figure(w, name);
    return out;
}

// Gives the first series of the chart for g as a bar series. qobject_cast yields nullptr when that
// series is not a bar series, and value(0) yields nullptr when the chart has no series.
QAbstractBarSeries *Bars(W &w, W::Grafico g)
{
    return qobject_cast<QAbstractBarSeries *>(w.Vista(g)->chart()->series().value(0));
}

// A bar chart as "category=value" for each bar of its first set, top to bottom as drawn.
QString BarText(W &w, W::Grafico g)
{
    QAbstractBarSeries *series = Bars(w, g);
    // Horizontal bars keep their categories on the vertical axis and vertical bars on the
    // horizontal one, so the category axis is picked by the series' orientation.
    auto *axis = qobject_cast<QBarCategoryAxis *>(w.Vista(g)->chart()->axes(
        series->type() == QAbstractSeries::SeriesTypeHorizontalBar ? Qt::Vertical : Qt::Horizontal).value(0));
    QStringList out;
    // Only the first bar set is read; for the stacked Andamento chart that is the "In entrata" set
    // alone.
    for (int i = 0; i < axis->count(); ++i)
        out << axis->at(i) + QLatin1Char('=') + QString::number(series->barSets()[0]->at(i));
    // A horizontal bar chart draws category 0 at the bottom, so reversing the list gives the order
    // from top to bottom. The Esito axis, for one, holds Preventivo, Da richiamare, Risolto, which
    // becomes "Risolto=3|Da richiamare=1|Preventivo=1".
    if (series->type() == QAbstractSeries::SeriesTypeHorizontalBar)
        std::reverse(out.begin(), out.end());
    return out.join(QLatin1Char('|'));
}

void ChoosePeriod(W &w, const QString &name)
{
    auto *combo = w.cboPeriodo;
    // findText matches the whole text with case by default, so the name must be written exactly as
    // the combo lists it.
    const int index = combo->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    // currentIndexChanged fires only when the index differs, so choosing the period already
    // selected sends the window no signal.
    combo->setCurrentIndex(index);
}

} // namespace

class TestStatisticheFinestra : public QObject
{
    Q_OBJECT

private slots:
    void opensFromBothCards_data();
    void opensFromBothCards();
    void opensWithThisMonth();
    void everyChartTitledWithAxesAndLegend();
    void periodChangeUpdatesFigures_data();
    void periodChangeUpdatesFigures();
    void twoDates();
    void chartNumbers();
    void hoverShowsTheNumbers();
    void valuesWithMarkupShownAsWritten();
    void savePngAndPdf();
    void saveRefusedOrCancelled();
    void exportWritesTheFigures();
    void stoppedComputationKeepsFigures();
    void stoppedAtOpening();
    void archiveThatCannotBeRead();
    void help();
};

// Each card is tried with its button and with F9: four rows in all.
void TestStatisticheFinestra::opensFromBothCards_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("shortcut");
    QTest::newRow("call card, button") << "frmChiamate" << false;
    QTest::newRow("call card, F9") << "frmChiamate" << true;
    QTest::newRow("customer card, button") << "frmClienti" << false;
    QTest::newRow("customer card, F9") << "frmClienti" << true;
}

void TestStatisticheFinestra::opensFromBothCards()
{
    QFETCH(QString, card);
    QFETCH(bool, shortcut);
    TestEnv env(true);
    Register();
    // The cast gives both branches of the conditional one type, QWidget*, because the two cards
    // are different classes.
    QWidget *window = card == "frmChiamate" ? static_cast<QWidget *>(frmChiamate()) : frmClienti();
    ShowActive(window);
    auto *button = qobject_cast<QAbstractButton *>(Control(window, "cmdStatistiche"));
    QVERIFY(button->isVisible());
    // The hint names the button and its key.
    MoveOver(button);
    QCOMPARE(TextOf(window, "panInfo"), QStringLiteral("Visualizza le statistiche delle chiamate e dei clienti (F9)."));
    // These locals take what is seen while the window is open. They are compared after WithDialog
    // returns, where a failing QCOMPARE ends this test function rather than just the inner lambda.
    QString figures;
    QObject *parent = nullptr;
    QVERIFY(WithDialog<W>(
        [&] {
            if (shortcut)
                QTest::keyClick(window, Qt::Key_F9);
            else
                button->click();
        },
        [&](W &w) {
            parent = w.parent();
            figures = Figure(w, "lblChiamate");
        }));
    // The window's parent is the card it was opened from, and that card is still visible once the
    // window has closed.
    QCOMPARE(parent, window);
    // 5 is the number of March 2024 calls in Register, so the window opens on the current month
    // from either card and by either way of opening.
    QCOMPARE(figures, QStringLiteral("5"));
    QVERIFY(window->isVisible());
}

void TestStatisticheFinestra::opensWithThisMonth()
{
    TestEnv env;
    Register();
    WithWindow([](W &w) {
        QCOMPARE(w.objectName(), QStringLiteral("frmStatistiche"));
        QCOMPARE(w.windowTitle(), QStringLiteral(" Statistiche"));
        QVERIFY(w.isVisible());
        // The default period is the current month, with both date fields disabled and the label
        // giving the month's first and last days.
        QCOMPARE(w.cboPeriodo->currentText(), QStringLiteral("Questo mese"));
        QVERIFY(!w.dtpDal->isEnabled());
        QCOMPARE(w.lblPeriodo->text(), QStringLiteral("dal 01/03/2024 al 31/03/2024"));
        // Worked from Register: 5 March calls. Of these, 3 are incoming (two on the 15th, one on
        // the 1st) and 2 outgoing (the 15th and the 14th). 3 are dated today. There are 3
        // customers, 1 to call back, and 2 calls with a missing or impossible date.
        QCOMPARE(KeyFigures(w), (QStringList{"5", "3", "2", "3", "3", "1", "2"}));
        QCOMPARE(w.lblNota->text(), QStringLiteral("5 chiamate nel periodo. Escluse 2 chiamate con data mancante o non valida."));
        // The list has one entry per chart, kGrafici in all, and the first is selected on opening.
        QCOMPARE(w.lstGrafici->count(), W::kGrafici);
        QCOMPARE(w.lstGrafici->currentRow(), 0);
    });
}

void TestStatisticheFinestra::everyChartTitledWithAxesAndLegend()
{
    TestEnv env;
    Register();
    WithWindow([](W &w) {
        // Every chart is visited in list order, and selecting a row must bring that chart's view
        // to the front of the stack.
        for (int g = 0; g < W::kGrafici; ++g) {
            w.lstGrafici->setCurrentRow(g);   // as a click on the list does
            QCOMPARE(w.stkGrafici->currentWidget(), w.Vista(W::Grafico(g)));
            QChart *chart = w.Vista(W::Grafico(g))->chart();
            QVERIFY2(!chart->title().isEmpty(), qPrintable(QString::number(g)));
            QVERIFY(chart->legend()->isVisible());
            // The Ricontattare chart is read as a pie, and the code after this branch treats every
            // other chart as bars. A slice's label is visible exactly when the slice's value is
            // above zero.
            QCOMPARE(chart->series().size(), 1);
            if (g == W::Ricontattare) {
                auto *pie = qobject_cast<QPieSeries *>(chart->series()[0]);
                QVERIFY(pie);
                for (QPieSlice *slice : pie->slices())
                    QVERIFY(slice->isLabelVisible() == (slice->value() > 0));
                continue;
            }
            for (QAbstractAxis *axis : chart->axes())
                QVERIFY2(!axis->titleText().isEmpty(), qPrintable(chart->title()));
            // Each bar chart has exactly two axes, each with a title, and shows numbers on its
            // bars; Andamento is the one exception for bar labels.
            QCOMPARE(chart->axes().size(), 2);
            QVERIFY(Bars(w, W::Grafico(g))->isLabelsVisible() || g == W::Andamento);
        }
    });
}

void TestStatisticheFinestra::periodChangeUpdatesFigures_data()
{
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<QStringList>("cifre");
    QTest::addColumn<QString>("descrizione");
    // Oggi holds the three calls of 15/03: two incoming and one outgoing.
    QTest::newRow("today") << "Oggi" << QStringList{"3", "2", "1", "3", "3", "1", "2"} << "il giorno 15/03/2024";
    // Seven days ending today start on 09/03, so the 14/03 call is also counted: 4 calls, 2 each
    // way.
    QTest::newRow("7 days") << "Ultimi 7 giorni" << QStringList{"4", "2", "2", "3", "3", "1", "2"}
                            << "dal 09/03/2024 al 15/03/2024";
    // Twelve months run from the first day of the month eleven months back to the end of this
    // month, so 29/02/2024 falls in: 6 calls, 3 each way.
    QTest::newRow("12 months") << "Ultimi 12 mesi" << QStringList{"6", "3", "3", "3", "3", "1", "2"}
                               << "dal 01/04/2023 al 31/03/2024";
    // The whole archive holds the same 6 calls with a valid date. Its label spans from the
    // earliest valid date to the latest, here 29/02 and 15/03.
    QTest::newRow("all") << "Tutto l'archivio" << QStringList{"6", "3", "3", "3", "3", "1", "2"}
                         << "tutto l'archivio, dal 29/02/2024 al 15/03/2024";
}

void TestStatisticheFinestra::periodChangeUpdatesFigures()
{
    QFETCH(QString, periodo);
    QFETCH(QStringList, cifre);
    QFETCH(QString, descrizione);
    TestEnv env;
    Register();
    WithWindow([&](W &w) {
        ChoosePeriod(w, periodo);
        QCOMPARE(KeyFigures(w), cifre);
        QCOMPARE(w.lblPeriodo->text(), descrizione);
        // For every preset period the end-date field stays disabled.
        QVERIFY(!w.dtpAl->isEnabled());
        // A call saved meanwhile shows after Aggiorna.
        AddCall({{K::DataRit, "15/03/2024"}, {K::Tipo, "In uscita"}});
        // Aggiorna reads the archive again. The call added with today's date therefore raises the
        // total by one, and "today" goes from 3 to 4, in every one of these periods.
        Click(&w, "btnAggiorna");
        QCOMPARE(Figure(w, "lblChiamate"), QString::number(cifre[0].toInt() + 1));
        QCOMPARE(Figure(w, "lblOggi"), QStringLiteral("4"));
    });
}

void TestStatisticheFinestra::twoDates()
{
    TestEnv env;
    Register();
    WithWindow([](W &w) {
        ChoosePeriod(w, "Tra due date");
        // Only "Tra due date" enables both date fields, each with a calendar popup and a
        // day/month/year display.
        QVERIFY(w.dtpDal->isEnabled());
        QVERIFY(w.dtpAl->isEnabled());
        QVERIFY(w.dtpDal->calendarPopup());
        QCOMPARE(w.dtpDal->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        // The dates typed as the user does, then Aggiorna.
        w.dtpDal->setFocus();
        // Each section is selected and typed as the keyboard would: day 29, then month 02, on the
        // year already shown. The result is the leap day 29/02/2024.
        w.dtpDal->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(w.dtpDal, "29");
        w.dtpDal->setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClicks(w.dtpDal, "02");
        QCOMPARE(w.dtpDal->date(), QDate(2024, 2, 29));
        w.dtpAl->setDate(QDate(2024, 3, 14));
        Click(&w, "btnAggiorna");
        // From 29/02 to 14/03 there are three calls: 29/02 (outgoing), 01/03 (incoming) and 14/03
        // (outgoing), giving 3, 1, 2. "Today" is still 3 though 15/03 lies outside the period.
        QCOMPARE(KeyFigures(w), (QStringList{"3", "1", "2", "3", "3", "1", "2"}));
        QCOMPARE(w.lblPeriodo->text(), QStringLiteral("dal 29/02/2024 al 14/03/2024"));
        // A range in the right order raises no message at all.
        QVERIFY(Msg::Test::Log().isEmpty());

        // Changed dates are taken on their own after a moment.
        w.dtpAl->setDate(QDate(2024, 3, 15));
        // The recomputation after a date change is not immediate, so QTRY_COMPARE polls until the
        // figure matches or its timeout passes. Moving the end to 15/03 adds that day's three
        // calls, taking the total from 3 to 6.
        QTRY_COMPARE(Figure(w, "lblChiamate"), QStringLiteral("6"));

        // Dates the wrong way round: said, and taken in order.
        w.dtpDal->setDate(QDate(2024, 3, 15));
        w.dtpAl->setDate(QDate(2024, 3, 14));
        Click(&w, "btnAggiorna");
        // The reversed 15/03–14/03 is taken as 14/03–15/03. That gives four calls, one on the 14th
        // and three on the 15th, and the label shows the dates in order.
        QCOMPARE(Figure(w, "lblChiamate"), QStringLiteral("4"));
        QCOMPARE(w.lblPeriodo->text(), QStringLiteral("dal 14/03/2024 al 15/03/2024"));
        // Exactly one message, a warning, is shown for the reversed dates.
        QCOMPARE(Msg::Test::Log().size(), 1);
        QCOMPARE(Msg::Test::Log()[0].kind, Msg::Kind::Warning);
        QVERIFY(LastMessage().startsWith(QStringLiteral("Attenzione: la data iniziale è successiva alla data finale.")));
    });
}

void TestStatisticheFinestra::chartNumbers()
{
    TestEnv env;
    Register();
    WithWindow([](W &w) {
        // Calls per day stacked by type: one set per type, one bar per day of the month.
        QAbstractBarSeries *andamento = Bars(w, W::Andamento);
        QCOMPARE(andamento->type(), QAbstractSeries::SeriesTypeStackedBar);
        QCOMPARE(andamento->barSets().size(), 2);
        QCOMPARE(andamento->barSets()[0]->label(), QStringLiteral("In entrata"));
        QCOMPARE(andamento->barSets()[1]->label(), QStringLiteral("In uscita"));
        // There is one bar per day of March, 31 in all. Index 14 is 15 March (2 incoming, 1
        // outgoing), 13 is 14 March (1 outgoing) and 0 is 1 March (1 incoming).
        QCOMPARE(andamento->barSets()[0]->count(), 31);
        QCOMPARE(andamento->barSets()[0]->at(14), 2.0);
        QCOMPARE(andamento->barSets()[1]->at(14), 1.0);
        QCOMPARE(andamento->barSets()[1]->at(13), 1.0);
        QCOMPARE(andamento->barSets()[0]->at(0), 1.0);
        QCOMPARE(w.Vista(W::Andamento)->chart()->title(), QStringLiteral("Chiamate per giorno per tipo"));

        // Risolto counts the two "Risolto" calls together with the lower-case "risolto" one.
        QCOMPARE(BarText(w, W::Esito), QStringLiteral("Risolto=3|Da richiamare=1|Preventivo=1"));
        // Only March calls count, so Sara, whose calls are in February, impossible or undated,
        // gets no bar.
        QCOMPARE(BarText(w, W::Operatore), QStringLiteral("Anna=3|Luca=2"));
        // No call in Register sets a grade, so all five fall under "Non indicato".
        QCOMPARE(BarText(w, W::Grado), QStringLiteral("Non indicato=5"));
        // The readable durations, 5, 10 and 80 minutes, fall in the 5-10, 10-15 and over-60 bands.
        // As 5 and 10 show, each band includes its lower bound.
        QCOMPARE(BarText(w, W::Durata), QStringLiteral("0-1 min=0|1-2 min=0|2-5 min=0|5-10 min=1|10-15 min=1|"
                                                       "15-30 min=0|30-60 min=0|oltre 60 min=1"));
        // The mean is (5 + 10 + 80) / 3 = 31.67, shown with one decimal and a comma: 31,7.
        QCOMPARE(w.Vista(W::Durata)->chart()->title(), QStringLiteral("Durata delle chiamate (media 31,7 minuti)"));
        // Showing a chart puts its own note in lblNota. The duration note counts the readable
        // durations (3), the unreadable "boh" (1) and the empty one (1).
        w.MostraGrafico(W::Durata);
        QCOMPARE(w.lblNota->text(), QStringLiteral("Durata media 31,7 minuti su 3 chiamate; durata non leggibile: 1; "
                                                   "non indicata: 1. Escluse 2 chiamate con data mancante o non valida."));
        QCOMPARE(BarText(w, W::Provincia), QStringLiteral("MI=2|RM=1"));
        QCOMPARE(BarText(w, W::ZonaClienti), QStringLiteral("Nord=2|Sud=1"));
        // Slice 0 is the customers to call back, 1 of 3, with its share in the label; slice 1
        // holds the other 2.
        auto *pie = qobject_cast<QPieSeries *>(w.Vista(W::Ricontattare)->chart()->series()[0]);
        QCOMPARE(pie->slices()[0]->value(), 1.0);
        QCOMPARE(pie->slices()[0]->label(), QStringLiteral("Da ricontattare: 1 (33,3%)"));
        QCOMPARE(pie->slices()[1]->value(), 2.0);
        w.MostraGrafico(W::Ricontattare);
        QCOMPARE(w.lblNota->text(), QStringLiteral("Tutte le schede dell'archivio clienti (3), qualunque sia il periodo scelto."));

        // Another period redraws every chart.
        ChoosePeriod(w, "Oggi");
        QCOMPARE(BarText(w, W::Esito), QStringLiteral("Risolto=2|Da richiamare=1"));
        QCOMPARE(Bars(w, W::Andamento)->barSets()[0]->count(), 1);
        QCOMPARE(BarText(w, W::Provincia), QStringLiteral("MI=2|RM=1"));
    });
}

void TestStatisticheFinestra::hoverShowsTheNumbers()
{
    TestEnv env;
    Register();
    WithWindow([](W &w) {
        // The hover signal is emitted directly, so no mouse position over a drawn bar is needed.
        // Hovering the outgoing set on day index 14 still reports both types for 15/03 and their
        // total.
        emit Bars(w, W::Andamento)->barSets()[1]->hovered(true, 14);
        QCOMPARE(w.panInfo->text(), QStringLiteral("15/03: 2 in entrata, 1 in uscita; totale 3"));
        QAbstractBarSeries *esito = Bars(w, W::Esito);
        emit esito->barSets()[0]->hovered(true, esito->barSets()[0]->count() - 1);   // the top bar
        QCOMPARE(w.panInfo->text(), QStringLiteral("Esito «Risolto»: 3 chiamate"));
        auto *pie = qobject_cast<QPieSeries *>(w.Vista(W::Ricontattare)->chart()->series()[0]);
        // Hovering a slice both writes its figures to the panel and explodes the slice.
        emit pie->slices()[1]->hovered(true);
        QCOMPARE(w.panInfo->text(), QStringLiteral("Altri clienti: 2 (66,7%)"));
        QVERIFY(pie->slices()[1]->isExploded());
    });
}

void TestStatisticheFinestra::valuesWithMarkupShownAsWritten()
{
    TestEnv env;
    Register();
    // Adds a March call whose outcome holds tag and ampersand characters, before the window opens.
    AddCall({{K::DataRit, "15/03/2024"}, {K::Tipo, "In entrata"}, {K::Esito, "<b>Caldo</b> & co"}});
    WithWindow([](W &w) {
        // The axis draws markup: the name goes to it with its markup characters as entities.
        QCOMPARE(BarText(w, W::Esito), QStringLiteral("Risolto=3|&lt;b&gt;Caldo&lt;/b&gt; &amp; co=1|Da richiamare=1|"
                                                      "Preventivo=1"));
        QAbstractBarSeries *esito = Bars(w, W::Esito);
        // count() - 2 is the second bar from the top, here the marked-up outcome.
        emit esito->barSets()[0]->hovered(true, esito->barSets()[0]->count() - 2);
        // The info panel shows the outcome as typed, with no entities, and uses plain-text format
        // so the tags are not drawn.
        QCOMPARE(w.panInfo->text(), QStringLiteral("Esito «<b>Caldo</b> & co»: 1 chiamata"));
        QCOMPARE(w.panInfo->textFormat(), Qt::PlainText);
    });
}

void TestStatisticheFinestra::savePngAndPdf()
{
    TestEnv env;
    Register();
    // The three names are handed to the save dialogs in order, one per click: a PNG name, a PDF
    // name and a name with no extension.
    const QString png = env.File("esito.png"), pdf = env.File("esito.pdf"), senza = env.File("grafico");
    Dialogs::Test::PresetSaveFileNames({png, pdf, senza});
    WithWindow([&](W &w) {
        w.MostraGrafico(W::Esito);
        Click(&w, "cmdSalvaGrafico");
        Click(&w, "cmdSalvaGrafico");
        Click(&w, "cmdSalvaGrafico");
    });
    const auto &log = Msg::Test::Log();
    // Each save shows one information message. The name without an extension is saved as PNG, with
    // ".png" added.
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[0].kind, Msg::Kind::Information);
    QCOMPARE(log[0].text, QStringLiteral("Il grafico è stato salvato nel file:\n\r\n\r") + png);
    QCOMPARE(log[2].text, QStringLiteral("Il grafico è stato salvato nel file:\n\r\n\r") + senza + ".png");

    QImage image(png);
    QVERIFY(!image.isNull());
    // The file's first eight bytes must be the standard PNG signature, so its content is checked
    // and not only its name.
    QCOMPARE(env.Bytes("esito.png").left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    // The saved image is at least 1400 pixels wide.
    QVERIFY(image.width() >= 1400);
    QVERIFY(!QImage(senza + ".png").isNull());

    // The PDF checks need the poppler tools. Without them the test is skipped, but only after the
    // PNG checks have already run.
    if (!PdfRead::ToolsAvailable())
        QSKIP("poppler-utils are not installed");
    const PdfRead::Document doc = PdfRead::Read(pdf);
    QCOMPARE(doc.pages.size(), 1);
    QVERIFY(qAbs(doc.pages[0].width() - 297) < 1);   // A4 landscape
    QVERIFY(qAbs(doc.pages[0].height() - 210) < 1);
    // Every expected word of the Esito chart, the title's words included, must be among the words
    // read from the PDF.
    QStringList words;
    for (const PdfRead::Word &word : doc.words)
        words << word.text;
    for (const char *word : {"Chiamate", "per", "esito", "Risolto", "richiamare", "Preventivo"})
        QVERIFY2(words.contains(QLatin1String(word)), word);
    // The PDF's Title metadata is the chart's title.
    QCOMPARE(PdfRead::Info(pdf).value("Title"), QStringLiteral("Chiamate per esito"));
}

void TestStatisticheFinestra::saveRefusedOrCancelled()
{
    TestEnv env;
    Register();
    // A folder where the picture should go, a folder that does not exist, then Annulla.
    QVERIFY(QDir(env.Folder()).mkdir("cartella.png"));
    // The save is aimed in turn at a folder named cartella.png, which cannot be written as a file,
    // then at the folder "manca", which does not exist. The empty name last is what a cancelled
    // dialog gives.
    Dialogs::Test::PresetSaveFileNames({env.File("cartella.png"), env.File("manca/grafico.pdf"), QString()});
    WithWindow([&](W &w) {
        Click(&w, "cmdSalvaGrafico");
        Click(&w, "cmdSalvaGrafico");
        Click(&w, "cmdSalvaGrafico");
    });
    const auto &log = Msg::Test::Log();
    // Only the two failures show a message, both of them warnings; the cancel shows nothing.
    QCOMPARE(log.size(), 2);
    for (const Msg::Shown &shown : log) {
        QCOMPARE(shown.kind, Msg::Kind::Warning);
        QVERIFY(shown.text.startsWith(QStringLiteral("Attenzione: il sistema non permette di salvare il grafico.")));
    }
    // The failed save does not create the missing folder.
    QVERIFY(!QFileInfo::exists(env.File("manca")));
}

void TestStatisticheFinestra::exportWritesTheFigures()
{
    TestEnv env;
    Register();
    // Four answers cover two exports. The log shows four messages, the first of them being the
    // export question.
    Msg::Test::PresetAnswers({Msg::Button::Yes, Msg::Button::No, Msg::Button::Yes, Msg::Button::No});
    QByteArray esito, andamento;
    WithWindow([&](W &w) {
        w.MostraGrafico(W::Esito);
        Click(&w, "cmdEsporta");
        // Each file is read straight after its export, because the second export writes to the
        // same kFileEsportazione.
        esito = env.Bytes(W::kFileEsportazione);
        w.MostraGrafico(W::Andamento);
        Click(&w, "cmdEsporta");
        andamento = env.Bytes(W::kFileEsportazione);
    });
    QCOMPARE(Msg::Test::Log().size(), 4);
    QCOMPARE(Msg::Test::Log()[0].text, FoglioExcel::kDomandaEsporta);
    QVERIFY(TMisc::Test::Recorded().isEmpty());
    // These lambdas build the exact markup of one text cell, and of one bold header cell of a
    // given width, as the export writes them.
    auto cell = [](const char *text) {
        return "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + QByteArray(text) + "</td>";
    };
    auto head = [](const char *text, int width) {
        return "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">"
               + QByteArray(text) + "</td>";
    };
    QVERIFY(esito.contains("<x:Name>Statistiche</x:Name>"));
    // The Esito sheet has a header of Esito and Chiamate, then one row per outcome in the chart's
    // order, then rows for the period and the excluded count.
    QVERIFY(esito.contains("<tr>" + head("Esito", 300) + head("Chiamate", 100) + "</tr>"));
    QVERIFY(esito.contains("<tr>" + cell("Risolto") + cell("3") + "</tr><tr>" + cell("Da richiamare") + cell("1")
                           + "</tr><tr>" + cell("Preventivo") + cell("1") + "</tr>"));
    QVERIFY(esito.contains("<tr>" + cell("Periodo") + cell("dal 01/03/2024 al 31/03/2024") + "</tr>"));
    QVERIFY(esito.contains("<tr>" + cell("Chiamate senza data valida (escluse)") + cell("2") + "</tr>"));
    // The Andamento header has the day, then one column per call type.
    QVERIFY(andamento.contains("<tr>" + head("Giorno", 120) + head("In entrata", 100) + head("In uscita", 100)));
    // The 15/03/2024 row holds that day's 2 incoming and 1 outgoing calls and ends in 3, their
    // total.
    QVERIFY(andamento.contains("<tr>" + cell("15/03/2024") + cell("2") + cell("1") + cell("0") + cell("3") + "</tr>"));
    // One header row, one row per day of March and two more rows: 34 in all.
    QCOMPARE(andamento.count("<tr>"), 1 + 31 + 2);
}

void TestStatisticheFinestra::stoppedComputationKeepsFigures()
{
    TestEnv env;
    Register();
    WithWindow([](W &w) {
        const QStringList before = KeyFigures(w);
        // Annulla pressed on the progress box as soon as it shows.
        TAvanzamento::Test::PremiAnnulla(1);
        ChoosePeriod(w, "Oggi");
        // The cancel is reset straight away, so no later computation in this test is stopped.
        TAvanzamento::Test::Reset();
        // The cancelled Oggi computation leaves the March figures and period label in place. It
        // explains itself in the info panel and shows no message box.
        QCOMPARE(KeyFigures(w), before);
        QCOMPARE(w.lblPeriodo->text(), QStringLiteral("dal 01/03/2024 al 31/03/2024"));
        QCOMPARE(w.panInfo->text(), QStringLiteral("Calcolo annullato: le statistiche mostrate sono quelle di prima."));
        QVERIFY(Msg::Test::Log().isEmpty());
        // Asked again, the period is computed.
        Click(&w, "btnAggiorna");
        // The combo still says Oggi, so Aggiorna now computes today's 3 calls.
        QCOMPARE(Figure(w, "lblChiamate"), QStringLiteral("3"));
    });
}

void TestStatisticheFinestra::stoppedAtOpening()
{
    TestEnv env;
    Register();
    // The cancel is armed before the window opens, so the computation stopped is the first one,
    // run as the window opens.
    TAvanzamento::Test::PremiAnnulla(1);
    WithWindow([](W &w) {
        TAvanzamento::Test::Reset();
        // With no figures computed, HaFigure is false and the labels read 0. Aggiorna then
        // computes the month's 5 calls.
        QVERIFY(!w.HaFigure());
        QCOMPARE(Figure(w, "lblChiamate"), QStringLiteral("0"));
        QCOMPARE(w.panInfo->text(), QStringLiteral("Calcolo annullato: premere Aggiorna per calcolare le statistiche."));
        Click(&w, "btnAggiorna");
        QVERIFY(w.HaFigure());
        QCOMPARE(Figure(w, "lblChiamate"), QStringLiteral("5"));
    });
}

void TestStatisticheFinestra::archiveThatCannotBeRead()
{
    TestEnv env;
    Register();
    WithWindow([&](W &w) {
        // The customers file is removed and a folder of the same name put in its place, so reading
        // the customer archive fails.
        QVERIFY(QFile::remove(env.File(kFileClienti)));
        QVERIFY(QDir(env.Folder()).mkdir(kFileClienti));   // a folder where the archive should be
        Click(&w, "btnAggiorna");
        // The failure is reported as an error carrying kMsgArchivio.
        QCOMPARE(LastMessage(), kMsgArchivio);
        QCOMPARE(Msg::Test::Log().last().kind, Msg::Kind::Error);
        QCOMPARE(Figure(w, "lblChiamate"), QStringLiteral("5"));   // what was shown stays
    });
}

void TestStatisticheFinestra::help()
{
    TestEnv env;
    QString title;
    // The handler gets each modal dialog. For the statistics window it clicks cmdGuida, which
    // opens the guide modally in turn; from the guide it takes the title.
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        if (auto *w = qobject_cast<W *>(d))
            Click(w, "cmdGuida");
        else if (d->objectName() == "frmGuida")
            title = d->findChild<QLabel *>("lblTitolo")->text();
        return 0;
    });
    Dialogs::RunPerUse<W>(nullptr);
    // The handler is cleared so it does not act on the dialogs of later tests in this process.
    Dialogs::Test::SetModalHandler({});
    QCOMPARE(title, QStringLiteral("Statistiche"));
}

QTEST_MAIN(TestStatisticheFinestra)
#include "tst_statistiche_finestra.moc"
