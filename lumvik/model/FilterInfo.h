#pragma once
// A filter record: names one filter of the filter library by class name, owns the filter made
// from that name, and carries the timing, mask media, fly-in offsets and texture window that the
// layer model needs to drive it. Records are made and edited on the GUI thread; applyTween and
// the window are used while a frame is drawn, under the project's lock.

#include <QString>
#include <memory>

#include "lumvik/storedform/DictionaryForm.h"

namespace lumvik {

class BasicFilter;

class FilterInfo {
  public:
    std::shared_ptr<BasicFilter> filter;
    QString filterName = QStringLiteral("NormalFilter");
    QString maskFrame;   // resource name of the layer's mask image; empty: none
    QString maskEffect;  // resource name of the layer's mask movie; empty: none
    double maskDuration = 1;
    double start = 0;       // seconds into the layer (or content) at which the filter animates
    double duration = 1;    // seconds the animation lasts
    double offsetTime = 0;  // added to start per segment index by a text layer
    double offsetX = 0, offsetY = 0;
    double offsetScale = 1;
    double offsetAngleX = 0, offsetAngleY = 0, offsetAngleZ = 0;
    // Texture window sampled for this record; never saved.
    double uvLeft = 0, uvRight = 1, uvTop = 1, uvBottom = 0;

    // A record with the defaults, read from map (which also makes the filter).
    static std::shared_ptr<FilterInfo> initWithDictionary(const Dictionary& map);
    // A record with the defaults and filterName = name, its filter made from the name.
    static std::shared_ptr<FilterInfo> initWithName(const QString& name);
    // A new record from this one's dictionary form: own filter, saved values, whole window.
    std::shared_ptr<FilterInfo> copy() const;

    Dictionary toDictionary() const;
    // Sets the 13 saved fields from map, then makes the filter; the window stays.
    void fromDictionary(const Dictionary& map);

    // Progress of the window at t (seconds on the record's time base), 0..1; only meaningful
    // once t has reached start. A zero-length window is complete as soon as it opens.
    double progressAt(double t) const;
    // Sets "tween" on the filter to the progress at t; false (and nothing set) before start.
    bool applyTween(double t);

    // Uniform writes that skip a record without a filter.
    void setFloat(const QString& uniform, float value);
    void setColorHex(const QString& uniform, const QString& hexColor);

  private:
    void makeFilter();
};

using FilterInfoPtr = std::shared_ptr<FilterInfo>;

}  // namespace lumvik
