#pragma once
#include "archive/FoglioExcel.h"

class QWidget;

namespace FoglioExcel {

// The export procedure of the four export windows: asks first, writes fileName in the
// program folder (replacing it only once the new file is complete), tells the user about a
// failure, and on request hands the written file to the desktop. A row that cannot be had
// (riga throws EArchivio: its record cannot be read) ends the export with the archive-access
// message, the previous file as it was.
// Work that lasts shows its progress with Annulla: an export cancelled leaves the previous file
// as it was and says that nothing was exported.
void Esporta(QWidget *parent, const QString &fileName, const QString &foglio, const QList<Colonna> &colonne,
             int righe, const Cella &cella);
void Esporta(QWidget *parent, const QString &fileName, const QString &foglio, const QList<Colonna> &colonne,
             int righe, const RigaBytes &riga);

inline const QString kDomandaEsporta = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
inline const QString kDomandaApri = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
inline const QString kMsgErroreEsportazione = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia già aperto.");

inline const QString kMsgEsportazioneAnnullata = QStringLiteral(
    "Esportazione annullata: nessun dato \u00E8 stato esportato.");
inline const QString kTestoAvanzamento = QStringLiteral("Esportazione dei dati in corso...");

} // namespace FoglioExcel
