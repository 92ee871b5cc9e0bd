/*
 * Checks a tax code typed or loaded into the single box of a TCheckWindow. The constructor passes
 * a layout with a 16-character limit and the TrimUpper rule. The check itself first demands the
 * length, then hands the code to Checks::ControllaCodFisc and ends the window with the outcome.
 */
#include "checks/CodFisc.h"

#include "checks/Algorithms.h"
#include "base/TextRules.h"

#include <QLineEdit>

namespace {

CheckWindowLayout Layout()
{
    return {QStringLiteral("frmCodFisc"), QStringLiteral(" Controllo codice fiscale"), QSize(478, 254),
            QStringLiteral(":/ui/images/check_codfisc.svg"),
            QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
            QStringLiteral("txtCodFisc"), FieldEntry{nullptr, 16, TextRule::TrimUpper}, 300};
}

const QString kMsgLunghezza =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kMsgValido = QStringLiteral("Il codice fiscale digitato \u00E8 VALIDO.");
const QString kMsgErrato = QStringLiteral("Attenzione: il codice fiscale digitato \u00E8 ERRATO.");

} // namespace

TfrmCodFisc::TfrmCodFisc(QWidget *owner)
    : TCheckWindow(owner, Layout())
{
    txtCodFisc = Field();
}

void TfrmCodFisc::btnControllaClick()
{
    // The length is counted on the box's text as it stands after UpperAscii. A value loaded longer
    // than 16 therefore gets the length message and leaves the window open.
    const QString code = TextRules::UpperAscii(txtCodFisc->text());
    if (code.size() != 16) {
        RefuseLength(kMsgLunghezza);
        return;
    }
    // Both outcomes go through Conclude, so the window closes after the message whether the code
    // is valid or not.
    if (Checks::ControllaCodFisc(code))
        Conclude(Msg::Kind::Information, kMsgValido);
    else
        Conclude(Msg::Kind::Warning, kMsgErrato);
}
