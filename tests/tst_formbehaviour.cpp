// A window's behaviour tables are code: a wrong entry must stop the program at once, with
// a message naming it, in the Release build as much as in the Debug one. Each wrong
// table is built in a child run of this program, which must die with that message.
#include "ui/FormBehaviour.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

namespace {

// Marks a run of this program as a child run. Its value names the wrong table to build, or is
// "none" for right tables.
const char *const kFaultVariable = "TELVARNO_TABLE_FAULT";

// Builds the wrong table named `fault` on a small window; returns only if nothing stopped it.
int BuildFaultyTable(const QByteArray &fault)
{
    // Every expected message for a window table begins with this object name, "frmProva".
    QWidget form;
    form.setObjectName(QStringLiteral("frmProva"));
    auto *txtUno = new QLineEdit(&form);
    txtUno->setObjectName(QStringLiteral("txtUno"));
    auto *txtDue = new QLineEdit(&form);
    txtDue->setObjectName(QStringLiteral("txtDue"));
    // A separate window, so txtAltrove is not a control of form; the foreignField case needs this.
    QWidget other;
    auto *txtAltrove = new QLineEdit(&other);
    txtAltrove->setObjectName(QStringLiteral("txtAltrove"));

    TFormBehaviour behaviour(&form);
    // Each branch makes one wrong call, and the process should stop inside it. An unknown fault
    // name builds nothing and falls through to return 0.
    if (fault == "nullField")
        behaviour.SetFields({{txtUno, 5}, {nullptr, 5}});
    else if (fault == "foreignField")
        behaviour.SetFields({{txtUno, 5}, {txtAltrove, 5}});
    else if (fault == "twiceField")
        behaviour.SetFields({{txtUno, 5}, {txtDue}, {txtUno}});
    else if (fault == "twiceChain")
        behaviour.SetEnterChain({txtUno, txtDue, txtUno});
    else if (fault == "nullAction")
        behaviour.SetEnterAction(txtUno, nullptr);
    else if (fault == "twiceHint")
        behaviour.SetHints({{txtUno, QStringLiteral("a")}, {txtUno, QStringLiteral("b")}});
    else if (fault == "nullClearer")
        behaviour.SetHintClearers({&form, nullptr});
    else if (fault == "nullTab")
        TFormBehaviour::SetTabChain({txtUno, nullptr, txtDue});
    else if (fault == "twiceTab")
        TFormBehaviour::SetTabChain({txtUno, txtDue, txtUno});
    else if (fault == "none") {
        // The same calls with right entries: distinct boxes of this window, one hint, a clearer
        // that is not null, and a Tab chain with no repeats.
        behaviour.SetFields({{txtUno, 5}, {txtDue, 5}});
        behaviour.SetEnterChain({txtUno, txtDue});
        behaviour.SetHints({{txtDue, QStringLiteral("a")}});
        behaviour.SetHintClearers({&form});
        TFormBehaviour::SetTabChain({txtDue, txtUno});
    }
    // Reaching this line gives a normal exit with code 0. rightTablesRun expects that, and it
    // fails the CrashExit check in wrongEntryStops.
    return 0;
}

} // namespace

class TestFormBehaviour : public QObject
{
    Q_OBJECT
private slots:
    void wrongEntryStops_data();
    void wrongEntryStops();
    void rightTablesRun();
};

void TestFormBehaviour::wrongEntryStops_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // Fault names must match the branches of BuildFaultyTable. Messages are checked with
    // contains(), so the child may write more text around them.
    QTest::newRow("field without widget") << "nullField" << "frmProva: a field entry has no widget";
    QTest::newRow("field of another window") << "foreignField"
                                             << "frmProva: the field entry txtAltrove is not a control of this window";
    QTest::newRow("field twice") << "twiceField" << "frmProva: the box txtUno is in the field table twice";
    QTest::newRow("chain twice") << "twiceChain" << "frmProva: the box txtUno is in the Enter chain twice";
    QTest::newRow("empty Enter action") << "nullAction" << "frmProva: the Enter action of txtUno is empty";
    QTest::newRow("two hints") << "twiceHint" << "frmProva: txtUno has two hints";
    QTest::newRow("clearer without widget") << "nullClearer" << "frmProva: a hint clearer entry has no widget";
    QTest::newRow("Tab entry without widget") << "nullTab" << "a Tab chain entry has no widget";
    QTest::newRow("Tab entry twice") << "twiceTab" << "the Tab chain holds txtUno twice";
}

void TestFormBehaviour::wrongEntryStops()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Starts from the parent's whole environment and adds only the fault variable.
    env.insert(QString::fromLatin1(kFaultVariable), fault);
    child.setProcessEnvironment(env);
    // Relaunches this same executable with no arguments; main sees the variable and builds the
    // table instead of running the tests.
    child.start(QCoreApplication::applicationFilePath(), {});
    // After 30 seconds without an exit the row fails instead of waiting forever.
    QVERIFY(child.waitForFinished(30000));
    // CrashExit: the child did not return from main, so the wrong entry stopped it.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    // On a mismatch, the child's standard error becomes the failure text.
    QVERIFY2(err.contains(message), qPrintable(err));
}

// The same calls with right tables go through.
void TestFormBehaviour::rightTablesRun()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFaultVariable), QStringLiteral("none"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Code 0 is what BuildFaultyTable returns after building the right tables.
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    // The application object must exist before BuildFaultyTable creates any widget.
    QApplication app(argc, argv);
    // Checked before QTest runs, so a child run never runs the test slots and never starts
    // children of its own.
    if (qEnvironmentVariableIsSet(kFaultVariable))
        return BuildFaultyTable(qgetenv(kFaultVariable));
    TestFormBehaviour test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formbehaviour.moc"
