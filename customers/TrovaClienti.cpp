/*
 * Builds the fixed-column customer lines shared by the search and call-back lists, and runs the
 * customer search window. Each of its ten filters ties a caption and a box name to the field it
 * searches. Layouts are built once, one for each possible last field, and looked up by that field.
 * A pick is sent on by signal according to the window's mode: either the whole record, or six of
 * its contact fields.
 */
#include "customers/TrovaClienti.h"

#include "base/TextRules.h"

#include <array>

const TLineLayout &LayoutRigaCliente(TSchedaCliente::Field last)
{
    using F = TSchedaCliente;
    const auto make = [](F::Field field) {
        // The fixed part is 26+7+15+2+25+8+30+2 = 115 characters wide, and the chosen field
        // follows it whole.
        return TLineLayout()
            .Column(F::Def(F::Cliente), 26).Text(QStringLiteral("  Tel. "))
            .Column(F::Def(F::Recapito), 15).Text(QStringLiteral("  "))
            .Column(F::Def(F::Occupazione), 25).Text(QStringLiteral("  Prod. "))
            .Column(F::Def(F::Prodotti), 30).Text(QStringLiteral("  "))
            .Whole(F::Def(field));
    };
    // The static table is built on the first call only, so the references handed out stay valid
    // for the whole run.
    static const auto layouts = [&make] {
        std::array<TLineLayout, F::FieldCount> all;
        for (int f = 0; f < F::FieldCount; ++f)
            all[f] = make(F::Field(f));
        return all;
    }();
    // last must be a field index from 0 to FieldCount-1, since the array is indexed without a
    // check.
    return layouts[last];
}

QString RigaCliente(const TSchedaCliente::View &r, TSchedaCliente::Field last)
{
    // Search and call-back lines differ only in their last field: Note for the search window,
    // Questioni for the call-back list.
    return LayoutRigaCliente(last).Line(r.Data());
}

namespace {
using C = TSchedaCliente;

// The filters appear in this order, each one's caption and box name paired with the record field
// it searches.
const QList<TRecordSearch<C>::Filter> kFilters = {
    {{QStringLiteral("Cognome e nome:"), QStringLiteral("txtCliente")}, C::Cliente},
    {{QStringLiteral("Comune di residenza:"), QStringLiteral("txtComuneRes")}, C::ComuneRes},
    {{QStringLiteral("Partita IVA:"), QStringLiteral("txtPartitaIva")}, C::PartitaIva},
    {{QStringLiteral("Codice fiscale:"), QStringLiteral("txtCodFisc")}, C::CodFisc},
    {{QStringLiteral("Estremi documento:"), QStringLiteral("txtDocumento")}, C::Documento},
    {{QStringLiteral("Occupazione:"), QStringLiteral("txtOccupazione")}, C::Occupazione},
    {{QStringLiteral("Prodotti e servizi di interesse:"), QStringLiteral("txtProdotti")}, C::Prodotti},
    {{QStringLiteral("Zona di appartenenza:"), QStringLiteral("txtZona")}, C::Zona},
    {{QStringLiteral("Questioni in sospeso:"), QStringLiteral("txtQuestioni"), true}, C::Questioni},
    {{QStringLiteral("Note:"), QStringLiteral("txtNote"), true}, C::Note},
};

} // namespace

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *owner)
    : TRecordSearch(owner, QStringLiteral("frmTrovaClienti"), QStringLiteral(" Trova clienti in archivio"),
                    ListSetup{kFileClienti, true, QStringLiteral("Riepilogo clienti in archivio"),
                             QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"), true},
                    kFilters,
                    QStringLiteral("Compilare uno o pi\u00F9 campi e fare clic su Cerca: sono elencati i clienti che "
                                   "contengono tutti i testi indicati. Lasciando vuoti i campi si ottiene l'elenco completo."))
{
}

QString TfrmTrovaClienti::LineOf(const TSchedaCliente::View &record) const
{
    return RigaCliente(record, TSchedaCliente::Note);
}

const TLineLayout *TfrmTrovaClienti::Layout() const
{
    return &LayoutRigaCliente(TSchedaCliente::Note);
}

void TfrmTrovaClienti::LoadPicked(const TSchedaCliente &record, int position)
{
    // In any mode other than these two, a pick emits nothing.
    if (Mode() == kModoClienti) {
        emit ClienteScelto(record, position);
    } else if (Mode() == kModoChiamate) {
        using F = TSchedaCliente;
        // The six fields are copied as text in this order: name, tax code, zone, e-mail, mobile,
        // telephone.
        emit ContattoScelto(TContatto{record.Get(F::Cliente), record.Get(F::CodFisc), record.Get(F::Zona),
                                      record.Get(F::Email), record.Get(F::TelCel), record.Get(F::Recapito)});
    }
}
