/*
 * Checks how fitText breaks a text into lines for a box, measuring with the same application font
 * that it passes in. The first test runs a table of texts through one box, then puts the shown
 * lines back together and compares them with the source. The second follows a path wrapped in
 * direction marks through the breaks and rebuilds it from the pieces.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>

#include "lumvik/overlays/FittedText.h"

namespace lumvik {
namespace {

TEST(FittedTextTest, LinesBreakBetweenWordsAndInsideWordsTooLong) {
    const QFont font = QApplication::font();
    const QFontMetricsF metrics(font);
    const QString path = "/home/someone/Videos/" + QString(60, 'x') + "/result.mov";
    struct Case {
        const char* name;
        QString text;
        int maxLines;
        bool truncated;
    };
    const Case cases[] = {
        {"short", "Saved", 100, false},
        {"words", "The movie was saved to the videos folder of this computer", 100, false},
        {"path without spaces", path, 100, false},
        {"too many lines", QString("word ").repeated(200), 100, true},
        {"two lines at most", "Your video was saved to the library of this computer", 2, true},
    };
    const QSizeF box(120, 300);
    for (const Case& c : cases) {
        const FittedText fitted = fitText(c.text, font, box, c.maxLines);
        // This has to stop the test on failure, because last() below needs at least one line.
        ASSERT_FALSE(fitted.lines.isEmpty()) << c.name;
        EXPECT_EQ(fitted.truncated, c.truncated) << c.name;
        EXPECT_LE(fitted.lines.size(), c.maxLines) << c.name;
        EXPECT_LE(fitted.size.width(), box.width()) << c.name;
        EXPECT_LE(fitted.size.height(), box.height()) << c.name;
        for (const QString& line : fitted.lines)
            EXPECT_LE(metrics.horizontalAdvance(line), box.width() + 0.5) << c.name;
        // Lines end at words: what is shown, put back together, starts the text.
        QStringList shown = fitted.lines;
        // The line with the ellipsis is checked and then dropped, since the mark is not in the
        // source and would spoil the prefix test.
        if (c.truncated) {
            EXPECT_TRUE(shown.last().endsWith(QChar(0x2026))) << c.name;
            shown.removeLast();
        }
        // A break between words swallows the space, so it is put back here; a path without spaces
        // is cut inside the word and its pieces join directly.
        const QString joined = shown.join(c.text.contains(' ') ? " " : "");
        EXPECT_TRUE(c.text.simplified().startsWith(joined)) << c.name;
        // The path is left out: its 92 characters are one word, which has to be cut to fit 120
        // pixels.
        if (c.text.contains(' '))
            for (const QString& line : shown)
                for (const QString& word : line.split(' '))
                    EXPECT_TRUE(c.text.split(' ').contains(word)) << c.name << " cut " << word.toStdString();
    }
    EXPECT_TRUE(fitText("", font, box).lines.isEmpty());
    EXPECT_EQ(fitText("a b", font, QSizeF(0, 0)).lines.size(), 0);
}

// Each line is drawn as a paragraph of its own: a path isolated in a right-to-left sentence
// that a break cuts in two is closed and opened again, so neither part is drawn backwards.
TEST(FittedTextTest, AnIsolateCutByABreakIsWholeOnEachLine) {
    const QFont font = QApplication::font();
    const QString path = "/home/someone/Videos/" + QString(40, 'x') + "/result.mov";
    const QString text = QStringLiteral("\u062d\u064f\u0641\u0650\u0638 \u0641\u064a ") + QChar(0x2068) +
                         path + QChar(0x2069) + QStringLiteral(" \u0627\u0644\u0622\u0646");
    const FittedText fitted = fitText(text, font, QSizeF(120, 600));
    // With fewer lines, perhaps no break would fall inside the path.
    ASSERT_GE(fitted.lines.size(), 3);
    QString shownPath;
    for (const QString& line : fitted.lines) {
        EXPECT_EQ(line.count(QChar(0x2068)), line.count(QChar(0x2069))) << line.toStdString();
        const qsizetype open = line.indexOf(QChar(0x2068));
        if (open < 0) continue;
        // With the marks at 3 and 10 this takes the six characters from 4 to 9.
        shownPath += line.mid(open + 1, line.indexOf(QChar(0x2069), open) - open - 1);
    }
    EXPECT_EQ(shownPath, path);
}

}  // namespace
}  // namespace lumvik
