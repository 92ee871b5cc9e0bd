#pragma once
#include "archive/Archivio.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"

#include <QList>
#include <QPair>
#include <QString>

// Appending records straight to the archives of the test's program folder, as fixtures.
using Fields = QList<QPair<int, QString>>;

// One record, its bytes as they are, at the end of the archive.
template <typename Record>
void AppendRecord(const QString &file, const Record &r)
{
    TArchivio a;
    a.Open(file, Record::Size);
    a.Seek(a.Count());
    a.Write(r);
    a.Close();
}

template <typename Record>
void Append(const QString &file, const Fields &fields)
{
    Record r;
    for (const auto &[field, text] : fields)
        r.Set(typename Record::Field(field), text);
    AppendRecord(file, r);
}

// Another instance of the program changes record `position` (1-based) of an archive.
template <typename R>
void OtherWorkstationSaves(const QString &file, int position, typename R::Field field, const QString &text)
{
    TArchivio other;
    other.Open(file, R::Size);
    R r;
    other.Seek(position - 1);
    other.Read(r);
    r.Set(field, text);
    other.Seek(position - 1);
    other.Write(r);
    other.Close();
}

// Record `position` (1-based) of an archive, and how many records it holds, as the store reads them.
template <typename R>
R ReadAt(const QString &file, int position)
{
    TArchivio a;
    a.Open(file, R::Size);
    a.Seek(position - 1);
    R r;
    a.Read(r);
    return r;
}

template <typename R>
int CountOf(const QString &file)
{
    TArchivio a;
    a.Open(file, R::Size);
    return a.Count();
}

inline void AddCustomer(const Fields &fields) { Append<TSchedaCliente>(kFileClienti, fields); }
inline void AddCall(const Fields &fields) { Append<TSchedaChiamata>(kFileChiamate, fields); }
