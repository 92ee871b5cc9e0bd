#pragma once
#include <QObject>
#include <QString>

class QProgressDialog;
class QWidget;

// The progress box of a long piece of work: it appears only when the work lasts more than
// half a second, shows how far it got and carries Annulla. The work reports through
// Passo, which also lets the box answer the mouse; once Annulla is pressed Passo answers
// false and the work stops. The box closes when this object goes.
class TAvanzamento : public QObject
{
    Q_OBJECT
public:
    TAvanzamento(QWidget *parent, const QString &testo);
    // With a unit, the box also counts what is done: "1.200 di 100.000 schede".
    TAvanzamento(QWidget *parent, const QString &testo, const QString &unita);
    ~TAvanzamento() override;

    // fatti of totale done; false once the user has asked to stop.
    bool Passo(qint64 fatti, qint64 totale);
    bool Annullato() const;

    // Tests: the box appears at once, and its Annulla button is pressed at the n-th
    // report (0: never, as after Reset).
    struct Test {
        static void PremiAnnulla(int passo);
        static void Reset();
        // The text the last box showed at its last report, or would have shown while not yet
        // seen (empty after Reset).
        static QString UltimoTesto();
    };

private:
    QProgressDialog *m_box;
    QString m_testo;
    QString m_unita;
    int m_passi = 0;
};
