#pragma once
#include "archive/Impostazioni.h"

#include <QString>
#include <functional>

// Moving an office between the folder's files and a server, both ways, all or nothing.
namespace Archivio {

// Told how far the copy is (records done of the total); false stops it, nothing kept.
using Progresso = std::function<bool(qint64 fatti, qint64 totale)>;

struct TEsito {
    bool riuscito = false;
    QString messaggio;   // Italian: what was done, or what failed
    int clienti = 0;
    int chiamate = 0;
};

// Copies Contatti.pro and Registro_Chiamate.pro of the program folder into the server of the
// settings, whose archive tables must be empty (the schema is created if missing). One
// transaction: either both archives are on the server, with their counts checked, or nothing.
TEsito CopiaSulServer(const TImpostazioni &settings, const Progresso &progresso);

// Writes the server's two archives as Contatti.pro and Registro_Chiamate.pro into folder
// (records byte for byte as the program writes them). Files that already hold records there
// are not replaced. Both files take their place only when both are whole and counted.
TEsito CopiaDalServer(const TImpostazioni &settings, const QString &folder, const Progresso &progresso);

} // namespace Archivio
