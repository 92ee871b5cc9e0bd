#pragma once
#include <QString>

class QWidget;

class TfrmPassword;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmGuida;
class TfrmInfo;
class TfrmSplash;
class TfrmClienti;
class TfrmCodFisc;
class TfrmPartitaIva;
class TfrmCarta;
class TfrmIban;
class TfrmAllegaCartella;
class TfrmRicontatta;
class TfrmTrovaClienti;
class TfrmExpClienti;
class TfrmChiamate;
class TfrmTrovaChiamate;
class TfrmAnteprimaChiamata;
class TfrmStampaChiamata;
class TfrmExpChiamate;
class TfrmRiepChiamateOggi;
class TfrmStoricoChiamate;

// The window set of the program: one start-up instance of each window class, created in
// this order; the first, the login window, is the main window.
namespace App {

// Process-wide settings: fonts mapped to installed families, Qt's Italian texts, formats.
void Initialise();
// Creates the start-up instances and connects them (ConnectWindows).
void CreateWindows();
void ConnectWindows();
void DestroyWindows();
// Asks the application to end (the launcher's exit icon and close box, the login's exit button).
void Terminate();
// Tests: whether Terminate was asked since the windows were created.
bool TerminateRequested();
// The archives as Telvarno.ini places them: empty when they can be used (always, for the
// folder's files), otherwise the Italian message that says what failed (the settings file,
// the server, the access, the database, its tables).
QString ProblemaArchivi();
// Before a card opens: false, with the message shown, when the archives cannot be used.
// The cards never open on the folder's files in place of a server that failed.
bool ArchiviUtilizzabili(QWidget *window);

} // namespace App

// The start-up instances.
TfrmPassword *frmPassword();
TfrmAvvio *frmAvvio();
TfrmCambiaPassword *frmCambiaPassword();
TfrmGuida *frmGuida();
TfrmInfo *frmInfo();
TfrmSplash *frmSplash();
TfrmClienti *frmClienti();
TfrmCodFisc *frmCodFisc();
TfrmPartitaIva *frmPartitaIva();
TfrmCarta *frmCarta();
TfrmIban *frmIban();
TfrmAllegaCartella *frmAllegaCartella();
TfrmRicontatta *frmRicontatta();
TfrmTrovaClienti *frmTrovaClienti();
TfrmExpClienti *frmExpClienti();
TfrmChiamate *frmChiamate();
TfrmTrovaChiamate *frmTrovaChiamate();
TfrmAnteprimaChiamata *frmAnteprimaChiamata();
TfrmStampaChiamata *frmStampaChiamata();
TfrmExpChiamate *frmExpChiamate();
TfrmRiepChiamateOggi *frmRiepChiamateOggi();
TfrmStoricoChiamate *frmStoricoChiamate();
