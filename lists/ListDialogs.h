#pragma once
#include "archive/Scan.h"
#include "base/TextRules.h"
#include "ui/Forms.h"
#include "lists/LineList.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class TFormBehaviour;

// What a list window lists: the archive it reads and how it shows and prints the lines.
struct ListSetup {
    QString fileName;       // archive in the program folder
    bool sorted;            // sorted by text, or in file order
    QString printTitle;     // title of the printed list
    QString instruction;    // the line under the list
    bool showCount;         // "Il presente riepilogo contiene N schede."
};

// A dialog with the result panel `panContainer`: the line list, find in list, print,
// and the pick of a line by double-click. What the lines are made of is said by the typed
// half, TRecordList below.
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
    // Hands on the record(s) whose line, trimmed, is line. Throws EArchivio.
    virtual void Pick(const QString &line) = 0;

    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void FormClose();

    void ShowLines(QStringList lines);
    void ResetFind();

    ListSetup m_setup;
    TFormBehaviour *m_behaviour;

private:
    TFindInList m_find;
};

// One filter box of a search window: its label, the box's name, whether it spans both columns.
struct SearchBox {
    QString label;
    QString box;
    bool fullWidth = false;
};

// A search window: the filter panel `panAvvio` in front of the result panel. A search
// lists the records in which every filled filter occurs (ASCII letters folded, the
// filter as typed), then shows the results; there is no way back to the filters.
// The typed half, TRecordSearch below, says which field each box is matched against.
class TSearchDialog : public TListDialog
{
    Q_OBJECT
public:
    TSearchDialog(QWidget *owner, const QString &name, const QString &caption, const ListSetup &setup,
                  const QList<SearchBox> &boxes, const QString &explanation);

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
    // Lists the records that pass the filters: one text per box in box order, as typed,
    // or empty for a box that holds nothing but blanks. Throws EArchivio.
    virtual void Search(const QStringList &filters) = 0;
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLineEdit *> m_boxes;
};

// The typed half of a list or search window (Window is TListDialog or TSearchDialog): how
// a record of the archive becomes a line, which records are listed, and what a pick hands
// on. Every record is read through the archive scan and seen in place.
template <typename Record, typename Window = TListDialog>
class TRecordList : public Window
{
public:
    using View = typename Record::View;
    using Window::Window;

protected:
    virtual QString LineOf(const View &record) const = 0;
    virtual void LoadPicked(const Record &record, int position) = 0;

    // Fills the list from the archive: every record that passes goes in as its line.
    // Throws EArchivio; the lines read before a failure stay listed.
    // Filters, when given, let a server leave out what cannot pass (accept still decides).
    template <typename Accept>
    void FillList(Accept &&accept, const QList<TFieldFilter> &filters = {})
    {
        QStringList lines;
        try {
            ScanArchive<Record>(
                this->m_setup.fileName,
                [&](const View &record, int) {
                    if (accept(record))
                        lines << LineOf(record);
                },
                filters);
        } catch (...) {
            this->ShowLines(lines);
            throw;
        }
        this->ShowLines(lines);
    }

    // Lines hold no record numbers: every record's line is built again and compared.
    // Every equal record is handed on in turn, so the last one in the file stays.
    void Pick(const QString &line) override
    {
        ScanArchive<Record>(this->m_setup.fileName, [&](const View &record, int position) {
            if (TextRules::Trim(LineOf(record)) == line)
                LoadPicked(Record(record), position);
        });
    }
};

// The typed search: each filter box names the field of the layout it is matched against.
template <typename Record>
class TRecordSearch : public TRecordList<Record, TSearchDialog>
{
public:
    using Field = typename Record::Field;
    using View = typename Record::View;
    struct Filter {
        SearchBox box;
        Field field;
    };

    TRecordSearch(QWidget *owner, const QString &name, const QString &caption, const ListSetup &setup,
                  const QList<Filter> &filters, const QString &explanation)
        : TRecordList<Record, TSearchDialog>(owner, name, caption, setup, BoxesOf(filters), explanation),
          m_filters(filters)
    {
    }

protected:
    void Search(const QStringList &filters) override
    {
        struct Active {
            Field field;
            QString folded;
        };
        QList<Active> active;
        QList<TFieldFilter> served;
        for (qsizetype i = 0; i < m_filters.size(); ++i)
            if (!filters.at(i).isEmpty()) {
                active << Active{m_filters.at(i).field, TextRules::LowerAscii(filters.at(i))};
                served << TFieldFilter{int(m_filters.at(i).field), active.last().folded};
            }
        this->FillList(
            [&](const View &record) {
                for (const Active &a : active)
                    if (!TextRules::LowerAscii(record.Get(a.field)).contains(a.folded))
                        return false;
                return true;
            },
            served);
    }

private:
    static QList<SearchBox> BoxesOf(const QList<Filter> &filters)
    {
        QList<SearchBox> boxes;
        for (const Filter &f : filters)
            boxes << f.box;
        return boxes;
    }

    QList<Filter> m_filters;
};

// The modes an opener writes into a search window's lblMemory: which card it works for.
inline const QString kModoClienti = QStringLiteral("clienti");
inline const QString kModoChiamate = QStringLiteral("chiamate");

inline const QString kMsgListaVuota = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
