/*
 * Describes the information dialog as a table of controls. Each entry gives a control's name,
 * kind, containing panel, geometry, text or picture, and optionally its font, colour and
 * alignment. TLinkDialog builds the dialog from that table. Names matter: pictures and labels name
 * the panel they sit in, such as panLogo or panTesto, while an empty panel name places the control
 * on the dialog itself. LinkTarget supplies what the link and the envelope picture open. It is a
 * mailto address carrying a fixed subject and message body.
 */
#include "app/Info.h"

#include "ui/OpenURL.h"
#include "ui/Theme.h"

namespace {

LinkDialogLayout Layout()
{
    using K = LinkControl;
    // Titles and the maker's line use the theme blue; body text uses this grey.
    const QColor blu = Theme::kBlu;
    const QColor grigio(60, 70, 85);
    const QString pan = QStringLiteral("panTesto");
    // Short lines are centred, while the two longer paragraphs align top-left so their wrapped
    // text starts at the corner.
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
    return {QStringLiteral("frmInfo"), QStringLiteral(" Informazioni su Telvarno"), QSize(473, 579), false,
            Theme::kSfondoGuida, Theme::kWhite,
            {
                {QStringLiteral("panLogo"), K::Panel, {}, {16, 12, 441, 70}, {}},
                {QStringLiteral("imgLogo"), K::Picture, QStringLiteral("panLogo"), {24, 8, 392, 54},
                 QStringLiteral(":/ui/images/help_banner_info.svg")},
                {pan, K::Panel, {}, {16, 94, 441, 352}, {}},
                {QStringLiteral("imgProdotto"), K::Picture, pan, {20, 14, 401, 70},
                 QStringLiteral(":/ui/images/titolo.svg")},
                {QStringLiteral("lblRigo01"), K::Label, pan, {20, 90, 401, 24},
                 QStringLiteral("Archivio clienti e registro chiamate"), DialogFont("Verdana", 11, true), blu, centre},
                {QStringLiteral("lblRigo02"), K::Label, pan, {24, 126, 393, 92},
                 QStringLiteral("Telvarno conserva le schede anagrafiche dei clienti e le schede delle telefonate "
                                "fatte o ricevute, collegate fra loro dal codice fiscale del cliente. Le due app, "
                                "App Archivio Clienti e App Registro Chiamate, si aprono dalla schermata iniziale."),
                 DialogFont("Verdana", 10), grigio, top},
                {QStringLiteral("lblRigo03"), K::Label, pan, {24, 224, 393, 72},
                 QStringLiteral("Tutti i dati risiedono nella cartella del programma: per spostarli su un altro "
                                "computer o per farne una copia di sicurezza basta copiare l'intera cartella."),
                 DialogFont("Verdana", 10), grigio, top},
                {QStringLiteral("lblRigo04"), K::Label, pan, {20, 306, 401, 30},
                 QStringLiteral("Realizzato da Brendoli Software"), DialogFont("Verdana", 10, true), blu, centre},
                {QStringLiteral("btnChiudi"), K::Button, {}, {176, 458, 120, 36}, QStringLiteral("Chiudi"),
                 DialogFont("Verdana", 12)},
                {QStringLiteral("lblRigo05"), K::Label, {}, {16, 508, 441, 20},
                 QStringLiteral("Per ricevere informazioni sul software:"), DialogFont("Verdana", 9), grigio, centre},
                {QStringLiteral("imgEmail"), K::LinkPicture, {}, {112, 541, 23, 16},
                 QStringLiteral(":/ui/images/help_busta.svg")},
                {QStringLiteral("lnkWeb"), K::Link, {}, {142, 534, 260, 30}, kEmailProduttore,
                 DialogFont("Tahoma", 14, false, true)},
            }};
}

} // namespace

TfrmInfo::TfrmInfo(QWidget *owner)
    : TLinkDialog(owner, Layout())
{
}

QString TfrmInfo::LinkTarget() const
{
    // Subject and body go as they are, blanks included, without further encoding.
    const QString link = QStringLiteral("mailto:") + kEmailProduttore + QStringLiteral("?subject=")
                         + QStringLiteral("Software Telvarno") + QStringLiteral("&body=")
                         + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");
    // The whole link is wrapped in double quotes, giving "mailto:…?subject=Software
    // Telvarno&body=…" with the quote marks included.
    return QLatin1Char('"') + link + QLatin1Char('"');
}
