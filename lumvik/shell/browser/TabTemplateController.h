#pragma once
// The template browser: laid over the screen that presents it (the editor), category tabs along
// the top and below them a strip of live template previews, one centred at a time, snapping to
// the nearest preview when a swipe ends. Done hands the chosen category and template to the
// delegate (the editor's applyTemplate) and closes; Cancel only closes. Its logic is in
// TabTemplateBrowser and SnappingStripLayout; this widget only shows them.
//
// Threads: the GUI thread.

#include <QList>
#include <QWidget>
#include <memory>

#include "lumvik/shell/browser/TabTemplateBrowser.h"

class QPushButton;
class QScrollArea;

namespace lumvik {

class SnappingStripLayout;
class TabCategoryCell;
class TemplateStripView;

class TabTemplateController : public QWidget {
    Q_OBJECT
  public:
    // Covers parent (when given); the catalogue must outlive the screen.
    explicit TabTemplateController(const TemplateManager& catalogue, QWidget* parent = nullptr);
    ~TabTemplateController() override;

    void setDelegate(std::weak_ptr<TabTemplateDelegate> delegate);
    TabTemplateBrowser& browser() { return browser_; }

    QScrollArea* categoryCollection() const { return categoryCollection_; }
    TemplateStripView* templateCollection() const { return templateCollection_; }
    SnappingStripLayout* snappingStripLayout() const { return snappingStripLayout_; }
    const QList<TabCategoryCell*>& categoryCells() const { return tabs_; }
    QPushButton* doneButton() const { return done_; }
    QPushButton* cancelButton() const { return cancel_; }
    bool didShow() const { return didShow_; }

    void doneAction();
    void cancelAction();

  signals:
    // The screen has closed (and deletes itself).
    void dismissed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // While the screen has not appeared yet: item size from the strip's height, tabs, category.
    void firstLayout();
    void selectTab(int index);
    void categoryLoaded();
    void updateTemplateIndex();
    void dismiss();

    TabTemplateBrowser browser_;
    QScrollArea* categoryCollection_;
    TemplateStripView* templateCollection_;
    SnappingStripLayout* snappingStripLayout_;
    QPushButton* done_;
    QPushButton* cancel_;
    QList<TabCategoryCell*> tabs_;
    bool didShow_ = false;
};

}  // namespace lumvik
