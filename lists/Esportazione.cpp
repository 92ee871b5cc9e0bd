#include "lists/Esportazione.h"

#include "base/ProgramFolder.h"
#include "base/SafeWrite.h"
#include "base/ShortText.h"
#include "archive/Archivio.h"
#include "ui/ArchiveAction.h"
#include "ui/Avanzamento.h"
#include "ui/MessageBox.h"
#include "ui/OpenURL.h"

#include <stdexcept>

namespace FoglioExcel {

void Esporta(QWidget *parent, const QString &fileName, const QString &foglio, const QList<Colonna> &colonne,
             int righe, const Cella &cella)
{
    QList<QByteArray> encoded;
    Esporta(parent, fileName, foglio, colonne, righe, [&](int row, QList<QByteArrayView> &cells) {
        encoded.resize(colonne.size() + 1);
        cells.resize(colonne.size() + 1);
        for (int k = 1; k <= colonne.size(); ++k) {
            encoded[k] = ShortText::ToWin1252(cella(row, k));
            cells[k] = encoded[k];
        }
    });
}

void Esporta(QWidget *parent, const QString &fileName, const QString &foglio, const QList<Colonna> &colonne,
             int righe, const RigaBytes &riga)
{
    if (Msg::Confirm(parent, kDomandaEsporta) == Msg::Button::No)
        return;
    const QString path = ProgramFolder::File(fileName);
    // The document goes to a temporary file beside the target, which replaces the old export
    // only when complete: a failure or a cancel part-way leaves the previous file as it was.
    // In a folder that takes no new file, the export is rewritten in place.
    bool cancelled = false;
    try {
        TSafeWrite file(path, TSafeWrite::RewriteInPlace);
        if (!file.Open())
            throw std::runtime_error("spreadsheet file cannot be created");
        {
            TAvanzamento progress(parent, kTestoAvanzamento, QStringLiteral("righe"));
            cancelled = !Scrivi(file.Device(), foglio, colonne, righe, riga,
                                [&progress](qint64 fatti, qint64 totale) { return progress.Passo(fatti, totale); });
        }
        if (!cancelled && !file.Commit())
            throw std::runtime_error("spreadsheet file cannot be replaced");
    } catch (const EArchivio &failure) {
        // A row's record could not be read: nothing is exported, the old file stays.
        Msg::Plain(parent, MessaggioArchivio(failure));
        return;
    } catch (const std::exception &) {
        Msg::Plain(parent, kMsgErroreEsportazione);
        return;
    }
    if (cancelled) {
        Msg::Plain(parent, kMsgEsportazioneAnnullata);
        return;
    }
    if (Msg::Confirm(parent, kDomandaApri) != Msg::Button::No)
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

} // namespace FoglioExcel
