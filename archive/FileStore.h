#pragma once
#include "archive/Archivio.h"
#include "archive/RecordStore.h"

#include <QByteArray>

// The archive as a file of fixed-length records in the program folder: the default store,
// the format of every archive written so far. See TArchivio for the locks and the journal.
class TFileStore : public TRecordStore
{
public:
    TFileStore(const QString &fileName, int recordSize);
    ~TFileStore() override;
    TFileStore(const TFileStore &) = delete;
    TFileStore &operator=(const TFileStore &) = delete;

    int Count() override;
    int Read(int index, char *buffer, int count, int *versions) override;
    int Append(const char *record, int *version) override;
    int AppendMany(const char *records, int count, QString *error, int *first) override;
    // The file keeps no row versions: the rewrite is decided by check alone.
    bool Rewrite(int index, const char *record, int *version, const std::function<bool(const char *)> &check) override;

private:
    qint64 Size() const;
    // The number of whole records in a file of `size` bytes; a count no index can hold is a failure.
    int CountOf(qint64 size) const;
    // Under the writers' lock: completes a rewrite that an instance left half done (its journal).
    void CompleteRewrite();

    QByteArray m_one;   // the record a read of one reads, whole or not at all

    int m_fd = -1;
    QString m_path;
    int m_recordSize = 0;
};
