#pragma once
#include "customers/ImportaClienti.h"
#include "ui/Forms.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class TFormBehaviour;
class TShape;

// Importazione clienti: customers brought in from a CSV or vCard file. The file's columns
// are matched to the card's fields in a grid the user can change, the first rows are shown
// as they will be stored, and nothing is written until the user confirms. A per-use dialog
// opened from the customer card.
class TfrmImportaClienti : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmImportaClienti(QWidget *owner = nullptr);

    // Reads a file and shows what its import would do; false (with the message shown) when
    // the file cannot be used, leaving the window as it was.
    bool ApriFile(const QString &path);

    void cmdApriClick();
    void cmdImportaClick();
    void cmdResocontoClick();
    void cmdGuidaClick();
    void cmdEsciClick();

    // The rows of the preview shown.
    static constexpr int kRigheAnteprima = 20;

    QTableWidget *grdCorrispondenze = nullptr;
    QTableWidget *grdAnteprima = nullptr;
    QCheckBox *chkDoppioni = nullptr;
    QPlainTextEdit *txtResoconto = nullptr;
    QLabel *lblFile = nullptr;
    QLabel *panInfo = nullptr;

signals:
    // Records were appended to the archive: how many.
    void ClientiImportati(int count);

private:
    // The destinations chosen in the grid, one per column of the file.
    QList<int> Scelte() const;
    // What the archive holds now, for the duplicates, read with the progress box; false, the
    // previous reading kept, when the user stopped it. Throws EArchivio.
    bool LeggiEsistenti();
    // Checks the rows again with the grid's choices and shows preview and report.
    void Aggiorna();
    void MostraAnteprima();

    TFormBehaviour *m_behaviour = nullptr;
    QString m_file;
    ImportaClienti::Tabella m_tabella;
    ImportaClienti::Esistenti m_esistenti;
    QList<ImportaClienti::Riga> m_righe;
    bool m_importata = false;
    QString m_resoconto;
};
