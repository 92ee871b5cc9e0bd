#pragma once
#include "lists/LineList.h"
#include "lists/ListDialogs.h"

#include <QStringList>

// The names a list window shows: the first column (26 characters) of each line, trimmed.
inline QStringList Names(const TListDialog &dlg)
{
    QStringList out;
    for (const QString &l : dlg.lstRecords->Lines().ToList())
        out << l.left(26).trimmed();
    return out;
}
