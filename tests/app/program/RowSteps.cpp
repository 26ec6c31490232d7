// Steps on the editor's timeline: every kind of row (background, a template's photo or movie, a
// photo and a movie added through Media from the library, a sticker, a text, music) chosen with
// no panel open and with each kind of panel open (the media picker, the sticker panel, Ratio and
// music trim among them), and each panel then closed by its close control. Choosing a row opens and
// closes panels, which makes the timeline shorter or taller and rebuilds its items while the click
// is still being answered. The driver finds the items through the timeline's "items" property
// (their kinds, the parts in sight and where each whole item is) and brings a row out of sight
// into sight by dragging the rows towards it, as a hand does.

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "Driver.h"
#include "Screen.h"
#include "Steps.h"

namespace drive {

namespace {

enum class Row { background, media, addedPhoto, addedMovie, sticker, text, music };

// The rows the template has, and those added from the library once they are.
const Row allRows[] = {Row::background, Row::media,      Row::addedPhoto, Row::addedMovie,
                       Row::sticker,    Row::text,       Row::music};

// The file of the layer added through Media, once it is: it tells that layer's row from the
// template's stickers, of the same kind.
QString& addedFile(Row row) {
    static QString photo, movie, none;
    return row == Row::addedPhoto ? photo : row == Row::addedMovie ? movie : none;
}

QString rowName(Row row) {
    switch (row) {
        case Row::background:
            return QStringLiteral("background");
        case Row::media:
            return QStringLiteral("template's photo or movie");
        case Row::addedPhoto:
            return QStringLiteral("Media photo");
        case Row::addedMovie:
            return QStringLiteral("Media movie");
        case Row::sticker:
            return QStringLiteral("sticker");
        case Row::text:
            return QStringLiteral("text");
        case Row::music:
            return QStringLiteral("music");
    }
    return QString();
}

struct Item {
    QString kind;
    QString file;
    QRect rect;   // the part in sight; empty when out of sight
    QRect frame;  // the whole item, in sight or not
};

bool rowOfKind(Row row, const Item& item) {
    const QString& kind = item.kind;
    const auto added = [&item] {
        return !item.file.isEmpty() && (item.file == addedFile(Row::addedPhoto) ||
                                        item.file == addedFile(Row::addedMovie));
    };
    switch (row) {
        case Row::background:
            return kind == QLatin1String("bg");
        case Row::media:
            return kind == QLatin1String("overlay") || kind == QLatin1String("mask") ||
                   kind == QLatin1String("margin");
        case Row::addedPhoto:
        case Row::addedMovie:
            return kind == QLatin1String("sticker") && !addedFile(row).isEmpty() &&
                   item.file == addedFile(row);
        case Row::sticker:
            return kind == QLatin1String("sticker") && !added();
        case Row::text:
            return kind == QLatin1String("text");
        case Row::music:
            return kind == QLatin1String("music");
    }
    return false;
}

QWidget* inEditor(const QString& name) {
    QWidget* editor = editorOnTop();
    return editor ? shownNamed(name, "QWidget", editor) : nullptr;
}

QWidget* timeline() {
    return inEditor(QStringLiteral("timelineView"));
}

// The kinds, files and parts in sight of the timeline's items, as it tells them.
QList<Item> items() {
    QList<Item> list;
    if (QWidget* strip = timeline())
        for (const QVariant& item : strip->property("items").toList()) {
            const QVariantMap map = item.toMap();
            list.append({map.value(QStringLiteral("kind")).toString(),
                         map.value(QStringLiteral("file")).toString(),
                         map.value(QStringLiteral("rect")).toRectF().toAlignedRect(),
                         map.value(QStringLiteral("frame")).toRectF().toAlignedRect()});
        }
    return list;
}

bool hasRow(Row row) {
    for (const Item& item : items())
        if (rowOfKind(row, item)) return true;
    return false;
}

// The part in sight of the first item of the row's kind, when enough of it shows to be clicked.
QRect rowInSight(Row row) {
    for (const Item& item : items())
        if (rowOfKind(row, item) && item.rect.width() >= 6 && item.rect.height() >= 6)
            return item.rect;
    return QRect();
}

// The whole of the first item of the row's kind, in sight or not.
QRect rowFrame(Row row) {
    for (const Item& item : items())
        if (rowOfKind(row, item)) return item.frame;
    return QRect();
}

// Whether the tool bar, or the panel that opened, shows that the row's layer is chosen.
bool rowChosen(Row row) {
    switch (row) {
        case Row::background:
            return inEditor(QStringLiteral("tool_Background"));
        case Row::media:
            return inEditor(QStringLiteral("tool_Replace")) ||
                   (inEditor(QStringLiteral("tool_Opacity")) &&
                    !inEditor(QStringLiteral("tool_StickerAnim")) &&
                    !inEditor(QStringLiteral("tool_Color")));
        // A photo added through Media is drawn as it is: its only tool is Opacity; a movie
        // also has Trim and its sound, and neither can be replaced.
        case Row::addedPhoto:
            return inEditor(QStringLiteral("tool_Opacity")) &&
                   !inEditor(QStringLiteral("tool_Trim")) &&
                   !inEditor(QStringLiteral("tool_Replace")) &&
                   !inEditor(QStringLiteral("tool_StickerAnim")) &&
                   !inEditor(QStringLiteral("tool_Color"));
        case Row::addedMovie:
            return inEditor(QStringLiteral("tool_Trim")) &&
                   inEditor(QStringLiteral("tool_Opacity")) &&
                   !inEditor(QStringLiteral("tool_Replace"));
        case Row::sticker:
            return inEditor(QStringLiteral("tool_StickerAnim")) ||
                   inEditor(QStringLiteral("tool_Color"));
        case Row::text:
            return inEditor(QStringLiteral("textEditView"));
        case Row::music:
            return inEditor(QStringLiteral("tool_Volume"));
    }
    return false;
}

// The panel's close control: the panel area's, or the text panel's own.
QWidget* closeControl() {
    if (QWidget* area = inEditor(QStringLiteral("btnClosePanel"))) return area;
    if (QWidget* text = inEditor(QStringLiteral("textEditView")))
        return shownNamed(QStringLiteral("btnClose"), "QAbstractButton", text);
    return nullptr;
}

// With LUMVIK_DRIVE_TRACE, a line on what a row's tap did and when.
void traceTap(const Driver& driver, Row row, const QString& what) {
    static const bool on = qEnvironmentVariableIsSet("LUMVIK_DRIVE_TRACE");
    if (!on) return;
    std::fprintf(stdout, "lumvik-drive: tap the %s row at %lld ms: %s\n", qPrintable(rowName(row)),
                 static_cast<long long>(driver.elapsed()), qPrintable(what));
    std::fflush(stdout);
}

// Clicks the middle of the row's item in sight and waits for the editor to show it chosen. The
// timeline first settles at its height (a panel's opening or closing animates it); a row out of
// sight is brought to the middle of the rows' area by dragging the rows towards it, in a few
// moves each no longer than the area is high (each move is answered and painted before the next,
// so a drag of a pixel a move costs as many repaints, which a sanitized program on one busy CPU
// takes seconds for). The drag starts clear of the range thumbs, which sit at the chosen item's
// ends near the start of the strip, on the side of the area the rows move away from.
void tapRow(Driver& driver, Row row) {
    struct State {
        bool clicked = false;
        int tries = 0;
        int height = -1;
        QElapsedTimer since;  // the height's, then the click's
    };
    auto state = std::make_shared<State>();
    driver.add(
        QStringLiteral("tap the %1 row").arg(rowName(row)), {},
        [&driver, row, state] {
            if (state->clicked) {
                if (state->since.elapsed() <= 300 || !rowChosen(row)) return false;
                traceTap(driver, row, QStringLiteral("chosen"));
                return true;
            }
            QWidget* strip = need(driver, timeline(), QStringLiteral("the timeline"));
            if (strip->height() != state->height || !state->since.isValid()) {
                state->height = strip->height();
                state->since.start();
                traceTap(driver, row, QStringLiteral("the strip's height %1").arg(state->height));
                return false;
            }
            if (state->since.elapsed() < 300) return false;
            const QRect rect = rowInSight(row);
            if (rect.isValid()) {
                traceTap(driver, row, QStringLiteral("click"));
                click(strip, rect.center());
                traceTap(driver, row, QStringLiteral("clicked"));
                state->clicked = true;
                state->since.start();
                return false;
            }
            const QRect frame = rowFrame(row);
            const QRect area = strip->property("rowsArea").toRectF().toAlignedRect();
            if (++state->tries > 24 || !frame.isValid() || area.height() < 24)
                driver.fail(QStringLiteral("no %1 row came into sight").arg(rowName(row)));
            // Less than the start of a drag is taken for a press; more than the area is high
            // would leave the strip.
            const int reach = area.height() - 8;
            int by = std::clamp(area.center().y() - frame.center().y(), -reach, reach);
            if (std::abs(by) < 12) by = by < 0 ? -12 : 12;
            const int across = strip->isRightToLeft() ? -120 : 120;
            const QPoint from(strip->width() / 2 + across,
                              by < 0 ? area.bottom() - 4 : area.top() + 4);
            traceTap(driver, row, QStringLiteral("drag %1 by %2").arg(state->tries).arg(by));
            drag(strip, from, from + QPoint(0, by), 1 + std::abs(by) / 20);
            traceTap(driver, row, QStringLiteral("dragged"));
            return false;
        },
        20000);
}

void closeOpenPanel(Driver& driver) {
    driver.add(
        QStringLiteral("close the panel by its close control"),
        [] {
            if (QWidget* close = closeControl()) click(close);
        },
        [&driver] { return driver.elapsed() > 300 && !closeControl(); }, 5000);
}

struct Panel {
    QString name;  // the panel's object name; empty for none
    Row row;       // the row whose tool opens it
    QString tool;  // the tool that opens it; empty when choosing the row does
};

void openPanel(Driver& driver, const Panel& panel) {
    tapRow(driver, panel.row);
    if (!panel.tool.isEmpty())
        driver.add(
            QStringLiteral("the %1 tool").arg(panel.tool),
            [&driver, panel] {
                click(need(driver, inEditor(QStringLiteral("tool_") + panel.tool), panel.tool));
            },
            [panel] { return inEditor(panel.name) != nullptr; }, 5000);
    driver.add(
        QStringLiteral("the %1 panel").arg(panel.name), {},
        [panel] { return inEditor(panel.name) != nullptr; }, 5000);
}

// The media picker's grid, when it shows.
QAbstractItemView* pickerGrid() {
    QWidget* picker = inEditor(QStringLiteral("pickerView"));
    const QList<QWidget*> grids = picker ? shown("QAbstractItemView", picker) : QList<QWidget*>();
    return grids.isEmpty() ? nullptr : qobject_cast<QAbstractItemView*>(grids.first());
}

// The grid's cell of the file, when it is in view.
QRect pickerCell(QAbstractItemView* grid, const QString& name) {
    if (!grid || !grid->model()) return QRect();
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QModelIndex index = grid->model()->index(row, 0);
        if (index.data().toString() != name) continue;
        const QRect rect = grid->visualRect(index) & grid->viewport()->rect();
        return rect.width() >= 6 && rect.height() >= 6 ? rect : QRect();
    }
    return QRect();
}

}  // namespace

void addFromMedia(Driver& driver, const QString& name, bool movie) {
    const Row row = movie ? Row::addedMovie : Row::addedPhoto;
    auto before = std::make_shared<QSet<QString>>();
    showMainTools(driver);
    driver.add(
        QStringLiteral("the Media tool, for %1").arg(name),
        [&driver, before] {
            for (const Item& item : items()) before->insert(item.file);
            click(need(driver, inEditor(QStringLiteral("tool_Media")), QStringLiteral("Media")));
        },
        [name] { return pickerCell(pickerGrid(), name).isValid(); }, 30000);
    driver.add(QStringLiteral("screenshot"),
               [&driver] { driver.shot(QStringLiteral("media-picker")); }, {});
    driver.add(
        QStringLiteral("choose %1 in the media picker").arg(name),
        [&driver, name] {
            QAbstractItemView* grid = pickerGrid();
            need(driver, grid, QStringLiteral("the media picker"));
            click(grid->viewport(), pickerCell(grid, name).center());
        },
        [before, row] {
            if (hudShown()) return false;
            for (const Item& item : items())
                if (item.kind == QLatin1String("sticker") && !before->contains(item.file)) {
                    addedFile(row) = item.file;
                    return true;
                }
            return false;
        },
        120000);
}

void addMusic(Driver& driver, const QString& path) {
    auto before = std::make_shared<QStringList>();
    showMainTools(driver);
    driver.add(
        QStringLiteral("the Music tool, for %1").arg(path),
        [&driver, before] {
            for (const Item& item : items())
                if (item.kind == QLatin1String("music")) before->append(item.file);
            click(need(driver, inEditor(QStringLiteral("tool_Music")), QStringLiteral("Music")));
        },
        [] { return shownNamed(QStringLiteral("documentPicker"), "QFileDialog") != nullptr; },
        30000);
    driver.add(
        QStringLiteral("choose %1 in the file dialog").arg(path),
        [&driver, path] {
            auto* dialog = qobject_cast<QFileDialog*>(
                shownNamed(QStringLiteral("documentPicker"), "QFileDialog"));
            need(driver, dialog, QStringLiteral("the file dialog"));
            // What the dialog's Open gives for that file.
            dialog->selectFile(path);
            emit dialog->filesSelected({path});
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        },
        [before] {
            if (hudShown() || shownNamed(QStringLiteral("documentPicker"), "QFileDialog"))
                return false;
            QStringList now;
            for (const Item& item : items())
                if (item.kind == QLatin1String("music")) now.append(item.file);
            return !now.isEmpty() && now != *before;
        },
        120000);
}

void openTextPanel(Driver& driver) {
    openPanel(driver, {QStringLiteral("textEditView"), Row::text, QString()});
}

void tapEveryRow(Driver& driver) {
    driver.add(
        QStringLiteral("every kind of row on the timeline"),
        [&driver] {
            QStringList missing;
            for (Row row : allRows)
                if (!hasRow(row)) missing.append(rowName(row));
            if (!missing.isEmpty())
                driver.fail(QStringLiteral("the template has no %1 row").arg(missing.join(", ")));
        },
        {});
    const Panel panels[] = {
        {QString(), Row::background, QString()},
        {QStringLiteral("textEditView"), Row::text, QString()},
        {QStringLiteral("BgView"), Row::background, QStringLiteral("Background")},
        {QStringLiteral("opacityView"), Row::media, QStringLiteral("Opacity")},
        {QStringLiteral("StickerAnimationView"), Row::sticker, QStringLiteral("StickerAnim")},
        {QStringLiteral("volumeView"), Row::music, QStringLiteral("Volume")},
        {QStringLiteral("MusicView"), Row::music, QStringLiteral("Music Trim")},
        // The main tools, which a text's row shows with its panel.
        {QStringLiteral("ratioView"), Row::text, QStringLiteral("Ratio")},
        {QStringLiteral("StickerView"), Row::text, QStringLiteral("Sticker")},
        {QStringLiteral("pickerView"), Row::text, QStringLiteral("Media")},
    };
    for (const Panel& panel : panels) {
        for (Row row : allRows) {
            if (!panel.name.isEmpty()) openPanel(driver, panel);
            tapRow(driver, row);
            closeOpenPanel(driver);
        }
        driver.add(QStringLiteral("screenshot"),
                   [&driver, panel] {
                       driver.shot(QStringLiteral("rows-%1").arg(
                           panel.name.isEmpty() ? QStringLiteral("no-panel") : panel.name));
                   },
                   {});
    }
}

}  // namespace drive
