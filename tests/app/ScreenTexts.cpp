#include "ScreenTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QXmlStreamReader>

namespace lumvik::testing {

namespace {

void add(QStringList& texts, const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) texts.append(trimmed);
}

void addWidget(QStringList& texts, QWidget* w) {
    add(texts, w->toolTip());
    if (w->isWindow()) add(texts, w->windowTitle());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const bool rich =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        add(texts,
            rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        add(texts, QString(button->text()).remove(QLatin1Char('&')));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        add(texts, edit->placeholderText());
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) add(texts, tabs->tabText(i));
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        add(texts, box->title());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i) add(texts, combo->itemText(i));
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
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
    static const QRegularExpression place(QStringLiteral("%L?(\\d+|n)"));
    QString pattern;
    qsizetype from = 0;
    for (auto it = place.globalMatch(translation); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pattern += QRegularExpression::escape(translation.mid(from, m.capturedStart() - from));
        pattern += QStringLiteral(".+");
        from = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(translation.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

QStringList visibleTexts(QWidget* root) {
    QStringList texts;
    QList<QWidget*> roots{root};
    // Windows opened over the screen (alerts, sheets, dialogs) belong to it too.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != root && top->isVisible() && top->parentWidget() &&
            root->isAncestorOf(top->parentWidget()))
            roots.append(top);
    for (QWidget* top : roots) {
        if (!top->isVisible()) continue;
        addWidget(texts, top);
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible()) addWidget(texts, w);
    }
    texts.removeDuplicates();
    return texts;
}

StringTable::StringTable(const QString& tsFile) {
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const bool unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            QStringList forms;
            if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace())
                forms << xml.text().toString();
            while (!(xml.isEndElement() && xml.name() == QLatin1String("translation")) &&
                   !xml.atEnd()) {
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    forms << xml.readElementText();
                xml.readNext();
            }
            forms.removeAll(QString());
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
        const QString start = shown.chopped(1);
        for (auto it = texts_.keyBegin(); it != texts_.keyEnd(); ++it)
            if (it->startsWith(start)) return true;
    }
    for (const QRegularExpression& pattern : patterns_)
        if (pattern.match(shown).hasMatch()) return true;
    return false;
}

QStringList textsWithoutEntry(const QStringList& shown, const StringTable& table,
                              const QStringList& names) {
    QStringList missing;
    for (const QString& text : shown) {
        const bool hasLetter =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
        if (!hasLetter || text.size() < 2 || names.contains(text) || table.contains(text)) continue;
        missing << text;
    }
    return missing;
}

}  // namespace lumvik::testing
