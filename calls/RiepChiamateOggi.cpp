/*
 * Lists today's calls. The server is asked only for records whose date contains today's text in
 * lower case; each record it returns is then kept only if its stored date bytes equal today's
 * exactly.
 */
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
    // Compared on the stored bytes: the date's text has a byte for every character.
    const QByteArray today = ShortText::ToWin1252(TextRules::DateText(Clock::Today()));
    // today is computed once, when the selection is made, and copied into the lambda.
    return [today](const TSchedaChiamata::View &r) { return r.Bytes(TSchedaChiamata::DataRit) == today; };
}

QList<TFieldFilter> TfrmRiepChiamateOggi::ServerFilters() const
{
    return {TFieldFilter{TSchedaChiamata::DataRit, TextRules::LowerAscii(TextRules::DateText(Clock::Today()))}};
}
