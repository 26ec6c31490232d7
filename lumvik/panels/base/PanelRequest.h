#pragma once
// How the editor asks for a tool panel without knowing its widget: the panel's name (the editor's
// outlet name), the height of the panel area and the values the panel is seeded with before it
// is shown. A request with an empty name closes the open panel. GUI thread.

#include <QString>

#include "lumvik/model/BaseInfo.h"

namespace lumvik {

namespace panels {
inline const QString textEditView = QStringLiteral("textEditView");
inline const QString stickerView = QStringLiteral("stickerView");
inline const QString stickerAnimView = QStringLiteral("stickerAnimView");
inline const QString bgView = QStringLiteral("bgView");
inline const QString colorView = QStringLiteral("colorView");
inline const QString gradientView = QStringLiteral("gradientView");
inline const QString opacityView = QStringLiteral("opacityView");
inline const QString fontSizeView = QStringLiteral("fontSizeView");
inline const QString volumeView = QStringLiteral("volumeView");
inline const QString blurView = QStringLiteral("blurView");
inline const QString layoutView = QStringLiteral("layoutView");
inline const QString ratioView = QStringLiteral("ratioView");
inline const QString musicView = QStringLiteral("musicView");
inline const QString durationView = QStringLiteral("durationView");
}  // namespace panels

// Heights of the panel area, in points, by what opened the panel.
namespace panelHeight {
inline constexpr double textFromList = 290;  // a text chosen on the tool bar, list or timeline
inline constexpr double textOnCanvas = 330;  // a text selected or added on the canvas
inline constexpr double background = 120;
inline constexpr double volume = 80;
inline constexpr double musicTrim = 80;
inline constexpr double ratio = 80;
inline constexpr double small = 70;  // scale, colour, opacity, sticker gradient
inline constexpr double stickerAnim = 300;
inline constexpr double sticker = 300;
}  // namespace panelHeight

struct PanelRequest {
    QString panel;  // one of panels::*, empty for none
    double height = 0;

    // Seeds; each panel reads the ones it needs.
    double sliderValue = 0;  // opacity, volume, scale
    bool isSticker = false;  // the size panel scales a sticker
    bool isAdd = false;      // the background panel adds instead of replacing
    QString toolName;        // the title of the tool that opened the panel
    BaseInfoPtr layer;       // the text to bind, the music to trim

    bool isNone() const { return panel.isEmpty(); }
};

}  // namespace lumvik
