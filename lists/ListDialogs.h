#pragma once
#include "archive/Scan.h"
#include "base/ShortText.h"
#include "base/TextRules.h"
#include "ui/Avanzamento.h"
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
    // Hands on the last record whose line, trimmed, is line; false when the user stopped the
    // reading first (nothing is handed on). Throws EArchivio, after handing on the last equal
    // record read before the failure.
    virtual bool Pick(const QString &line) = 0;

    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void FormClose();

    // cancelled: the user stopped the reading; the count line says the list is what was found so far.
    void ShowLines(TLines lines, bool cancelled = false);
    void ResetFind();

    ListSetup m_setup;
    TFormBehaviour *m_behaviour;

private:
    TFindInList m_find;
};

inline const QString kTestoAvanzamentoRicerca = QStringLiteral("Ricerca schede in corso...");
inline const QString kTestoAvanzamentoScelta = QStringLiteral("Ricerca della scheda scelta in corso...");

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
    // The layout the lines follow, where LineOf is made of it: the pick then tells the
    // records apart on their stored bytes, without building their lines.
    virtual const TLineLayout *Layout() const { return nullptr; }

    // Fills the list from the archive: every record that passes goes in as its line. A reading
    // that lasts shows its progress; once the user cancels, the lines found so far are listed.
    // Throws EArchivio; the lines read before a failure stay listed.
    // Filters, when given, let a server leave out what cannot pass (accept still decides).
    template <typename Accept>
    void FillList(Accept &&accept, const QList<TFieldFilter> &filters = {})
    {
        // The previous list goes before the new one is read: the two are never held at once.
        this->lstRecords->Clear();
        TLines lines;
        const TLineLayout *layout = Layout();
        bool cancelled = false;
        try {
            TScan<Record> scan(this->m_setup.fileName, filters);
            TAvanzamento progress(this, kTestoAvanzamentoRicerca, QStringLiteral("schede"));
            const int step = qBound(1, scan.Count() / 100, 4096);
            for (int done = 0;; ++done) {
                if (done % step == 0 && !progress.Passo(done, scan.Count())) {
                    cancelled = true;
                    break;
                }
                const auto record = scan.Next();
                if (!record)
                    break;
                if (!accept(*record))
                    continue;
                if (layout)
                    lines.Append(*layout, record->Data());
                else
                    lines.Append(LineOf(*record));
            }
        } catch (...) {
            this->ShowLines(std::move(lines));
            throw;
        }
        this->ShowLines(std::move(lines), cancelled);
    }

    // Lines hold no record numbers: every record is compared with the line picked, and the
    // last equal one in the file is handed on. A reading that lasts shows its progress.
    bool Pick(const QString &line) override
    {
        const TLineLayout *layout = Layout();
        std::optional<Record> last;
        int lastPosition = 0;
        try {
            TScan<Record> scan(this->m_setup.fileName);
            TAvanzamento progress(this, kTestoAvanzamentoScelta, QStringLiteral("schede"));
            const int step = qBound(1, scan.Count() / 100, 4096);
            for (int done = 0;; ++done) {
                if (done % step == 0 && !progress.Passo(done, scan.Count()))
                    return false;
                const auto record = scan.Next();
                if (!record)
                    break;
                if (layout ? layout->Is(record->Data(), line) : TextRules::Trim(LineOf(*record)) == line) {
                    last.emplace(*record);
                    lastPosition = scan.Position();
                }
            }
        } catch (...) {
            if (last)
                LoadPicked(*last, lastPosition);
            throw;
        }
        if (last)
            LoadPicked(*last, lastPosition);
        return true;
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
        // Each filter encoded and folded once, then tested on the fields' stored bytes.
        struct Active {
            Field field;
            ShortText::TFilter filter;
        };
        QList<Active> active;
        QList<TFieldFilter> served;
        for (qsizetype i = 0; i < m_filters.size(); ++i)
            if (!filters.at(i).isEmpty()) {
                active << Active{m_filters.at(i).field, ShortText::TFilter(filters.at(i))};
                served << TFieldFilter{int(m_filters.at(i).field), TextRules::LowerAscii(filters.at(i))};
            }
        this->FillList(
            [&](const View &record) {
                for (const Active &a : active)
                    if (!a.filter.In(record.Bytes(a.field)))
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
