/*
 * Rewrites a finished PDF's document properties and builds the matching XMP packet. WithInfo reads
 * the file's last trailer and startxref, then appends an incremental update: one new object
 * holding the information dictionary, a one-entry cross-reference section for it, and a trailer
 * whose /Prev points back at the old cross-reference. The original bytes stay untouched. PdfText,
 * PdfDate and XmlEscaped turn the Info fields into PDF hex strings, PDF dates and XML text for the
 * two outputs.
 */
#include "reports/PdfDocumentInfo.h"

#include <QRegularExpression>

namespace {

// A PDF text string: UTF-16BE with its byte-order mark, written in hex so that no
// character needs escaping.
QByteArray PdfText(const QString &text)
{
    // Each UTF-16 code unit becomes four upper-case hex digits after the FEFF mark, so "é"
    // (U+00E9) gives <FEFF00E9>; a surrogate pair comes out as its two units in order.
    QByteArray out("<FEFF");
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

QByteArray PdfDate(const QDateTime &when)
{
    // The UTC offset is taken in whole minutes and written as the +HH'mm' suffix of a PDF date:
    // 5400 seconds gives 90 minutes and "+01'30'", while -18000 seconds gives "-05'00'".
    const int offset = when.offsetFromUtc() / 60;
    const char sign = offset < 0 ? '-' : '+';
    const int abs = offset < 0 ? -offset : offset;
    return "(D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + sign
        + QByteArray::number(abs / 60).rightJustified(2, '0') + '\''
        + QByteArray::number(abs % 60).rightJustified(2, '0') + "')";
}

QString XmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

namespace PdfDocumentInfo {

QByteArray WithInfo(const QByteArray &pdf, const Info &info)
{
    // The last trailer of the file: its size, its catalogue and where its xref starts.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startXrefAt = pdf.lastIndexOf("startxref");
    // A file with no "trailer" keyword, or whose last startxref comes before it, is handed back as
    // it is.
    if (trailerAt < 0 || startXrefAt < trailerAt)
        return pdf;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startXrefAt - trailerAt));
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const auto root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+)\\s+R")).match(trailer);
    // Only the 64 bytes after the last startxref are searched for the offset of the previous
    // cross-reference section, which becomes /Prev.
    const auto prev = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)"))
                          .match(QString::fromLatin1(pdf.mid(startXrefAt, 64)));
    if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch())
        return pdf;
    // /Size is one more than the highest object number, so it is the first free number and becomes
    // the new dictionary's number; the new trailer's /Size is one more again, e.g. 40 gives object
    // 40 and /Size 41.
    const int object = size.captured(1).toInt();

    QByteArray out = pdf;
    // The newline keeps the new object from running into the old %%EOF line.
    if (!out.endsWith('\n'))
        out += '\n';
    // objectAt is the byte offset that the cross-reference entry must give for the new object.
    const qsizetype objectAt = out.size();
    out += QByteArray::number(object) + " 0 obj\n<<\n"
        + "/Title " + PdfText(info.title) + "\n"
        + "/Subject " + PdfText(info.subject) + "\n"
        + "/Author " + PdfText(info.author) + "\n"
        + "/Creator " + PdfText(info.creator) + "\n"
        + "/Producer " + PdfText(info.producer) + "\n"
        + "/CreationDate " + PdfDate(info.created) + "\n"
        + "/ModDate " + PdfDate(info.created) + "\n"
        + ">>\nendobj\n";
    const qsizetype xrefAt = out.size();
    // The subsection lists only the new object, as a ten-digit offset, generation 00000 and "n":
    // offset 48213 gives "0000048213 00000 n ". The trailer keeps the old /Root and chains to the
    // old xref through /Prev, so readers still find every earlier object.
    out += "xref\n" + QByteArray::number(object) + " 1\n"
        + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n"
        + "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n"
        + "/Root " + root.captured(1).toLatin1() + " R\n"
        + "/Info " + QByteArray::number(object) + " 0 R\n"
        + "/Prev " + prev.captured(1).toLatin1() + "\n"
        + ">>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

QByteArray XmpMetadata(const Info &info)
{
    // The creation date is written in ISO form with the date's own UTC offset, and the same value
    // fills both the create and the modify date.
    const QString created = info.created.toOffsetFromUtc(info.created.offsetFromUtc()).toString(Qt::ISODate);
    const QString xmp = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
        "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt></dc:description>\n"
        "   <dc:creator><rdf:Seq><rdf:li>%3</rdf:li></rdf:Seq></dc:creator>\n"
        "   <xmp:CreatorTool>%4</xmp:CreatorTool>\n"
        "   <xmp:CreateDate>%5</xmp:CreateDate>\n"
        "   <xmp:ModifyDate>%5</xmp:ModifyDate>\n"
        "   <pdf:Producer>%6</pdf:Producer>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>")
        .arg(XmlEscaped(info.title), XmlEscaped(info.subject), XmlEscaped(info.author), XmlEscaped(info.creator),
             created, XmlEscaped(info.producer));
    return xmp.toUtf8();
}

} // namespace PdfDocumentInfo
