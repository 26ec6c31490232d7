#pragma once
// A file the browser cannot show: the document icon and the file's name on one line, cut at its
// end when long. GUI thread.

#include "lumvik/files/widgets/ViewController.h"

class QLabel;

namespace lumvik::files {

class ElidedLabel;

class UknownFileTypeViewController : public ViewController {
    Q_OBJECT
  public:
    explicit UknownFileTypeViewController(const QString& fileName, QWidget* parent = nullptr);
    const QString& fileName() const { return fileName_; }
    ElidedLabel* nameLabel() const { return label_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString fileName_;
    QLabel* imageView_;
    ElidedLabel* label_;
};

}  // namespace lumvik::files
