#pragma once
// One saved project in the grid: its thumbnail, its date and a delete button. A click elsewhere
// on the cell opens the project. Thin widget; GUI thread. The grid hands it its thumbnail, decoded
// elsewhere at the size the cell shows it.

#include <QAbstractButton>
#include <QImage>

#include "lumvik/model/Project.h"

class QToolButton;

namespace lumvik {

class ProjectCell : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ProjectCell(QWidget* parent = nullptr);

    // Shows project: its createTime, and no picture until setThumbnail gives one.
    void configure(const ProjectPtr& project);
    // The picture of the thumbnail file, decoded at pictureSize(); null for none.
    void setThumbnail(const QImage& image);
    // The thumbnail's room in the cell, in device pixels.
    QSize pictureSize() const;
    const ProjectPtr& project() const { return project_; }
    QToolButton* deleteButton() const { return deleteButton_; }
    const QImage& thumbnail() const { return image_; }

  signals:
    // The delete button was pressed: the owner asks before deleting.
    void deleteRequested(const ProjectPtr& project);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int titleHeight() const;

    ProjectPtr project_;
    QImage image_;
    QToolButton* deleteButton_;
};

}  // namespace lumvik
