#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

// Document properties of the PDF files the program writes. The toolkit's PDF writer
// stores only the title and the creator in the document information dictionary, so the
// author and the subject are added afterwards with an incremental update: a new
// information dictionary appended after the file, with its own cross-reference section
// and trailer pointing back to the original ones. The same properties go into the XMP
// metadata stream, which newer readers prefer.
namespace PdfDocumentInfo {

struct Info {
    QString title;
    QString subject;
    QString author;
    QString creator;
    QString producer;
    QDateTime created;
};

// The finished PDF with a new information dictionary carrying every property above.
// A document whose trailer cannot be read is returned unchanged (empty: unchanged too).
QByteArray WithInfo(const QByteArray &pdf, const Info &info);

// The XMP packet for the writer's metadata stream.
QByteArray XmpMetadata(const Info &info);

} // namespace PdfDocumentInfo
