/*
 * Builds the catalogue map and copies the curated files that it names. Small functions each return
 * one list, from a table written here or, for music and moving backgrounds, from tunes() and
 * movingBackgrounds(), and appData joins them with the template, sticker and animation categories.
 * Entries hold bare file names without a folder, so copyCurated puts photos, fonts and notes side
 * by side in the one output folder. Nothing is kept between calls.
 */
#include "Catalogue.h"

#include <QDir>
#include <QFile>
#include <cstdio>

#include "Motion.h"
#include "Music.h"
#include "Templates.h"

namespace content {

namespace {

// Width and height are stored as strings, so a reader has to convert them before calculating. Add
// a new ratio at the end: inserting one earlier would shift the positions after it, for example
// 4:5 from 3 to 4.
QVariantList ratios() {
    // Order matters: templates and presets name ratios by position (see ratio:: in Templates.h).
    const char* list[][3] = {{"9:16", "9", "16"},
                             {"1:1", "1", "1"},
                             {"16:9", "16", "9"},
                             {"4:5", "4", "5"},
                             {"4:3", "4", "3"}};
    QVariantList out;
    for (const auto& r : list)
        out.append(QVariantMap{{"title", r[0]}, {"width", r[1]}, {"height", r[2]}});
    return out;
}

QVariantList colours() {
    return {"#ffffff", "#000000", "#fff8e7", "#1e2a38", "#ff7e5f", "#feb47b", "#ffd26f", "#ffd200",
            "#d4af37", "#e63946", "#ff4f8b", "#ff2e88", "#8e2de2", "#8040ca", "#3f51b5", "#2193b0",
            "#4fc3f7", "#00e5ff", "#6dd5ed", "#11998e", "#38ef7d", "#0f2027", "#2c5364", "#7a5230"};
}

// Each pair becomes a map with a start and an end colour, unlike colours(), which is a flat list
// of strings.
QVariantList gradients() {
    const char* list[][2] = {{"#ff7e5f", "#feb47b"}, {"#0f2027", "#2c5364"}, {"#f7971e", "#ffd200"},
                             {"#2193b0", "#6dd5ed"}, {"#8e2de2", "#4a00e0"}, {"#11998e", "#38ef7d"},
                             {"#ee9ca7", "#ffdde1"}, {"#f12711", "#f5af19"}, {"#ff2e88", "#00e5ff"},
                             {"#d4af37", "#fff1b8"}};
    QVariantList out;
    for (const auto& g : list) out.append(QVariantMap{{"start", g[0]}, {"end", g[1]}});
    return out;
}

QVariantList music() {
    QVariantList items;
    for (const auto& tune : tunes())
        items.append(QVariantMap{{"title", tune.title}, {"file", tune.file}});
    return {QVariantMap{{"categoryName", "Lumvik"}, {"font", font::latoBlack}, {"items", items}}};
}

// The photo names are written out by hand and must match files in curated/photos, because
// copyCurated ships them under the same names. The movie names come from movingBackgrounds(), the
// list that also drives the rendering, so a new movie appears here without an edit.
QVariantList backgrounds() {
    QVariantList photos;
    for (const char* name :
         {"photo_dune_sunset.jpg", "photo_dune_dusk.jpg", "photo_drool_ocean.jpg",
          "photo_drool_ember.jpg", "photo_blobs_wine.jpg", "photo_truchet_gold.jpg",
          "photo_truchet_night.jpg", "photo_wood_amber.jpg", "photo_hex_violet.jpg",
          "photo_hex_sky.jpg", "photo_mist_waves.jpg"})
        photos.append(QVariantMap{{"type", "photo"}, {"file", name}});
    QVariantList videos;
    for (const auto& bg : movingBackgrounds())
        videos.append(QVariantMap{{"type", "video"}, {"file", bg.movie}});
    return {QVariantMap{{"categoryTitle", QString::fromUtf8("صور")}, {"items", photos}},
            QVariantMap{{"categoryTitle", QString::fromUtf8("فيديو")}, {"items", videos}}};
}

// The values are font file names, not family names. fontOf looks fonts up by the same names.
QVariantList fonts() {
    const QStringList latin = {font::latoBlack, font::openSansBold, font::spartanBold,
                               font::comfortaaBold, font::lobster};
    const QStringList arabic = {font::notoArabicBold, font::amiriBold, font::kufiBold,
                                font::lemonadaBold, font::lateef};
    return {QVariantMap{{"category", "English"}, {"fonts", latin}},
            QVariantMap{{"category", QString::fromUtf8("عربي")}, {"fonts", arabic}}};
}

QVariantList textStyles() {
    // The numbers are strings too, so they reach the catalogue exactly as typed, "3.0" and not 3.
    struct Style {
        const char *text, *stroke, *width, *shadow, *x, *y;
    };
    const Style list[] = {
        {"#ffffff", "#000000", "3.0", "#000000", "0.0", "6.0"},
        {"#000000", "#ffffff", "3.0", "#ffffff", "0.0", "0.0"},
        {"#ffd200", "#1e2a38", "4.0", "#000000", "4.0", "4.0"},
        {"#ff4f8b", "#ffffff", "3.0", "#8e2de2", "6.0", "6.0"},
        {"#fff8e7", "#d4af37", "2.0", "#3a1c32", "0.0", "8.0"},
        {"#00e5ff", "#0f2027", "4.0", "#ff2e88", "-6.0", "6.0"},
        {"#ff7e5f", "#3a1c32", "3.0", "#ffd26f", "5.0", "5.0"},
        {"#ffffff", "#8040ca", "5.0", "#8040ca", "0.0", "10.0"},
        {"#38ef7d", "#0f2027", "3.0", "#000000", "0.0", "6.0"},
        {"#1e2a38", "#6dd5ed", "4.0", "#6dd5ed", "4.0", "-4.0"},
    };
    QVariantList out;
    for (const auto& s : list)
        out.append(QVariantMap{{"textColor", s.text},
                               {"strokeColor", s.stroke},
                               {"strokeWidth", s.width},
                               {"shadowColor", s.shadow},
                               {"shadowOffsetX", s.x},
                               {"shadowOffsetY", s.y}});
    return out;
}

// Copies the files that match the patterns, without subfolders, and stops at the first failure. A
// folder with no match, or one that does not exist, gives an empty list and counts as success.
bool copyFolder(const QString& from, const QStringList& patterns, const QString& to) {
    for (const QString& name : QDir(from).entryList(patterns, QDir::Files)) {
        const QString target = to + "/" + name;
        // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
        QFile::remove(target);
        if (!QFile::copy(from + "/" + name, target)) {
            fprintf(stderr, "lumvik-content: cannot copy %s\n", qPrintable(name));
            return false;
        }
    }
    return true;
}

}  // namespace

// QVariantMap sorts by key, so the order of the lines below has no effect; the key names are what
// readers depend on.
QVariantMap appData(const Folders& folders) {
    return {
        {"ratio", ratios()},
        {"templates", templateCategories(folders)},
        {"stickers", stickerCategories()},
        {"stickeranim", stickerAnimationCategories()},
        {"colors", colours()},
        {"gradient", gradients()},
        {"music", music()},
        {"background", backgrounds()},
        {"fonts", fonts()},
        {"textstyle", textStyles()},
        {"textanim", textAnimationCategories()},
    };
}

bool copyCurated(const Folders& f) {
    // The licences travel with the files: the font licence texts, the packages' copyright files
    // and the notes that say where every file comes from.
    bool ok = copyFolder(f.curated + "/photos", {"*.jpg", "*.txt"}, f.out) &&
              copyFolder(f.curated + "/stickers", {"*.txt"}, f.out) &&
              copyFolder(f.curated + "/fonts", {"*.ttf", "*.otf", "*.txt"}, f.out);
    // Each folder calls its notes NOTES.md, so the folder name is added to keep them apart, as in
    // NOTES-fonts.md.
    for (const char* folder : {"photos", "stickers", "fonts"}) {
        const QString target = f.target(QStringLiteral("NOTES-%1.md").arg(folder));
        QFile::remove(target);
        ok = ok && QFile::copy(f.curated + "/" + folder + "/NOTES.md", target);
    }
    const QString notes = f.target("NOTES-content.md");
    QFile::remove(notes);
    return ok && QFile::copy(f.curated + "/../NOTES.md", notes);
}

}  // namespace content
