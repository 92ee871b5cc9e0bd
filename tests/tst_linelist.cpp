// The shared result list: ordering, find in list with its wrap-around, fixed-width columns.
#include "support/TestEnv.h"
#include "lists/LineList.h"
#include "ui/MessageBox.h"
#include "base/TextRules.h"

#include <QTest>

class TestLineList : public QObject
{
    Q_OBJECT
private slots:
    void sortFoldsOnlyAsciiLetters();
    void findInList_data();
    void findInList();
    void textRules_data();
    void textRules();
    void screenTextBreaksLines_data();
    void screenTextBreaksLines();
    void fixedColumn_data();
    void fixedColumn();
    void selection();
};

void TestLineList::sortFoldsOnlyAsciiLetters()
{
    QStringList lines = {"rossi", "Bianchi", "ROSSA", "_x", "\u00C8lia", "b", "Zeta", "abc"};
    // Sorts in place; "b" comes before "Bianchi" as its prefix, and "ROSSA" before "rossi" because
    // "a" comes before "i" once folded.
    TLineList::SortLines(lines);
    // '_' (95) sorts after the capitals' folded form is taken as small letters (97+):
    // codes compare with A-Z read as a-z; È (200) comes after every ASCII letter.
    QCOMPARE(lines, (QStringList{"_x", "abc", "b", "Bianchi", "ROSSA", "rossi", "Zeta", "\u00C8lia"}));
}

void TestLineList::findInList_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("presses");   // the row each press selects; -1 = selection unchanged
    const QStringList six = {"uno", "ROSSI due", "tre", "quattro", "de rossi cinque", "sei"};
    // The search starts after the selected row and is case-insensitive for ASCII: from row 0 it
    // finds "ROSSI due", then "de rossi cinque", then wraps back to row 1.
    QTest::newRow("steps and wraps") << six << "rossi" << QList<int>{1, 4, 1, 4};
    QTest::newRow("found nowhere") << six << "verdi" << QList<int>{-1, -1};
    // An empty text finds nothing and leaves the selection as it was.
    QTest::newRow("empty text") << six << "" << QList<int>{-1};
    // The only match is the selected row itself, so each press wraps round to it.
    QTest::newRow("only the selected line holds it") << six << "tre" << QList<int>{2, 2, 2};
    // "È" is not folded to "è", so only the second line matches.
    QTest::newRow("accent not folded") << QStringList{"\u00E8 qui", "\u00C8 QUI"} << "\u00C8" << QList<int>{1, 1};
    // The trailing blank is part of the text: only "rossi mario" holds "rossi ".
    QTest::newRow("blank counts") << QStringList{"rossi", "rossi mario"} << "rossi " << QList<int>{1, 1};
}

void TestLineList::findInList()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QFETCH(QList<int>, presses);
    TFindInList find;
    int selected = 0;
    for (int expected : presses) {
        const int row = find.Next(lines, selected, text);
        QCOMPARE(row, expected);
        if (row >= 0)
            selected = row;
    }
    // A different text starts again from the top.
    if (lines.size() == 6)
        QCOMPARE(find.Next(lines, 4, QStringLiteral("uno")), 0);
}

void TestLineList::textRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    // Trim drops blanks and control characters at both ends; the case functions change only the
    // ASCII letters and leave controls and blanks as they are.
    QTest::newRow("blanks and controls") << " \t\x01" "ab c\r\n" << "ab c" << " \t\x01" "AB C\r\n" << " \t\x01" "ab c\r\n";
    QTest::newRow("accents keep their case") << "\u00E0\u00C8x" << "\u00E0\u00C8x" << "\u00E0\u00C8X" << "\u00E0\u00C8x";
    // U+00A0 is neither trimmed nor changed.
    QTest::newRow("no-break space is no blank") << "\u00A0a" << "\u00A0a" << "\u00A0A" << "\u00A0a";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void TestLineList::textRules()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(TextRules::Trim(text), trimmed);
    QCOMPARE(TextRules::UpperAscii(text), upper);
    QCOMPARE(TextRules::LowerAscii(TextRules::UpperAscii(text)), lower);
}

void TestLineList::screenTextBreaksLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("screen");
    // "\n\r" pairs, like "\r\n", become one line break, so the blank line between the sentences
    // remains.
    QTest::newRow("lf cr pairs") << "Attenzione.\n\r\n\rRiprovare." << "Attenzione.\n\nRiprovare.";
    QTest::newRow("cr lf pairs") << "a\r\nb" << "a\nb";
    QTest::newRow("plain") << "a b" << "a b";
}

void TestLineList::screenTextBreaksLines()
{
    QFETCH(QString, text);
    QFETCH(QString, screen);
    QCOMPARE(Msg::ScreenText(text), screen);
}

void TestLineList::fixedColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("column");
    // The text is trimmed before padding: "Rossi" plus three blanks makes 8.
    QTest::newRow("padded") << " Rossi " << 8 << "Rossi   ";
    QTest::newRow("cut") << "Abcdefghijkl" << 5 << "Abcde";
    QTest::newRow("empty") << "" << 3 << "   ";
}

void TestLineList::fixedColumn()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, column);
    QCOMPARE(TextRules::FixedColumn(text, width), column);
}

void TestLineList::selection()
{
    TestEnv env;
    TLineList list(nullptr);
    // With true the lines come out sorted: index 1 holds "b", which came first in the list given;
    // nothing is selected yet.
    list.SetLines(QStringList{"b", "a"}, true);
    QCOMPARE(list.Selected(), -1);
    list.Select(1);
    QCOMPARE(list.SelectedText(), QStringLiteral("b"));
    list.Clear();
    QCOMPARE(list.Selected(), -1);
    list.Select(0);   // nothing to select in an empty list
    QCOMPARE(list.Selected(), -1);
}

QTEST_MAIN(TestLineList)
#include "tst_linelist.moc"
