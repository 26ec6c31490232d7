#pragma once
// The program's widget style: the platform's own, with the label of a button that has an icon
// kept beside its icon right to left. Qt 6.4's common style right-aligns such a label with a flag
// that a right-to-left painter turns back to the left: the words of "Cancel" or "Open" in an
// Arabic dialog land on the button's left edge, cut or touching it. GUI thread.

#include <QProxyStyle>

namespace lumvik {

class IconLabelStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Makes IconLabelStyle, over the platform's style, the application's; after the QApplication is
// made and before any window.
void installIconLabelStyle();

}  // namespace lumvik
