// Shows one window of the program and saves a picture of the screen, to look at a window
// as a user sees it. Run under a virtual display, e.g.:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tools/screenshot frmClienti /tmp/clienti.png
// Windows are named by objectName (frmPassword, frmAvvio, frmClienti, frmChiamate ...).
// The per-use frmStatistiche is shown over sample archives (tools/Esempio.h); a third
// argument picks its chart by its row in the list (0 = the first). frmAvanzamento shows the
// progress box of a long export.
#include "app/Application.h"
#include "checks/CalcolaCodFisc.h"
#include "customers/ExpClienti.h"
#include "customers/FrmImportaClienti.h"
#include "ui/Avanzamento.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "base/ProgramFolder.h"
#include "stats/FrmStatistiche.h"
#include "tools/Esempio.h"

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        qWarning("usage: screenshot <window objectName> <file.png> [chart row]");
        return 2;
    }
    QTemporaryDir folder;   // a fresh program folder: no archive of the user's is touched
    ProgramFolder::Test::Set(folder.path());
    App::Initialise();
    App::CreateWindows();
    QWidget *window = nullptr;
    std::unique_ptr<QWidget> perUse;
    // The windows that show the archives show the sample ones.
    for (const char *onSamples : {"frmStatistiche", "frmExpClienti", "frmAvanzamento"})
        if (QLatin1String(argv[1]) == QLatin1String(onSamples))
            ScriviArchiviEsempio(QDate::currentDate());
    if (QLatin1String(argv[1]) == QLatin1String("frmStatistiche")) {
        auto statistiche = std::make_unique<TfrmStatistiche>();
        if (argc == 4)
            statistiche->MostraGrafico(TfrmStatistiche::Grafico(QByteArray(argv[3]).toInt()));
        perUse = std::move(statistiche);
        window = perUse.get();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(argv[1]))
            window = w;
    // Per-use dialogs are made on request.
    if (!window && QLatin1String(argv[1]) == QLatin1String("frmCalcolaCodFisc")) {
        auto *w = new TfrmCalcolaCodFisc;
        w->Load(QStringLiteral("De Luca Maria Grazia"), QStringLiteral("15/03/1990"), QStringLiteral("F"),
                QStringLiteral("Milano"), QStringLiteral("MI"));
        perUse.reset(w);
        window = w;
    }
    if (!window && QLatin1String(argv[1]) == QLatin1String("frmImportaClienti")) {
        // A small address-book file, its columns matched and checked.
        QFile csv(ProgramFolder::File(QStringLiteral("rubrica.csv")));
        if (csv.open(QIODevice::WriteOnly)) {
            csv.write("Cognome;Nome;Telefono;Cellulare;E-mail;Codice fiscale;CAP;Citt\xC3\xA0;Provincia;Interessi\n"
                      "Rossi;Mario;06 1234567;333 1234567;mario.rossi@esempio.it;RSSMRA80A01H501U;00184;Roma;rm;\n"
                      "Bianchi;Anna;02 7654321;;anna@esempio.it;BNCNNA70A41F205X;20121;Milano;MI;\n"
                      "Rossi;Mario;06 1234567;;;RSSMRA80A01H501U;00184;Roma;RM;\n"
                      "\xC8\x98tefan;Ionescu;011 555;;;;10121;Torino;TO;ricambi\n");
            csv.close();
        }
        auto *w = new TfrmImportaClienti;
        w->ApriFile(csv.fileName());
        perUse.reset(w);
        window = w;
    }
    if (!window && QLatin1String(argv[1]) == QLatin1String("frmExpClienti")) {
        // The customer export's grid over the sample archives.
        perUse.reset(new TfrmExpClienti);
        window = perUse.get();
    }
    if (!window && QLatin1String(argv[1]) == QLatin1String("frmAvanzamento")) {
        // The progress box of a long export over the customer export, as it shows once the
        // work has lasted: the count line and Annulla.
        perUse.reset(new TfrmExpClienti);
        perUse->show();
        {
            TAvanzamento progress(perUse.get(), QStringLiteral("Esportazione dei dati in corso..."),
                                  QStringLiteral("righe"));
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 1500)
                progress.Passo(t.elapsed() * 100, 250000);
            QApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
        }
        perUse.reset();
        App::DestroyWindows();
        return 0;
    }
    if (!window) {
        qWarning("no window named %s", argv[1]);
        return 1;
    }
    if (auto *main = qobject_cast<TMainWindow *>(window))
        main->ShowMaximised();
    else
        window->show();
    const QString file = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(700, &app, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(file);
        app.quit();
    });
    const int rc = app.exec();
    perUse.reset();
    App::DestroyWindows();
    return rc;
}
