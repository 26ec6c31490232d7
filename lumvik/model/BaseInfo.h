#pragma once
// A layer of the video: its kind, contents, placement, filter records, colours, opacity and
// timing. MediaInfo (backgrounds, overlays, masks, margins, stickers), TextInfo and MusicInfo
// derive from it. Layers are shared by reference and identified by identity. They are edited on
// the GUI thread; activeFilters runs while a frame is drawn. Both happen under the owning
// project's lock.

#include <QList>
#include <QSizeF>
#include <QString>
#include <memory>
#include <utility>

#include "lumvik/model/ContentInfo.h"
#include "lumvik/storedform/DictionaryForm.h"
#include "lumvik/model/FilterGroup.h"
#include "lumvik/model/FilterInfo.h"
#include "lumvik/model/MediaType.h"
#include "lumvik/model/TransInfo.h"

namespace lumvik {

class BaseInfo {
  public:
    virtual ~BaseInfo() = default;

    MediaType mediaType = MediaType::overlay;
    QList<ContentInfoPtr> contents;
    std::shared_ptr<TransInfo> transInfo = std::make_shared<TransInfo>();
    FilterGroup filterGroup;
    FilterInfoPtr filterInfo = FilterInfo::initWithDictionary({});  // draws the layer
    QList<FilterInfoPtr> bgFilters;  // a text layer's segment backgrounds
    QString bgColor, startColor, middleColor, endColor;
    float opacity = 1;
    double atTime = 0;
    double duration = 5;
    int64_t layerIndex = 100;
    int64_t maxContent = 1;
    int64_t minContent = 1;
    QSizeF maskAspectSize{20, 20};
    bool hidden = false;
    ContentInfoPtr selContentInfo;
    QString thumb;  // shipped preview movie looped by the sticker-animation panel

    struct Active {
        QList<ContentInfoPtr> contents;
        QList<FilterInfoPtr> backgrounds;
    };

    // What to draw at t (seconds of the movie); writes this frame's transforms and uniforms.
    virtual Active activeFilters(double t);

    // A content of that kind and file appended (its media not read), and returned.
    virtual ContentInfoPtr addContent(ContentType kind, const QString& fileName);
    // As addContent, after emptying contents.
    virtual ContentInfoPtr setContent(ContentType kind, const QString& fileName);
    // One record made from name becomes both the whole effect list and the current record.
    virtual void setFilter(const QString& filterName);
    // Removes content; the last one is kept as an empty photo. The file is left for the
    // history clean-up, so undo can bring it back.
    virtual void removeContent(const ContentInfoPtr& content);
    // Fits the layer to a W x H canvas; only media layers have anything to fit.
    virtual void prepareTransform(double width, double height) {}
    virtual void applyBgColor(const QString& color);
    virtual void applyGradientColors(const QString& start, const QString& middle,
                                     const QString& end);
    // Canvas gestures; wholeLayer false acts on the selected content where the kind allows.
    virtual void scaleBy(bool wholeLayer, double factor);
    virtual void rotateTo(bool wholeLayer, double angle);
    virtual void moveBy(bool wholeLayer, double dx, double dy);
    virtual void updateMaskAspectSize();

    virtual Dictionary toDictionary() const;
    virtual void fromDictionary(const Dictionary& map);

  protected:
    BaseInfo() = default;
    // The stored form without "contents".
    Dictionary formWithoutContents() const;
    // Which transform a gesture moves, or none.
    TransInfo* gestureTarget(bool wholeLayer) const;
};

using BaseInfoPtr = std::shared_ptr<BaseInfo>;

}  // namespace lumvik
