// Windows on small screens: the cards and the tall dialogs get a scroll area when the
// screen's free area is smaller than they are, and stay exactly as they were when it is not.
#include "app/Application.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "ui/ScreenFit.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

QWidget *Card(const QString &card)
{
    return card == QLatin1String("clienti") ? static_cast<QWidget *>(frmClienti()) : frmChiamate();
}

// The client area of a maximised window: the free area less the title bar and borders.
QRect Maximised(const QWidget *w)
{
    const QRect area = ScreenFit::AvailableArea(w);
    return QRect(area.topLeft(), area.size() - ScreenFit::kDecoration);
}

// The card as the window manager puts a maximised window (the offscreen platform
// maximises to its own screen instead).
void ShowCard(QWidget *w)
{
    const QRect area = Maximised(w);
    w->setGeometry(area);
    ShowActive(w);
    w->setGeometry(area);
}

// Every named control's place and size within the card's panel.
QHash<QString, QRect> Layout(QWidget *w)
{
    QWidget *panel = Control(w, "panContainer");
    QHash<QString, QRect> places;
    for (QWidget *c : panel->findChildren<QWidget *>())
        if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")))
            places.insert(c->objectName(), QRect(c->mapTo(panel, QPoint(0, 0)), c->size()));
    return places;
}

} // namespace

class TestSchermo : public QObject
{
    Q_OBJECT
private slots:
    void largeScreensChangeNothing_data();
    void largeScreensChangeNothing();
    void smallScreensScroll_data();
    void smallScreensScroll();
    void tallDialogsScroll();
    void programDialogsOnSmallScreens_data();
    void programDialogsOnSmallScreens();
};

void TestSchermo::largeScreensChangeNothing_data()
{
    QTest::addColumn<QString>("card");
    QTest::newRow("customers") << "clienti";
    QTest::newRow("calls") << "chiamate";
}

void TestSchermo::largeScreensChangeNothing()
{
    QFETCH(QString, card);
    QHash<QString, QRect> large;
    {
        TestEnv env(true);
        ScreenFit::Test::SetAvailableArea(QRect(0, 0, 2560, 1400));
        QWidget *w = Card(card);
        ShowCard(w);
        large = Layout(w);
    }
    TestEnv env(true);   // 1280 x 1024
    QWidget *w = Card(card);
    ShowCard(w);
    QVERIFY(!w->findChild<QScrollArea *>(QStringLiteral("scrSchermo")));
    QCOMPARE(w->geometry(), Maximised(w));
    QCOMPARE(Control(w, "panContainer")->parentWidget(), Control(w, "imgSfondo"));
    QCOMPARE(Control(w, "imgSfondo")->parentWidget(), w);
    // The panel keeps its size, centred; every control its place in it.
    QWidget *panel = Control(w, "panContainer");
    QCOMPARE(panel->size(), QSize(995, 692));
    QCOMPARE(panel->geometry().center(), Control(w, "imgSfondo")->rect().center());
    const QHash<QString, QRect> here = Layout(w);
    QCOMPARE(here.size(), large.size());
    QVERIFY(here.size() > 50);
    QCOMPARE(here, large);
}

void TestSchermo::smallScreensScroll_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QRect>("area");
    // 1366 x 768 with a 40-pixel panel; 1920 x 1080 at 150 % (1280 x 720) with a 32-pixel panel.
    QTest::newRow("customers 1366x768") << "clienti" << QRect(0, 0, 1366, 728);
    QTest::newRow("calls 1366x768") << "chiamate" << QRect(0, 0, 1366, 728);
    QTest::newRow("customers 150%") << "clienti" << QRect(0, 32, 1280, 688);
    QTest::newRow("calls 150%") << "chiamate" << QRect(0, 32, 1280, 688);
}

void TestSchermo::smallScreensScroll()
{
    QFETCH(QString, card);
    QFETCH(QRect, area);
    QHash<QString, QRect> reference;
    {
        TestEnv env(true);
        QWidget *w = Card(card);
        ShowCard(w);
        reference = Layout(w);
    }
    TestEnv env(true);
    ScreenFit::Test::SetAvailableArea(area);
    QWidget *w = Card(card);
    ShowCard(w);
    auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("scrSchermo"));
    QVERIFY(scroll);
    QVERIFY(scroll->isVisible());
    QVERIFY(w->height() <= area.height());
    QVERIFY(w->width() <= area.width());
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // Controls keep their size and place in the panel.
    QCOMPARE(Layout(w), reference);

    // Every box that takes the focus comes into view, whichever way the focus gets there.
    QList<QWidget *> boxes;
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        if (e->isVisible() && !qobject_cast<QComboBox *>(e->parentWidget()))
            boxes << e;
    for (QComboBox *c : w->findChildren<QComboBox *>())
        boxes << c;
    QVERIFY(boxes.size() > 15);
    QWidget *viewport = scroll->viewport();
    for (QWidget *box : boxes) {
        box->setFocus(Qt::OtherFocusReason);
        QVERIFY(box->hasFocus());
        const QRect inView(box->mapTo(viewport, QPoint(0, 0)), box->size());
        QVERIFY2(viewport->rect().contains(inView), qPrintable(box->objectName()));
    }
    // The controls at the bottom (navigation, hint bar) can be scrolled to.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QWidget *bottom = Control(w, "panInfo");
    const QRect hint(bottom->mapTo(viewport, QPoint(0, 0)), bottom->size());
    QVERIFY(viewport->rect().contains(hint));
}

void TestSchermo::tallDialogsScroll()
{
    // A fixed dialog taller than the screen's free area: its controls move, in place, into a
    // scroll area; on a large screen it is left as it is.
    TestEnv env(true);
    ScreenFit::Test::SetAvailableArea(QRect(0, 0, 1024, 560));
    QDialog d;
    d.setFixedSize(900, 660);
    auto *top = new QLineEdit(&d);
    top->setObjectName(QStringLiteral("txtAlto"));
    top->setGeometry(10, 10, 200, 30);
    auto *low = new QLineEdit(&d);
    low->setObjectName(QStringLiteral("txtBasso"));
    low->setGeometry(10, 620, 200, 30);
    auto *hidden = new QLineEdit(&d);
    hidden->setObjectName(QStringLiteral("txtNascosto"));
    hidden->hide();
    ShowActive(&d);
    QScrollArea *scroll = ScreenFit::FitFixed(&d, QSize(900, 660));
    QVERIFY(scroll);
    QCOMPARE(ScreenFit::FitFixed(&d, QSize(900, 660)), scroll);
    QVERIFY(d.height() <= 560 - ScreenFit::kDecoration.height());
    QCOMPARE(low->geometry(), QRect(10, 620, 200, 30));
    QVERIFY(low->isVisible());
    QVERIFY(!hidden->isVisible());
    low->setFocus();
    QVERIFY(scroll->viewport()->rect().contains(QRect(low->mapTo(scroll->viewport(), QPoint(0, 0)), low->size())));

    ScreenFit::Test::SetAvailableArea(kDesktop);
    QDialog large;
    large.setFixedSize(900, 660);
    QVERIFY(!ScreenFit::FitFixed(&large, QSize(900, 660)));
    QCOMPARE(large.size(), QSize(900, 660));
}

void TestSchermo::programDialogsOnSmallScreens_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("statistics") << "clienti" << "cmdStatistiche" << "frmStatistiche" << true;
    QTest::newRow("customer export") << "clienti" << "cmdEsporta" << "frmExpClienti" << true;
    QTest::newRow("call export") << "chiamate" << "cmdEsporta" << "frmExpChiamate" << true;
    QTest::newRow("attachments") << "clienti" << "cmdFile" << "frmAllegaCartella" << false;
    QTest::newRow("search") << "clienti" << "cmdTrova" << "frmTrovaClienti" << false;
}

void TestSchermo::programDialogsOnSmallScreens()
{
    // The program's own windows taller than 600 pixels scroll where the free area is 608
    // pixels high; the smaller ones stay as they are.
    QFETCH(QString, card);
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(bool, scrolls);
    TestEnv env(true);
    ScreenFit::Test::SetAvailableArea(QRect(0, 0, 1366, 728 - 120));
    QWidget *w = Card(card);
    ShowCard(w);
    QString seen;
    bool scrolled = false, fits = false, whole = false;
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        seen = d->objectName();
        auto *scroll = d->findChild<QScrollArea *>(QStringLiteral("scrSchermo"), Qt::FindDirectChildrenOnly);
        scrolled = scroll != nullptr;
        fits = d->height() <= ScreenFit::AvailableArea(d).height() - ScreenFit::kDecoration.height();
        if (scroll) {
            // Every control now lives in the panel, which keeps the window's own size.
            QWidget *panel = scroll->widget();
            whole = panel->objectName() == QLatin1String("panSchermo")
                    && d->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size() == 1;
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        }
        return 0;
    });
    Click(w, button);
    Dialogs::Test::SetModalHandler(nullptr);
    QCOMPARE(seen, dialog);
    QCOMPARE(scrolled, scrolls);
    if (scrolls) {
        QVERIFY(fits);
        QVERIFY(whole);
    }
}

QTEST_MAIN(TestSchermo)
#include "tst_schermo.moc"
