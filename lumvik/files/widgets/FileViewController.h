#pragma once
// A file's information screen: a large picture, the name between two hairlines, and the table of
// "Size", "Created" and "Modified". Shows a FileViewModel; the picture comes from the thumbnail
// cache and appears when made. GUI thread.

#include "lumvik/files/FileViewModel.h"
#include "lumvik/files/widgets/ViewController.h"

class QLabel;

namespace lumvik::files {

class ElidedLabel;

class FileViewController : public ViewController {
    Q_OBJECT
  public:
    explicit FileViewController(FileViewModel viewModel, QWidget* parent = nullptr);

    const FileViewModel& viewModel() const { return viewModel_; }
    QLabel* imageView() const { return image_; }
    ElidedLabel* titleLabel() const { return title_; }
    QList<QLabel*> attributeNameLabels() const { return names_; }
    QList<QLabel*> attributeValueLabels() const { return values_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void updatePicture();

    FileViewModel viewModel_;
    QLabel* image_;
    ElidedLabel* title_;
    QList<QLabel*> names_;
    QList<QLabel*> values_;
};

}  // namespace lumvik::files
