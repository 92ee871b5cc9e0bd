#pragma once
#include "archive/Record.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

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
    // TextRules::Trim(Line(record)) == trimmed, compared on the record's bytes.
    bool Is(const char *record, QStringView trimmed) const;

private:
    struct Piece {
        QString text;      // a text, when not a field
        bool field = false;
        FieldDef def{};
        int width = -1;    // the column's width; -1 for the field as it is
    };
    QList<Piece> m_pieces;
};

// The model behind a list of text lines: filled in one go, never one sorted insert at a time.
class TLinesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void SetLines(QStringList lines);
    const QStringList &Lines() const { return m_lines; }

private:
    QStringList m_lines;
};

// The result list of the search and call-back windows: fixed-width lines in Courier New 12,
// every row 1600 units wide with scroll bars, so the columns line up and long lines scroll.
class TLineList : public QListView
{
    Q_OBJECT
public:
    explicit TLineList(QWidget *parent);

    // Replaces the lines; sorted = ascending by character code with A-Z equal to a-z.
    void SetLines(QStringList lines, bool sorted);
    void Clear() { SetLines({}, false); }
    const QStringList &Lines() const { return m_model->Lines(); }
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
    int Next(const QStringList &lines, int selected, const QString &text);

private:
    QString m_previous;
};
