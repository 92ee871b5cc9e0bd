#pragma once
#include "ui/Forms.h"
#include "lists/LineList.h"

#include <QByteArray>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class TFormBehaviour;

// What a list window lists: the archive it reads and how it shows and prints the lines.
struct ListSetup {
    QString fileName;       // archive in the program folder
    int recordSize;
    bool sorted;            // sorted by text, or in file order
    QString printTitle;     // title of the printed list
    QString instruction;    // the line under the list
    bool showCount;         // "Il presente riepilogo contiene N schede."
};

// A dialog with the result panel `panContainer`: the line list, find in list, print,
// and the pick, which rebuilds every record's line to find the one double-clicked.
// Subclasses say how a record becomes a line and what a pick does with it.
class TListDialog : public TDialogWindow
{
    Q_OBJECT
public:
    TListDialog(QWidget *owner, const QString &name, const QString &caption, const ListSetup &setup);

    void btnTrovaClick();
    void btnStampaClick();
    void btnChiudiClick();
    void lstRecordsDblClick();

    QWidget *panContainer;
    TLineList *lstRecords;
    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    QPushButton *btnChiudi;
    QPushButton *btnStampa;
    QLabel *lblRigo03;
    QLabel *lblTrovate = nullptr;

protected:
    virtual QString LineOf(const QByteArray &record) const = 0;
    virtual void LoadPicked(const QByteArray &record, int position) = 0;

    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void FormClose();

    // Fills the list from the archive: every record that passes goes in as its line.
    // Throws EArchivio; the lines read before a failure stay listed.
    template <typename Accept>
    void FillList(Accept &&accept);
    void ShowLines(QStringList lines);
    void ResetFind();

    ListSetup m_setup;
    TFormBehaviour *m_behaviour;

private:
    void ScanRecords(const std::function<void(const QByteArray &, int)> &fn) const;
    TFindInList m_find;
};

template <typename Accept>
void TListDialog::FillList(Accept &&accept)
{
    QStringList lines;
    try {
        ScanRecords([&](const QByteArray &record, int) {
            if (accept(record))
                lines << LineOf(record);
        });
    } catch (...) {
        ShowLines(lines);
        throw;
    }
    ShowLines(lines);
}

// One filter box of a search window and the record field it is matched against.
struct SearchFilter {
    QString label;
    QString box;
    int field;
    bool fullWidth = false;   // spans both columns
};

// A search window: the filter panel `panAvvio` in front of the result panel. A search
// lists the records in which every filled filter occurs (ASCII letters folded, the
// filter as typed), then shows the results; there is no way back to the filters.
class TSearchDialog : public TListDialog
{
    Q_OBJECT
public:
    TSearchDialog(QWidget *owner, const QString &name, const QString &caption, const ListSetup &setup,
                  const QList<SearchFilter> &filters, const QString &explanation);

    void btnCercaClick();
    void btnAnnullaClick();

    QWidget *panAvvio;
    QLabel *lblConta;
    QLabel *lblMemory;
    QLabel *lblAttendere;
    QPushButton *btnAnnulla;
    QPushButton *btnCerca;

    // The mode the opener wrote into lblMemory, trimmed.
    QString Mode() const;

protected:
    virtual QString FieldOf(const QByteArray &record, int field) const = 0;
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<SearchFilter> m_filters;
};

// The modes an opener writes into a search window's lblMemory: which card it works for.
inline const QString kModoClienti = QStringLiteral("clienti");
inline const QString kModoChiamate = QStringLiteral("chiamate");

inline const QString kMsgListaVuota = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
