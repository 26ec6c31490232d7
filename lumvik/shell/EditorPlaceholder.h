#pragma once
// Stands where the editor will be: shows the project it was opened with (its date, and its movie:
// a template's preview looping, else the first frame of the project's composition) with a back
// button that leaves it. It edits nothing and saves nothing. GUI thread; the frame is drawn on a
// worker thread.

#include <QImage>
#include <QWidget>
#include <memory>
#include <thread>

#include "lumvik/model/Project.h"
#include "lumvik/shell/PreviewCellPlayer.h"

class QLabel;
class QPushButton;

namespace lumvik {

class EditorPlaceholder : public QWidget {
    Q_OBJECT
  public:
    EditorPlaceholder(std::shared_ptr<Project> project, bool isTemplate,
                      PreviewPlayerFactory players, QWidget* parent = nullptr);
    ~EditorPlaceholder() override;

    const std::shared_ptr<Project>& project() const { return project_; }
    bool isTemplate() const { return isTemplate_; }
    QPushButton* backButton() const { return back_; }
    const QImage& frame() const { return frame_; }

  signals:
    // The user left the screen.
    void finished();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showFrame(const QImage& frame);

    std::shared_ptr<Project> project_;
    bool isTemplate_;
    std::unique_ptr<PreviewCellPlayer> player_;
    QImage frame_;
    QPushButton* back_;
    QLabel* title_;
    QLabel* note_;
    std::thread composer_;
};

}  // namespace lumvik
