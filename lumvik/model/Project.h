#pragma once
// One animated video under construction: its layers grouped by kind, aspect-ratio index,
// preview and thumbnail names, creation date, stacking order and undo history. Copies always go
// through the dictionary form, so a copy shares no object with its source.
//
// Threads: edited on the GUI thread. The compositor reads the layer objects while it draws;
// every edit, every build and every frame's state-and-draw step holds mutex(); a frame lets
// go of it for a thread that waits (ProjectMutex).

#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

#include "lumvik/model/BaseInfo.h"
#include "lumvik/storedform/DictionaryForm.h"
#include "lumvik/model/MediaInfo.h"
#include "lumvik/model/MusicInfo.h"
#include "lumvik/model/ProjectMutex.h"
#include "lumvik/model/TextInfo.h"

namespace lumvik {

class Project;
using ProjectPtr = std::shared_ptr<Project>;

class Project {
  public:
    QList<MediaInfoPtr> bgArray;       // play one after another
    QList<MediaInfoPtr> maskArray;     // kept for the stored form's sake; always empty
    QList<MediaInfoPtr> overlayArray;  // overlays, masks, margins and stickers
    QList<TextInfoPtr> textArray;
    QList<MusicInfoPtr> musicArray;
    int64_t ratioIndex = 0;
    QString thumbVideo;  // shipped preview movie of a template
    QString thumbImage;  // documents file of the saved thumbnail
    QString createTime;
    QList<BaseInfoPtr> layerList;  // stacking order of overlays and texts, bottom first
    int64_t historyIndex = 0;
    QList<Dictionary> projectHistory;

    // An empty project whose history holds its own snapshot.
    static ProjectPtr init();
    // A project read from map, with a history of one snapshot.
    static ProjectPtr initWithDictionary(const Dictionary& map);
    // Catalogue presets (no history): one text over a default background, or one default
    // background under one media layer.
    static ProjectPtr initWithTextLayerDictionary(const Dictionary& textLayer);
    static ProjectPtr initWithMediaLayerDictionary(const Dictionary& layer);

    Dictionary toDictionary() const;
    // Replaces the layers and fields from map; the history is left alone.
    void fromDictionary(const Dictionary& map);

    // Backgrounds back to back from 0; each background's and overlay's duration shared out
    // over its contents.
    void layoutTimes();
    void rebuildLayerList();
    void moveLayer(int from, int to);
    // The topmost layer under (x, y) on a W x H canvas at time t (seconds), or none.
    BaseInfoPtr hitTest(double width, double height, double x, double y, double t) const;
    // Backgrounds and overlays replaced by copies of other's.
    void replaceMedia(const Project& other);
    void appendBackground(ContentType kind, const QString& fileName);
    TextInfoPtr duplicateText(const TextInfo& text);
    MusicInfoPtr addMusic(const QString& fileName);
    // Removes the layer from whichever list holds it (by identity); deletes no file.
    void removeLayer(const BaseInfoPtr& layer);
    // Deletes the documents files of the backgrounds, overlays and music (never the store's own
    // lists, whatever a garbled list names); the thumbnail stays.
    void deleteFiles();

    // ratioIndex clamped into a catalogue of count ratios (0 for an empty one).
    int64_t clampedRatioIndex(int64_t count) const;
    // Documents files that the live layers name: contents of backgrounds and overlays, music.
    QSet<QString> namedFiles() const;

    // --- undo history ---
    // Records the present state after a finished edit. Snapshots after the current position
    // (undone states) are dropped first; their files are remembered for the clean-up.
    void commitSnapshot();
    // Whether the present state is the snapshot at historyIndex (no edit since it was recorded
    // or restored).
    bool isRecorded() const;
    // commitSnapshot unless isRecorded, encoding the project once; true when it committed.
    bool commitChange();
    // Writes the present state over the snapshot at historyIndex. For changes that follow from
    // the recorded state alone (the preview's fitting of layers to the canvas), which a restore
    // of that snapshot brings back by itself. Gives back the snapshot replaced, for the caller to
    // let go of after the lock (a project of long texts takes a while to free).
    Dictionary rerecordSnapshot();
    bool canUndo() const;
    bool canRedo() const;
    bool undo();
    bool redo();
    // On leaving the editor, before resetHistory: deletes the documents files that snapshots
    // named but neither the present state nor namedElsewhere (other saved projects) names.
    void cleanHistoryFiles(const QSet<QString>& namedElsewhere = {});
    void resetHistory();

    ProjectMutex& mutex() const { return mutex_; }

    Project() = default;
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

  private:
    void commitForm(Dictionary form);
    bool isRecordedForm(const Dictionary& form) const;
    QSet<QString> droppedFiles_;  // named by snapshots dropped from the history
    mutable ProjectMutex mutex_;
};

// File names that a stored project form names, with the defaults of the layer readers.
QSet<QString> filesNamedBy(const Dictionary& projectForm);

}  // namespace lumvik
