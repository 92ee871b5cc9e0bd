#pragma once
#include "archive/Archivio.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

// The rows of a list grid. A row is one record of an archive, which the model reads when the
// row is shown or exported, a block of neighbouring records at a time: the grid holds the
// record indexes of its rows and nothing of their texts, so that a register of a million
// calls costs four bytes a row. A row therefore shows its record as the archive holds it
// when it is read. Column 0 is the running number, row + 1. What the user types into an
// editable cell is kept beside the rows and wins over the record's text; it lives only as
// long as the grid. A row whose record cannot be read shows empty cells.
class TGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString name;     // the column's name (colNum, colCliente ...)
        QString header;
        int width;
        bool editable;
    };

    // The cells of a record's row as Windows-1252 bytes, for the grid's columns 1.. in
    // cells[1..] (cells has one entry per column): views into the record, or into scratch
    // (one entry per column too) for a text that the record does not hold as such.
    using RowCells = std::function<void(const char *record, QList<QByteArrayView> &cells, QList<QByteArray> &scratch)>;

    TGridModel(const QList<Column> &columns, const QString &fileName, int recordSize, RowCells rowCells,
               QObject *parent = nullptr);

    const QList<Column> &Columns() const { return m_columns; }
    int ColumnOf(const QString &name) const;

    // Filling: Clear, then ListAll (row i is record i, for the count given) or AddRecord for
    // each listed record in order, then Publish shows every row added in one go.
    void Clear();
    void ListAll(int count);
    void AddRecord(int index);
    void Publish();
    int AddedRows() const { return m_all >= 0 ? m_all : int(m_records.size()); }

    // Forgets the records read so far, so that every row is read again when next shown or
    // exported, and tells the view that every row may have changed.
    void Reread();

    QString Cell(int row, int column) const;
    // Every cell of the row as Windows-1252 bytes: the record's as the archive holds them,
    // the typed ones encoded (into typed, which they point into). Valid until the next call.
    // Throws EArchivio when the row's record cannot be read.
    void RowBytes(int row, QList<QByteArrayView> &cells, QList<QByteArray> &typed) const;
    int RowCount() const { return m_published; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    static quint64 Key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }

    int RecordOf(int row) const { return m_all >= 0 ? row : m_records[std::size_t(row)]; }
    // The record of the row, from the block read last or from a new block holding the row;
    // nullptr when it cannot be read. Once a read failed, only retry reads again.
    const char *Record(int row, bool retry) const;
    void ReadBlock(int row) const;
    void Cells(int row, const char *record, QList<QByteArrayView> &cells) const;

    QList<Column> m_columns;
    QString m_fileName;
    int m_recordSize;
    RowCells m_rowCells;
    int m_all = -1;                 // rows listed by ListAll, -1 when listed one by one
    std::vector<qint32> m_records;  // the record index of each row listed one by one
    QHash<quint64, QString> m_typed;
    int m_published = 0;

    // The block read last: rows [m_blockFirst, m_blockFirst + m_blockRows), of which the
    // first m_blockRead hold their records (the rest could not be read).
    mutable TArchivio m_archive;
    mutable bool m_open = false;
    mutable int m_rowsPerBlock = 1;
    mutable bool m_unreadable = false;   // the last read failed
    mutable QByteArray m_block;
    mutable int m_blockFirst = 0;
    mutable int m_blockRows = 0;
    mutable int m_blockRead = 0;
    mutable QList<QByteArrayView> m_cells;
    mutable QList<QByteArray> m_scratch;
    mutable char m_number[12];   // the running number's digits, at the end
};
