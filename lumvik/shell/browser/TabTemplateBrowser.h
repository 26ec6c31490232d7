#pragma once
// What the template browser shows and does, without a display: the catalogue's categories, the
// chosen one with fresh copies of its templates (one per strip item), the template centred when
// the strip last came to rest, and Done, which hands both indices to the delegate (the editor's
// applyTemplate).
//
// Loading a category starts again at its first template, and Done with no template under the
// strip's centre hands nothing on, so the delegate only ever gets indices of the catalogue.
//
// Threads: the GUI thread.

#include <QList>
#include <QObject>
#include <memory>
#include <optional>

#include "lumvik/model/Project.h"
#include "lumvik/store/TemplateManager.h"

namespace lumvik {

class TabTemplateDelegate {
  public:
    virtual ~TabTemplateDelegate() = default;
    // Replaces the edited project's layers by those of template templateIndex of category
    // categoryIndex; both lie within the catalogue.
    virtual void applyTemplate(int categoryIndex, int templateIndex) = 0;
};

class TabTemplateBrowser : public QObject {
    Q_OBJECT
  public:
    // The catalogue must outlive the browser.
    explicit TabTemplateBrowser(const TemplateManager& catalogue, QObject* parent = nullptr);

    int categoryCount() const { return int(catalogue_.categories.size()); }
    const Category& category(int index) const { return catalogue_.categories.at(index); }
    int categoryIndex() const { return categoryIndex_; }
    int templateIndex() const { return templateIndex_; }
    // Copies of the chosen category's templates; they belong to the browser.
    const QList<ProjectPtr>& cloneProjects() const { return cloneProjects_; }

    // Chooses category index (ignored outside the catalogue) and copies its templates.
    void loadCategory(int index);
    // The strip came to rest with centred under its centre (none: between items or empty).
    void updateTemplateIndex(std::optional<int> centred);
    // Whether Done has a template to hand on.
    bool canApply() const;
    // Hands (categoryIndex, templateIndex) to the delegate and asks to close; false, doing
    // nothing, when there is no template to hand on.
    bool done();
    void cancel();

    std::weak_ptr<TabTemplateDelegate> delegate;

  signals:
    void categoryLoaded();
    void templateIndexChanged();
    void dismissRequested();

  private:
    const TemplateManager& catalogue_;
    QList<ProjectPtr> cloneProjects_;
    int categoryIndex_ = 0;
    int templateIndex_ = 0;
};

}  // namespace lumvik
