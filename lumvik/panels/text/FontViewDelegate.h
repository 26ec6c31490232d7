#pragma once
// How the font panel reports to the editor: a font chosen for the selected text (a font file
// name, as the font catalogue lists it) and the import button. GUI thread; each requirement does
// nothing by default.

#include <QString>

namespace lumvik {

class FontViewDelegate {
  public:
    virtual ~FontViewDelegate() = default;
    virtual void setTextFont(const QString& fontName) {}
    virtual void importFont() {}
};

}  // namespace lumvik
