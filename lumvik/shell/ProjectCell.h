#pragma once
// One saved project in the grid: its thumbnail, its date and a delete button. A click elsewhere
// on the cell opens the project. Thin widget; GUI thread.

#include <QAbstractButton>
#include <QDateTime>
#include <QImage>

#include "lumvik/model/Project.h"

class QToolButton;

namespace lumvik {

class ProjectCell : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ProjectCell(QWidget* parent = nullptr);

    // Shows project: its createTime and the documents image its thumbImage names (none when it
    // cannot be read).
    void configure(const ProjectPtr& project);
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
    ProjectPtr project_;
    QImage image_;
    QString imagePath_;  // the file image_ was read from, and when it was written
    QDateTime imageWritten_;
    QToolButton* deleteButton_;
};

}  // namespace lumvik
