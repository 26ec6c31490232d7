#pragma once
// The tool bar's titles: each is the key the editor dispatches on, the key of the item's label
// and the suffix of its icon "pro_tool_<title>".

#include <QString>

namespace lumvik::tools {

inline const QString text = QStringLiteral("Text");
inline const QString sticker = QStringLiteral("Sticker");
inline const QString media = QStringLiteral("Media");
inline const QString ratio = QStringLiteral("Ratio");
inline const QString music = QStringLiteral("Music");
inline const QString background = QStringLiteral("Background");
inline const QString soundOn = QStringLiteral("Sound On");
inline const QString soundOff = QStringLiteral("Sound Off");
inline const QString deleteTitle = QStringLiteral("Delete");
inline const QString replace = QStringLiteral("Replace");
inline const QString stickerAnim = QStringLiteral("StickerAnim");
inline const QString opacity = QStringLiteral("Opacity");
inline const QString addMask = QStringLiteral("Add Mask");
inline const QString trim = QStringLiteral("Trim");
inline const QString color = QStringLiteral("Color");
inline const QString stickerGradient = QStringLiteral("Sticker Gradient");
inline const QString scale = QStringLiteral("Scale");
inline const QString volume = QStringLiteral("Volume");
inline const QString musicTrim = QStringLiteral("Music Trim");
// Opened by the template browser's opener; no tool bar lists it.
inline const QString templateTool = QStringLiteral("Template");

// Every title a tool bar can list, for the icon set and its tests.
inline const QStringList& allTitles() {
    static const QStringList titles{
        text,     sticker,         media,   ratio,       music,    background, soundOn,
        soundOff, deleteTitle,     replace, stickerAnim, opacity,  addMask,    trim,
        color,    stickerGradient, scale,   volume,      musicTrim};
    return titles;
}

}  // namespace lumvik::tools
