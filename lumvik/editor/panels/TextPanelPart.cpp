#include "lumvik/editor/panels/TextPanelPart.h"

#include <QPointer>

#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/panels/text/widgets/TextEditView.h"
#include "lumvik/panels/text/widgets/TextFontView.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

// The part keeps a handle on the panel; the host makes every call the panel gets.
class TextPanelPart : public EditorParts {
  public:
    explicit TextPanelPart(TextEditView* panel) : panel_(panel) {}
    TextEditView* panel() const { return panel_; }
    // An imported font joins the favourites: a list on show gets its row at once.
    void reloadFonts() override {
        if (panel_) panel_->textFont()->reloadRows();
    }

  private:
    QPointer<TextEditView> panel_;
};

}  // namespace

EditorPartInstaller installTextPanel() {
    return [](EditorWidget& editor) -> std::shared_ptr<EditorParts> {
        EditController& controller = editor.controller();
        auto* panel = new TextEditView(SharedManager::shared());
        PanelHost::in(editor.panelPlace())
            ->addPanel(panels::textEditView, panel,
                       [panel, &controller](const PanelRequest& request) {
                           panel->bindText(std::dynamic_pointer_cast<TextInfo>(request.layer));
                           panel->attachDelegate(&controller);
                       });
        return std::make_shared<TextPanelPart>(panel);
    };
}

TextEditView* textPanelOf(const std::shared_ptr<EditorParts>& part) {
    auto* textPart = dynamic_cast<TextPanelPart*>(part.get());
    return textPart ? textPart->panel() : nullptr;
}

}  // namespace lumvik
