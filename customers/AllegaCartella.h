#pragma once
#include "ui/Forms.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class TPicture;

// The folder of the attached files, inside the program folder.
inline const QString kCartellaAllegati = QStringLiteral("Documenti_Allegati");

// The six attachment values, in the order the opener and "Applica e chiudi" hand them over:
// each is the box "txt" + name on this window and the hidden label "lbl" + name on the card.
inline const char *const kValoriAllegati[] = {"File01", "Desc01", "File02", "Desc02", "File03", "Desc03"};

// Allega file: a per-use dialog, created by its opener and destroyed when it closes.
// Three slots, each a file name (a file of Documenti_Allegati, without folder) and a
// description. In mode "clienti" (lblMemory) "Applica e chiudi" writes them into the
// customer card's hidden labels; nothing is ever saved here.
class TfrmAllegaCartella : public TDialogWindow
{
    Q_OBJECT
public:
    static constexpr int kSlots = 3;

    explicit TfrmAllegaCartella(QWidget *owner = nullptr);

    // The six values, in the order of kValoriAllegati, trimmed.
    QStringList Valori() const;
    void SetValori(const QStringList &values);

    // The full path of an attached file: the attachments folder and the name.
    static QString PathOf(const QString &fileName);
    // The record number of the card these attachments belong to (1-based), 0 for a new card:
    // its stored attachments are the slots' own, every other record's belong to others.
    void SetPosizione(int position);

    // The slot handlers; slot 0, 1, 2 stands for the controls numbered 01, 02, 03.
    void btnSfogliaClick(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void txtFileChange(int slot);   // the enable rule of the slot's "Apri"

    void btnApplicaClick();
    void btnAnnullaClick();

    QLabel *lblMemory;
    QPushButton *btnApplica;
    QPushButton *btnAnnulla;

signals:
    // "Applica e chiudi" in mode "clienti": the six values for the card, before the window closes.
    void AllegatiApplicati(const QStringList &values);

private:
    struct Slot {
        QLineEdit *txtFile;
        TPicture *imgCancella;
        QPushButton *btnSfoglia;
        QPushButton *btnApri;
        QLineEdit *txtDesc;
    };
    // Copies source into the attachments folder as name; false when no copy could be made.
    bool CopyIn(const QString &source, const QString &name);
    // The file names that the other slots and the other customers' cards use; known is false
    // when the archive could not be read.
    QStringList NamesInUse(int slot, bool *known) const;
    // The name is used by another slot or another card (or that cannot be told).
    bool UsedElsewhere(const QString &name, int slot) const;
    // A name of the same form ("documento (2).txt") that nothing in the folder and no card uses.
    QString FreeName(const QString &name, int slot) const;

    std::array<Slot, kSlots> m_slots{};
    int m_posizione = 0;
};
