/*
 * Lets the timeline be tested without an editor behind it. The requests it makes are appended by
 * name to one list, so a test can check their order as well as their presence, while the last
 * selection and the scroll times are kept with their values. The only state that feeds back into
 * the timeline is the playing flag. The builders start from an empty dictionary and then set the
 * times a test cares about.
 */
#pragma once
// A delegate that records what the timeline asks of the editor, and small projects for it.

#include <QStringList>
#include <vector>

#include "lumvik/editor/timeline/RZTimelineView.h"
#include "lumvik/model/MediaInfo.h"
#include "lumvik/model/MusicInfo.h"
#include "lumvik/model/Project.h"
#include "lumvik/model/TextInfo.h"

namespace lumvik::testing {

class FakeTimelineDelegate : public RZTimelineDelegate {
  public:
    bool isPlaying() const override { return playing; }
    // Clearing the flag makes the next isPlaying call answer as it would after a real pause.
    void pauseVideo() override {
        playing = false;
        calls << "pauseVideo";
    }
    void rebuildPlayer() override { calls << "rebuildPlayer"; }
    void commitHistory() override { calls << "commitHistory"; }
    void timelineItemSelected(const BaseInfoPtr& layer, const ContentInfoPtr& content) override {
        calls << "timelineItemSelected";
        selectedLayer = layer;
        selectedContent = content;
    }
    // Only the call is recorded: selectedLayer and selectedContent keep the last selection, so
    // they cannot show that it was dropped.
    void timelineDeselected() override { calls << "timelineDeselected"; }
    void addBackgroundItem() override { calls << "addBackgroundItem"; }
    void timelineScrolled(double seconds) override {
        calls << "timelineScrolled";
        scrolled.push_back(seconds);
    }

    bool playing = false;
    QStringList calls;
    std::vector<double> scrolled;
    BaseInfoPtr selectedLayer;
    ContentInfoPtr selectedContent;
};

inline MediaInfoPtr mediaLayer(MediaType kind, double atTime, double duration, int contents = 1) {
    auto layer = MediaInfo::initWithDictionary({});
    layer->mediaType = kind;
    layer->atTime = atTime;
    layer->duration = duration;
    // Cleared first so that the layer ends up with exactly the number of contents asked for.
    layer->contents.clear();
    for (int i = 0; i < contents; ++i) layer->addContent(ContentType::photo, QString());
    return layer;
}

inline TextInfoPtr textLayer(const QString& text, double atTime, double duration) {
    auto layer = TextInfo::initWithDictionary({});
    layer->text = text;
    layer->atTime = atTime;
    layer->duration = duration;
    return layer;
}

inline MusicInfoPtr musicLayer(const QString& title, double atTime, double duration) {
    auto layer = MusicInfo::initWithDictionary({});
    layer->title = title;
    layer->atTime = atTime;
    layer->duration = duration;
    return layer;
}

// Backgrounds of the given lengths, back to back.
inline ProjectPtr projectOf(const QList<double>& backgrounds) {
    ProjectPtr project = Project::init();
    // Each background is added with start 0, and layoutTimes then sets the real starts: lengths 5
    // and 3 begin at 0 and 5.
    for (double length : backgrounds) project->bgArray.append(mediaLayer(MediaType::bg, 0, length));
    project->layoutTimes();
    return project;
}

}  // namespace lumvik::testing
