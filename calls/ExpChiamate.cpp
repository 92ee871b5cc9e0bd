/*
 * The export of the whole register: the shared call list with this window's names, file and sheet,
 * keeping each call whose date is filled in.
 */
#include "calls/ExpChiamate.h"

TfrmExpChiamate::TfrmExpChiamate(QWidget *owner)
    : TListaChiamate(owner, QStringLiteral("frmExpChiamate"), QStringLiteral(" Esportazione registro chiamate in Excel"),
                     QStringLiteral("Registro_Chiamate.xls"), QStringLiteral("Registro Chiamate"),
                     HelpTopic::EsportazioneChiamate, QStringLiteral(":/ui/images/chiamate_esporta.svg"),
                     QStringLiteral("Esportazione registro chiamate"))
{
}

// A call whose DataRit is empty is left out of the list.
TListaChiamate::Selection TfrmExpChiamate::MakeSelection() const
{
    // Record values come trimmed from the field.
    return [](const TSchedaChiamata::View &r) { return !r.Bytes(TSchedaChiamata::DataRit).isEmpty(); };
}
