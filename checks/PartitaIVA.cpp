/*
 * Dialog that checks a VAT number: the field takes only digits, up to eleven of them. The control
 * button refuses any other length, then runs ControllaPartitaIva. A valid number gets a message
 * that names the office returned by UfficiIva, and an invalid one gets a warning.
 */
#include "checks/PartitaIVA.h"

#include "checks/Algorithms.h"
#include "base/TextRules.h"

#include <QLineEdit>

namespace {

CheckWindowLayout Layout()
{
    // The digits-only key filter and the 11-character limit keep the field to eleven digits at
    // most.
    return {QStringLiteral("frmPartitaIva"), QStringLiteral(" Controllo partita IVA"), QSize(480, 254),
            QStringLiteral(":/ui/images/check_partitaiva.svg"),
            QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
            QStringLiteral("txtPartitaIva"), FieldEntry{nullptr, 11, TextRule::None, TextRule::None, TextRule::None,
                      KeyFilter::DigitsOnly},
            220};
}

const QString kMsgLunghezza =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kMsgValido = QStringLiteral(
    "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ");
const QString kMsgErrato = QStringLiteral(
    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
    "Non \u00E8 quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");

} // namespace

TfrmPartitaIva::TfrmPartitaIva(QWidget *owner)
    : TCheckWindow(owner, Layout())
{
    txtPartitaIva = Field();
}

void TfrmPartitaIva::btnControllaClick()
{
    const QString number = TextRules::UpperAscii(txtPartitaIva->text());
    // Fewer than eleven digits is the only length that can reach this refusal, because the field
    // takes no more.
    if (number.size() != 11) {
        RefuseLength(kMsgLunghezza);
        return;
    }
    if (Checks::ControllaPartitaIva(number)) {
        // Characters 8 to 10 carry the office code.
        const QString office = Checks::UfficiIva(txtPartitaIva->text().mid(7, 3));
        // kMsgValido ends with "del Comune di ", so the office text completes its sentence before
        // the full stop.
        Conclude(Msg::Kind::Information, kMsgValido + office + QLatin1Char('.'));
    } else {
        Conclude(Msg::Kind::Warning, kMsgErrato);
    }
}
