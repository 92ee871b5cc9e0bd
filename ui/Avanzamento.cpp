#include "ui/Avanzamento.h"

#include <QAbstractButton>
#include <QLocale>
#include <QProgressDialog>

namespace {
constexpr int kAttesa = 500;   // ms before the box appears
int g_annullaAlPasso = 0;
QString g_ultimoTesto;
} // namespace

TAvanzamento::TAvanzamento(QWidget *parent, const QString &testo, const QString &unita)
    : TAvanzamento(parent, testo)
{
    m_unita = unita;
}

TAvanzamento::TAvanzamento(QWidget *parent, const QString &testo)
    : m_box(new QProgressDialog(testo, QStringLiteral("Annulla"), 0, 1000, parent)), m_testo(testo)
{
    m_box->setObjectName(QStringLiteral("frmAvanzamento"));
    m_box->setWindowTitle(QStringLiteral(" Attendere"));
    m_box->setWindowModality(Qt::WindowModal);
    m_box->setMinimumDuration(g_annullaAlPasso > 0 ? 0 : kAttesa);
    m_box->setAutoClose(false);
    m_box->setAutoReset(false);
    m_box->setValue(0);
}

TAvanzamento::~TAvanzamento()
{
    delete m_box;
}

bool TAvanzamento::Passo(qint64 fatti, qint64 totale)
{
    ++m_passi;
    if (g_annullaAlPasso > 0 && m_passi == g_annullaAlPasso) {
        // As the user does: the box's own button.
        if (auto *annulla = m_box->findChild<QAbstractButton *>())
            annulla->click();
    }
    QString testo = m_testo;
    if (!m_unita.isEmpty()) {
        static const QLocale italiano(QLocale::Italian, QLocale::Italy);
        testo += QStringLiteral("\n") + italiano.toString(fatti) + QStringLiteral(" di ") + italiano.toString(totale)
                 + QLatin1Char(' ') + m_unita;
    }
    // The label is laid out anew at each change: while the box is not seen, only the first
    // step's text is set (the box takes its size from it), and the current one once it shows.
    const bool visto = m_box->isVisible();
    if (visto || m_passi == 1)
        m_box->setLabelText(testo);
    // On a modal box, setValue lets the box show itself and answer its button.
    m_box->setValue(totale > 0 ? int(qMin<qint64>(1000, fatti * 1000 / totale)) : 0);
    if (!visto && m_box->isVisible())
        m_box->setLabelText(testo);
    g_ultimoTesto = m_box->isVisible() ? m_box->labelText() : testo;
    return !m_box->wasCanceled();
}

bool TAvanzamento::Annullato() const
{
    return m_box->wasCanceled();
}

void TAvanzamento::Test::PremiAnnulla(int passo)
{
    g_annullaAlPasso = passo;
}

QString TAvanzamento::Test::UltimoTesto()
{
    return g_ultimoTesto;
}

void TAvanzamento::Test::Reset()
{
    g_annullaAlPasso = 0;
    g_ultimoTesto.clear();
}
