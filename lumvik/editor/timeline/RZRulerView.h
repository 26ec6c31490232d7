#pragma once
// The seconds ruler along the top of the timeline, without any display: a tick every quarter
// second (long ticks every half second) and a minute:second label every second, from an inset of
// 13 points so that tick 0 lies at time 0 when the ruler is placed 13 points left of it. GUI
// thread (any thread: it holds no state).

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

namespace lumvik {

class RZRulerView {
  public:
    static constexpr double rulerLeftInset = 13;
    static constexpr double pointsPerSecond = 50;
    static constexpr double lineWidth = 1.5;
    static constexpr int fontSize = 12;

    struct Tick {
        int index = 0;
        QLineF line;
    };
    struct TickLabel {
        QString text;
        QPointF topLeft;
    };

    // Ticks 0 .. n of a ruler width points wide, n = width / 12.5 truncated; with from and to
    // (ruler x), only the ticks inside that span (as drawn when part of it is visible).
    static QList<Tick> ticks(double width, double from = -1e300, double to = 1e300);
    // The second labels ("00:00", "00:01", ...) of the same ticks.
    static QList<TickLabel> labels(double width, double from = -1e300, double to = 1e300);
};

}  // namespace lumvik
