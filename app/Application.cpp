/*
 * Holds one start-up instance of every window in a file-local table, and runs the program's
 * lifetime steps around it. Initialise sets the process-wide fonts, formats, icon and Qt
 * translation. CreateWindows then builds the instances and wires the links between them.
 * DestroyWindows deletes them and empties the table. The global accessors at the end read that
 * same table, so they return null before CreateWindows and after DestroyWindows. Terminate records
 * a flag and leaves the event loop. ProblemaArchivi and ArchiviUtilizzabili decide, from the
 * settings, whether a card may open.
 */
#include "app/Application.h"

#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "ui/Guida.h"
#include "app/Info.h"
#include "app/Password.h"
#include "app/PasswordFile.h"
#include "app/Splash.h"
#include "calls/AnteprimaChiamata.h"
#include "calls/Chiamate.h"
#include "calls/ExpChiamate.h"
#include "calls/RiepChiamateOggi.h"
#include "calls/StampaChiamata.h"
#include "calls/StoricoChiamate.h"
#include "calls/TrovaChiamate.h"
#include "checks/Carta.h"
#include "checks/CodFisc.h"
#include "checks/Iban.h"
#include "checks/PartitaIVA.h"
#include "customers/AllegaCartella.h"
#include "customers/Clienti.h"
#include "customers/ExpClienti.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "archive/Impostazioni.h"
#include "archive/ServerStore.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/Fonts.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QIcon>
#include <QTranslator>

namespace {
// One pointer per window class, all null until CreateWindows fills them; DestroyWindows resets
// every one back to null.
struct Windows {
    TfrmPassword *Password = nullptr;
    TfrmAvvio *Avvio = nullptr;
    TfrmCambiaPassword *CambiaPassword = nullptr;
    TfrmGuida *Guida = nullptr;
    TfrmInfo *Info = nullptr;
    TfrmSplash *Splash = nullptr;
    TfrmClienti *Clienti = nullptr;
    TfrmCodFisc *CodFisc = nullptr;
    TfrmPartitaIva *PartitaIva = nullptr;
    TfrmCarta *Carta = nullptr;
    TfrmIban *Iban = nullptr;
    TfrmAllegaCartella *AllegaCartella = nullptr;
    TfrmRicontatta *Ricontatta = nullptr;
    TfrmTrovaClienti *TrovaClienti = nullptr;
    TfrmExpClienti *ExpClienti = nullptr;
    TfrmChiamate *Chiamate = nullptr;
    TfrmTrovaChiamate *TrovaChiamate = nullptr;
    TfrmAnteprimaChiamata *AnteprimaChiamata = nullptr;
    TfrmStampaChiamata *StampaChiamata = nullptr;
    TfrmExpChiamate *ExpChiamate = nullptr;
    TfrmRiepChiamateOggi *RiepChiamateOggi = nullptr;
    TfrmStoricoChiamate *StoricoChiamate = nullptr;
};
// The single table behind every frm… accessor below.
Windows g_windows;
// Cleared by CreateWindows and set only by Terminate, so it reports requests made since the
// windows were last created.
bool g_terminateRequested = false;
} // namespace

namespace App {

// Must run before any window is built, so that the fonts, formats and translation apply to every
// widget created afterwards.
void Initialise()
{
    InstallFontSubstitutes();
    ApplyProcessFormats();
    // Every window's icon, from the program's own artwork.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ui/images/telvarno.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("telvarno"));
    // Qt's own dialogs and buttons in Italian.
    static QTranslator qtItalian;
    // The translator is static because installTranslator keeps only its address; a local object
    // would be destroyed while still installed. If the Qt translation is not found, nothing is
    // installed and Qt's own texts stay untranslated.
    if (qtItalian.load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtItalian);
}

// Every window is built here with no parent, so each one is deleted only by DestroyWindows.
void CreateWindows()
{
    // Reset first, so a run that creates the windows again starts with no pending exit request.
    g_terminateRequested = false;
    // A password change interrupted half-way (power cut, killed program) may have left its
    // temporary file beside the password file: the file itself is whole, the temporary goes.
    PasswordFile::RemoveStaleTemporaries();
    g_windows.Password = new TfrmPassword();
    g_windows.Avvio = new TfrmAvvio();
    g_windows.CambiaPassword = new TfrmCambiaPassword();
    g_windows.Guida = new TfrmGuida();
    g_windows.Info = new TfrmInfo();
    g_windows.Splash = new TfrmSplash();
    g_windows.Clienti = new TfrmClienti();
    g_windows.CodFisc = new TfrmCodFisc();
    g_windows.PartitaIva = new TfrmPartitaIva();
    g_windows.Carta = new TfrmCarta();
    g_windows.Iban = new TfrmIban();
    g_windows.AllegaCartella = new TfrmAllegaCartella();
    g_windows.Ricontatta = new TfrmRicontatta();
    g_windows.TrovaClienti = new TfrmTrovaClienti();
    g_windows.ExpClienti = new TfrmExpClienti();
    g_windows.Chiamate = new TfrmChiamate();
    g_windows.TrovaChiamate = new TfrmTrovaChiamate();
    g_windows.AnteprimaChiamata = new TfrmAnteprimaChiamata();
    g_windows.StampaChiamata = new TfrmStampaChiamata();
    g_windows.ExpChiamate = new TfrmExpChiamate();
    g_windows.RiepChiamateOggi = new TfrmRiepChiamateOggi();
    g_windows.StoricoChiamate = new TfrmStoricoChiamate();
    // Called last because the connections read g_windows.Avvio, .Clienti and .Chiamate, which must
    // already exist.
    ConnectWindows();
}

// The links between windows of different folders: the cards come back to the launcher,
// the customer card opens the call history, the call card picks its customer.
void ConnectWindows()
{
    TfrmAvvio *avvio = g_windows.Avvio;
    TfrmClienti *clienti = g_windows.Clienti;
    TfrmChiamate *chiamate = g_windows.Chiamate;
    QObject::connect(clienti, &TfrmClienti::Chiusa, avvio, &TfrmAvvio::ShowMaximised);
    QObject::connect(chiamate, &TfrmChiamate::Chiusa, avvio, &TfrmAvvio::ShowMaximised);
    // The customer card itself is the context object, so this connection ends when that window is
    // deleted.
    QObject::connect(clienti, &TfrmClienti::StoricoRichiesto, clienti, [clienti](const QString &codFisc) {
        Dialogs::RunPerUse<TfrmStoricoChiamate>(clienti, [&codFisc](TfrmStoricoChiamate &w) { w.SetCodFisc(codFisc); });
    });
    QObject::connect(chiamate, &TfrmChiamate::TrovaClienteRichiesto, chiamate, [chiamate] {
        // The finder opened here is a per-use instance rather than the start-up TrovaClienti. Its
        // ContattoScelto signal is tied to this call card, so a contact chosen there is written
        // into the call card by ScriviContatto.
        Dialogs::RunPerUse<TfrmTrovaClienti>(chiamate, [chiamate](TfrmTrovaClienti &w) {
            w.lblMemory->setText(kModoChiamate);
            QObject::connect(&w, &TfrmTrovaClienti::ContattoScelto, chiamate, &TfrmChiamate::ScriviContatto);
        });
    });
}

// Deletes in the reverse of the creation order, so the login window, created first, goes last.
void DestroyWindows()
{
    delete g_windows.StoricoChiamate;
    delete g_windows.RiepChiamateOggi;
    delete g_windows.ExpChiamate;
    delete g_windows.StampaChiamata;
    delete g_windows.AnteprimaChiamata;
    delete g_windows.TrovaChiamate;
    delete g_windows.Chiamate;
    delete g_windows.ExpClienti;
    delete g_windows.TrovaClienti;
    delete g_windows.Ricontatta;
    delete g_windows.AllegaCartella;
    delete g_windows.Iban;
    delete g_windows.Carta;
    delete g_windows.PartitaIva;
    delete g_windows.CodFisc;
    delete g_windows.Clienti;
    delete g_windows.Splash;
    delete g_windows.Info;
    delete g_windows.Guida;
    delete g_windows.CambiaPassword;
    delete g_windows.Avvio;
    delete g_windows.Password;
    // Empties the table so the accessors return null instead of pointers to deleted windows.
    g_windows = Windows{};
}

// The flag is set before quit, so code running after the event loop ends can already see it
// through TerminateRequested.
void Terminate()
{
    g_terminateRequested = true;
    QCoreApplication::quit();
}

bool TerminateRequested()
{
    return g_terminateRequested;
}

// A settings error is checked first and wins over everything else. If the settings use no server,
// the result is empty without any check. Otherwise the result is whatever VerificaServer reports
// for those settings.
QString ProblemaArchivi()
{
    const Archivio::TImpostazioni settings = Archivio::Impostazioni();
    if (!settings.errore.isEmpty())
        return settings.errore;
    if (!settings.server)
        return QString();
    return Archivio::VerificaServer(settings);
}

bool ArchiviUtilizzabili(QWidget *window)
{
    const QString problem = ProblemaArchivi();
    if (problem.isEmpty())
        return true;
    // The message is shown over the given window, and the caller is expected to abandon the
    // opening when false comes back.
    Msg::Error(window, problem);
    return false;
}

} // namespace App

// Each accessor returns the pointer stored in the table; see CreateWindows and DestroyWindows for
// when it is null.
TfrmPassword *frmPassword() { return g_windows.Password; }
TfrmAvvio *frmAvvio() { return g_windows.Avvio; }
TfrmCambiaPassword *frmCambiaPassword() { return g_windows.CambiaPassword; }
TfrmGuida *frmGuida() { return g_windows.Guida; }
TfrmInfo *frmInfo() { return g_windows.Info; }
TfrmSplash *frmSplash() { return g_windows.Splash; }
TfrmClienti *frmClienti() { return g_windows.Clienti; }
TfrmCodFisc *frmCodFisc() { return g_windows.CodFisc; }
TfrmPartitaIva *frmPartitaIva() { return g_windows.PartitaIva; }
TfrmCarta *frmCarta() { return g_windows.Carta; }
TfrmIban *frmIban() { return g_windows.Iban; }
TfrmAllegaCartella *frmAllegaCartella() { return g_windows.AllegaCartella; }
TfrmRicontatta *frmRicontatta() { return g_windows.Ricontatta; }
TfrmTrovaClienti *frmTrovaClienti() { return g_windows.TrovaClienti; }
TfrmExpClienti *frmExpClienti() { return g_windows.ExpClienti; }
TfrmChiamate *frmChiamate() { return g_windows.Chiamate; }
TfrmTrovaChiamate *frmTrovaChiamate() { return g_windows.TrovaChiamate; }
TfrmAnteprimaChiamata *frmAnteprimaChiamata() { return g_windows.AnteprimaChiamata; }
TfrmStampaChiamata *frmStampaChiamata() { return g_windows.StampaChiamata; }
TfrmExpChiamate *frmExpChiamate() { return g_windows.ExpChiamate; }
TfrmRiepChiamateOggi *frmRiepChiamateOggi() { return g_windows.RiepChiamateOggi; }
TfrmStoricoChiamate *frmStoricoChiamate() { return g_windows.StoricoChiamate; }
