/*
 * Builds the small fixed-size dialog shared by the call card's print and preview: a framed picture
 * of the sheet above two buttons. The subclass supplies the main button's text and, through
 * Output, what is done with the report. The report is created once per dialog. Each click on the
 * main button refills it from the window that opened the dialog, prepares it, hands it to Output
 * and closes.
 */
#include "calls/CallPrintDialog.h"

#include "reports/CardPrinting.h"
#include "reports/ReportEngine.h"
#include "reports/Templates.h"
#include "ui/Widgets.h"

#include <QPushButton>


TCallPrintDialog::TCallPrintDialog(QWidget *owner, const QString &name, const QString &caption,
                                   const QString &buttonText)
    : TDialogWindow(owner, name, caption, QSize(364, 287), true)
{
    // Created before the buttons, so btnStampaClick always has a report to fill.
    m_repDocumento = Reports::NewDocumentoReport(this);

    auto *shpSfondo = new TShape(QStringLiteral("shpSfondo"), Qt::white, this, QColor(160, 170, 185));
    shpSfondo->setGeometry(18, 18, 327, 215);
    auto *imgLogo01 = new TPicture(QStringLiteral("imgLogo01"), QStringLiteral(":/ui/images/report_foglio.svg"), shpSfondo);
    imgLogo01->setGeometry(5, 10, 317, 194);

    struct ButtonEntry {
        QString name;
        QRect geometry;
        QString text;
        void (TCallPrintDialog::*click)();
    };
    // The main button takes the caption passed in by the subclass; Annulla's caption is fixed.
    const ButtonEntry buttons[] = {
        {QStringLiteral("btnAnnulla"), QRect(18, 243, 137, 28), QStringLiteral("Annulla"), &TCallPrintDialog::btnAnnullaClick},
        {QStringLiteral("btnStampa"), QRect(208, 243, 137, 28), buttonText, &TCallPrintDialog::btnStampaClick},
    };
    for (const ButtonEntry &entry : buttons) {
        auto *button = new QPushButton(entry.text, this);
        button->setObjectName(entry.name);
        button->setGeometry(entry.geometry);
        button->setFont(Theme::LabelFont());
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, entry.click);
    }
    // Found by the object name set in the loop and made the default, so Enter in the dialog runs
    // the main button.
    findChild<QPushButton *>(QStringLiteral("btnStampa"))->setDefault(true);
}

void TCallPrintDialog::btnStampaClick()
{
    // The call card is the window that opened the dialog.
    Reports::FillDocumento(*m_repDocumento, parentWidget());
    // Fill, Prepare, then Output: Output always receives a report already built from the card's
    // current state.
    m_repDocumento->Prepare(true);
    Output(*m_repDocumento);
    accept();
}

void TCallPrintDialog::btnAnnullaClick()
{
    reject();
}
