#include "checks/Carta.h"

#include "checks/Algorithms.h"
#include "base/TextRules.h"

#include <QLineEdit>

namespace {

CheckWindowLayout Layout()
{
    return {QStringLiteral("frmCarta"), QStringLiteral(" Controllo carta di credito"), QSize(519, 254),
            QStringLiteral(":/ui/images/check_carta.svg"),
            QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
            QStringLiteral("txtNumero"), FieldEntry{nullptr, 30, TextRule::TrimUpper, TextRule::None, TextRule::None,
                      KeyFilter::DigitsOnly},
            495};
}

const QString kMsgVuoto = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kMsgErrato = QStringLiteral(
    "Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
    "Non \u00E8 quindi possibile fornire informazioni relative al tipo di carta di credito.");

// The families, in the order they are tried: the family code that ControllaCarta gives
// and, for code 1, the first two characters of the number that name the family.
struct Famiglia {
    int code;
    QStringList prefixes;   // empty: any prefix
    QString name;
};

const QList<Famiglia> &Famiglie()
{
    static const QList<Famiglia> famiglie = {
        {1, {QStringLiteral("30"), QStringLiteral("36"), QStringLiteral("38")}, QStringLiteral("Diner's Club / Carte Blanche")},
        {1, {QStringLiteral("34"), QStringLiteral("37")}, QStringLiteral("American Express")},
        {1, {QStringLiteral("31"), QStringLiteral("33"), QStringLiteral("35")}, QStringLiteral("JCB")},
        {2, {}, QStringLiteral("Visa")},
        {3, {}, QStringLiteral("MasterCard")},
        {4, {}, QStringLiteral("Discover")},
    };
    return famiglie;
}

} // namespace

TfrmCarta::TfrmCarta(QWidget *owner)
    : TCheckWindow(owner, Layout())
{
    txtNumero = Field();
}

void TfrmCarta::btnControllaClick()
{
    const QString trimmed = TextRules::Trim(txtNumero->text());
    if (trimmed.isEmpty()) {
        RefuseLength(kMsgVuoto);
        return;
    }
    const int code = Checks::ControllaCarta(txtNumero->text());
    if (code >= 1 && code <= 4) {
        // A family-1 number whose first two characters name none of its families
        // ("32", "39", or a 3 followed by a blank) closes without a message.
        const QString prefix = trimmed.left(2);
        for (const Famiglia &f : Famiglie()) {
            if (f.code == code && (f.prefixes.isEmpty() || f.prefixes.contains(prefix)))
                Msg::Information(this, QStringLiteral("Il numero di carta di credito ") + trimmed
                                           + QStringLiteral(" risulta valido.") + QStringLiteral("\r\n\r\n")
                                           + QStringLiteral("La carta di credito \u00E8 del tipo ") + f.name
                                           + QLatin1Char('.'));
        }
    } else {
        Msg::Warning(this, kMsgErrato);
    }
    close();
}
