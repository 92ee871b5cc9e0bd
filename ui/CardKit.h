#pragma once
#include "archive/Record.h"
#include "ui/FormBehaviour.h"

#include <QLabel>
#include <QString>
#include <functional>
#include <memory>

class TArchivio;

// What the two cards (customers, calls) share: the text of their controls, the hint bar,
// the moves through the archive and the messages both of them show.
//
// A card holds its controls in an array indexed by its record layout's fields and builds
// them from tables at namespace scope keyed by those fields; the limit of every box is
// its field's width in the layout (FieldBehaviour). Buttons are rows of the card's button tables, each with
// its hint: the card hands every row's widget and hint to its TFormBehaviour.

// The text of a control, whatever its kind: a text box, a drop-down's edit text, a label,
// a multi-line box, a button's words (a check box's too). `ok`, when given, tells whether
// the control is of a kind that has a text; a null control has none.
QString ControlText(const QWidget *control, bool *ok = nullptr);
// Writes the text of a text box, a drop-down's edit box or a label; false (and nothing
// written) for a control of any other kind.
bool SetControlText(QWidget *control, const QString &text);
// Puts the cursor of every text box and editable drop-down among `controls` (and inside
// them) at the start, so that a text set by the program shows its beginning rather than
// its end. For a card after a record is loaded, a new card and a duplicate.
void ShowBeginnings(const QList<QWidget *> &controls);

// A row of a card's table of typing rules: the rules of the box of one field (the box
// and the limit of the FieldEntry are left empty).
template <typename Field>
struct TFieldRules {
    Field field;
    FieldEntry rules;
};

// The behaviour entry of the box of a field: its limit (the field's width in the layout,
// 0 for none) and the rules the card's table gives it, if any.
template <typename Field, std::size_t N>
FieldEntry FieldBehaviour(QWidget *box, Field field, int limit, const TFieldRules<Field> (&table)[N])
{
    FieldEntry entry;
    for (const TFieldRules<Field> &row : table)
        if (row.field == field)
            entry = row.rules;
    entry.box = box;
    entry.maxLength = limit;
    return entry;
}

// What a card's builder gathers for the hint bar: every button with its hint, and the
// background elements over which a mouse move empties the bar.
struct TCardHints {
    QList<HintEntry> hints;
    QList<QWidget *> clearers;
    QList<ShortcutEntry> shortcuts;   // the buttons' keys, from the card's button tables
};

// The hint line of a card (objectName panInfo): Tahoma 12 in white, one line, on the
// card's blue bar. A hint longer than the line is drawn in a smaller size rather than
// cut, since the stand-in fonts run wider than Tahoma. The text is drawn inside the
// contents rectangle (the card's margins place it).
class THintBar : public QLabel
{
    Q_OBJECT
public:
    THintBar(const QString &text, QWidget *bar);

protected:
    void paintEvent(QPaintEvent *) override;
};

// The moves through a card's archive: first, previous, next and last record.
// One rule for the file: each move opens it, reads at most one record and closes it again;
// it is closed before any message box appears, and whatever fails ends the move with the
// archive-access box (RunArchiveAction). The card's record number (1-based, empty for a
// new card) is the text of its position label:
//  - first / last on an empty archive: "L'archivio non contiene nessuna scheda.";
//  - next from a new card reads record 1; from the last record it stays; on an empty
//    archive the record number is emptied, then the message;
//  - previous from record 1 does nothing (no message either); from a new card it reads
//    record 1; on an empty archive the message.
class TRecordNavigator
{
public:
    // `show` reads record `position` (1-based) of the open archive and puts it on the card.
    TRecordNavigator(QWidget *card, TArchivio &archive, const QString &file, int recordSize, QLabel *position,
                     std::function<void(int position)> show);

    // The navigator of a card whose records are loaded by its member `load` (LoadRecord).
    template <typename Card, typename Record>
    static std::unique_ptr<TRecordNavigator> For(Card *card, TArchivio &archive, const QString &file,
                                                 QLabel *position, void (Card::*load)(const Record &, int))
    {
        return std::make_unique<TRecordNavigator>(card, archive, file, Record::Size, position,
                                                  [card, &archive, load](int p) {
                                                      Record record;
                                                      ReadAt(archive, p, record.Data());
                                                      (card->*load)(record, p);
                                                  });
    }

    void First();
    void Previous();
    void Next();
    void Last();

    // The record number on the card; 0 for a new card.
    int Position() const;

private:
    enum class Step { First, Previous, Next, Last };
    void Go(Step step);
    static void ReadAt(TArchivio &archive, int position, char *bytes);

    QWidget *m_card;
    TArchivio *m_archive;
    QString m_file;
    int m_recordSize;
    QLabel *m_position;
    std::function<void(int)> m_show;
};

// The messages both cards show.
inline const QString kMsgArchivioVuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");
inline const QString kMsgNonDuplicabile = QStringLiteral(
    "Attenzione: la duplicazione di una scheda pu\u00F2 avvenire soltanto dopo che questa \u00E8 stata inserita in archivio.");
inline const QString kMsgDuplicata = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");
inline const QString kMsgModificheSalvate =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
