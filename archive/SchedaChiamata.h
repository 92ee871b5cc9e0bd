/*
 * Describes one record of the calls archive: its 20 fields, each with its width, in the order they
 * lie in the file, and the record type built on them.
 */
#pragma once
#include "archive/Record.h"

// One call as it lies in Registro_Chiamate.pro: 20 short text fields, 1291 bytes.
struct TSchedaChiamataLayout {
    enum Field {
        GiornoRit, MeseRit, AnnoRit, DataRit, OreRit, MinutiRit, OraRit, Tipo, Oggetto, Esito,
        Grado, Durata, Cliente, CodFisc, Zona, Recapito, TelCel, Email, Note, Operatore,
    };
    static constexpr auto Fields = LayFields<20>({{
        {"GiornoRit", 2}, {"MeseRit", 10}, {"AnnoRit", 4}, {"DataRit", 10}, {"OreRit", 2},
        {"MinutiRit", 2}, {"OraRit", 5}, {"Tipo", 20}, {"Oggetto", 250}, {"Esito", 250},
        {"Grado", 50}, {"Durata", 50}, {"Cliente", 50}, {"CodFisc", 16}, {"Zona", 50},
        {"Recapito", 50}, {"TelCel", 30}, {"Email", 50}, {"Note", 250}, {"Operatore", 120},
    }});
};

using TSchedaChiamata = TRecord<TSchedaChiamataLayout>;
// The widths add up to 1271, and one length byte before each of the 20 fields gives the 1291.
static_assert(TSchedaChiamata::Size == 1291);

inline const QString kFileChiamate = QStringLiteral("Registro_Chiamate.pro");
