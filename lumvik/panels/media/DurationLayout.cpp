/*
 * Turns layer times into positions on a base line and back. reloadPins measures the line and
 * gathers the pins, selectPin sets the time scale and derives the handles and pin centres, and
 * layoutBar builds the bar and labels from the handles. Drags change positions alone; applyTimes
 * converts them back into the selected layer's times. Both directions share maxTime, baseLineW and
 * baseOffsetX, so a new size or scale needs the handles placed again. Two free functions find pins
 * standing close together and spread them out.
 */
#include "lumvik/panels/media/DurationLayout.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

#include "lumvik/global/Global.h"
#include "lumvik/global/InterfaceText.h"

namespace lumvik {

// Keys of the string tables, shown through barText.
const QString DurationLayout::stickerTitle =
    QStringLiteral(QT_TRANSLATE_NOOP("DurationLayout", "ملصق"));
const QString DurationLayout::videoTitle =
    QStringLiteral(QT_TRANSLATE_NOOP("DurationLayout", "مدة الفيديو"));

// The line takes 80% of the width, centred: a panel 400 wide gets a line of 320 with 40 free on
// either side. Without a project the pins end up empty and the handles stay where they were.
void DurationLayout::reloadPins(QSizeF size) {
    baseLineY = 0.6 * size.height();
    baseLineW = 0.8 * size.width();
    baseOffsetX = (size.width() - baseLineW) / 2;
    pins.clear();
    pinCenters.clear();
    selectedPin = -1;
    if (!project) return;
    for (const MediaInfoPtr& layer : project->overlayArray)
        if (layer->mediaType == MediaType::sticker) pins.append(layer);
    for (const TextInfoPtr& text : project->textArray) pins.append(text);
    // Matches the same object, not an equal one. A baseInfo that is neither a sticker nor a text
    // leaves -1, which gives the bar of the whole video.
    for (qsizetype i = 0; i < pins.size(); ++i)
        if (baseInfo && pins.at(i) == baseInfo) selectedPin = int(i);
    selectPin(selectedPin);
}

void DurationLayout::selectPin(int index) {
    selectedPin = index >= 0 && index < pins.size() ? index : -1;
    if (!project) return;
    double total = 0;
    // The project's length is the sum of its backgrounds; overlays and texts do not extend it.
    for (const MediaInfoPtr& background : project->bgArray) total += background->duration;
    if (selectedPin >= 0) {
        const BaseInfoPtr& layer = pins.at(selectedPin);
        // A project without length still gets a line with a length, so no position divides by 0.
        maxTime = total > 0 ? total : defaultMaxTime;
        leftTime = layer->atTime;
        rightTime = layer->atTime + layer->duration;
        leftShown = true;
        if (layer->mediaType == MediaType::text) {
            barText = static_cast<const TextInfo&>(*layer).text;
        } else {
            barTitleFont = true;
            barText = interfaceText("DurationLayout", stickerTitle);
        }
        // Keeps the right handle on the line: a layer starting at 8 s for 5 s in a 10 s project
        // shows its end at 10, not 13.
        rightTime = std::min(rightTime, maxTime);
    } else {
        // Here the scale is fixed, so the bar's length shows the project's: 15 s fills a quarter
        // of the line.
        maxTime = defaultMaxTime;
        leftTime = 0;
        rightTime = total;
        leftShown = false;
        barTitleFont = true;
        barText = interfaceText("DurationLayout", videoTitle);
    }
    // The scale has just changed, so all pins move, not just the selected one: a pin at 6 s stands
    // at a tenth of the line on the 60 s scale, but at its middle in a 12 s project.
    pinCenters.clear();
    for (const BaseInfoPtr& layer : pins)
        pinCenters.append(QPointF(xOfTime(layer->atTime), baseLineY - pinHeight / 2));
    leftX = xOfTime(leftTime);
    rightX = xOfTime(rightTime);
    layoutBar();
}

void DurationLayout::layoutBar() {
    const double from = selectedPin >= 0 ? leftX : baseOffsetX;
    bar = QRectF(from, baseLineY - barHeight / 2, rightX - from, barHeight);
    // Read back from the handles, because leftTime and rightTime keep their old values during a
    // drag.
    leftLabel = Global::formatTime(timeOfX(leftX));
    rightLabel = Global::formatTime(timeOfX(rightX));
    isloaded = true;
}

// dx is the step since the last call. Both limits are exclusive, so the length stays above zero,
// and a step too far is refused whole, not shortened: with the line starting at 40 and the handle
// at 45, -4 is taken and -5 is not.
bool DurationLayout::dragLeft(double dx) {
    const double x = leftX + dx;
    const bool accepted = baseOffsetX < x && x < rightX;
    if (accepted) {
        leftX = x;
        // A pin marks its layer's start, so it travels with the left handle; dragRight moves no
        // pin.
        if (selectedPin >= 0) pinCenters[selectedPin].setX(x);
    }
    layoutBar();
    return accepted;
}

bool DurationLayout::dragRight(double dx) {
    const double x = rightX + dx;
    const bool accepted = leftX < x && x < baseOffsetX + baseLineW;
    if (accepted) rightX = x;
    layoutBar();
    return accepted;
}

bool DurationLayout::applyTimes() {
    if (selectedPin >= 0) {
        if (baseLineW <= 0) return false;
        const BaseInfoPtr& layer = pins.at(selectedPin);
        // Stays empty without a project; otherwise it is held until the return, so start and
        // length change under one lock.
        std::unique_lock<ProjectMutex> lock;
        if (project) lock = std::unique_lock(project->mutex());
        layer->atTime = timeOfX(leftX);
        // A distance, so the line's offset cancels out: handles at 120 and 200 on a line of 320
        // for 12 s give 80 / 320 x 12 = 3 s.
        layer->duration = (rightX - leftX) / baseLineW * maxTime;
        return true;
    }
    if (project) qInfo().noquote() << "DurationView::setValues()";
    return false;
}

QRectF DurationLayout::baseLineFrame() const {
    return QRectF(baseOffsetX, baseLineY - baseLineH / 2, baseLineW, baseLineH);
}

// In the line frame's own coordinates: 4 high around its middle (8 to 12 of 20) and 1 past either
// end.
QRectF DurationLayout::stripeFrame() const {
    return QRectF(-1, baseLineH / 2 - 2, baseLineW + 2, 4);
}

QString DurationLayout::pinLetter(MediaType type) {
    switch (type) {
        case MediaType::overlay:
            return QStringLiteral("O");
        case MediaType::mask:
        case MediaType::margin:
        case MediaType::music:
            return QStringLiteral("M");
        case MediaType::text:
            return QStringLiteral("T");
        case MediaType::sticker:
            return {};
        case MediaType::bg:
            break;
    }
    // Reached by a background, which leaves the switch through its break.
    return QStringLiteral("T");
}

// With maxTime still 0, before a pin selection has set the scale, positions fall on the line's
// start. Otherwise timeOfX is the inverse: on a line of 320 from 40 for 12 s, 3 s gives 120 and
// 120 gives 3 s.
double DurationLayout::xOfTime(double seconds) const {
    if (maxTime <= 0) return baseOffsetX;
    return baseOffsetX + baseLineW * seconds / maxTime;
}

double DurationLayout::timeOfX(double x) const {
    if (baseLineW <= 0) return 0;
    return maxTime * (x - baseOffsetX) / baseLineW;
}

// Distances are taken from the tapped pin and do not chain: with centres at 100, 115 and 130, a
// tap on the first gives the first two. A wrong position gives an empty list.
QList<int> pinCluster(const QList<QRectF>& frames, int tapped) {
    QList<int> cluster;
    if (tapped < 0 || tapped >= frames.size()) return cluster;
    const double x = frames.at(tapped).center().x();
    for (qsizetype i = 0; i < frames.size(); ++i)
        if (std::abs(frames.at(i).center().x() - x) < 22) cluster.append(int(i));
    return cluster;
}

PinFanOut fanOutPins(const QList<QRectF>& frames, const QList<int>& cluster, double rootHeight) {
    PinFanOut fan;
    fan.order = cluster;
    // The cluster's numbers are used as positions in frames, so they must be valid there.
    std::stable_sort(fan.order.begin(), fan.order.end(),
                     [&](int a, int b) { return frames.at(a).left() < frames.at(b).left(); });
    if (fan.order.isEmpty()) return fan;
    // The leftmost pin anchors the row: if its centre is at 100, three pins go to 100, 125 and
    // 150.
    const double firstX = frames.at(fan.order.first()).center().x();
    for (qsizetype k = 0; k < fan.order.size(); ++k)
        fan.centers.append(QPointF(firstX + 25.0 * k, rootHeight / 2));
    return fan;
}

}  // namespace lumvik
