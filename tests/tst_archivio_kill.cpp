// The customer archive while instances of the program are killed (SIGKILL) in the middle of
// their saves: appending processes save new cards, changing processes rewrite random cards
// (only over the record as they loaded it), and every few saves one of them is killed and a
// new one takes its place. Afterwards: every save a process acknowledged is in the file,
// whole, exactly once; no record mixes two saves; at most one partial record stands at the
// end of the file, and the next save overwrites it.
// TELVARNO_KILLS sets how many processes are killed (60 by default), TELVARNO_APPENDERS and
// TELVARNO_CHANGERS how many of each run at once (3 and 3); run by hand with thousands of
// kills to measure: TELVARNO_KILLS=2000 build/tests/tst_archivio_kill
#include "archive/Archivio.h"
#include "archive/SchedaCliente.h"
#include "support/TestEnv.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

namespace {

using C = TSchedaCliente;

struct Worker {
    QProcess *process = nullptr;
    int id = 0;
    bool appender = true;
    int killAfter = 0;   // acknowledged saves before the kill
    int saves = 0;
    QByteArray pending;
    bool killed = false;
};

// Runs the processes and kills them, and keeps what they acknowledged.
class Run : public QObject
{
public:
    Run(const QString &folder, int kills) : m_folder(folder), m_target(kills) {}

    void Start(int appenders, int changers)
    {
        for (int i = 0; i < appenders; ++i)
            Spawn(true);
        for (int i = 0; i < changers; ++i)
            Spawn(false);
        // A safety net only: a run that never ends fails instead of hanging.
        QTimer::singleShot(240000 + m_target * 500, &m_loop, [this] {
            m_timedOut = true;
            StopAll();
        });
        m_loop.exec();
    }

    QHash<QString, int> acked;   // "A<w>:<k>" of every acknowledged new card
    int kills = 0;
    int changerKills = 0;   // of them, processes that were changing cards
    int finalKills = 0;
    int processes = 0;
    int rewrites = 0;
    QStringList failures;
    bool m_timedOut = false;

private:
    void Spawn(bool appender)
    {
        auto *w = new Worker;
        w->id = ++m_nextId;
        w->appender = appender;
        w->killAfter = int(m_random.bounded(1, 30));
        w->process = new QProcess(this);
        w->process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(w->process, &QProcess::readyReadStandardOutput, this, [this, w] { Read(w); });
        connect(w->process, &QProcess::finished, this, [this, w](int code, QProcess::ExitStatus status) {
            Read(w);
            if (!w->killed)
                failures << QStringLiteral("worker %1 ended by itself (%2, %3)").arg(w->id).arg(code).arg(int(status));
            m_running.removeOne(w);
            w->process->deleteLater();
            const bool appender = w->appender;
            delete w;
            if (!m_stopping)
                Spawn(appender);
            else if (m_running.isEmpty())
                m_loop.quit();
        });
        m_running << w;
        ++processes;
        w->process->start(QStringLiteral(WORKER_PATH),
                          {m_folder, QString::number(w->id), appender ? QStringLiteral("append") : QStringLiteral("rewrite")});
    }

    void Read(Worker *w)
    {
        w->pending += w->process->readAllStandardOutput();
        int end;
        while ((end = int(w->pending.indexOf('\n'))) >= 0) {
            const QByteArray line = w->pending.left(end);
            w->pending.remove(0, end + 1);
            if (line.startsWith("A "))
                acked.insert(QStringLiteral("A%1:%2").arg(w->id).arg(QString::fromLatin1(line.mid(2))), 0);
            else
                ++rewrites;
            ++w->saves;
        }
        if (!w->killed && !m_stopping && w->saves >= w->killAfter) {
            w->killed = true;
            w->process->kill();
            if (!w->appender)
                ++changerKills;
            if (++kills >= m_target)
                StopAll();
        }
    }

    void StopAll()
    {
        m_stopping = true;
        for (Worker *w : std::as_const(m_running)) {
            if (!w->killed) {
                w->killed = true;
                w->process->kill();
                ++finalKills;
            }
        }
        if (m_running.isEmpty())
            m_loop.quit();
    }

    QString m_folder;
    int m_target;
    int m_nextId = 0;
    bool m_stopping = false;
    QList<Worker *> m_running;
    QRandomGenerator m_random{20260305};
    QEventLoop m_loop;
};

} // namespace

class TestArchivioKill : public QObject
{
    Q_OBJECT
private slots:
    void killedDuringSaves();
};

void TestArchivioKill::killedDuringSaves()
{
    TestEnv env;
    const int target = qEnvironmentVariableIntValue("TELVARNO_KILLS") > 0 ? qEnvironmentVariableIntValue("TELVARNO_KILLS") : 60;
    // Cards to change from the start, as if appended by an earlier run.
    {
        TArchivio a;
        a.Open(kFileClienti, C::Size);
        for (int k = 0; k < 200; ++k) {
            const QString tag = QStringLiteral("A0:%1").arg(k);
            C r;
            for (int f = 0; f < C::FieldCount; ++f)
                r.Set(C::Field(f), tag);
            a.Seek(a.Count());
            a.Write(r);
        }
        a.Close();
    }
    Run run(env.Folder(), target);
    const auto setting = [](const char *name, int fallback) {
        return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
    };
    run.Start(setting("TELVARNO_APPENDERS", 3), setting("TELVARNO_CHANGERS", 3));
    QVERIFY(!run.m_timedOut);
    QCOMPARE(run.failures, QStringList());

    QFile archive(env.File(kFileClienti));
    QVERIFY(archive.open(QIODevice::ReadOnly));
    const qint64 size = archive.size();
    const char *bytes = size > 0 ? reinterpret_cast<const char *>(archive.map(0, size)) : nullptr;
    QVERIFY(size == 0 || bytes);
    const qint64 whole = size / C::Size;
    const qint64 tail = size % C::Size;
    QHash<QString, int> seen;
    int mixed = 0, changed = 0;
    for (qint64 i = 0; i < whole; ++i) {
        const C r = C(C::View(bytes + i * C::Size));
        const QString name = r.Get(C::Cliente);
        const QString tag = r.Get(C::Note);
        bool same = name.startsWith(u'A') && (tag == name || tag.startsWith(u'R'));
        for (int f = 0; f < C::FieldCount && same; ++f)
            if (f != C::Cliente)
                same = r.Get(C::Field(f)) == tag.left(C::Def(C::Field(f)).width);
        if (!same) {
            ++mixed;
            QStringList fields;
            for (int f = 0; f < C::FieldCount; ++f)
                fields << r.Get(C::Field(f));
            qWarning("mixed record %lld: %s", i + 1, qPrintable(fields.join(u'|')));
        }
        if (tag.startsWith(u'R'))
            ++changed;
        ++seen[name];
    }
    int lost = 0, twice = 0;
    for (auto it = run.acked.cbegin(); it != run.acked.cend(); ++it)
        if (seen.value(it.key()) == 0)
            ++lost;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > 1)
            ++twice;
    qInfo("%d processes, %d killed while saving (%d of them changing cards; +%d at the end); %lld records, "
          "%d acknowledged new cards, %d acknowledged changes (%d records changed); partial tail %lld bytes; "
          "lost %d, duplicated %d, mixed %d",
          run.processes, run.kills, run.changerKills, run.finalKills, whole, int(run.acked.size()), run.rewrites,
          changed, tail, lost, twice, mixed);
    archive.close();
    QCOMPARE(lost, 0);
    QCOMPARE(twice, 0);
    QCOMPARE(mixed, 0);

    // The next save lands right after the last whole record, over any partial one.
    C last;
    last.Set(C::Cliente, QStringLiteral("ultima"));
    TArchivio a;
    a.Open(kFileClienti, C::Size);
    a.Seek(a.Count());
    a.Write(last);
    QCOMPARE(qint64(a.Position()), whole + 1);
    a.Close();
    QCOMPARE(QFileInfo(env.File(kFileClienti)).size(), (whole + 1) * C::Size);
}

QTEST_MAIN(TestArchivioKill)
#include "tst_archivio_kill.moc"
