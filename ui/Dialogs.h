#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QFileDialog;
class QWidget;

// Seams to the modal parts of the toolkit, so that tests can drive them.
namespace Dialogs {

// Shows a dialog modally and returns its result. Under test, the handler set below
// receives the dialog (visible, not modal) and returns the result instead.
int RunModal(QDialog *dialog);

// A per-use dialog: a fresh instance owned by its opener, prepared by setup (which writes
// what the dialog needs into its controls), shown modally and destroyed when it closes.
template <typename Window, typename Setup>
int RunPerUse(QWidget *owner, Setup &&setup)
{
    std::unique_ptr<Window> window(new Window(owner));
    setup(*window);
    return RunModal(window.get());
}

template <typename Window>
int RunPerUse(QWidget *owner)
{
    return RunPerUse<Window>(owner, [](Window &) {});
}

// The file-open dialog. Under test, the preset answers are returned in turn
// (an empty text is a cancelled dialog).
QString GetOpenFileName(QWidget *parent, const QString &title, const QString &filter);
// What GetOpenFileName sets on its dialog: one existing file, and the filters given as
// "Label (patterns)" lines. A pattern "*.*" lists every file, as it does on Windows, names
// without a dot included; each filter keeps its label, patterns shown as written.
void PrepareOpenDialog(QFileDialog &dialog, const QString &filter);
// The file-save dialog, offering suggested (a full path) and asking before replacing a file.
// Under test, the preset answers are returned in turn (an empty text is a cancelled dialog).
QString GetSaveFileName(QWidget *parent, const QString &title, const QString &suggested, const QString &filter);

// Tests: every seam of a unit sits in its Test namespace.
namespace Test {
void SetModalHandler(std::function<int(QDialog *)> handler);   // nullptr restores the real modal loop
void PresetOpenFileNames(const QStringList &answers);
void PresetSaveFileNames(const QStringList &answers);
void Reset();   // forgets every seam of this unit
} // namespace Test

} // namespace Dialogs
