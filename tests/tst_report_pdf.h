#pragma once
// Reading back what the report engine wrote into a PDF: the words with their boxes
// (pdftotext -bbox) and the document properties (pdfinfo), both from poppler-utils.
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace PdfRead {

constexpr double kMmPerPoint = 25.4 / 72.0;

struct Word {
    int page = 0;       // 0-based
    QString text;
    QRectF box;         // millimetres from the paper's top-left corner
};

// Words of one text line, left to right.
struct Line {
    int page = 0;
    QRectF box;
    QList<Word> words;
    QString Text() const
    {
        QStringList parts;
        for (const Word &w : words)
            parts << w.text;
        return parts.join(QLatin1Char(' '));
    }
};

struct Document {
    QList<QSizeF> pages;   // millimetres
    QList<Word> words;

    QList<Word> WordsIn(int page, const QRectF &area) const
    {
        QList<Word> out;
        for (const Word &w : words)
            if (w.page == page && area.contains(w.box.center()))
                out << w;
        std::sort(out.begin(), out.end(), [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
        return out;
    }
    // The words whose centre lies in the area, joined with single blanks.
    QString TextIn(int page, const QRectF &area) const
    {
        QStringList parts;
        for (const Word &w : WordsIn(page, area))
            parts << w.text;
        return parts.join(QLatin1Char(' '));
    }
    // The text lines of the document, page by page, top to bottom.
    QList<Line> Lines() const
    {
        QList<Word> sorted = words;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Word &a, const Word &b) {
            if (a.page != b.page)
                return a.page < b.page;
            return a.box.center().y() < b.box.center().y();
        });
        QList<Line> lines;
        for (const Word &w : sorted) {
            if (lines.isEmpty() || lines.last().page != w.page
                || std::abs(lines.last().box.center().y() - w.box.center().y()) > 0.8) {
                Line line;
                line.page = w.page;
                line.box = w.box;
                lines << line;
            }
            lines.last().words << w;
            lines.last().box = lines.last().box.united(w.box);
        }
        for (Line &line : lines)
            std::sort(line.words.begin(), line.words.end(),
                      [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
        return lines;
    }
};

inline bool ToolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString Unescaped(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

inline Document Read(const QString &pdf)
{
    Document doc;
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QStringList pages = html.split(QStringLiteral("<page "));
    for (int i = 1; i < pages.size(); ++i) {
        const QString page = QStringLiteral("<page ") + pages.at(i);
        const auto size = pageRe.match(page);
        doc.pages << QSizeF(size.captured(1).toDouble() * kMmPerPoint, size.captured(2).toDouble() * kMmPerPoint);
        auto it = wordRe.globalMatch(page);
        while (it.hasNext()) {
            const auto m = it.next();
            Word w;
            w.page = i - 1;
            w.text = Unescaped(m.captured(5));
            w.box = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * kMmPerPoint,
                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * kMmPerPoint);
            doc.words << w;
        }
    }
    return doc;
}

// pdfinfo's "Key: value" lines.
inline QHash<QString, QString> Info(const QString &pdf)
{
    QHash<QString, QString> info;
    const QString text = Run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            info.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return info;
}

} // namespace PdfRead

// ---- report engine seams for the tests ----
#include "reports/ReportEngine.h"

#include <QPrinter>

// Stands in for the print dialog: counts its calls and either cancels or confirms with the
// pages going to a PDF file instead of paper (adjust may set a page range, copies...).
class PrintCapture
{
public:
    explicit PrintCapture(const QString &file, bool confirm = true) : m_file(file), m_confirm(confirm)
    {
        Reports::Test::SetPrintDialog([this](QPrinter &printer, int pageCount, QWidget *) {
            ++calls;
            pages = pageCount;
            if (!m_confirm)
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_file);
            if (adjust)
                adjust(printer);
            return true;
        });
    }
    ~PrintCapture() { Reports::Test::SetPrintDialog(nullptr); }
    PrintCapture(const PrintCapture &) = delete;
    PrintCapture &operator=(const PrintCapture &) = delete;

    int calls = 0;
    int pages = 0;
    std::function<void(QPrinter &)> adjust;

private:
    QString m_file;
    bool m_confirm;
};

// The text a memo received on a prepared page (its first line), or a null text.
inline QString MemoText(const TPreparedPage &page, const QString &memo)
{
    for (const TPreparedItem &item : page.items)
        if (item.kind == TPreparedItem::Kind::Text && item.memo == memo)
            return item.text;
    return QString();
}
