#include "customers/TrovaClienti.h"

#include "app/Application.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "ui/TextRules.h"

#include <QLineEdit>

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

// The contact fields that a pick copies into the call card, and the boxes they go to.
const struct {
    TSchedaCliente::Field field;
    const char *box;
} kToCallCard[] = {
    {TSchedaCliente::Cliente, "txtCliente"}, {TSchedaCliente::CodFisc, "txtCodFisc"},
    {TSchedaCliente::Zona, "txtZona"},       {TSchedaCliente::Email, "txtEmail"},
    {TSchedaCliente::TelCel, "txtTelCel"},   {TSchedaCliente::Recapito, "txtRecapito"},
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
        frmClienti()->LoadRecord(record, position);
    } else if (Mode() == kModoChiamate) {
        for (const auto &copy : kToCallCard)
            frmChiamate()->findChild<QLineEdit *>(QLatin1String(copy.box))->setText(record.Get(copy.field));
    }
}
