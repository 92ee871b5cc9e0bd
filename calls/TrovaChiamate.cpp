#include "calls/TrovaChiamate.h"

#include "base/TextRules.h"

using TextRules::FixedColumn;

QString RigaChiamata(const TSchedaChiamata &r)
{
    return QStringLiteral("Data: ") + FixedColumn(r.Get(TSchedaChiamata::DataRit), 10)
           + QStringLiteral("  Ora: ") + FixedColumn(r.Get(TSchedaChiamata::OraRit), 5)
           + QStringLiteral("  Oggetto: ") + FixedColumn(r.Get(TSchedaChiamata::Oggetto), 30)
           + QStringLiteral("  Cliente: ") + FixedColumn(r.Get(TSchedaChiamata::Cliente), 30)
           + QStringLiteral("  CF: ") + FixedColumn(r.Get(TSchedaChiamata::CodFisc), 16)
           + QStringLiteral("  Tel. ") + TextRules::Trim(r.Get(TSchedaChiamata::Recapito));
}

namespace {
const QList<SearchFilter> kFilters = {
    {QStringLiteral("Data chiamata (gg/mm/aaaa):"), QStringLiteral("txtDataRit"), TSchedaChiamata::DataRit},
    {QStringLiteral("Mese chiamata (in lettere):"), QStringLiteral("txtMeseRit"), TSchedaChiamata::MeseRit},
    {QStringLiteral("Tipo chiamata (in entrata / in uscita):"), QStringLiteral("txtTipo"), TSchedaChiamata::Tipo},
    {QStringLiteral("Oggetto:"), QStringLiteral("txtOggetto"), TSchedaChiamata::Oggetto},
    {QStringLiteral("Esito:"), QStringLiteral("txtEsito"), TSchedaChiamata::Esito},
    {QStringLiteral("Operatore / Agente:"), QStringLiteral("txtOperatore"), TSchedaChiamata::Operatore},
    {QStringLiteral("Cognome e nome cliente:"), QStringLiteral("txtCliente"), TSchedaChiamata::Cliente},
    {QStringLiteral("Codice fiscale:"), QStringLiteral("txtCodFisc"), TSchedaChiamata::CodFisc},
    {QStringLiteral("Zona di appartenenza:"), QStringLiteral("txtZona"), TSchedaChiamata::Zona},
    {QStringLiteral("Note:"), QStringLiteral("txtNote"), TSchedaChiamata::Note},
};
} // namespace

TfrmTrovaChiamate::TfrmTrovaChiamate(QWidget *owner)
    : TSearchDialog(owner, QStringLiteral("frmTrovaChiamate"), QStringLiteral(" Trova schede in registro chiamate"),
                    ListSetup{kFileChiamate, TSchedaChiamata::Size, false, QStringLiteral("Riepilogo chiamate"),
                             QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"), true},
                    kFilters,
                    QStringLiteral("Compilare uno o pi\u00F9 campi e fare clic su Cerca: sono elencate le chiamate che "
                                   "contengono tutti i testi indicati. Ad esempio, /03/2014 nella data trova le chiamate di marzo 2014."))
{
}

QString TfrmTrovaChiamate::LineOf(const QByteArray &record) const
{
    return RigaChiamata(TSchedaChiamata::FromBytes(record.constData()));
}

QString TfrmTrovaChiamate::FieldOf(const QByteArray &record, int field) const
{
    return TSchedaChiamata::FromBytes(record.constData()).Get(TSchedaChiamata::Field(field));
}

void TfrmTrovaChiamate::LoadPicked(const QByteArray &record, int position)
{
    if (Mode() == kModoChiamate)
        emit ChiamataScelta(TSchedaChiamata::FromBytes(record.constData()), position);
}
