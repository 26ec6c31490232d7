#pragma once
// What the home gallery shows and does, without a display: the template categories of the
// catalogue, the chosen category and its templates, and the dated copy a chosen template opens
// as. GUI thread.

#include <QDate>
#include <QList>
#include <QObject>

#include "lumvik/model/Project.h"
#include "lumvik/store/TemplateManager.h"

namespace lumvik {

class TemplateGallery : public QObject {
    Q_OBJECT
  public:
    // The catalogue must outlive the gallery.
    explicit TemplateGallery(const TemplateManager& catalogue, QObject* parent = nullptr);

    int categoryCount() const { return int(catalogue_.categories.size()); }
    const Category& category(int index) const { return catalogue_.categories.at(index); }
    int categoryIndex() const { return categoryIndex_; }
    // The chosen category's templates, fresh objects made when it was loaded.
    const QList<ProjectPtr>& templateList() const { return templateList_; }

    // Chooses a category at once and loads its templates after the current event; an index
    // outside the catalogue is ignored.
    void selectCategory(int index);
    // Replaces templateList with new projects of the chosen category and says so.
    void loadTemplates();

    // A copy of a template through its stored form, sharing nothing with it, dated day as
    // "yyyy-MM-dd" whatever the user's locale.
    static ProjectPtr datedCopy(const Project& source, const QDate& day);

  signals:
    void templatesLoaded();

  private:
    const TemplateManager& catalogue_;
    int categoryIndex_ = 0;
    QList<ProjectPtr> templateList_;
};

}  // namespace lumvik
