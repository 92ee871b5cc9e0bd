#include "customers/Ricontatta.h"

#include "customers/TrovaClienti.h"

#include <QLineEdit>

TfrmRicontatta::TfrmRicontatta(QWidget *owner)
    : TListDialog(owner, QStringLiteral("frmRicontatta"), QStringLiteral(" Riepilogo clienti da ricontattare"),
                  ListSetup{kFileClienti, TSchedaCliente::Size, true, QStringLiteral("Riepilogo clienti da ricontattare"),
                           QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"), false})
{
}

QString TfrmRicontatta::LineOf(const QByteArray &record) const
{
    return RigaCliente(TSchedaCliente::FromBytes(record.constData()), TSchedaCliente::Questioni);
}

void TfrmRicontatta::LoadPicked(const QByteArray &record, int position)
{
    emit ClienteScelto(TSchedaCliente::FromBytes(record.constData()), position);
}

void TfrmRicontatta::FormShow()
{
    TListDialog::FormShow();
    // A failure while filling is not reported: the lines read so far stay listed.
    try {
        FillList([](const QByteArray &record) {
            return TSchedaCliente::FromBytes(record.constData()).Get(TSchedaCliente::Ricontatta) == kSi;
        });
    } catch (const std::exception &) {
    }
    txtTrova->setFocus(Qt::OtherFocusReason);
}
