#include "calls/TrovaChiamate.h"

#include "base/TextRules.h"

using TextRules::FixedColumn;

QString RigaChiamata(const TSchedaChiamata::View &r)
{
    return QStringLiteral("Data: ") + FixedColumn(r.Get(TSchedaChiamata::DataRit), 10)
           + QStringLiteral("  Ora: ") + FixedColumn(r.Get(TSchedaChiamata::OraRit), 5)
           + QStringLiteral("  Oggetto: ") + FixedColumn(r.Get(TSchedaChiamata::Oggetto), 30)
           + QStringLiteral("  Cliente: ") + FixedColumn(r.Get(TSchedaChiamata::Cliente), 30)
           + QStringLiteral("  CF: ") + FixedColumn(r.Get(TSchedaChiamata::CodFisc), 16)
           + QStringLiteral("  Tel. ") + TextRules::Trim(r.Get(TSchedaChiamata::Recapito));
}

namespace {
using K = TSchedaChiamata;

const QList<TRecordSearch<K>::Filter> kFilters = {
    {{QStringLiteral("Data chiamata (gg/mm/aaaa):"), QStringLiteral("txtDataRit")}, K::DataRit},
    {{QStringLiteral("Mese chiamata (in lettere):"), QStringLiteral("txtMeseRit")}, K::MeseRit},
    {{QStringLiteral("Tipo chiamata (in entrata / in uscita):"), QStringLiteral("txtTipo")}, K::Tipo},
    {{QStringLiteral("Oggetto:"), QStringLiteral("txtOggetto")}, K::Oggetto},
    {{QStringLiteral("Esito:"), QStringLiteral("txtEsito")}, K::Esito},
    {{QStringLiteral("Operatore / Agente:"), QStringLiteral("txtOperatore")}, K::Operatore},
    {{QStringLiteral("Cognome e nome cliente:"), QStringLiteral("txtCliente")}, K::Cliente},
    {{QStringLiteral("Codice fiscale:"), QStringLiteral("txtCodFisc")}, K::CodFisc},
    {{QStringLiteral("Zona di appartenenza:"), QStringLiteral("txtZona")}, K::Zona},
    {{QStringLiteral("Note:"), QStringLiteral("txtNote")}, K::Note},
};
} // namespace

TfrmTrovaChiamate::TfrmTrovaChiamate(QWidget *owner)
    : TRecordSearch(owner, QStringLiteral("frmTrovaChiamate"), QStringLiteral(" Trova schede in registro chiamate"),
                    ListSetup{kFileChiamate, false, QStringLiteral("Riepilogo chiamate"),
                             QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"), true},
                    kFilters,
                    QStringLiteral("Compilare uno o pi\u00F9 campi e fare clic su Cerca: sono elencate le chiamate che "
                                   "contengono tutti i testi indicati. Ad esempio, /03/2014 nella data trova le chiamate di marzo 2014."))
{
}

QString TfrmTrovaChiamate::LineOf(const TSchedaChiamata::View &record) const
{
    return RigaChiamata(record);
}

void TfrmTrovaChiamate::LoadPicked(const TSchedaChiamata &record, int position)
{
    if (Mode() == kModoChiamate)
        emit ChiamataScelta(record, position);
}
