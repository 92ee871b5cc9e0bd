/*
 * Builds the credits dialog from a fixed layout table handed to TLinkDialog: a logo picture, a
 * link picture with a link text showing the site address, and a close button on a dark brown
 * window. LinkTarget gives the base class the same address the link text shows.
 */
#include "app/Splash.h"

#include "ui/OpenURL.h"

namespace {

LinkDialogLayout Layout()
{
    using K = LinkControl;
    return {QStringLiteral("frmSplash"), QStringLiteral(" Telvarno - Brendoli Software"), QSize(661, 467), true,
            QColor(53, 37, 37), Qt::white,
            {
                {QStringLiteral("imgLogo"), K::Picture, {}, {18, 14, 625, 380},
                 QStringLiteral(":/ui/images/help_crediti.svg")},
                {QStringLiteral("imgWeb"), K::LinkPicture, {}, {18, 413, 39, 36},
                 QStringLiteral(":/ui/images/help_globo.svg")},
                {QStringLiteral("lnkWeb"), K::Link, {}, {66, 416, 300, 30}, kSitoWeb, DialogFont("Tahoma", 14, false, true)},
                {QStringLiteral("btnChiudi"), K::Button, {}, {523, 413, 120, 36}, QStringLiteral("Chiudi"),
                 DialogFont("Verdana", 10)},
            }};
}

} // namespace

TfrmSplash::TfrmSplash(QWidget *owner)
    : TLinkDialog(owner, Layout())
{
}

QString TfrmSplash::LinkTarget() const
{
    return kSitoWeb;
}
