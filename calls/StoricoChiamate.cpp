#include "calls/StoricoChiamate.h"

#include "base/TextRules.h"


TfrmStoricoChiamate::TfrmStoricoChiamate(QWidget *owner)
    : TListaChiamate(owner, QStringLiteral("frmStoricoChiamate"), QStringLiteral(" Storico chiamate cliente"),
                     QStringLiteral("Storico_Chiamate_Cliente.xls"), QStringLiteral("Storico Chiamate Cliente"),
                     HelpTopic::StoricoChiamate, QStringLiteral(":/ui/images/cli_storico.svg"),
                     QStringLiteral("Storico chiamate cliente"))
{
}

void TfrmStoricoChiamate::SetCodFisc(const QString &codFisc)
{
    m_codFisc = TextRules::Trim(codFisc);
}

TListaChiamate::Selection TfrmStoricoChiamate::MakeSelection() const
{
    // Compared on the stored bytes; a code with a character no byte reads as matches nothing.
    const std::optional<QByteArray> codFisc = ShortText::Exactly(m_codFisc);
    return [codFisc](const TSchedaChiamata::View &r) { return codFisc && r.Bytes(TSchedaChiamata::CodFisc) == *codFisc; };
}

QList<TFieldFilter> TfrmStoricoChiamate::ServerFilters() const
{
    // Equal texts contain each other, whatever the letter case.
    return {TFieldFilter{TSchedaChiamata::CodFisc, TextRules::LowerAscii(m_codFisc)}};
}
