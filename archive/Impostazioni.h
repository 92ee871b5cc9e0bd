#pragma once
#include <QString>

// The settings file of the program folder, Telvarno.ini, section [Archivio]: where the two
// archives live.
//   Tipo=file (or no file, or no Tipo)   the folder's files, as always
//   Tipo=postgresql                      a PostgreSQL server: Host, Porta, Database, Utente,
//                                        Password, or Servizio (a libpq service name)
// Keys and Tipo's value are read regardless of case; values are trimmed.
namespace Archivio {

struct TImpostazioni {
    bool server = false;
    QString host;
    int porta = 0;   // 0: libpq's default
    QString database;
    QString utente;
    QString password;
    QString servizio;
    // Not empty when the file cannot be used: the Italian sentence that says why.
    QString errore;

    // The libpq connection string of the settings.
    QString Conninfo() const;
    // "host:porta" (or the service) for the messages.
    QString Server() const;
};

inline const QString kFileImpostazioni = QStringLiteral("Telvarno.ini");

// The settings as Telvarno.ini says now (read again when the file changes).
TImpostazioni Impostazioni();
// Parses the text of a settings file.
TImpostazioni LeggiImpostazioni(const QByteArray &text);

} // namespace Archivio
