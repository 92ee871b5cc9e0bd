#include "calls/StoricoChiamate.h"

#include "app/Application.h"
#include "customers/Clienti.h"
#include "ui/TextRules.h"

#include <QLineEdit>

TfrmStoricoChiamate::TfrmStoricoChiamate(QWidget *owner)
    : TListaChiamate(owner, QStringLiteral("frmStoricoChiamate"), QStringLiteral(" Storico chiamate cliente"),
                     QStringLiteral("Storico_Chiamate_Cliente.xls"), QStringLiteral("Storico Chiamate Cliente"),
                     HelpTopic::StoricoChiamate, QStringLiteral(":/ui/images/cli_storico.svg"),
                     QStringLiteral("Storico chiamate cliente"))
{
}

TListaChiamate::Selection TfrmStoricoChiamate::MakeSelection() const
{
    // The tax code on the customer card as it stands now, saved or not.
    const auto *box = frmClienti()->findChild<QLineEdit *>(QStringLiteral("txtCodFisc"));
    const QString codFisc = box ? TextRules::Trim(box->text()) : QString();
    return [codFisc](const TSchedaChiamata &r) { return r.Get(TSchedaChiamata::CodFisc) == codFisc; };
}
