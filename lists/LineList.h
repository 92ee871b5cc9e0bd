#pragma once
#include "archive/Record.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QListView>
#include <QStringList>
#include <vector>

// How a list line is made of a record's stored bytes: texts, fields in fixed columns (the
// field's text padded with blanks and cut to the column's width, as TextRules::FixedColumn)
// and fields as they are. The line is built in one string of its final size, and a line can be
// told apart from a record's without being built.
class TLineLayout
{
public:
    TLineLayout &Text(const QString &text);
    TLineLayout &Column(const FieldDef &field, int width);
    TLineLayout &Whole(const FieldDef &field);

    QString Line(const char *record) const;
    // Appends to out the Windows-1252 bytes that read back as Line(record); false, with out
    // unchanged, when one of the layout's texts has no bytes.
    bool AppendBytes(const char *record, QByteArray &out) const;
    // TextRules::Trim(Line(record)) == trimmed, compared on the record's bytes.
    bool Is(const char *record, QStringView trimmed) const;

private:
    qsizetype Length(const char *record) const;

    struct Piece {
        QString text;      // a text, when not a field
        QByteArray bytes;  // the text's bytes
        bool field = false;
        FieldDef def{};
        int width = -1;    // the column's width; -1 for the field as it is
    };
    QList<Piece> m_pieces;
    bool m_storable = true;   // every text has its bytes
};

// The lines of a list, held compactly: each line's Windows-1252 bytes one after another in one
// buffer, one byte a character (lines are made of stored fields and texts); a line holding a
// character that no byte reads back as is kept aside as it is. A line is decoded when asked for.
class TLines
{
public:
    TLines() = default;
    TLines(const QStringList &lines);   // implicit, as one container from another

    void Append(const QString &line);
    // The line of a record as layout makes it, straight from the record's bytes.
    void Append(const TLineLayout &layout, const char *record);

    qsizetype size() const { return qsizetype(m_ends.size()); }
    bool isEmpty() const { return m_ends.empty(); }
    QString at(qsizetype i) const;
    QStringList ToList() const;

    // Ascending by character code with A-Z equal to a-z; equal lines keep their order.
    void Sort();

private:
    qsizetype Stored(qsizetype i) const { return m_order.empty() ? i : m_order[std::size_t(i)]; }
    QByteArrayView BytesOf(qsizetype stored) const;
    void Ended() { m_ends.push_back(m_bytes.size()); }

    QByteArray m_bytes;
    std::vector<qsizetype> m_ends;     // where each line's bytes end, in the order appended
    QHash<qsizetype, QString> m_other; // the lines that have no bytes, by their place
    std::vector<int> m_order;          // once sorted: the place of each line shown
};

// The model behind a list of text lines: filled in one go, never one sorted insert at a time.
class TLinesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void SetLines(TLines lines);
    const TLines &Lines() const { return m_lines; }

private:
    TLines m_lines;
};

// The result list of the search and call-back windows: fixed-width lines in Courier New 12,
// every row 1600 units wide with scroll bars, so the columns line up and long lines scroll.
class TLineList : public QListView
{
    Q_OBJECT
public:
    explicit TLineList(QWidget *parent);

    // Replaces the lines; sorted = ascending by character code with A-Z equal to a-z.
    void SetLines(TLines lines, bool sorted);
    void Clear() { SetLines(TLines(), false); }
    const TLines &Lines() const { return m_model->Lines(); }
    int Count() const { return int(Lines().size()); }

    int Selected() const;         // -1 when no line is selected
    void Select(int row);
    QString SelectedText() const; // empty when none

    // Orders lines as the lists show them.
    static void SortLines(QStringList &lines);

private:
    TLinesModel *m_model;
};

// Find in list: the next line holding a text, ASCII letters folded, with wrap-around.
// A new text starts from the first line (tested first); the same text again continues
// after the selected line. An empty text is found nowhere.
class TFindInList
{
public:
    void Reset() { m_previous.clear(); }
    // Returns the row to select, or -1 when nothing holds the text. selected must be a valid row.
    int Next(const TLines &lines, int selected, const QString &text);

private:
    QString m_previous;
};
