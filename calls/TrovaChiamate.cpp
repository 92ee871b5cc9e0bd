/*
 * Builds the call search: one fixed layout makes each call's result line, ten labelled boxes each
 * filter one field, and a picked call goes out to the call card only while the search runs in the
 * calls mode.
 */
#include "calls/TrovaChiamate.h"

#include "base/TextRules.h"

const TLineLayout &LayoutRigaChiamata()
{
    using K = TSchedaChiamata;
    // Built once on first use and shared by every line. The fixed part adds up to 139 characters:
    // 6+10, 7+5, 11+30, 11+30, 6+16, then the 7 of "  Tel. ", after which the telephone takes
    // whatever it holds.
    static const TLineLayout layout = TLineLayout()
        .Text(QStringLiteral("Data: ")).Column(K::Def(K::DataRit), 10)
        .Text(QStringLiteral("  Ora: ")).Column(K::Def(K::OraRit), 5)
        .Text(QStringLiteral("  Oggetto: ")).Column(K::Def(K::Oggetto), 30)
        .Text(QStringLiteral("  Cliente: ")).Column(K::Def(K::Cliente), 30)
        .Text(QStringLiteral("  CF: ")).Column(K::Def(K::CodFisc), 16)
        .Text(QStringLiteral("  Tel. ")).Whole(K::Def(K::Recapito));
    return layout;
}

QString RigaChiamata(const TSchedaChiamata::View &r)
{
    return LayoutRigaChiamata().Line(r.Data());
}

namespace {
using K = TSchedaChiamata;

// Each entry pairs a label and a box name with the record field whose text is searched.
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

// The same layout that writes the lines, handed over as a pointer to the shared static.
const TLineLayout *TfrmTrovaChiamate::Layout() const
{
    return &LayoutRigaChiamata();
}

void TfrmTrovaChiamate::LoadPicked(const TSchedaChiamata &record, int position)
{
    // In any other mode the pick stops here and nothing is emitted.
    if (Mode() == kModoChiamate)
        emit ChiamataScelta(record, position);
}
