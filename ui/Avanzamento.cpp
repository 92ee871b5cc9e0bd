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
    if (!m_unita.isEmpty()) {
        const QLocale italiano(QLocale::Italian, QLocale::Italy);
        m_box->setLabelText(m_testo + QStringLiteral("\n") + italiano.toString(fatti) + QStringLiteral(" di ")
                            + italiano.toString(totale) + QLatin1Char(' ') + m_unita);
    }
    g_ultimoTesto = m_box->labelText();
    // On a modal box, setValue lets the box show itself and answer its button.
    m_box->setValue(totale > 0 ? int(qMin<qint64>(1000, fatti * 1000 / totale)) : 0);
    return !m_box->wasCanceled();
}

bool TAvanzamento::Annullato() const
{
    return m_box->wasCanceled();
}

QString TAvanzamento::Testo() const
{
    return m_box->labelText();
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
