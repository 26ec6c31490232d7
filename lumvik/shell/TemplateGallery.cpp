/*
 * Choosing a category takes effect in two steps: the index changes at once, and a queued call
 * later fills the template list from whatever index holds by then and signals it. Copies are made
 * from a template's dictionary form.
 */
#include "lumvik/shell/TemplateGallery.h"

#include <QLocale>
#include <QMetaObject>

namespace lumvik {

TemplateGallery::TemplateGallery(const TemplateManager& catalogue, QObject* parent)
    : QObject(parent), catalogue_(catalogue) {}

void TemplateGallery::selectCategory(int index) {
    if (index < 0 || index >= categoryCount()) return;
    categoryIndex_ = index;
    QMetaObject::invokeMethod(this, &TemplateGallery::loadTemplates, Qt::QueuedConnection);
}

void TemplateGallery::loadTemplates() {
    if (categoryIndex_ < categoryCount())
        templateList_ = catalogue_.categories.at(categoryIndex_).makeProjects();
    else
        templateList_.clear();
    emit templatesLoaded();
}

ProjectPtr TemplateGallery::datedCopy(const Project& source, const QDate& day) {
    Dictionary form;
    {
        // The lock is held only while source is read; dating the form and building the copy happen
        // after its release.
        std::lock_guard lock(source.mutex());
        form = source.toDictionary();
    }
    // Dated in the form itself, so that the copy's first undo state carries the date too.
    form.insert(QStringLiteral("createTime"),
                QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd")));
    return Project::initWithDictionary(form);
}

}  // namespace lumvik
