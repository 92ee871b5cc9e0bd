#include "customers/TrovaClienti.h"

#include "base/TextRules.h"


using TextRules::FixedColumn;

QString RigaCliente(const TSchedaCliente &r, TSchedaCliente::Field last)
{
    return FixedColumn(r.Get(TSchedaCliente::Cliente), 26) + QStringLiteral("  Tel. ")
           + FixedColumn(r.Get(TSchedaCliente::Recapito), 15) + QStringLiteral("  ")
           + FixedColumn(r.Get(TSchedaCliente::Occupazione), 25) + QStringLiteral("  Prod. ")
           + FixedColumn(r.Get(TSchedaCliente::Prodotti), 30) + QStringLiteral("  ")
           + TextRules::Trim(r.Get(last));
}

namespace {
const QList<SearchFilter> kFilters = {
    {QStringLiteral("Cognome e nome:"), QStringLiteral("txtCliente"), TSchedaCliente::Cliente},
    {QStringLiteral("Comune di residenza:"), QStringLiteral("txtComuneRes"), TSchedaCliente::ComuneRes},
    {QStringLiteral("Partita IVA:"), QStringLiteral("txtPartitaIva"), TSchedaCliente::PartitaIva},
    {QStringLiteral("Codice fiscale:"), QStringLiteral("txtCodFisc"), TSchedaCliente::CodFisc},
    {QStringLiteral("Estremi documento:"), QStringLiteral("txtDocumento"), TSchedaCliente::Documento},
    {QStringLiteral("Occupazione:"), QStringLiteral("txtOccupazione"), TSchedaCliente::Occupazione},
    {QStringLiteral("Prodotti e servizi di interesse:"), QStringLiteral("txtProdotti"), TSchedaCliente::Prodotti},
    {QStringLiteral("Zona di appartenenza:"), QStringLiteral("txtZona"), TSchedaCliente::Zona},
    {QStringLiteral("Questioni in sospeso:"), QStringLiteral("txtQuestioni"), TSchedaCliente::Questioni, true},
    {QStringLiteral("Note:"), QStringLiteral("txtNote"), TSchedaCliente::Note, true},
};

} // namespace

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *owner)
    : TSearchDialog(owner, QStringLiteral("frmTrovaClienti"), QStringLiteral(" Trova clienti in archivio"),
                    ListSetup{kFileClienti, TSchedaCliente::Size, true, QStringLiteral("Riepilogo clienti in archivio"),
                             QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"), true},
                    kFilters,
                    QStringLiteral("Compilare uno o pi\u00F9 campi e fare clic su Cerca: sono elencati i clienti che "
                                   "contengono tutti i testi indicati. Lasciando vuoti i campi si ottiene l'elenco completo."))
{
}

QString TfrmTrovaClienti::LineOf(const QByteArray &record) const
{
    return RigaCliente(TSchedaCliente::FromBytes(record.constData()), TSchedaCliente::Note);
}

QString TfrmTrovaClienti::FieldOf(const QByteArray &record, int field) const
{
    return TSchedaCliente::FromBytes(record.constData()).Get(TSchedaCliente::Field(field));
}

void TfrmTrovaClienti::LoadPicked(const QByteArray &bytes, int position)
{
    const TSchedaCliente record = TSchedaCliente::FromBytes(bytes.constData());
    if (Mode() == kModoClienti) {
        emit ClienteScelto(record, position);
    } else if (Mode() == kModoChiamate) {
        using F = TSchedaCliente;
        emit ContattoScelto(TContatto{record.Get(F::Cliente), record.Get(F::CodFisc), record.Get(F::Zona),
                                      record.Get(F::Email), record.Get(F::TelCel), record.Get(F::Recapito)});
    }
}
