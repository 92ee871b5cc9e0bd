#include "customers/AllegaCartella.h"

#include "ui/OpenURL.h"
#include "archive/Scan.h"
#include "archive/SchedaCliente.h"
#include "base/ShortText.h"
#include "customers/TrovaClienti.h"
#include "ui/Dialogs.h"
#include "ui/FormBehaviour.h"
#include "ui/MessageBox.h"
#include "base/ProgramFolder.h"
#include "base/SafeWrite.h"
#include "base/TextRules.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kMsgSovrascrivi = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati \u00E8 presente un file con lo stesso nome, "
    "che nessun'altra scheda utilizza.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");
const QString kMsgNomeLibero = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati \u00E8 gi\u00E0 presente un file con lo stesso nome, "
    "utilizzato da un'altra scheda o da un altro allegato di questa scheda: il file esistente non viene "
    "sostituito.\r\n\r\nIl file scelto \u00E8 stato copiato con il nome:\r\n%1");
const QString kMsgNomeCollegamento = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati il nome del file scelto \u00E8 gi\u00E0 un collegamento "
    "ad un altro file, che non viene sostituito.\r\n\r\nIl file scelto \u00E8 stato copiato con il nome:\r\n%1");
const QString kMsgNonUnFile = QStringLiteral(
    "Attenzione: l'elemento scelto non \u00E8 un file (\u00E8 una cartella, una periferica o un altro oggetto "
    "speciale) e non pu\u00F2 essere allegato.\r\n\r\nScegliere un file.");
const QString kMsgCopiaFallita = QStringLiteral(
    "Attenzione: non \u00E8 stato possibile copiare il file nella cartella dei documenti allegati.\r\n\r\n"
    "Il file non \u00E8 stato allegato.");
const QString kMsgNomeNonConservabile = QStringLiteral(
    "Attenzione: il nome del file scelto non pu\u00F2 essere conservato nella scheda del cliente "
    "(supera i 250 caratteri o contiene caratteri non ammessi).\r\n\r\n"
    "Rinominare il file e ripetere l'operazione.");
const QString kMsgNomeNonValido = QStringLiteral(
    "Attenzione: il nome del file allegato non \u00E8 valido: deve indicare un file della cartella dei "
    "documenti allegati, senza altre cartelle.");

// Geometry: three framed slots one above the other, the two buttons below.
constexpr int kWidth = 640;
constexpr int kMargin = 12;
constexpr int kSlotTop = 12;
constexpr int kSlotHeight = 122;
constexpr int kSlotPitch = kSlotHeight + 8;
constexpr int kInner = 14;                       // left margin inside a slot
constexpr int kBoxHeight = 27;
constexpr int kFileWidth = 380;
constexpr int kHeight = kSlotTop + 3 * kSlotPitch + 52;

// A plain file name: something inside the attachments folder, never the folder itself,
// its parent or another folder.
bool IsPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The card keeps the name in a record field of Windows-1252 text: a name it cannot hold
// whole would later point at another file, or at none.
bool FitsRecord(const QString &name)
{
    const int width = TSchedaCliente::Def(TSchedaCliente::File01).width;
    const QByteArray bytes = ShortText::ToWin1252(name);
    return name.size() <= width && ShortText::FromWin1252(bytes.constData(), int(bytes.size())) == name;
}

bool SameName(const QString &a, const QString &b)
{
    // Shared folders may ignore case: two names that differ only in it are one file there.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Something stands at the name in the folder: a file, a folder, or a link (even a broken one).
bool Taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// "documento.txt" -> "documento (k).txt", "documento (2).txt" -> "documento (k).txt".
QString NumberedName(const QString &name, int k)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    static const QRegularExpression numbered(QStringLiteral(" \\(\\d+\\)$"));
    base.remove(numbered);
    const QString suffix = QStringLiteral(" (%1)").arg(k);
    const int width = TSchedaCliente::Def(TSchedaCliente::File01).width;
    const int room = width - int(suffix.size() + extension.size());
    if (room <= 0)
        return QString();
    return base.left(room) + suffix + extension;
}

QFont DialogFont(int size, bool bold = false)
{
    QFont f = Theme::Verdana(size);
    f.setBold(bold);
    return f;
}

} // namespace

QString TfrmAllegaCartella::PathOf(const QString &fileName)
{
    return ProgramFolder::File(kCartellaAllegati) + QLatin1Char('/') + fileName;
}

TfrmAllegaCartella::TfrmAllegaCartella(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmAllegaCartella"), QStringLiteral(" Allega file"), QSize(kWidth, kHeight))
{
    auto *background = new TGradientBackground(this, Theme::kSfondoDialoghi, Theme::kWhite);
    background->setObjectName(QStringLiteral("shpSfondo"));
    background->setGeometry(rect());

    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    const QColor fill(200, 222, 244);
    const QColor border(140, 172, 210);
    const QFont labelFont = DialogFont(9);
    const QFont boxFont = DialogFont(11, true);
    const QFont buttonFont = DialogFont(10);
    auto label = [&labelFont](const QString &name, const QString &text, QWidget *parent, int y) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setFont(labelFont);
        l->setGeometry(kInner, y, 400, 16);
        return l;
    };
    auto button = [&buttonFont](const QString &name, const QString &text, QWidget *parent, const QRect &r) {
        auto *b = new QPushButton(text, parent);
        b->setObjectName(name);
        b->setAutoDefault(false);   // no default button: Enter in a box never presses one
        b->setFont(buttonFont);
        b->setGeometry(r);
        return b;
    };

    QList<FieldEntry> fields;
    QList<QWidget *> tabChain;
    const int descWidth = TSchedaCliente::Def(TSchedaCliente::Desc01).width;
    for (int i = 0; i < kSlots; ++i) {
        const QString nn = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QString ordinal = QString::number(i + 1) + QStringLiteral("\u00B0");
        auto *frame = new TShape(QStringLiteral("shpAllegato") + nn, fill, this, border, 6);
        frame->setGeometry(kMargin, kSlotTop + i * kSlotPitch, kWidth - 2 * kMargin, kSlotHeight);

        Slot &s = m_slots[i];
        label(QStringLiteral("lblNomeFile") + nn, QStringLiteral("Nome %1 file allegato:").arg(ordinal), frame, 8);
        s.txtFile = new QLineEdit(frame);
        s.txtFile->setObjectName(QStringLiteral("txtFile") + nn);
        s.txtFile->setFont(boxFont);
        s.txtFile->setReadOnly(true);
        s.txtFile->setGeometry(kInner, 28, kFileWidth, kBoxHeight);
        s.txtFile->setTextMargins(0, 0, 24, 0);   // the clear icon sits at the right end
        s.imgCancella = new TPicture(QStringLiteral("imgCancella") + nn,
                                     QStringLiteral(":/ui/images/allega_cancella.svg"), s.txtFile, true);
        s.imgCancella->setGeometry(kFileWidth - 24, (kBoxHeight - 18) / 2, 18, 18);
        s.imgCancella->setToolTip(QStringLiteral("Cancella il nome del file allegato"));
        s.btnSfoglia = button(QStringLiteral("btnSfoglia") + nn, QStringLiteral("Sfoglia..."), frame,
                              QRect(kInner + kFileWidth + 12, 27, 104, 29));
        s.btnApri = button(QStringLiteral("btnApri") + nn, QStringLiteral("Apri"), frame,
                           QRect(kInner + kFileWidth + 124, 27, 80, 29));
        s.btnApri->setEnabled(false);
        label(QStringLiteral("lblDescrizione") + nn, QStringLiteral("Descrizione %1 file allegato:").arg(ordinal), frame, 64);
        s.txtDesc = new QLineEdit(frame);
        s.txtDesc->setObjectName(QStringLiteral("txtDesc") + nn);
        s.txtDesc->setFont(boxFont);
        s.txtDesc->setGeometry(kInner, 84, frame->width() - 2 * kInner, kBoxHeight);

        connect(s.btnSfoglia, &QPushButton::clicked, this, [this, i] { btnSfogliaClick(i); });
        connect(s.btnApri, &QPushButton::clicked, this, [this, i] { btnApriClick(i); });
        connect(s.imgCancella, &TPicture::clicked, this, [this, i] { imgCancellaClick(i); });
        connect(s.txtFile, &QLineEdit::textChanged, this, [this, i] { txtFileChange(i); });

        // The description is cut to the record's field when the card saves: the box takes no more.
        fields << FieldEntry{s.txtFile} << FieldEntry{s.txtDesc, descWidth};
        tabChain << s.txtFile << s.btnSfoglia << s.btnApri << s.txtDesc;
    }

    const int buttonsTop = kSlotTop + 3 * kSlotPitch + 6;
    btnApplica = button(QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), this,
                        QRect(kWidth - kMargin - 300, buttonsTop, 170, 34));
    btnAnnulla = button(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this,
                        QRect(kWidth - kMargin - 120, buttonsTop, 120, 34));
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
    tabChain << btnApplica << btnAnnulla;

    auto *behaviour = new TFormBehaviour(this);
    behaviour->SetFields(fields);
    TFormBehaviour::SetTabChain(tabChain);
}

void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    const Slot &s = m_slots[slot];
    const QString chosen = Dialogs::GetOpenFileName(this, QStringLiteral("Selezionare il file da allegare:"),
                                                    QStringLiteral("Tutti i file (*.*)"));
    if (chosen.isEmpty())
        return;
    const QString name = TextRules::Trim(QFileInfo(chosen).fileName());
    if (!IsPlainName(name) || !FitsRecord(name)) {
        Msg::Warning(this, kMsgNomeNonConservabile);
        return;
    }
    // Only a regular file is copied: reading a named pipe or a device could hold the
    // window up for ever, and a folder is no document.
    const QFileInfo source(chosen);
    if (source.exists() && !source.isFile()) {
        Msg::Warning(this, kMsgNonUnFile);
        return;
    }
    const QString target = PathOf(name);
    const QFileInfo existing(target);
    // A file picked inside the attachments folder is its own copy: copying it onto
    // itself would only put its content at risk.
    const bool same = existing.isFile() && source.canonicalFilePath() == existing.canonicalFilePath();
    // A link is never written through, and a file that another card or another slot uses
    // is never replaced: the new copy takes a free name of the same form.
    const bool link = existing.isSymLink();
    if (!same && (link || (existing.isFile() && UsedElsewhere(name, slot)))) {
        const QString free = FreeName(name, slot);
        if (free.isEmpty() || !CopyIn(chosen, free)) {
            Msg::Error(this, kMsgCopiaFallita);
            return;
        }
        s.txtFile->setText(free);
        Msg::Information(this, (link ? kMsgNomeCollegamento : kMsgNomeLibero).arg(free));
        return;
    }
    if (existing.isFile() && !(same && UsedElsewhere(name, slot))
        && Msg::Confirm(this, kMsgSovrascrivi) == Msg::Button::No) {
        // The name now refers to the copy already in the folder, shared by name.
        s.txtFile->setText(name);
        return;
    }
    if (!same && !CopyIn(chosen, name)) {
        // The slot keeps what it had, so that it never names a copy that was not made.
        Msg::Error(this, kMsgCopiaFallita);
        return;
    }
    s.txtFile->setText(name);
}

QStringList TfrmAllegaCartella::NamesInUse(int slot, bool *known) const
{
    QStringList names;
    for (int i = 0; i < kSlots; ++i)
        if (i != slot)
            names << TextRules::Trim(m_slots[i].txtFile->text());
    *known = true;
    // The card's own record is what the slots show now; every other record counts.
    if (!QFileInfo::exists(ProgramFolder::File(kFileClienti)))
        return names;
    try {
        ScanArchive<TSchedaCliente>(kFileClienti, [&](const TSchedaCliente::View &r, int position) {
            if (position == m_posizione)
                return;
            for (int f = TSchedaCliente::File01; f <= TSchedaCliente::File03; ++f)
                names << r.Get(TSchedaCliente::Field(f));
        });
    } catch (const std::exception &) {
        *known = false;   // who uses what cannot be told: nothing is replaced
    }
    return names;
}

bool TfrmAllegaCartella::UsedElsewhere(const QString &name, int slot) const
{
    bool known = false;
    const QStringList names = NamesInUse(slot, &known);
    return !known || std::any_of(names.cbegin(), names.cend(), [&](const QString &n) { return SameName(n, name); });
}

QString TfrmAllegaCartella::FreeName(const QString &name, int slot) const
{
    bool known = false;
    QStringList names = NamesInUse(-1, &known);
    names << TextRules::Trim(m_slots[slot].txtFile->text());
    for (int k = 2; k < 10000; ++k) {
        const QString candidate = NumberedName(name, k);
        if (candidate.isEmpty())
            return QString();
        if (!Taken(PathOf(candidate))
            && std::none_of(names.cbegin(), names.cend(), [&](const QString &n) { return SameName(n, candidate); }))
            return candidate;
    }
    return QString();
}

bool TfrmAllegaCartella::CopyIn(const QString &source, const QString &name)
{
    if (!QDir().mkpath(ProgramFolder::File(kCartellaAllegati)))
        return false;
    // Written beside the target and put in its place only once whole: a copy that fails
    // half-way leaves the file already in the folder as it was. Never through a link.
    return SafeWrite::CopyFile(source, PathOf(name), TSafeWrite::RefuseLinks) == SafeWrite::Copy::Done;
}

void TfrmAllegaCartella::SetPosizione(int position)
{
    m_posizione = position;
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    const QString name = TextRules::Trim(m_slots[slot].txtFile->text());
    if (name.isEmpty())
        return;
    // A stored name is a file of the attachments folder; one naming other folders could
    // reach any file of the machine and is not handed to the shell.
    if (!IsPlainName(name)) {
        Msg::Warning(this, kMsgNomeNonValido);
        return;
    }
    TMisc::Open(QLatin1Char('"') + QDir::toNativeSeparators(PathOf(name)) + QLatin1Char('"'));
}

void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    m_slots[slot].txtFile->clear();
}

void TfrmAllegaCartella::txtFileChange(int slot)
{
    const Slot &s = m_slots[slot];
    s.btnApri->setEnabled(!TextRules::Trim(s.txtFile->text()).isEmpty());
}

// The values in the order of kValoriAllegati: File01, Desc01, File02, Desc02, File03, Desc03.
QStringList TfrmAllegaCartella::Valori() const
{
    QStringList values;
    for (const Slot &s : m_slots)
        values << TextRules::Trim(s.txtFile->text()) << TextRules::Trim(s.txtDesc->text());
    return values;
}

void TfrmAllegaCartella::SetValori(const QStringList &values)
{
    for (int i = 0; i < kSlots && 2 * i + 1 < values.size(); ++i) {
        m_slots[i].txtFile->setText(TextRules::Trim(values.at(2 * i)));
        m_slots[i].txtDesc->setText(TextRules::Trim(values.at(2 * i + 1)));
    }
}

void TfrmAllegaCartella::btnApplicaClick()
{
    if (TextRules::Trim(lblMemory->text()) != kModoClienti)
        return;
    emit AllegatiApplicati(Valori());
    close();
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    close();
}
