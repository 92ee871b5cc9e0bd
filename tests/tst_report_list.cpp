// The list report and the engine's own behaviour: pagination, the date footer, literal
// list lines, the cut at the memo's edge, the print dialog and the preview window.
#include "reports/ListPrinting.h"
#include "reports/ReportEngine.h"
#include "reports/ReportPreview.h"
#include "support/TestEnv.h"
#include "tst_report_pdf.h"
#include "base/Clock.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QTest>
#include <QToolButton>

namespace {

// The fixed moment handed to Clock::Test::Set before each print; kFooter is its date as the footer
// writes it, so a footer that reads another clock no longer matches.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));
const QString kFooter = QStringLiteral("Stampa eseguita in data 05/03/2024");
const QString kTitle = QStringLiteral("Riepilogo clienti in archivio");

// Printable area of the landscape list page, in millimetres from the paper's corner.
constexpr double kMargin = 10;
// Landscape A4 is 210 mm high, so every list line and the footer must end at or above 200 mm from
// the top.
constexpr double kPrintableBottom = 210 - kMargin;
// Right edge of the list memo: 10 mm margin, 3 mm indent and 273 mm of width put it 286 mm from
// the paper's left edge; a cut line must end within the last 5 mm before it.
constexpr double kMemoRight = kMargin + 3 + 273;
// One list line is 12.822 report units; at 96 units per inch that is 12.822 / 3.7795 ≈ 3.392 mm
// between the tops of two lines on one page.
constexpr double kLineStepMm = 12.822 / (96.0 / 25.4);

QStringList NumberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 | Cliente numero %2 | MI | 02 1234567").arg(i, 4, 10, QLatin1Char('0')).arg(i);
    return lines;
}

} // namespace

class TestReportList : public QObject
{
    Q_OBJECT

private slots:
    // Skipping here skips every test of the class, also those that never read a PDF back.
    void initTestCase()
    {
        if (!PdfRead::ToolsAvailable())
            QSKIP("pdftotext/pdfinfo (poppler-utils) are not installed");
    }

    void pagination_data();
    void pagination();
    void linesPrintLiterally();
    void longLineIsCutAtTheMemoEdge();
    void heightsFollowTheLines();
    void printDialogChoosesPagesAndCopies_data();
    void printDialogChoosesPagesAndCopies();
    void cancelledPrintDialogPrintsNothing();
    void realPrintDialogGoesThroughTheModalSeam();
    void previewWindow();
};

void TestReportList::pagination_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("footerPage");   // 0-based

    // Page 1 holds the title and 53 lines, the next pages 56 lines each; the band keeps
    // 10 units under the last line and the 8 mm footer follows.
    QTest::newRow("empty list") << 0 << 1 << 0;
    QTest::newRow("one line") << 1 << 1 << 0;
    // 50 lines still leave room on page 1 for the band's 10 units under the last line and the 8 mm
    // footer.
    QTest::newRow("footer still fits") << 50 << 1 << 0;
    // 53 lines fill page 1, so the footer alone opens page 2.
    QTest::newRow("footer moves to the next page") << 53 << 2 << 1;
    QTest::newRow("200 lines") << 200 << 4 << 3;
}

void TestReportList::pagination()
{
    QFETCH(int, lineCount);
    QFETCH(int, pageCount);
    QFETCH(int, footerPage);
    TestEnv env;
    Clock::Test::Set(kNow);
    const QString out = env.File(QStringLiteral("lista.pdf"));
    PrintCapture capture(out);
    QWidget owner;
    const QStringList lines = NumberedLines(lineCount);

    QVERIFY(Reports::PrintList(&owner, kTitle, lines));
    // The print seam runs once per print and receives the engine's page count, which must already
    // agree with the PDF read back below.
    QCOMPARE(capture.calls, 1);
    QCOMPARE(capture.pages, pageCount);

    const PdfRead::Document doc = PdfRead::Read(out);
    QCOMPARE(doc.pages.size(), pageCount);
    for (const QSizeF &page : doc.pages) {
        QCOMPARE(qRound(page.width()), 297);
        QCOMPARE(qRound(page.height()), 210);
    }
    const QList<PdfRead::Line> printed = doc.Lines();
    QVERIFY(!printed.isEmpty());

    // The title once, at the top of the first page, on its grey bar.
    QCOMPARE(printed.first().Text(), kTitle);
    QCOMPARE(printed.first().page, 0);
    // The title lies between 1 mm and 6 mm below the top margin, with half a millimetre of slack
    // on each side.
    QVERIFY(printed.first().box.top() > kMargin + 1 - 0.5 && printed.first().box.bottom() < kMargin + 6 + 0.5);

    // Every list line once, in order, inside the printable area, 3.392 mm apart on a page.
    QList<PdfRead::Line> body;
    // Title and footer are the only lines that are not list lines, and Lines() orders by page then
    // height, so what is left is the list in print order.
    for (const PdfRead::Line &line : printed)
        if (line.Text() != kTitle && !line.Text().startsWith(QStringLiteral("Stampa eseguita")))
            body << line;
    QCOMPARE(body.size(), lineCount);
    for (int i = 0; i < body.size(); ++i) {
        QCOMPARE(body.at(i).Text(), lines.at(i));
        QVERIFY(body.at(i).box.bottom() <= kPrintableBottom);
        QVERIFY(body.at(i).box.left() >= kMargin + 3);
        // Only lines sharing a page are held to kLineStepMm, within 0.05 mm; a page change instead
        // restarts the band near the top margin.
        if (i > 0 && body.at(i).page == body.at(i - 1).page)
            QVERIFY(qAbs(body.at(i).box.top() - body.at(i - 1).box.top() - kLineStepMm) < 0.05);
        if (i > 0 && body.at(i).page != body.at(i - 1).page)
            QVERIFY(body.at(i).box.top() < kMargin + 3);   // a continued band starts at the top
    }

    // The date footer once, after the last line.
    QList<PdfRead::Line> footers;
    for (const PdfRead::Line &line : printed)
        if (line.Text().startsWith(QStringLiteral("Stampa eseguita")))
            footers << line;
    QCOMPARE(footers.size(), 1);
    QCOMPARE(footers.first().Text(), kFooter);
    QCOMPARE(footers.first().page, footerPage);
    QVERIFY(footers.first().box.bottom() <= kPrintableBottom);
    // The footer is checked against the last line only when both share a page; when the footer
    // opened a page of its own there is nothing above it to compare.
    if (!body.isEmpty() && body.last().page == footerPage)
        QVERIFY(footers.first().box.top() > body.last().box.bottom());
    if (lineCount == 0) {
        // Title band 8 mm, an empty master band of 10 units, the footer memo 2 mm down.
        const double memoTop = kMargin + 8 + 10 / (96.0 / 25.4) + 2;
        const double centre = footers.first().box.center().y();
        QVERIFY(centre > memoTop && centre < memoTop + 5);
    }
}

void TestReportList::linesPrintLiterally()
{
    TestEnv env;
    Clock::Test::Set(kNow);
    const QString out = env.File(QStringLiteral("lista.pdf"));
    PrintCapture capture(out);
    QWidget owner;
    // Bracketed tokens such as [DATE] and [TIME], and an unclosed bracket, must reach the page as
    // written; the third line even imitates the footer with [DATE] in place of the date.
    const QStringList lines = {QStringLiteral("[DATE]"), QStringLiteral("Cliente [TIME] [Zona] [abc"),
                               QStringLiteral("Stampa eseguita in data [DATE]")};
    QVERIFY(Reports::PrintList(&owner, kTitle, lines));

    const QList<PdfRead::Line> printed = PdfRead::Read(out).Lines();
    // Five lines: the title, the three list lines unchanged, and the real footer with the clock's
    // date last.
    QCOMPARE(printed.size(), 5);
    QCOMPARE(printed.at(1).Text(), lines.at(0));
    QCOMPARE(printed.at(2).Text(), lines.at(1));
    QCOMPARE(printed.at(3).Text(), lines.at(2));
    QCOMPARE(printed.at(4).Text(), kFooter);
}

void TestReportList::longLineIsCutAtTheMemoEdge()
{
    TestEnv env;
    Clock::Test::Set(kNow);
    const QString out = env.File(QStringLiteral("lista.pdf"));
    PrintCapture capture(out);
    QWidget owner;
    QStringList words;
    for (int i = 1; i <= 40; ++i)
        words << QStringLiteral("parola%1").arg(i, 2, 10, QLatin1Char('0'));
    // 40 words of 8 characters plus 39 blanks make 359 characters, far wider than the 273 mm memo.
    const QString longLine = words.join(QLatin1Char(' '));   // 359 characters, about 600 mm
    QVERIFY(Reports::PrintList(&owner, kTitle, {longLine, QStringLiteral("corta")}));

    const QList<PdfRead::Line> printed = PdfRead::Read(out).Lines();
    // Four printed lines (title, the cut line, "corta", footer) show that the cut text is dropped
    // rather than carried onto another line.
    QCOMPARE(printed.size(), 4);
    const PdfRead::Line cut = printed.at(1);
    QVERIFY(cut.box.right() <= kMemoRight);
    QVERIFY(cut.box.right() > kMemoRight - 5);   // the memo's width is used up
    QVERIFY(cut.Text().size() < longLine.size());
    QVERIFY(longLine.startsWith(cut.Text()));
    QCOMPARE(printed.at(2).Text(), QStringLiteral("corta"));   // no wrapping onto a second line
}

void TestReportList::heightsFollowTheLines()
{
    TestEnv env;
    QWidget owner;
    TReport *report = Reports::ListReport(&owner);
    // The same owner gets the same template object back, so the memo and band pointers taken below
    // stay valid across both fills.
    QCOMPARE(Reports::ListReport(&owner), report);   // one template per window
    // The first page holds no objects and there is no third page; memo and band are found by name,
    // and a band's name does not answer a memo lookup.
    QVERIFY(report->Page(0)->Objects().empty());
    QVERIFY(report->Page(2) == nullptr);
    TReportMemo *memo = report->FindMemo(QStringLiteral("txtRiepilogo"));
    TReportBand *band = report->FindBand(QStringLiteral("MasterData"));
    QVERIFY(memo && band);
    QVERIFY(report->FindMemo(QStringLiteral("MasterData")) == nullptr);

    Reports::FillList(*report, kTitle, NumberedLines(3));
    QCOMPARE(memo->Lines().size(), 3);
    // Heights grow by 12.822 per line: three lines give a 38.466 memo and a 48.466 band, the band
    // always 10 more than the memo.
    QCOMPARE(memo->Height(), 3 * 12.822);
    QCOMPARE(band->Height(), 3 * 12.822 + 10);
    QCOMPARE(report->FindMemo(QStringLiteral("txtTitolo"))->Text(), kTitle);

    // A second fill replaces the lines instead of adding to them.
    Reports::FillList(*report, kTitle, {});
    QCOMPARE(memo->Lines().size(), 0);
    QCOMPARE(memo->Height(), 0.0);
    QCOMPARE(band->Height(), 10.0);
}

void TestReportList::printDialogChoosesPagesAndCopies_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QStringList>("firstLines");   // first list line of each printed page

    QTest::newRow("all pages") << 0 << 0 << 1 << QStringList{"0001", "0054", "0110", "0166"};
    QTest::newRow("pages 2 to 3") << 2 << 3 << 1 << QStringList{"0054", "0110"};
    QTest::newRow("last page, two copies") << 4 << 4 << 2 << QStringList{"0166", "0166"};
}

void TestReportList::printDialogChoosesPagesAndCopies()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(QStringList, firstLines);
    TestEnv env;
    Clock::Test::Set(kNow);
    const QString out = env.File(QStringLiteral("lista.pdf"));
    PrintCapture capture(out);
    // The seam calls adjust after pointing the printer at the PDF, so the range and copy count set
    // here are what the engine finds on the printer it prints with.
    capture.adjust = [&](QPrinter &printer) {
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        printer.setCopyCount(copies);
    };
    QWidget owner;
    QVERIFY(Reports::PrintList(&owner, kTitle, NumberedLines(200)));

    const PdfRead::Document doc = PdfRead::Read(out);
    QCOMPARE(doc.pages.size(), firstLines.size());
    QStringList firsts;
    for (int page = 0; page < doc.pages.size(); ++page) {
        for (const PdfRead::Line &line : doc.Lines()) {
            if (line.page == page && line.Text() != kTitle) {
                // The first word of a list line is its four-digit number, which is what firstLines
                // holds.
                firsts << line.words.first().text;
                break;
            }
        }
    }
    QCOMPARE(firsts, firstLines);
}

void TestReportList::cancelledPrintDialogPrintsNothing()
{
    TestEnv env;
    const QString out = env.File(QStringLiteral("lista.pdf"));
    // With confirm false the seam answers as a cancelled dialog, before any output file is set.
    PrintCapture capture(out, false);
    QWidget owner;
    // A cancel makes PrintList return false, no PDF appears and no message box is logged.
    QVERIFY(!Reports::PrintList(&owner, kTitle, NumberedLines(5)));
    QCOMPARE(capture.calls, 1);
    QVERIFY(!QFile::exists(out));
    QVERIFY(Msg::Test::Log().isEmpty());
}

void TestReportList::realPrintDialogGoesThroughTheModalSeam()
{
    // Without a print seam the toolkit's dialog is shown through Dialogs::RunModal,
    // so a test that does not expect printing never blocks on it.
    TestEnv env;
    QWidget owner;
    int shown = 0;
    // The handler sees every dialog run through Dialogs::RunModal, counts only print dialogs and
    // rejects each, which stands for the user closing it.
    Dialogs::Test::SetModalHandler([&](QDialog *dialog) {
        if (qobject_cast<QPrintDialog *>(dialog))
            ++shown;
        return int(QDialog::Rejected);
    });
    QVERIFY(!Reports::PrintList(&owner, kTitle, NumberedLines(5)));
    QCOMPARE(shown, 1);
}

void TestReportList::previewWindow()
{
    TestEnv env;
    Clock::Test::Set(kNow);
    const QString out = env.File(QStringLiteral("anteprima.pdf"));
    PrintCapture capture(out);
    QWidget owner;
    // 60 lines fill page 1 with 53 and put 7 on page 2, so the preview must build two page
    // widgets.
    TReport *report = Reports::ListReport(&owner);
    Reports::FillList(*report, kTitle, NumberedLines(60));

    bool seen = false;
    Dialogs::Test::SetModalHandler([&](QDialog *dialog) {
        auto *preview = qobject_cast<TReportPreview *>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        seen = true;
        // QVERIFY and QCOMPARE expand to a bare return on failure, which only compiles in a void
        // function; this inner lambda gives them one, and a failed check still falls through to
        // the Chiudi click and the int result below.
        [&] {
            QVERIFY(preview->isModal());
            QStringList buttons;
            for (QAbstractButton *b : preview->findChildren<QAbstractButton *>())
                buttons << b->objectName();
            buttons.sort();
            QCOMPARE(buttons, (QStringList{"btnChiudi", "btnSchermoIntero", "btnStampa", "btnZoom"}));

            // 100 %: the landscape A4 page is 297 mm at 96 pixels per inch.
            QCOMPARE(preview->Zoom(), 1.0);
            QCOMPARE(preview->findChild<QLabel *>(QStringLiteral("lblZoom"))->text(), QStringLiteral("100 %"));
            QWidget *page1 = preview->findChild<QWidget *>(QStringLiteral("pagAnteprima1"));
            QVERIFY(preview->findChild<QWidget *>(QStringLiteral("pagAnteprima2")));
            // 297 mm at 96 pixels per inch is 297 × 96 / 25.4 ≈ 1122.5, so page 1 is 1123 pixels
            // wide at 100 % and 2245 at 200 %.
            QCOMPARE(page1->width(), qRound(297 * 96 / 25.4));

            auto *zoom = preview->findChild<QToolButton *>(QStringLiteral("btnZoom"));
            // Zoom levels are actions in btnZoom's menu; triggering actZoom200 must resize the
            // page widgets and rewrite lblZoom together.
            zoom->menu()->findChild<QAction *>(QStringLiteral("actZoom200"))->trigger();
            QCOMPARE(page1->width(), qRound(297 * 96 / 25.4 * 2));
            QCOMPARE(preview->findChild<QLabel *>(QStringLiteral("lblZoom"))->text(), QStringLiteral("200 %"));

            // The full-screen button toggles: a first click sets Qt::WindowFullScreen, a second
            // clears it.
            preview->findChild<QToolButton *>(QStringLiteral("btnSchermoIntero"))->click();
            QVERIFY(preview->windowState() & Qt::WindowFullScreen);
            preview->findChild<QToolButton *>(QStringLiteral("btnSchermoIntero"))->click();
            QVERIFY(!(preview->windowState() & Qt::WindowFullScreen));

            // Printing from the preview prints the pages shown, after the print dialog.
            preview->findChild<QToolButton *>(QStringLiteral("btnStampa"))->click();
            // This is the seam's first call, so printing from the preview goes through the same
            // print dialog; the preview stays open afterwards.
            QCOMPARE(capture.calls, 1);
            QVERIFY(preview->isVisible());
        }();
        preview->findChild<QToolButton *>(QStringLiteral("btnChiudi"))->click();
        return preview->result();
    });
    // Show(true) runs the preview through the modal handler above; afterwards the one print made
    // from the preview must hold both pages with the title first.
    report->Show(true);
    QVERIFY(seen);
    QCOMPARE(capture.calls, 1);
    const PdfRead::Document doc = PdfRead::Read(out);
    QCOMPARE(doc.pages.size(), 2);
    QCOMPARE(doc.Lines().first().Text(), kTitle);
}

QTEST_MAIN(TestReportList)
#include "tst_report_list.moc"
