/*
 * Collects what a tree of widgets shows and checks it against a table of translations. Texts come
 * by two routes: visibleTexts asks the widgets for their properties, while the painting checks
 * render one widget at a time onto a recording device and read back the text items it received.
 * One device serves a whole pass, so what it recorded is taken out after each widget, before the
 * next one paints. StringTable reads its file once, in the constructor, and its lookups then
 * change nothing.
 */
#include "ScreenTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <utility>

namespace lumvik::testing {

namespace {

// Blank texts are dropped here, so callers can pass a tool tip or title without testing whether it
// is set.
void add(QStringList& texts, const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) texts.append(trimmed);
}

void addWidget(QStringList& texts, QWidget* w) {
    add(texts, w->toolTip());
    // A widget inside another window can carry a title too, but nothing displays it.
    if (w->isWindow()) add(texts, w->windowTitle());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // With AutoText the label itself decides by this same test, so tags are stripped just
        // where they would be rendered: "<b>Save</b>" is listed as "Save".
        const bool rich =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        add(texts,
            rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // The "&" marks the shortcut letter and is not part of the translation to compare in this
        // form: "&Save" is listed as "Save".
        add(texts, QString(button->text()).remove(QLatin1Char('&')));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Its content is what somebody typed, so the placeholder alone is taken.
        add(texts, edit->placeholderText());
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) add(texts, tabs->tabText(i));
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        add(texts, box->title());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Lists the closed choices too, not just the current one.
        for (int i = 0; i < combo->count(); ++i) add(texts, combo->itemText(i));
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        // Takes the display text of the first column, for the first 200 rows at most, so a long
        // list does not dominate the run. Rows are counted under the view's root index, which may
        // be a folder inside the model.
        if (QAbstractItemModel* model = view->model())
            for (int row = 0; row < qMin(model->rowCount(view->rootIndex()), 200); ++row)
                add(texts, model->index(row, 0, view->rootIndex()).data().toString());
    } else if (auto* bar = qobject_cast<QToolBar*>(w)) {
        for (QAction* action : bar->actions())
            if (action->isVisible()) add(texts, QString(action->text()).remove(QLatin1Char('&')));
    }
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        add(texts, box->text());
        add(texts, box->informativeText());
    }
}

// "%1", "%L2" and "%n" stand for any text.
QRegularExpression patternOf(const QString& translation) {
    // Digits are taken greedily, so "%12" is one place and not "%1" followed by a 2.
    static const QRegularExpression place(QStringLiteral("%L?(\\d+|n)"));
    QString pattern;
    qsizetype from = 0;
    for (auto it = place.globalMatch(translation); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The literal stretch before the place is escaped, or the brackets in "%1 (%2)" would
        // become a group of their own and shift the numbers of the captures that unisolatedPlaces
        // reads.
        pattern += QRegularExpression::escape(translation.mid(from, m.capturedStart() - from));
        pattern += QStringLiteral("(.+)");
        from = m.capturedEnd();
    }
    // The tail after the last place. A text such as "100%" has no place, so all of it is tail and
    // the pattern matches just that text.
    pattern += QRegularExpression::escape(translation.mid(from));
    // Anchoring makes the whole text match, not a part of it: "Open %1" accepts "Open trip" but
    // neither "Open " nor "Reopen trip". The option lets a place hold line breaks.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

// Root's visible widgets and those of the windows opened over it (alerts, sheets, dialogs).
QList<QWidget*> visibleWidgets(QWidget* root) {
    QList<QWidget*> roots{root};
    // A top-level widget without a parent cannot be tied to root and is left out, even when it is
    // visible.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != root && top->isVisible() && top->parentWidget() &&
            root->isAncestorOf(top->parentWidget()))
            roots.append(top);
    QList<QWidget*> widgets;
    for (QWidget* top : roots) {
        // Root may be hidden itself while a window over it is still shown; the others were tested
        // above.
        if (!top->isVisible()) continue;
        widgets.append(top);
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible()) widgets.append(w);
    }
    return widgets;
}

// One text item as the painter handed it over. The characters of a right-to-left item are in
// reading order, so its leftmost character on the screen is the last one here.
struct DrawnText {
    QString text;
    bool rightToLeft;
    QRectF box;  // the advance and the font's height, in the widget
    qreal baseline;
};

// Keeps the text drawn on it as runs: the text items given one after another with nothing else
// drawn between them, gathered by baseline into lines. Everything else is drawn nowhere.
class TextRecorder : public QPaintEngine {
  public:
    // Claiming all features keeps QPainter from emulating any, such as applying the transform
    // itself. Coordinates therefore arrive untransformed, and drawTextItem has to map them.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // Each run's lines, in reading order.
    QList<QStringList> takeRuns() {
        // Text drawn last has nothing after it to end its run, so it is closed here before the
        // list is handed over and emptied.
        closeRun();
        return std::exchange(runs_, {});
    }
    // Every text item drawn, where it was drawn.
    QList<DrawnText> takeDrawn() { return std::exchange(drawn_, {}); }

    bool begin(QPaintDevice*) override { return true; }
    // Ends the run with the painter, so texts from two paintings are never joined into one.
    bool end() override {
        closeRun();
        return true;
    }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
    }
    // The point given is the left end of the baseline, not a corner. At (10, 20) with ascent 12,
    // descent 4 and width 50, the box starts at (10, 8) and is 50 by 16 before the transform.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QRectF box = transform_.mapRect(
            QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        drawn_.append(DrawnText{item.text(), bool(item.renderFlags() & QTextItem::RightToLeft), box,
                                transform_.map(at).y()});
        const qreal baseline = transform_.map(at).y();
        // Compared with the item just before, with half a pixel of tolerance: baselines 20 and
        // 20.3 share a line, 36 starts another. Going back to an earlier baseline also starts a
        // new line.
        if (lines_.isEmpty() || qAbs(baseline - baseline_) > 0.5) lines_.append(QList<Piece>());
        baseline_ = baseline;
        lines_.last().append(Piece{item.text(), bool(item.renderFlags() & QTextItem::RightToLeft)});
    }
    // This and the overrides below paint nothing but separate texts: a title, an icon and a
    // caption drawn in that order give two runs.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { closeRun(); }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        closeRun();
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { closeRun(); }
    void drawRects(const QRect*, int) override { closeRun(); }
    void drawRects(const QRectF*, int) override { closeRun(); }
    void drawLines(const QLine*, int) override { closeRun(); }
    void drawLines(const QLineF*, int) override { closeRun(); }
    void drawEllipse(const QRectF&) override { closeRun(); }
    void drawEllipse(const QRect&) override { closeRun(); }
    void drawPath(const QPainterPath&) override { closeRun(); }
    void drawPoints(const QPointF*, int) override { closeRun(); }
    void drawPoints(const QPoint*, int) override { closeRun(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { closeRun(); }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { closeRun(); }
    Type type() const override { return QPaintEngine::User; }

  private:
    struct Piece {
        QString text;
        bool rightToLeft;
    };
    // Does nothing when no text is pending, so any shape may call it. Lines of blanks are dropped,
    // and a run made of nothing else is not recorded.
    void closeRun() {
        if (lines_.isEmpty()) return;
        QStringList lines;
        for (QList<Piece>& pieces : lines_) {
            // Pieces come left to right; a line of right-to-left text reads from the right.
            if (std::any_of(pieces.begin(), pieces.end(),
                            [](const Piece& p) { return p.rightToLeft; }))
                std::reverse(pieces.begin(), pieces.end());
            QString line;
            // Joined without a separator, because the spaces between words are part of the pieces.
            for (const Piece& piece : pieces) line += piece.text;
            if (!line.trimmed().isEmpty()) lines << line.simplified();
        }
        lines_.clear();
        if (!lines.isEmpty()) runs_.append(lines);
    }

    QTransform transform_;
    // Baseline of the last item; it has a meaning only while lines_ is not empty.
    qreal baseline_ = 0;
    // The run still open. closeRun moves it into runs_ as plain lines.
    QList<QList<Piece>> lines_;
    QList<QStringList> runs_;
    // Filled beside the runs and untouched by closeRun or takeRuns, so either record can be taken
    // without losing the other.
    QList<DrawnText> drawn_;
};

class TextRecordingDevice : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &engine_; }
    TextRecorder& recorder() { return engine_; }

  protected:
    // The figures have to agree with each other: 4000 pixels at 96 per inch are about 1058 mm. The
    // ratio of 1 makes a recorded coordinate a widget pixel, which clippedButtonLabels relies on
    // when it compares with the button's width.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 4000;
            case PdmWidthMM:
            case PdmHeightMM:
                return 1058;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    // Mutable because paintEngine() is const yet must return an engine that can be written to.
    mutable TextRecorder engine_;
};

// What a person types is theirs, in whatever language: the edit boxes and the views inside them.
bool isTyping(QWidget* w) {
    // Walks up from the widget itself, so the viewport inside a text edit counts as well. It stops
    // at the window, and a null widget gives false.
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return true;
    return false;
}

// Wraps the one text in a list, so a painted text is judged by the same rules as a listed one.
bool needsEntry(const QString& text, const StringTable& table, const QStringList& names) {
    return textsWithoutEntry({text}, table, names).size() == 1;
}

// A text of the project's own can be drawn in pieces that meet on one line (a selection drawn
// over the words being typed): a line made of such texts alone needs no entry.
bool onlyNames(QString line, const QStringList& names) {
    // With the name "Trip", the line "TripTrip" is used up and passes, while "Trip saved" leaves
    // "saved" and does not.
    for (const QString& name : names)
        if (!name.isEmpty()) line.remove(name);
    return line.trimmed().isEmpty();
}

}  // namespace

QStringList visibleTexts(QWidget* root) {
    QStringList texts;
    for (QWidget* w : visibleWidgets(root)) addWidget(texts, w);
    // The same text often comes from several places, such as a button and its tool tip.
    texts.removeDuplicates();
    return texts;
}

QStringList paintedTextsWithoutEntry(QWidget* root, const StringTable& table,
                                     const QStringList& names) {
    TextRecordingDevice device;
    QStringList missing;
    for (QWidget* w : visibleWidgets(root)) {
        if (isTyping(w)) continue;
        // Alone: the children paint their own texts in their own turn.
        w->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        for (const QStringList& run : device.recorder().takeRuns()) {
            // A name isolated inside a sentence is drawn in pieces of either direction whose
            // order on the line is not the text's: the widget's own text is checked instead.
            const QString joined = run.join(QLatin1Char(' '));
            if (std::any_of(joined.begin(), joined.end(),
                            [](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; }))
                continue;
            // The whole run is tried first, since a wrapped translation is drawn as several lines:
            // "Save the" and "project" pass together as "Save the project". The lines are tried
            // singly only when that fails.
            if (!needsEntry(joined, table, names)) continue;
            for (const QString& line : run)
                if (needsEntry(line, table, names) && !onlyNames(line, names)) missing << line;
        }
    }
    missing.removeDuplicates();
    return missing;
}

namespace {

// Paints w alone onto device as on the screen: a painter of the widget's direction, which a
// widget rendered onto a device of its own would not get.
void renderAsShown(QWidget* w, TextRecordingDevice& device) {
    {
        // The inner block destroys the painter, and so ends the painting, before the recorder is
        // read.
        QPainter painter(&device);
        painter.setLayoutDirection(w->layoutDirection());
        w->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    // Discards the runs, which these callers do not use; the drawn items stay for the caller's
    // takeDrawn().
    device.recorder().takeRuns();
}

}  // namespace

QStringList reversedPaths(QWidget* root) {
    TextRecordingDevice device;
    QStringList found;
    for (QWidget* w : visibleWidgets(root)) {
        if (isTyping(w)) continue;
        renderAsShown(w, device);
        QList<DrawnText> drawn = device.recorder().takeDrawn();
        // Each line as it reads on the screen, from left to right.
        std::stable_sort(drawn.begin(), drawn.end(), [](const DrawnText& a, const DrawnText& b) {
            // Baselines within half a pixel count as one line, ordered by left edge; otherwise the
            // higher line comes first.
            return qAbs(a.baseline - b.baseline) > 0.5 ? a.baseline < b.baseline
                                                       : a.box.left() < b.box.left();
        });
        QString line;
        qreal baseline = 0;
        const auto close = [&] {
            static const QRegularExpression marks(
                QStringLiteral("[\\x{200E}\\x{200F}\\x{2066}-\\x{2069}]"));
            static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
            // Direction marks are invisible, and one standing after the last "/" would hide it
            // from the test below.
            const QString shown = QString(line).remove(marks).trimmed();
            // A path "/home/user" laid out backwards shows as "home/user/" and is reported.
            // "/home/user/" is not, as it starts with its slash, and a lone "/" is too short.
            if (shown.size() > 1 && shown.endsWith(QLatin1Char('/')) &&
                !shown.startsWith(QLatin1Char('/')) && shown.contains(latin))
                found << shown;
            line.clear();
        };
        for (const DrawnText& piece : drawn) {
            if (!line.isEmpty() && qAbs(piece.baseline - baseline) > 0.5) close();
            baseline = piece.baseline;
            QString text = piece.text;
            // Turns reading order into screen order, so the characters of line run from left to
            // right whatever the piece's direction.
            if (piece.rightToLeft) std::reverse(text.begin(), text.end());
            line += text;
        }
        // The last line has no following piece to close it.
        close();
    }
    found.removeDuplicates();
    return found;
}

QStringList clippedButtonLabels(QWidget* root, int margin) {
    TextRecordingDevice device;
    QStringList found;
    for (QWidget* w : visibleWidgets(root)) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!button || button->text().trimmed().isEmpty()) continue;
        renderAsShown(button, device);
        // Grows to enclose the pieces that are not blank; leading or trailing spaces drawn as
        // pieces of their own do not count as label.
        QRectF label;
        for (const DrawnText& piece : device.recorder().takeDrawn())
            if (!piece.text.trimmed().isEmpty()) label |= piece.box;
        if (label.isEmpty()) continue;
        // With width 100 and margin 4, a label from 4 to 96 passes, while one starting at 3 or
        // ending at 97 is reported.
        if (label.left() < margin || label.right() > button->width() - margin)
            found << QStringLiteral("%1 (%2 to %3 of %4)")
                         .arg(QString(button->text()).remove(QLatin1Char('&')))
                         .arg(label.left())
                         .arg(label.right())
                         .arg(button->width());
    }
    return found;
}

// A file that cannot be opened leaves the table empty, which isEmpty() tells the caller.
StringTable::StringTable(const QString& tsFile) {
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader xml(&file);
    // Both outlive the loop's turns: a context's name stands before its messages and a source
    // before its translation, so they hold the key of the translation being read.
    QString context, source;
    while (!xml.atEnd()) {
        // False here usually means a closing tag, not the end of the file, so reading goes on
        // until atEnd().
        if (!xml.readNextStartElement()) continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // Read before readNext() moves on, since the attributes belong to the current tag.
            const bool unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            QStringList forms;
            // A plain translation has its text directly inside the tag. In one with plural forms,
            // blanks come first and the forms follow as elements.
            if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace())
                forms << xml.text().toString();
            // Runs to the closing tag; the atEnd() test stops it in a file that breaks off
            // earlier.
            while (!(xml.isEndElement() && xml.name() == QLatin1String("translation")) &&
                   !xml.atEnd()) {
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    forms << xml.readElementText();
                xml.readNext();
            }
            forms.removeAll(QString());
            // A translation marked unfinished that has text is listed here and still counts as an
            // entry below.
            if (unfinished || forms.isEmpty())
                unfinished_ << context + QStringLiteral(": ") + source;
            for (const QString& text : std::as_const(forms)) {
                texts_.insert(text, true);
                if (text.contains(QLatin1Char('%'))) patterns_.push_back(patternOf(text));
            }
        }
    }
}

bool StringTable::contains(const QString& shown) const {
    if (texts_.contains(shown)) return true;
    // A text cut short to fit shows the start of its entry.
    if (shown.endsWith(QChar(0x2026)) && shown.size() > 4) {
        // "Save the pro…" passes if an entry starts with "Save the pro". At least four characters
        // must precede the ellipsis, or a scrap would fit too many entries.
        const QString start = shown.chopped(1);
        for (auto it = texts_.keyBegin(); it != texts_.keyEnd(); ++it)
            if (it->startsWith(start)) return true;
    }
    // Last because it is the slowest. Cut texts come here too: "Export My tr…" matches "Export
    // %1", the place taking the ellipsis.
    for (const QRegularExpression& pattern : patterns_)
        if (pattern.match(shown).hasMatch()) return true;
    return false;
}

QStringList StringTable::unisolatedPlaces(const QStringList& shown) const {
    // A run of Latin letters left outside the isolates (U+2066..U+2069) of a place's text.
    static const QRegularExpression isolate(
        QStringLiteral("[\\x{2066}-\\x{2068}][^\\x{2069}]*(\\x{2069}|$)"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    // Isolated stretches are removed first, including one left open to the end of the place; a
    // Latin letter still there stands outside them.
    const auto bare = [](QString text) { return text.remove(isolate).contains(latin); };
    QStringList found;
    for (const QString& text : shown) {
        // Equal to an entry as it stands, so no place was filled in.
        if (texts_.contains(text)) continue;
        // A text can match several patterns, and which one made it is unknown. One match with all
        // its places isolated is enough to clear it.
        bool matched = false, clean = false;
        for (const QRegularExpression& pattern : patterns_) {
            const QRegularExpressionMatch match = pattern.match(text);
            if (!match.hasMatch()) continue;
            matched = true;
            bool placesClean = true;
            // Capture 0 is the whole text, so the places start at 1.
            for (int i = 1; i <= match.lastCapturedIndex(); ++i)
                if (bare(match.captured(i))) placesClean = false;
            if (placesClean) clean = true;
        }
        if (matched && !clean) found << text;
    }
    return found;
}

QStringList textsWithoutEntry(const QStringList& shown, const StringTable& table,
                              const QStringList& names) {
    // A name may be shown whole, a line of it at a time, or cut short to fit.
    QStringList known;
    for (const QString& name : names) {
        // The name "My  trip", a line break, "Day 1" becomes known as written, as "My trip Day 1",
        // and as the lines "My trip" and "Day 1".
        known << name << name.simplified();
        for (const QString& line : name.split(QLatin1Char('\n'))) known << line.simplified();
    }
    const auto isName = [&known](const QString& text) {
        if (known.contains(text) || known.contains(text.simplified())) return true;
        // Cut in the middle to fit: the start and the end of one name.
        if (text.count(QChar(0x2026)) == 1 && !text.endsWith(QChar(0x2026))) {
            const QString start = text.section(QChar(0x2026), 0, 0);
            const QString end = text.section(QChar(0x2026), 1);
            // "holi…2.mov" stands for "holiday 2.mov". The two ends need four characters together,
            // so that a few letters do not pass as a name.
            return start.size() + end.size() > 3 &&
                   std::any_of(known.begin(), known.end(), [&](const QString& name) {
                       return name.startsWith(start) && name.endsWith(end);
                   });
        }
        if (!text.endsWith(QChar(0x2026))) return false;
        const QString start = text.chopped(1).simplified();
        return start.size() > 3 &&
               std::any_of(known.begin(), known.end(),
                           [&start](const QString& name) { return name.startsWith(start); });
    };
    QStringList missing;
    for (const QString& text : shown) {
        // Numbers, times and symbols such as "12:30" need no translation.
        const bool hasLetter =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
        if (!hasLetter || text.size() < 2 || isName(text) || table.contains(text)) continue;
        missing << text;
    }
    return missing;
}

}  // namespace lumvik::testing
