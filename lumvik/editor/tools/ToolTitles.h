#pragma once
// The tool bar's titles: each is the key the editor dispatches on, the key of the item's label
// and the suffix of its icon "pro_tool_<title>"; the labels are the titles in the string tables'
// context "Tools".

#include <QString>

namespace lumvik::tools {

inline const QString text = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Text"));
inline const QString sticker = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Sticker"));
inline const QString media = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Media"));
inline const QString ratio = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Ratio"));
inline const QString music = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Music"));
inline const QString background = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Background"));
inline const QString soundOn = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Sound On"));
inline const QString soundOff = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Sound Off"));
inline const QString deleteTitle = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Delete"));
inline const QString replace = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Replace"));
inline const QString stickerAnim = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "StickerAnim"));
inline const QString opacity = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Opacity"));
inline const QString addMask = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Add Mask"));
inline const QString trim = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Trim"));
inline const QString color = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Color"));
inline const QString stickerGradient =
    QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Sticker Gradient"));
inline const QString scale = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Scale"));
inline const QString volume = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Volume"));
inline const QString musicTrim = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Music Trim"));
// Opened by the template browser's opener; no tool bar lists it.
inline const QString templateTool = QStringLiteral(QT_TRANSLATE_NOOP("Tools", "Template"));

// Every title a tool bar can list, for the icon set and its tests.
inline const QStringList& allTitles() {
    static const QStringList titles{
        text,     sticker,         media,   ratio,       music,    background, soundOn,
        soundOff, deleteTitle,     replace, stickerAnim, opacity,  addMask,    trim,
        color,    stickerGradient, scale,   volume,      musicTrim};
    return titles;
}

}  // namespace lumvik::tools
