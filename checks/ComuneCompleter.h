#pragma once
#include <QCompleter>
#include <QPointer>

class QAbstractItemView;
class QLineEdit;
class QStandardItemModel;

// Suggestions from the municipality table for a box where a place is typed: from the second
// letter on, a list of the names that begin with the text (then those with a later word that
// does), each with its province. Choosing one (a click, or Enter on the highlighted line)
// writes the name into the box and the province into the province box beside it.
// Nothing else changes: the text typed stays as typed, and Enter without a highlighted
// suggestion reaches the box as if no list were open (the form's Enter chain goes on).
class TComuneCompleter : public QCompleter
{
    Q_OBJECT
public:
    enum class Elenco {
        Nascita,     // every name: ceased municipalities and old names too (marked)
        Residenza,   // the names in force only
    };
    // provinceBox: an editable QComboBox or a QLineEdit; it may be null.
    TComuneCompleter(QLineEdit *box, QWidget *provinceBox, Elenco elenco);

signals:
    // A suggestion was chosen: its cadastral code (the box and the province are written).
    void ComuneScelto(const QString &codice);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Aggiorna(const QString &typed);
    void Scegli(const QModelIndex &index);

    QLineEdit *m_box;
    QAbstractItemView *m_list = nullptr;   // the popup, once made
    QPointer<QWidget> m_province;
    QStandardItemModel *m_model;
    bool m_conCessati;
};
