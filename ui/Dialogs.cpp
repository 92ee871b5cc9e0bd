/*
 * Test seams around modal dialogs and file pickers: each entry point checks file-scope state and
 * either answers from what a test set or runs the real Qt dialog. The preset flags are kept apart
 * from the answer lists. A preset list that runs out therefore keeps answering with an empty text,
 * a cancel, instead of opening a real dialog. Reset puts every seam back on the real path.
 */
#include "ui/Dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QRegularExpression>

namespace {
std::function<int(QDialog *)> g_modalHandler;
QStringList g_openAnswers;
bool g_openPreset = false;
QStringList g_saveAnswers;
bool g_savePreset = false;
} // namespace

namespace Dialogs {

int RunModal(QDialog *dialog)
{
    if (g_modalHandler) {
        // Shown without a modal loop so the handler can find and drive its widgets; hidden again
        // once the handler has chosen the result.
        dialog->show();
        const int result = g_modalHandler(dialog);
        dialog->hide();
        return result;
    }
    return dialog->exec();
}

void PrepareOpenDialog(QFileDialog &dialog, const QString &filter)
{
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog shows a filter's text up to its last bracket when asked to hide the
    // patterns: each filter is written with its patterns twice, the shown ones and the
    // matched ones, the matched ones widened to "*" where "*.*" stands.
    static const QRegularExpression form(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    QStringList filters;
    bool widened = false;
    for (const QString &line : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        // The label is everything before the last bracketed group, whose contents are the
        // patterns; a line with no trailing group is kept as written.
        const QRegularExpressionMatch m = form.match(line);
        if (!m.hasMatch()) {
            filters << line;
            continue;
        }
        QStringList patterns = m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (patterns.contains(QStringLiteral("*.*")) && !patterns.contains(QStringLiteral("*"))) {
            // Example: "Tutti i file (*.*)" becomes "Tutti i file (*.*) (*.* *)". With details
            // hidden the dialog still shows the written line, while matching also "*".
            patterns << QStringLiteral("*");
            widened = true;
        }
        filters << line.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // When no filter needed widening, the caller's string is set untouched and its patterns stay
    // visible.
    if (!widened) {
        dialog.setNameFilter(filter);
        return;
    }
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(filters);
}

QString GetOpenFileName(QWidget *parent, const QString &title, const QString &filter)
{
    // Each call takes the next preset answer in order.
    if (g_openPreset)
        return g_openAnswers.isEmpty() ? QString() : g_openAnswers.takeFirst();
    QFileDialog dialog(parent, title);
    PrepareOpenDialog(dialog, filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString GetSaveFileName(QWidget *parent, const QString &title, const QString &suggested, const QString &filter)
{
    if (g_savePreset)
        return g_saveAnswers.isEmpty() ? QString() : g_saveAnswers.takeFirst();
    // Without a preset, Qt's static save dialog is used as it is, not a prepared instance.
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

namespace Test {

void SetModalHandler(std::function<int(QDialog *)> handler)
{
    g_modalHandler = std::move(handler);
}

void PresetOpenFileNames(const QStringList &answers)
{
    g_openAnswers = answers;
    g_openPreset = true;
}

void PresetSaveFileNames(const QStringList &answers)
{
    g_saveAnswers = answers;
    g_savePreset = true;
}

void Reset()
{
    g_modalHandler = nullptr;
    g_openAnswers.clear();
    g_openPreset = false;
    g_saveAnswers.clear();
    g_savePreset = false;
}

} // namespace Test

} // namespace Dialogs
