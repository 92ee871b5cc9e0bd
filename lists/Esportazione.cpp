#include "lists/Esportazione.h"

#include "base/ProgramFolder.h"
#include "ui/MessageBox.h"
#include "ui/OpenURL.h"

#include <QSaveFile>
#include <stdexcept>

namespace FoglioExcel {

void Esporta(QWidget *parent, const QString &fileName, const QString &foglio, const QList<Colonna> &colonne,
             int righe, const Cella &cella)
{
    if (Msg::Confirm(parent, kDomandaEsporta) == Msg::Button::No)
        return;
    const QString path = ProgramFolder::File(fileName);
    // The document goes to a temporary file beside the target, which replaces the old export
    // only when complete: a failure part-way leaves the previous file as it was.
    try {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("spreadsheet file cannot be created");
        Scrivi(file, foglio, colonne, righe, cella);
        if (!file.commit())
            throw std::runtime_error("spreadsheet file cannot be replaced");
    } catch (const std::exception &) {
        Msg::Plain(parent, kMsgErroreEsportazione);
        return;
    }
    if (Msg::Confirm(parent, kDomandaApri) != Msg::Button::No)
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

} // namespace FoglioExcel
