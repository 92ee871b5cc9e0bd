/*
 * Dialog that checks an IBAN: Layout describes the window to TCheckWindow, and the control button
 * refuses any text that is not 27 characters long before ControllaIban decides whether the code is
 * valid. Conclude shows the outcome.
 */
#include "checks/Iban.h"

#include "checks/Algorithms.h"
#include "base/TextRules.h"

#include <QLineEdit>

namespace {

CheckWindowLayout Layout()
{
    // The field takes up to 27 characters, trimmed and turned to capitals.
    return {QStringLiteral("frmIban"), QStringLiteral(" Controllo IBAN"), QSize(608, 270),
            QStringLiteral(":/ui/images/check_iban.svg"),
            QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
            QStringLiteral("txtIban"), FieldEntry{nullptr, 27, TextRule::TrimUpper}, 460};
}

const QString kMsgLunghezza =
    QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kMsgValido = QStringLiteral("L'IBAN digitato \u00E8 VALIDO.");
const QString kMsgErrato = QStringLiteral("Attenzione: l'IBAN digitato \u00E8 ERRATO!");

} // namespace

TfrmIban::TfrmIban(QWidget *owner)
    : TCheckWindow(owner, Layout())
{
    txtIban = Field();
}

void TfrmIban::btnControllaClick()
{
    const QString iban = TextRules::Trim(txtIban->text());
    // The length is measured after trimming, so surrounding blanks do not cause a refusal.
    if (iban.size() != 27) {
        RefuseLength(kMsgLunghezza);
        return;
    }
    if (Checks::ControllaIban(iban))
        Conclude(Msg::Kind::Information, kMsgValido);
    else
        Conclude(Msg::Kind::Warning, kMsgErrato);
}
