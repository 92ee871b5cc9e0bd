#include "lists/Esportazione.h"

#include "base/ProgramFolder.h"
#include "base/SafeWrite.h"
#include "ui/MessageBox.h"
#include "ui/OpenURL.h"

#include <stdexcept>

namespace FoglioExcel {

void Esporta(QWidget *parent, const QString &fileName, const QString &foglio, const QList<Colonna> &colonne,
             int righe, const Cella &cella)
{
    if (Msg::Confirm(parent, kDomandaEsporta) == Msg::Button::No)
        return;
    const QString path = ProgramFolder::File(fileName);
    // The document goes to a temporary file beside the target, which replaces the old export
    // only when complete: a failure part-way leaves the previous file as it was. In a folder
    // that takes no new file, the export is rewritten in place.
    try {
        TSafeWrite file(path, TSafeWrite::RewriteInPlace);
        if (!file.Open())
            throw std::runtime_error("spreadsheet file cannot be created");
        Scrivi(file.Device(), foglio, colonne, righe, cella);
        if (!file.Commit())
            throw std::runtime_error("spreadsheet file cannot be replaced");
    } catch (const std::exception &) {
        Msg::Plain(parent, kMsgErroreEsportazione);
        return;
    }
    if (Msg::Confirm(parent, kDomandaApri) != Msg::Button::No)
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

} // namespace FoglioExcel
