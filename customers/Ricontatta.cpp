/*
 * Lists the customers flagged for a call-back, each line ending with their pending issues, and
 * hands the record the user picks to the opener through ClienteScelto.
 */
#include "customers/Ricontatta.h"

#include "customers/TrovaClienti.h"

#include <QLineEdit>

TfrmRicontatta::TfrmRicontatta(QWidget *owner)
    : TRecordList(owner, QStringLiteral("frmRicontatta"), QStringLiteral(" Riepilogo clienti da ricontattare"),
                  ListSetup{kFileClienti, true, QStringLiteral("Riepilogo clienti da ricontattare"),
                           QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"), false})
{
}

QString TfrmRicontatta::LineOf(const TSchedaCliente::View &record) const
{
    return RigaCliente(record, TSchedaCliente::Questioni);
}

const TLineLayout *TfrmRicontatta::Layout() const
{
    return &LayoutRigaCliente(TSchedaCliente::Questioni);
}

void TfrmRicontatta::LoadPicked(const TSchedaCliente &record, int position)
{
    emit ClienteScelto(record, position);
}

void TfrmRicontatta::FormShow()
{
    TListDialog::FormShow();
    // A failure while filling is not reported: the lines read so far stay listed.
    try {
        const QByteArray si = ShortText::ToWin1252(kSi);
        // Records are matched on the flag's stored bytes, so only a flag equal to kSi in
        // Windows-1252, case included, is listed.
        FillList([&si](const TSchedaCliente::View &record) { return record.Bytes(TSchedaCliente::Ricontatta) == si; },
                 {TFieldFilter{TSchedaCliente::Ricontatta, TextRules::LowerAscii(kSi)}});
    } catch (const std::exception &) {
    }
    // Focus goes to the search box only after filling, whether or not the fill failed.
    txtTrova->setFocus(Qt::OtherFocusReason);
}
