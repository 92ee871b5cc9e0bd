/*
 * Reads the settings file of the program folder and turns its [Archivio] section into a
 * TImpostazioni. Impostazioni opens the file and hands its bytes to LeggiImpostazioni, which
 * parses line by line and stops at the first bad line with an Italian sentence in errore. For a
 * server archive, Conninfo and Server then turn the parsed fields into the libpq connection string
 * and the name used in messages.
 */
#include "archive/Impostazioni.h"

#include "base/ProgramFolder.h"

#include <QFile>
#include <QStringList>

namespace Archivio {

namespace {

// Backslashes are doubled before quotes are escaped, so the backslash added before a quote is not
// doubled again: a'b\c becomes 'a\'b\\c'.
QString Quoted(const QString &value)
{
    QString out = value;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString Invalid(const QString &why)
{
    return QStringLiteral("Il file di impostazioni %1 non \u00E8 valido: %2.").arg(kFileImpostazioni, why);
}

} // namespace

// Only the fields that are set go in, so an empty host or a porta of 0 leaves the choice to libpq;
// the timeout, encoding and application name are always appended.
QString TImpostazioni::Conninfo() const
{
    QStringList parts;
    if (!servizio.isEmpty())
        parts << QStringLiteral("service=") + Quoted(servizio);
    if (!host.isEmpty())
        parts << QStringLiteral("host=") + Quoted(host);
    if (porta > 0)
        parts << QStringLiteral("port=") + QString::number(porta);
    if (!database.isEmpty())
        parts << QStringLiteral("dbname=") + Quoted(database);
    if (!utente.isEmpty())
        parts << QStringLiteral("user=") + Quoted(utente);
    if (!password.isEmpty())
        parts << QStringLiteral("password=") + Quoted(password);
    parts << QStringLiteral("connect_timeout=10") << QStringLiteral("client_encoding=UTF8")
          << QStringLiteral("application_name=Telvarno");
    return parts.join(QLatin1Char(' '));
}

// A service alone is named as such; otherwise an empty host reads "locale", and host db with porta
// 5433 gives "db:5433".
QString TImpostazioni::Server() const
{
    if (host.isEmpty() && !servizio.isEmpty())
        return QStringLiteral("(servizio %1)").arg(servizio);
    QString out = host.isEmpty() ? QStringLiteral("locale") : host;
    if (porta > 0)
        out += QLatin1Char(':') + QString::number(porta);
    return out;
}

TImpostazioni LeggiImpostazioni(const QByteArray &text)
{
    TImpostazioni out;
    QString section;
    QString tipo;
    bool seenPort = false;
    QString port;
    // Notepad may start the file with a byte-order mark.
    QString all = QString::fromUtf8(text);
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    // Splitting on '\n' alone still handles Windows line ends, because trimmed removes the '\r'
    // left at the end of each line.
    const QStringList lines = all.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) {
                out.errore = Invalid(QStringLiteral("la riga %1 (\"%2\") non \u00E8 un'intestazione di sezione").arg(i + 1).arg(line));
                return out;
            }
            // The name is trimmed and lowered, so "[ ARCHIVIO ]" opens the same section as
            // "[Archivio]".
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        // Lines of any other section are skipped unchecked, even malformed ones.
        if (section != QLatin1String("archivio"))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Catches both a line with no '=' (-1) and one with an empty name (0).
        if (eq <= 0) {
            out.errore = Invalid(QStringLiteral("la riga %1 (\"%2\") non ha la forma Nome=valore").arg(i + 1).arg(line));
            return out;
        }
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("tipo"))
            tipo = value.toLower();
        else if (key == QLatin1String("host"))
            out.host = value;
        else if (key == QLatin1String("porta"))
            seenPort = true, port = value;
        else if (key == QLatin1String("database"))
            out.database = value;
        else if (key == QLatin1String("utente"))
            out.utente = value;
        else if (key == QLatin1String("password"))
            out.password = value;
        else if (key == QLatin1String("servizio"))
            out.servizio = value;
        else {
            out.errore = Invalid(QStringLiteral("la voce %1 della sezione [Archivio] non \u00E8 conosciuta").arg(line.left(eq).trimmed()));
            return out;
        }
    }
    // A file archive returns default settings, which drops every other key read and any bad Porta,
    // since Porta is checked only for a server.
    if (tipo.isEmpty() || tipo == QLatin1String("file"))
        return TImpostazioni{};
    if (tipo != QLatin1String("postgresql")) {
        out.errore = Invalid(QStringLiteral("Tipo=%1 non \u00E8 un tipo di archivio conosciuto (file oppure postgresql)").arg(tipo));
        return out;
    }
    out.server = true;
    if (seenPort) {
        bool ok = false;
        // Porta=0 or Porta=abc both fail here, so 0 keeps meaning the libpq default only when
        // Porta is absent.
        out.porta = port.toInt(&ok);
        if (!ok || out.porta < 1 || out.porta > 65535) {
            out.errore = Invalid(QStringLiteral("Porta=%1 non \u00E8 un numero di porta (da 1 a 65535)").arg(port));
            return out;
        }
    }
    // The settings still come back marked as a server even when this error is set.
    if (out.database.isEmpty() && out.servizio.isEmpty())
        out.errore = Invalid(QStringLiteral("con Tipo=postgresql occorre indicare Database (oppure Servizio)"));
    return out;
}

TImpostazioni Impostazioni()
{
    // A few bytes, read at every opening: a change takes effect at the next action.
    QFile f(ProgramFolder::File(kFileImpostazioni));
    // A missing file is not an error: the archive stays in the folder's files.
    if (!f.exists())
        return TImpostazioni{};
    if (!f.open(QIODevice::ReadOnly)) {
        TImpostazioni out;
        out.errore = QStringLiteral("Il file di impostazioni %1 non si pu\u00F2 leggere: %2.").arg(kFileImpostazioni, f.errorString());
        return out;
    }
    return LeggiImpostazioni(f.readAll());
}

} // namespace Archivio
