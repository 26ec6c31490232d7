#pragma once
// The "Font" sub-panel: a chooser of the three font lists (English, Arabic, favourites) laid over
// the list of rows, each row drawing a sample in its font (registered once per file), with stars
// for the favourites, the delete button and the import button of the favourites list. A row's
// click gives its font to the editor through FontViewDelegate. GUI thread.

#include <QListWidget>

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/text/FontListModel.h"
#include "lumvik/panels/text/FontViewDelegate.h"
#include "lumvik/panels/base/WeakDelegate.h"
#include "lumvik/panels/text/widgets/FontCell.h"

class QPushButton;

namespace lumvik {

class TextFontView : public BaseToolView, public FontCellDelegate {
    Q_OBJECT
  public:
    TextFontView(FontManager& fonts, QWidget* parent = nullptr);
    void setDelegate(FontViewDelegate* delegate) { delegate_.set(delegate); }

    // Shows the category chooser again.
    void reloadContent() override;

    QWidget* categoryView() const { return categoryView_; }
    QListWidget* collection() const { return collection_; }
    QPushButton* btnImport() const { return btnImport_; }
    QPushButton* categoryButton(int index) const { return categoryButtons_[index]; }
    QPushButton* btnBack() const { return btnBack_; }
    const FontListModel& model() const { return model_; }
    FontCell* rowCell(int row) const;

    void enAction() { showList(FontListModel::english); }
    void arabAction() { showList(FontListModel::arabic); }
    void favorAction() { showList(FontListModel::favourites); }
    void backAction();
    void importAction();
    // Builds the rows of the shown list again (also after a font was imported).
    void reloadRows();

    void favoriteToggled(FontCell* cell, bool add) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showList(int index);

    FontListModel model_;
    WeakDelegate<FontViewDelegate> delegate_;
    QWidget* categoryView_;
    QListWidget* collection_;
    QPushButton* btnImport_;
    QPushButton* btnBack_;
    QPushButton* categoryButtons_[3];
};

}  // namespace lumvik
