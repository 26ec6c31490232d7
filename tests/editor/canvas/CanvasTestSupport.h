/*
 * Stands in for the editor behind a canvas model: calls from the canvas become counters and lists
 * that a test reads afterwards, while time and playing are values a test sets beforehand. The two
 * helpers build layers whose span covers the delegate's default time. Positions run from -1 to 1
 * across the canvas with y pointing up.
 */
#pragma once
// A recording delegate for the canvas model's tests, and small layers placed on a canvas.

#include <vector>

#include "lumvik/editor/canvas/CanvasModel.h"
#include "lumvik/model/MediaInfo.h"
#include "lumvik/model/TextInfo.h"

namespace lumvik::testing {

// Records what the canvas asks of the editor; selecting a layer selects it on the canvas again,
// as the editor's selection does.
class RecordingCanvasDelegate : public EditViewDelegate {
  public:
    double seekTime() const override { return time; }
    void pauseVideo() override { ++pauses; }
    bool isPlaying() const override { return playing; }
    void showTool(ToolType tool) override { tools.push_back(tool); }
    void showTextPanel(double height) override { panelHeights.push_back(height); }
    void closePanel() override { ++panelCloses; }
    void rebuildPlayer() override { ++rebuilds; }
    void refreshPreview() override { ++refreshes; }
    void commitHistory() override { ++commits; }
    void deleteLayer(const BaseInfoPtr& layer) override { deleted.push_back(layer); }
    void selectLayer(const BaseInfoPtr& layer) override {
        selectedLayers.push_back(layer);
        // Selects back on the canvas from inside the canvas's own call, so the model has to cope
        // with being re-entered here. Without a model the request is only recorded.
        if (model) model->select(layer);
    }
    void dropTimelineSelection() override { ++timelineDrops; }
    void selectionChanged(const BaseInfoPtr& layer) override { selection = layer; }

    // Borrowed, and set by the test once the model exists, since the model's constructor takes the
    // delegate first.
    CanvasModel* model = nullptr;
    // Lies inside the 0 to 10 span that the helpers below give their layers.
    double time = 1;
    bool playing = false;
    int pauses = 0, panelCloses = 0, rebuilds = 0, refreshes = 0, commits = 0, timelineDrops = 0;
    std::vector<ToolType> tools;
    std::vector<double> panelHeights;
    std::vector<BaseInfoPtr> deleted, selectedLayers;
    BaseInfoPtr selection;
};

inline MediaInfoPtr placedMedia(MediaType kind, double x, double y, double scale,
                                double aspect = 1) {
    auto layer = MediaInfo::initWithDictionary({});
    layer->mediaType = kind;
    layer->atTime = 0;
    layer->duration = 10;
    // ControllerCanvas takes contents.first() of a layer built here, so the list must not be empty
    // by then.
    layer->setContent(ContentType::photo, QString());
    layer->transInfo->posX = x;
    layer->transInfo->posY = y;
    layer->transInfo->scale = scale;
    layer->transInfo->aspectIn = aspect;
    return layer;
}

inline TextInfoPtr placedText(const QString& words, double x, double y, double lineHeight) {
    auto layer = TextInfo::initWithDictionary({});
    layer->text = words;
    layer->atTime = 0;
    layer->duration = 10;
    layer->transInfo->posX = x;
    layer->transInfo->posY = y;
    layer->setLineHeight(lineHeight);
    return layer;
}

}  // namespace lumvik::testing
