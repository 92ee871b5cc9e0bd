#pragma once
#include "ui/GuidaArgomenti.h"
#include "ui/LinkDialog.h"

class QLabel;
class QPlainTextEdit;

// Guida all'utilizzo del software: shows one help topic, written into lblTitolo and
// txtGuida by its opener, and leads to the printed guide Guida.pdf of the program folder.
// A per-use dialog, created by its opener and destroyed when it closes.
class TfrmGuida : public TLinkDialog
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *owner = nullptr);

    QLabel *lblTitolo;
    QPlainTextEdit *txtGuida;

protected:
    void FormShow() override;
    QString LinkTarget() const override;
};

// Opens the help window over owner with one topic: a fresh window owned by owner, shown
// modally and destroyed when it closes.
void OpenHelpTopic(QWidget *owner, HelpTopic topic);
