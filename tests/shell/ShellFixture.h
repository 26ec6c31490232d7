#pragma once
// Shell tests: fresh documents and resources folders, a small template catalogue written as the
// shipped AppData, a SharedManager read from them, fake preview players and an editor factory
// that records what it was asked to open.

#include <QImage>
#include <QList>
#include <QStackedWidget>
#include <QWidget>
#include <memory>

#include "ModelFixture.h"
#include "lumvik/shell/ShellContext.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik::testing {

// A player that plays nothing by itself: tests make it hand out frames.
class FakePreviewPlayer : public PreviewCellPlayer {
  public:
    static QList<FakePreviewPlayer*>& live();  // every player alive, oldest first
    FakePreviewPlayer() { live().append(this); }
    ~FakePreviewPlayer() override { live().removeOne(this); }
    void setSource(const QString& path) override { source = path; }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    bool isPlaying() const override { return playing; }
    void emitFrame(QColor color) {
        QImage frame(32, 18, QImage::Format_ARGB32_Premultiplied);
        frame.fill(color);
        emit frameReady(frame);
    }
    QString source;
    bool playing = false;
};

// A stand-in editor screen that leaves when told to.
class FakeEditor : public QWidget {
    Q_OBJECT
  public:
    FakeEditor(std::shared_ptr<Project> project, bool isTemplate)
        : project(std::move(project)), isTemplate(isTemplate) {}
    void leave() { emit finished(); }
    std::shared_ptr<Project> project;
    bool isTemplate;
  signals:
    void finished();
};

class ShellFixture : public ModelFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A template form dated name whose preview movie is movie (a resource).
    static Dictionary templateForm(const QString& name, const QString& movie);
    // Writes AppData with two categories: "Wide" (3 templates) and "Tall" (9 templates); every
    // template but the last of "Tall" names an existing preview movie.
    void writeCatalogue();
    // Writes the saved list of the given forms and reads everything into shared.
    void loadShared(const QVariantList& savedForms = {});
    ShellContext context(DeviceIdiom idiom = DeviceIdiom::pad);
    // A shown navigation stack of width x height whose root is returned, for a screen made with
    // screenContext as its child.
    QWidget* showStack(DeviceIdiom idiom, int width, int height);

    std::unique_ptr<QStackedWidget> stack;
    std::unique_ptr<Navigator> navigator;
    ShellContext screenContext;

    std::unique_ptr<SharedManager> shared;
    QList<FakeEditor*> opened;  // editors the factory made, in order
    QList<std::pair<int, std::function<void()>>> scheduled;
};

}  // namespace lumvik::testing
