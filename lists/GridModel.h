#pragma once
#include <QAbstractTableModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

// The rows of a list grid, held compactly so that a register of a million calls fits:
// the cells of all rows lie one after another in Windows-1252 buffers of a fixed size (two
// length bytes and the text each; a row never spans two buffers), so that filling never
// holds the rows twice, as a growing single buffer would. What the user types into an editable cell is kept
// beside the rows and wins over the read text; it lives only as long as the grid.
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

    TGridModel(const QList<Column> &columns, QObject *parent = nullptr);

    const QList<Column> &Columns() const { return m_columns; }
    int ColumnOf(const QString &name) const;

    // Filling: Clear, AddRow for each row (one text per column in Windows-1252, as it lies in
    // a record; fewer are padded with empty cells), then Publish shows every row added in one go.
    void Clear();
    void AddRow(const QList<QByteArrayView> &cells);
    // Room for rows rows more, when the filler knows how many may come.
    void Reserve(int rows);
    void Publish();
    int AddedRows() const { return int(m_rowStart.size()); }

    QString Cell(int row, int column) const;
    // Every cell of the row as Windows-1252 bytes: the read ones as they lie, the typed
    // ones encoded (into typed, which they point into). Valid until the model changes.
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

    const char *RowStart(int row) const;

    QList<Column> m_columns;
    // The buffers of the rows; a row starts at m_rowStart: buffer index in the high 24 bits,
    // offset in the low 40.
    std::vector<QByteArray> m_buffers;
    std::vector<quint64> m_rowStart;
    QHash<quint64, QString> m_typed;
    int m_published = 0;
};
