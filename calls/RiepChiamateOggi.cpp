#include "calls/RiepChiamateOggi.h"

#include "base/Clock.h"
#include "base/TextRules.h"

TfrmRiepChiamateOggi::TfrmRiepChiamateOggi(QWidget *owner)
    : TListaChiamate(owner, QStringLiteral("frmRiepChiamateOggi"), QStringLiteral(" Riepilogo chiamate di oggi"),
                     QStringLiteral("Chiamate_Odierne.xls"), QStringLiteral("Chiamate di oggi"),
                     HelpTopic::ChiamateOggi, QStringLiteral(":/ui/images/chiamate_riepoggi.svg"),
                     QStringLiteral("Riepilogo chiamate di oggi"))
{
}

TListaChiamate::Selection TfrmRiepChiamateOggi::MakeSelection() const
{
    const QString today = TextRules::DateText(Clock::Today());
    return [today](const TSchedaChiamata::View &r) { return r.Get(TSchedaChiamata::DataRit) == today; };
}

QList<TFieldFilter> TfrmRiepChiamateOggi::ServerFilters() const
{
    return {TFieldFilter{TSchedaChiamata::DataRit, TextRules::LowerAscii(TextRules::DateText(Clock::Today()))}};
}
