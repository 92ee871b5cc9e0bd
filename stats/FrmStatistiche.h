#pragma once
#include "archive/FoglioExcel.h"
#include "stats/Statistiche.h"
#include "ui/Forms.h"

#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <functional>

class QChart;
class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;
class TFormBehaviour;
class TShape;

// The key and the hint of the cards' Statistiche buttons.
inline const QKeySequence kTastoStatistiche{Qt::Key_F9};
inline const char *const kSuggerimentoStatistiche = "Visualizza le statistiche delle chiamate e dei clienti (F9).";

// Statistiche: the call register and the customer archive in figures and charts for a
// period. A per-use dialog, created by its opener and destroyed when it closes. The figures
// are worked out when the window is shown and again whenever the period changes; a long
// computation shows its progress and can be stopped, and then the window keeps the
// figures it showed before.
class TfrmStatistiche : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmStatistiche(QWidget *owner = nullptr);

    // The charts, in the order of the list on the left.
    enum Grafico {
        Andamento, Esito, Grado, Operatore, Zona, Durata, Provincia, ZonaClienti, Ricontattare,
    };
    static constexpr int kGrafici = Ricontattare + 1;

    // The figures behind one chart, as the spreadsheet export writes them.
    struct Tabella {
        QList<FoglioExcel::Colonna> colonne;
        QList<QStringList> righe;
    };
    Tabella TabellaDi(Grafico grafico) const;

    // The period the window's controls describe.
    Statistiche::Periodo PeriodoScelto() const;
    // The figures on screen; false before the first complete computation.
    bool HaFigure() const { return m_haFigure; }
    const Statistiche::Risultato &Figure() const { return m_figure; }
    Grafico GraficoCorrente() const;
    void MostraGrafico(Grafico grafico);
    QChartView *Vista(Grafico grafico) const { return m_viste[grafico]; }

    void cboPeriodoChange();
    void btnAggiornaClick();
    void cmdSalvaGraficoClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

    QComboBox *cboPeriodo;
    QDateEdit *dtpDal;
    QDateEdit *dtpAl;
    QPushButton *btnAggiorna;
    QLabel *lblPeriodo;
    QListWidget *lstGrafici;
    QStackedWidget *stkGrafici;
    QLabel *lblNota;
    QLabel *panInfo;

    // The key figures, by objectName: lblChiamate, lblEntrata, lblUscita, lblOggi,
    // lblClienti, lblRicontattare, lblSenzaData.
    QLabel *Cifra(const QString &name) const;

    // The file names the chart of a kind is offered under, and the export file.
    static QString NomeFileGrafico(Grafico grafico);
    static const QString kFileEsportazione;

protected:
    void FormShow() override;

private:
    void Aggiorna();
    void MostraFigure();
    void DisegnaAndamento();
    void DisegnaCategorie(Grafico grafico, const QList<Statistiche::Voce> &voci, const QString &serie);
    void DisegnaDurata();
    void DisegnaVoci(Grafico grafico, const QList<Statistiche::Voce> &voci, const QString &titolo,
                     const QString &asseCategorie, const std::function<QString(const Statistiche::Voce &)> &suggerimento);
    void DisegnaRicontattare();
    void AggiornaNota();
    void Suggerisci(const QString &testo);
    void MostraValore(const QString &testo);
    bool SalvaGrafico(const QString &file);

    QList<QChartView *> m_viste;
    QList<QChart *> m_grafici;
    QTimer *m_ritardo;
    TFormBehaviour *m_behaviour;
    Statistiche::Risultato m_figure;
    Statistiche::Periodo m_periodoFigure;
    bool m_haFigure = false;
    bool m_occupato = false;
};
