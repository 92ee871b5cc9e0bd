/*
 * A dialog that works out a tax code from personal data the opener hands over through Load. The
 * user checks the boxes and presses Calcola, which validates each field in turn and resolves the
 * birthplace to its code, preferring the code picked from the suggestions. A successful
 * calculation fills the read-only result and enables Applica, which emits CodiceApplicato and
 * closes. Any later change to a box clears the result and disables Applica again.
 */
#include "checks/CalcolaCodFisc.h"

#include "checks/CodiceFiscale.h"
#include "checks/ComuneCompleter.h"
#include "checks/Comuni.h"
#include "base/Clock.h"
#include "base/TextRules.h"
#include "ui/FormBehaviour.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The fixed dialog size; the panel and buttons below are placed by hand against it.
constexpr int kWidth = 560;
constexpr int kHeight = 590;
// The data panel's top and height, from which calcolaTop below is derived: 120 + 210 + 10 = 340.
constexpr int kPanelTop = 120;
constexpr int kPanelHeight = 210;
// The inner margin of the panel, used both at its edges and between side-by-side boxes.
constexpr int kInner = 14;
constexpr int kBoxHeight = 27;

const QString kTitolo =
    QStringLiteral("Controllare i dati anagrafici e premere il pulsante di calcolo.");
// Placed under the result to explain why a computed code can differ from the one on the card.
const QString kOmocodia = QStringLiteral(
    "Il codice calcolato \u00E8 quello che spetta a chi non ha omonimi. Quando un'altra persona ha gi\u00E0 "
    "gli stessi dati, l'Agenzia delle Entrate attribuisce una variante (omocodia) sostituendo alcune cifre con "
    "lettere: questa variante non pu\u00F2 essere ricavata dai dati anagrafici e va letta sul tesserino.");

// Each warning below is shown by btnCalcolaClick for one failed check, and the focus then goes to
// the box to correct.
const QString kMsgCognome =
    QStringLiteral("Attenzione: per calcolare il codice fiscale \u00E8 necessario indicare il cognome.");
const QString kMsgNome = QStringLiteral("Attenzione: per calcolare il codice fiscale \u00E8 necessario indicare il nome.");
const QString kMsgData = QStringLiteral(
    "Attenzione: la data di nascita deve essere una data valida nel formato gg/mm/aaaa (ad esempio 25/04/1970).");
const QString kMsgDataFutura =
    QStringLiteral("Attenzione: la data di nascita non pu\u00F2 essere successiva alla data odierna.");
const QString kMsgSesso =
    QStringLiteral("Attenzione: il sesso deve essere indicato con M (maschile) o F (femminile).");
const QString kMsgComuneVuoto = QStringLiteral(
    "Attenzione: per calcolare il codice fiscale \u00E8 necessario indicare il comune o lo stato estero di nascita.");
// For a name found neither with nor without the province; the user is sent to pick it from the
// suggestions.
const QString kMsgComuneSconosciuto = QStringLiteral(
    "Attenzione: il comune o lo stato estero di nascita indicato non \u00E8 presente nell'elenco dei comuni "
    "italiani e degli stati esteri.\n\nSceglierlo tra i suggerimenti che compaiono durante la digitazione.");
const QString kMsgProvinciaDiversa = QStringLiteral(
    "Attenzione: nell'elenco dei comuni italiani il comune di nascita indicato non appartiene alla provincia "
    "indicata.\n\nCorreggere la provincia o scegliere il comune tra i suggerimenti che compaiono durante la "
    "digitazione.");
const QString kMsgComuneAmbiguo = QStringLiteral(
    "Attenzione: nell'elenco dei comuni italiani pi\u00F9 comuni hanno il nome indicato.\n\nIndicare la provincia "
    "o scegliere il comune tra i suggerimenti che compaiono durante la digitazione.");

} // namespace

TfrmCalcolaCodFisc::TfrmCalcolaCodFisc(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmCalcolaCodFisc"), QStringLiteral(" Calcola codice fiscale"),
                    QSize(kWidth, kHeight))
{
    // Spans the whole dialog and is drawn beneath the controls, which are created after it.
    auto *background = new TGradientBackground(this, Theme::kSfondoDialoghi, Theme::kWhite);
    background->setObjectName(QStringLiteral("shpSfondo"));
    background->setGeometry(rect());

    auto *imgLogo = new TPicture(QStringLiteral("imgLogo"), QStringLiteral(":/ui/images/check_calcolacodfisc.svg"), this);
    imgLogo->setGeometry(12, 12, kWidth - 24, 56);

    auto *lblTitolo = new QLabel(kTitolo, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(Theme::Font(Theme::kArial, 12));
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setWordWrap(true);
    lblTitolo->setGeometry(12, 74, kWidth - 24, 40);

    auto *panel = new TShape(QStringLiteral("shpDati"), Theme::kSezioneClienti, this, Theme::kBordoSezioneClienti, 6);
    panel->setGeometry(12, kPanelTop, kWidth - 24, kPanelHeight);

    const QFont labelFont = Theme::LabelFont();
    const QFont boxFont = Theme::Verdana(11, true);
    // label and box make children of the panel, so their coordinates are relative to it, not to
    // the dialog.
    auto label = [&](const QString &name, const QString &text, int x, int y, int w) {
        auto *l = new QLabel(text, panel);
        l->setObjectName(name);
        l->setFont(labelFont);
        l->setGeometry(x, y, w, 16);
        return l;
    };
    auto box = [&](const QString &name, int x, int y, int w, bool centred = false) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(name);
        e->setFont(boxFont);
        e->setGeometry(x, y, w, kBoxHeight);
        if (centred)
            e->setAlignment(Qt::AlignCenter);
        return e;
    };

    lblNominativo = new QLabel(panel);
    lblNominativo->setObjectName(QStringLiteral("lblNominativo"));
    QFont note = Theme::Verdana(8);
    note.setItalic(true);
    lblNominativo->setFont(note);
    // Spans the panel between its margins: 536 - 28 = 508 pixels.
    lblNominativo->setGeometry(kInner, 8, panel->width() - 2 * kInner, 16);

    // Two boxes side by side with three margins: (536 - 3 * 14) / 2 = 247 each.
    const int half = (panel->width() - 3 * kInner) / 2;
    label(QStringLiteral("lblCognome"), QStringLiteral("Cognome:"), kInner, 30, half);
    txtCognome = box(QStringLiteral("txtCognome"), kInner, 48, half);
    label(QStringLiteral("lblNome"), QStringLiteral("Nome:"), 2 * kInner + half, 30, half);
    txtNome = box(QStringLiteral("txtNome"), 2 * kInner + half, 48, half);

    label(QStringLiteral("lblDataNasc"), QStringLiteral("Data di nascita:"), kInner, 88, 150);
    txtDataNasc = box(QStringLiteral("txtDataNasc"), kInner, 106, 150, true);
    label(QStringLiteral("lblSesso"), QStringLiteral("Sesso (M/F):"), kInner + 170, 88, 110);
    txtSesso = box(QStringLiteral("txtSesso"), kInner + 170, 106, 58, true);

    const int provWidth = 64;
    // The province keeps 64 pixels and the birthplace takes the rest: 536 - 42 - 64 = 430.
    const int comuneWidth = panel->width() - 3 * kInner - provWidth;
    label(QStringLiteral("lblComuneNasc"), QStringLiteral("Comune o stato estero di nascita:"), kInner, 146,
          comuneWidth);
    txtComuneNasc = box(QStringLiteral("txtComuneNasc"), kInner, 164, comuneWidth);
    label(QStringLiteral("lblProvNasc"), QStringLiteral("Prov."), 2 * kInner + comuneWidth, 146, provWidth);
    txtProvNasc = box(QStringLiteral("txtProvNasc"), 2 * kInner + comuneWidth, 164, provWidth, true);

    const QFont buttonFont = Theme::DialogFont();
    auto button = [&](const QString &name, const QString &text, const QRect &r) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(buttonFont);
        b->setGeometry(r);
        return b;
    };
    const int calcolaTop = kPanelTop + kPanelHeight + 10;
    btnCalcola = button(QStringLiteral("btnCalcola"), QStringLiteral("Calcola"), QRect(kWidth / 2 - 65, calcolaTop, 130, 34));

    auto *lblRisultato = new QLabel(QStringLiteral("Codice fiscale calcolato:"), this);
    lblRisultato->setObjectName(QStringLiteral("lblRisultato"));
    lblRisultato->setFont(labelFont);
    lblRisultato->setAlignment(Qt::AlignCenter);
    lblRisultato->setGeometry(12, calcolaTop + 44, kWidth - 24, 16);
    txtRisultato = new QLineEdit(this);
    txtRisultato->setObjectName(QStringLiteral("txtRisultato"));
    txtRisultato->setFont(Theme::Font(Theme::kCourierNew, 20, true));
    // Read-only: only Calcola fills it, and Applica takes its text.
    txtRisultato->setReadOnly(true);
    txtRisultato->setAlignment(Qt::AlignCenter);
    txtRisultato->setGeometry((kWidth - 300) / 2, calcolaTop + 62, 300, 42);

    lblOmocodia = new QLabel(kOmocodia, this);
    lblOmocodia->setObjectName(QStringLiteral("lblOmocodia"));
    lblOmocodia->setFont(Theme::Verdana(8));
    lblOmocodia->setWordWrap(true);
    lblOmocodia->setAlignment(Qt::AlignCenter);
    lblOmocodia->setGeometry(20, calcolaTop + 112, kWidth - 40, 64);

    btnApplica = button(QStringLiteral("btnApplica"), QStringLiteral("Applica"), QRect(kWidth / 2 - 140, kHeight - 52, 130, 34));
    // Disabled until a calculation succeeds; DatiCambiati disables it again.
    btnApplica->setEnabled(false);
    btnChiudi = button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(kWidth / 2 + 10, kHeight - 52, 130, 34));

    auto *behaviour = new TFormBehaviour(this);
    // Gives each box its length and text rules; the sex and province boxes keep their text in
    // capitals.
    behaviour->SetFields({
        FieldEntry{txtCognome, 50},
        FieldEntry{txtNome, 50},
        FieldEntry{txtDataNasc, 30},
        FieldEntry{txtSesso, 1, TextRule::Upper},
        FieldEntry{txtComuneNasc, 50},
        FieldEntry{txtProvNasc, 2, TextRule::TrimUpper, TextRule::None, TextRule::TrimUpper},
    });
    const QList<QWidget *> chain = {txtCognome, txtNome, txtDataNasc, txtSesso, txtComuneNasc, txtProvNasc};
    // Enter moves from box to box in this order, and Enter in the province box moves on to
    // Calcola.
    behaviour->SetEnterChain(chain);
    behaviour->SetEnterAction(txtProvNasc, [this] { btnCalcola->setFocus(Qt::OtherFocusReason); });
    // Tab also reaches the buttons and the result box after the six boxes.
    TFormBehaviour::SetTabChain(chain + QList<QWidget *>{btnCalcola, txtRisultato, btnApplica, btnChiudi});

    sugComuneNasc = new TComuneCompleter(txtComuneNasc, txtProvNasc, TComuneCompleter::Elenco::Nascita);
    // Stores the code of a birthplace picked from the suggestions; btnCalcolaClick uses it in
    // place of a lookup by name.
    connect(sugComuneNasc, &TComuneCompleter::ComuneScelto, this, [this](const QString &codice) { m_codiceScelto = codice; });
    for (QLineEdit *e : {txtComuneNasc, txtProvNasc})
        connect(e, &QLineEdit::textEdited, this, [this] { m_codiceScelto.clear(); });

    for (QLineEdit *e : {txtCognome, txtNome, txtDataNasc, txtSesso, txtComuneNasc, txtProvNasc})
        connect(e, &QLineEdit::textChanged, this, &TfrmCalcolaCodFisc::DatiCambiati);
    connect(btnCalcola, &QPushButton::clicked, this, &TfrmCalcolaCodFisc::btnCalcolaClick);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmCalcolaCodFisc::btnApplicaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmCalcolaCodFisc::btnChiudiClick);
}

void TfrmCalcolaCodFisc::Load(const QString &cliente, const QString &dataNasc, const QString &sesso,
                              const QString &comuneNasc, const QString &provNasc)
{
    // Shown whole above the boxes, then split into surname and first name for the two boxes.
    const QString nominativo = TextRules::Trim(cliente);
    const Checks::Nominativo diviso = Checks::DividiCognomeNome(nominativo);
    lblNominativo->setText(nominativo.isEmpty() ? QString()
                                                : QStringLiteral("Cognome e nome nella scheda: ") + nominativo);
    txtCognome->setText(diviso.cognome);
    txtNome->setText(diviso.nome);
    txtDataNasc->setText(TextRules::Trim(dataNasc));
    // Only the first character is kept, in capitals; the province keeps only its first two.
    txtSesso->setText(TextRules::UpperAscii(TextRules::Trim(sesso)).left(1));
    txtComuneNasc->setText(TextRules::Trim(comuneNasc));
    txtProvNasc->setText(TextRules::UpperAscii(TextRules::Trim(provNasc)).left(2));
    // setText does not emit textEdited, so the picked code is cleared here; otherwise a code from
    // an earlier Load would outlive the new data.
    m_codiceScelto.clear();
}

void TfrmCalcolaCodFisc::FormShow()
{
    activateWindow();
    // The first box still to fill, or the button when the card handed everything over.
    for (QLineEdit *e : {txtCognome, txtNome, txtDataNasc, txtSesso, txtComuneNasc}) {
        if (TextRules::Trim(e->text()).isEmpty()) {
            e->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    btnCalcola->setFocus(Qt::OtherFocusReason);
}

void TfrmCalcolaCodFisc::DatiCambiati()
{
    txtRisultato->clear();
    btnApplica->setEnabled(false);
}

void TfrmCalcolaCodFisc::Rifiuta(QWidget *box, const QString &message)
{
    // Warns first, then moves the focus to the box to correct; callers write return Rifiuta(...)
    // to stop at the first failure.
    Msg::Warning(this, message);
    box->setFocus(Qt::OtherFocusReason);
}

void TfrmCalcolaCodFisc::btnCalcolaClick()
{
    // Clears any earlier result first, so a refused attempt never leaves an old code ready to
    // apply.
    DatiCambiati();
    // A surname from which LettereCodFisc gets nothing counts as missing, even when the box is not
    // empty.
    if (Checks::LettereCodFisc(txtCognome->text()).isEmpty())
        return Rifiuta(txtCognome, kMsgCognome);
    if (Checks::LettereCodFisc(txtNome->text()).isEmpty())
        return Rifiuta(txtNome, kMsgNome);
    // A date that cannot be read gives an invalid QDate and is refused; a date after today is
    // refused next.
    const QDate nascita = TextRules::ParseDate(txtDataNasc->text());
    if (!nascita.isValid())
        return Rifiuta(txtDataNasc, kMsgData);
    if (nascita > Clock::Today())
        return Rifiuta(txtDataNasc, kMsgDataFutura);
    const QString sesso = TextRules::UpperAscii(TextRules::Trim(txtSesso->text()));
    // After trimming and capitals only "M" or "F" passes, so sesso.at(0) below always exists.
    if (sesso != QLatin1String("M") && sesso != QLatin1String("F"))
        return Rifiuta(txtSesso, kMsgSesso);

    const QString comune = TextRules::Trim(txtComuneNasc->text());
    const QString provincia = TextRules::UpperAscii(TextRules::Trim(txtProvNasc->text()));
    if (comune.isEmpty())
        return Rifiuta(txtComuneNasc, kMsgComuneVuoto);
    // The picked code wins; otherwise the name and province are looked up, and an empty code leads
    // to the three cases below.
    const QString codice =
        m_codiceScelto.isEmpty() ? Checks::Comuni::CodiceDi(comune, provincia) : m_codiceScelto;
    // If places match the name and the province, the lookup could not settle on one code, so the
    // name is ambiguous. If none match with the province but some match without it, the province
    // is wrong. Otherwise the name is unknown. Example: a town typed with another town's province
    // gets the province message.
    if (codice.isEmpty()) {
        if (!Checks::Comuni::PerNome(comune, provincia).isEmpty())
            return Rifiuta(txtProvNasc, kMsgComuneAmbiguo);
        if (!provincia.isEmpty() && !Checks::Comuni::PerNome(comune).isEmpty())
            return Rifiuta(txtProvNasc, kMsgProvinciaDiversa);
        return Rifiuta(txtComuneNasc, kMsgComuneSconosciuto);
    }

    txtRisultato->setText(
        Checks::CalcolaCodFisc(txtCognome->text(), txtNome->text(), nascita, sesso.at(0), codice));
    btnApplica->setEnabled(true);
    // The focus moves to Applica so the user can apply the code at once.
    btnApplica->setFocus(Qt::OtherFocusReason);
}

void TfrmCalcolaCodFisc::btnApplicaClick()
{
    const QString code = txtRisultato->text();
    // Applica is enabled only after a result is set, but an empty result is still ignored here.
    if (code.isEmpty())
        return;
    // Emitted before close, so the receiver gets the code while the dialog still exists.
    emit CodiceApplicato(code);
    close();
}

void TfrmCalcolaCodFisc::btnChiudiClick()
{
    // Closes without emitting CodiceApplicato.
    close();
}
