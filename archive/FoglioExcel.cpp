#include "archive/FoglioExcel.h"

#include "base/ShortText.h"
#include "base/TextRules.h"

#include <QFileDevice>
#include <QIODevice>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace FoglioExcel {

const QList<Colonna> &ColonneClienti()
{
    static const QList<Colonna> colonne = {
        {QStringLiteral("Cognome e nome"), 250},
        {QStringLiteral("Data di nascita"), 200},
        {QStringLiteral("Comune di nascita"), 250},
        {QStringLiteral("Tel. preferenziale"), 250},
        {QStringLiteral("Indirizzo di residenza"), 300},
        {QStringLiteral("Comune di residenza"), 250},
        {QStringLiteral("Modalità di pagamento"), 250},
        {QStringLiteral("Tel. casa"), 250},
        {QStringLiteral("Tel. ufficio"), 250},
        {QStringLiteral("Tel. cellulare"), 250},
        {QStringLiteral("PEC"), 250},
        {QStringLiteral("E-mail"), 250},
        {QStringLiteral("Codice fiscale"), 250},
        {QStringLiteral("Partita IVA"), 250},
        {QStringLiteral("Carta di credito n."), 300},
        {QStringLiteral("Scadenza"), 150},
        {QStringLiteral("IBAN"), 300},
        {QStringLiteral("Estremi documento"), 280},
        {QStringLiteral("Occupazione"), 250},
        {QStringLiteral("Stato civile"), 250},
        {QStringLiteral("Titoli e qualifiche"), 280},
        {QStringLiteral("Prodotti e servizi di interesse"), 300},
        {QStringLiteral("Zona"), 250},
        {QStringLiteral("Questioni in sospeso"), 300},
        {QStringLiteral("Note"), 300},
    };
    return colonne;
}

const QList<Colonna> &ColonneChiamate()
{
    static const QList<Colonna> colonne = {
        {QStringLiteral("Data chiamata"), 150},
        {QStringLiteral("Ora chiamata"), 150},
        {QStringLiteral("Tipo chiamata"), 200},
        {QStringLiteral("Oggetto"), 350},
        {QStringLiteral("Esito"), 300},
        {QStringLiteral("Grado soddisfazione"), 250},
        {QStringLiteral("Durata"), 200},
        {QStringLiteral("Cognome e nome cliente"), 250},
        {QStringLiteral("Codice fiscale"), 200},
        {QStringLiteral("Zona di appartenenza"), 250},
        {QStringLiteral("Tel. preferenziale"), 200},
        {QStringLiteral("Tel. cellulare"), 200},
        {QStringLiteral("Indirizzo e-mail"), 250},
        {QStringLiteral("Note"), 350},
        {QStringLiteral("Operatore o agente"), 250},
    };
    return colonne;
}

QString Escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

namespace {
// The document is formed in blocks of bytes, each written in one call. The blocks go to a
// temporary file that replaces the old export only when complete, so there is nothing to gain
// from flushing each one: the final commit reports any failure.
// A full block is written by a thread of its own while the next one is formed (two blocks take
// turns); the file gets the same bytes in the same order, and a failed write is reported at
// the next block handed over or at the end. The disk is asked to start on each stretch of the
// file as soon as it is written, so that the sync before the commit has little left to wait for.
class BlockWriter
{
public:
    explicit BlockWriter(QIODevice &out) : m_out(out), m_block(kBlock + kBlock / 4, Qt::Uninitialized)
    {
#ifdef Q_OS_LINUX
        if (const auto *file = qobject_cast<QFileDevice *>(&out)) {
            m_fd = file->handle();
            m_synced = out.pos();
        }
#endif
    }
    // Waits for the block being written, if any; nothing more is written.
    ~BlockWriter()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    BlockWriter(const BlockWriter &) = delete;
    BlockWriter &operator=(const BlockWriter &) = delete;

    void operator()(const QString &piece)
    {
        const QByteArray bytes = ShortText::ToWin1252(piece);
        char *at = Room(bytes.size());
        Used(std::copy(bytes.cbegin(), bytes.cend(), at));
    }
    // Room for n bytes more at the returned place; Used tells where the bytes written end.
    char *Room(qsizetype n)
    {
        if (m_block.size() - m_used < n) {
            Hand();
            if (m_block.size() < n)
                m_block.resize(n);
        }
        return m_block.data() + m_used;
    }
    void Used(const char *end) { m_used = end - m_block.constData(); }
    // Hands the block over once full; at the end (always) writes what is left and waits until
    // every block is written.
    void Flush(bool always = false)
    {
        if (m_used < kBlock && !always)
            return;
        if (always && !m_thread.joinable()) {
            // A document of one block: no thread for it.
            if (m_used > 0 && !Write(m_block.constData(), m_used))
                throw std::runtime_error("spreadsheet write failed");
            m_used = 0;
            return;
        }
        Hand();
        if (always) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_busy; });
            if (m_failed)
                throw std::runtime_error("spreadsheet write failed");
        }
    }

private:
    static constexpr qsizetype kBlock = 1024 * 1024;
    // The file is asked to go to the disk every so many bytes written.
    static constexpr qint64 kSyncStep = 8 * 1024 * 1024;

    // The block formed so far goes to the writing thread (once the previous one is written),
    // and the block it wrote comes back to be formed again.
    void Hand()
    {
        if (m_used == 0)
            return;
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { Run(); });
            } catch (const std::system_error &) {
                // No thread to be had: the block is written here and now.
                if (!Write(m_block.constData(), m_used))
                    throw std::runtime_error("spreadsheet write failed");
                m_used = 0;
                return;
            }
        }
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_busy; });
            if (m_failed)
                throw std::runtime_error("spreadsheet write failed");
            m_block.swap(m_written);
            m_writtenSize = m_used;
            m_busy = true;
        }
        m_changed.notify_all();
        if (m_block.size() < kBlock + kBlock / 4)
            m_block.resize(kBlock + kBlock / 4);
        m_used = 0;
    }

    // The writing thread: each block handed over is written, until told to stop.
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_busy || m_stop; });
            if (!m_busy)
                return;
            const bool skip = m_failed;
            lock.unlock();
            const bool ok = skip || Write(m_written.constData(), m_writtenSize);
            lock.lock();
            m_failed = m_failed || !ok;
            m_busy = false;
            m_changed.notify_all();
        }
    }

    // One block to the device; only one thread at a time gets here.
    bool Write(const char *data, qsizetype size)
    {
        if (m_out.write(data, size) != size)
            return false;
#ifdef Q_OS_LINUX
        m_sinceSync += size;
        if (m_fd >= 0 && m_sinceSync >= kSyncStep) {
            // Only a start: the sync before the commit still waits for every byte and reports
            // any failure. Bytes still held in the device's own buffer simply go later.
            if (::sync_file_range(m_fd, m_synced, m_sinceSync, SYNC_FILE_RANGE_WRITE) != 0) {
                if (errno == EIO || errno == ENOSPC || errno == EDQUOT || errno == EFBIG)
                    return false;
                m_fd = -1;   // not to be had here: the sync at the end does it all
            }
            m_synced += m_sinceSync;
            m_sinceSync = 0;
        }
#endif
        return true;
    }

    QIODevice &m_out;
    QByteArray m_block;       // being formed
    qsizetype m_used = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_written;     // handed over: being written while m_busy
    qsizetype m_writtenSize = 0;
    bool m_busy = false;
    bool m_stop = false;
    bool m_failed = false;
    int m_fd = -1;            // the file's descriptor, where the disk can be asked to start early
    qint64 m_synced = 0;      // where the stretch not yet asked for begins
    qint64 m_sinceSync = 0;
};

template <std::size_t N>
char *Put(char *at, const char (&text)[N])
{
    return std::copy(text, text + N - 1, at);
}

// Whether any of "&<>" is among the eight bytes of x (a word has a zero byte where it equals
// the character: '<' and '>' differ only in the bit of value 2, so both match '>' with that
// bit set).
bool HasMarkup(quint64 x)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    const auto zeroByte = [](quint64 v) { return (v - kOnes) & ~v & kHighs; };
    return (zeroByte(x ^ (kOnes * '&')) | zeroByte((x | (kOnes * 2)) ^ (kOnes * '>'))) != 0;
}

// Copies the n bytes at p to at when none of them is one of "&<>", and tells whether it did
// (stopped at markup, it may have copied part of them, which the caller writes over). The
// bytes are tested as they are copied, sixteen at a time where the processor can, the last
// stretch taken overlapping the one before rather than byte by byte.
bool CopyPlain(char *at, const char *p, qsizetype n)
{
#ifdef __SSE2__
    if (n >= 16) {
        const __m128i amp = _mm_set1_epi8('&'), angle = _mm_set1_epi8('>'), bit = _mm_set1_epi8(2);
        const auto copied = [&](qsizetype i) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, amp), _mm_cmpeq_epi8(_mm_or_si128(x, bit), angle))))
                return false;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(at + i), x);
            return true;
        };
        qsizetype i = 0;
        for (; i + 16 <= n; i += 16)
            if (!copied(i))
                return false;
        return i == n || copied(n - 16);
    }
#endif
    if (n >= 8) {
        const auto copied = [&](qsizetype i) {
            quint64 x;
            std::memcpy(&x, p + i, 8);
            if (HasMarkup(x))
                return false;
            std::memcpy(at + i, &x, 8);
            return true;
        };
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8)
            if (!copied(i))
                return false;
        return i == n || copied(n - 8);
    }
    if (n >= 4) {
        // The first four and the last four of the four to seven bytes, tested as one word.
        quint32 first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        if (HasMarkup(quint64(first) | (quint64(last) << 32)))
            return false;
        std::memcpy(at, &first, 4);
        std::memcpy(at + n - 4, &last, 4);
        return true;
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '&' || p[i] == '<' || p[i] == '>')
            return false;
        at[i] = p[i];
    }
    return true;
}

// The cell's bytes, trimmed as TextRules::Trim trims its text (in Windows-1252 the bytes up
// to 32 are exactly the characters up to 32), with the markup characters as entities: copied
// whole when there is no markup among them, else one by one.
char *PutCell(char *at, QByteArrayView cell)
{
    const char *p = cell.data();
    const char *end = p + cell.size();
    while (p < end && static_cast<unsigned char>(*p) <= 32)
        ++p;
    while (end > p && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    if (CopyPlain(at, p, end - p))
        return at + (end - p);
    for (; p < end; ++p) {
        switch (*p) {
        case '&': at = Put(at, "&amp;"); break;
        case '<': at = Put(at, "&lt;"); break;
        case '>': at = Put(at, "&gt;"); break;
        default: *at++ = *p;
        }
    }
    return at;
}

// One row of the sheet: the one place its bytes are formed.
void PutRow(BlockWriter &put, const QList<QByteArrayView> &cells, int columns)
{
    // A data cell. Excel reads every cell of the table as text from x:str; LibreOffice ignores
    // that and takes its own marker, the text number format "@" in sdnum, without which a tax or
    // VAT number loses its leading zeros and a card number turns into a float.
    static constexpr char kOpen[] = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
    static constexpr char kClose[] = "</td>";
    qsizetype room = 9 + columns * qsizetype(sizeof kOpen + sizeof kClose);
    for (int k = 1; k <= columns && k < cells.size(); ++k)
        room += 5 * cells[k].size();   // every byte an entity, at worst
    char *at = put.Room(room);
    at = Put(at, "<tr>");
    for (int k = 1; k <= columns; ++k) {
        at = Put(at, kOpen);
        at = PutCell(at, k < cells.size() ? cells[k] : QByteArrayView());
        at = Put(at, kClose);
    }
    at = Put(at, "</tr>");
    put.Used(at);
}
} // namespace

void Scrivi(QIODevice &out, const QString &foglio, const QList<Colonna> &colonne, int righe, const Cella &cella)
{
    QList<QByteArray> encoded;
    Scrivi(out, foglio, colonne, righe, [&](int row, QList<QByteArrayView> &cells) {
        encoded.resize(colonne.size() + 1);
        cells.resize(colonne.size() + 1);
        for (int k = 1; k <= colonne.size(); ++k) {
            encoded[k] = ShortText::ToWin1252(cella(row, k));
            cells[k] = encoded[k];
        }
    }, {});
}

bool Scrivi(QIODevice &out, const QString &foglio, const QList<Colonna> &colonne, int righe, const RigaBytes &riga,
            const Avanzamento &avanzamento)
{
    BlockWriter put(out);
    put(QStringLiteral("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                       "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
                       "xmlns=\"http://www.w3.org/TR/REC-html40\">"));
    put(QStringLiteral("<head>"));
    put(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"));
    put(QStringLiteral("<!--[if gte mso 9]><xml>"));
    put(QStringLiteral("<x:ExcelWorkbook>"));
    put(QStringLiteral("<x:ExcelWorksheets>"));
    put(QStringLiteral("<x:ExcelWorksheet>"));
    put(QStringLiteral("<x:Name>") + foglio + QStringLiteral("</x:Name>"));
    put(QStringLiteral("<x:WorksheetOptions>"));
    put(QStringLiteral("<x:Selected/>"));
    put(QStringLiteral("<x:Panes>"));
    put(QStringLiteral("<x:Pane>"));
    put(QStringLiteral("<x:Number>1</x:Number>"));
    put(QStringLiteral("<x:ActiveRow>3</x:ActiveRow>"));
    put(QStringLiteral("</x:Pane>"));
    put(QStringLiteral("</x:Panes>"));
    put(QStringLiteral("<x:ProtectContents>False</x:ProtectContents>"));
    put(QStringLiteral("<x:ProtectObjects>False</x:ProtectObjects>"));
    put(QStringLiteral("<x:ProtectScenarios>False</x:ProtectScenarios>"));
    put(QStringLiteral("</x:WorksheetOptions>"));
    put(QStringLiteral("</x:ExcelWorksheet>"));
    put(QStringLiteral("</x:ExcelWorksheets>"));
    put(QStringLiteral("</x:ExcelWorkbook>"));
    put(QStringLiteral("</xml><![endif]-->"));
    put(QStringLiteral("</head>"));
    put(QStringLiteral("<body>"));
    put(QStringLiteral("<table x:str>"));
    put(QStringLiteral("<tr>"));
    for (const Colonna &c : colonne)
        put(QStringLiteral("<td style=\"text-align: left; font-weight: bold;\" width=") + QString::number(c.larghezza)
            + QLatin1Char('>') + c.titolo + QStringLiteral("</td>"));
    put(QStringLiteral("</tr>"));
    // Progress is told every so many rows: about a hundred times over the whole sheet.
    const int step = qBound(1, righe / 100, 4096);
    const int columns = int(colonne.size());
    QList<QByteArrayView> cells(columns + 1);
    for (int row = 0; row < righe; ++row) {
        if (avanzamento && row % step == 0 && !avanzamento(row, righe))
            return false;
        riga(row, cells);
        PutRow(put, cells, columns);
        put.Flush();
    }
    put(QStringLiteral("</table>"));
    put(QStringLiteral("</body>"));
    put(QStringLiteral("</html>"));
    put.Flush(true);
    if (avanzamento)
        avanzamento(righe, righe);
    return true;
}

} // namespace FoglioExcel
