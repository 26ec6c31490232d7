#include "lumvik/editor/timeline/RZRulerView.h"

#include <algorithm>
#include <cmath>

#include "lumvik/global/Global.h"

namespace lumvik {

namespace {

constexpr double step = RZRulerView::pointsPerSecond * 0.25;

// The tick indexes within [from, to], bounded by the ruler's last tick.
std::pair<long long, long long> span(double width, double from, double to) {
    if (!(width >= 0) || !std::isfinite(width)) return {0, -1};
    const long long n = (long long)(width / step);
    const double lo = std::max(0.0, std::ceil((from - RZRulerView::rulerLeftInset) / step));
    const double hi = std::min(double(n), std::floor((to - RZRulerView::rulerLeftInset) / step));
    return {(long long)lo, (long long)hi};
}

}  // namespace

QList<RZRulerView::Tick> RZRulerView::ticks(double width, double from, double to) {
    QList<Tick> out;
    const auto [first, last] = span(width, from, to);
    for (long long i = first; i <= last; ++i) {
        const double x = step * i + rulerLeftInset;
        out.append({int(i), QLineF(x, 0, x, i % 2 == 0 ? 6 : 3)});
    }
    return out;
}

QList<RZRulerView::TickLabel> RZRulerView::labels(double width, double from, double to) {
    QList<TickLabel> out;
    // A label starts 13 points left of its tick, so one whose tick is just outside shows too.
    const auto [first, last] = span(width, from - 40, to + rulerLeftInset);
    for (long long i = first; i <= last; ++i) {
        if (i % 4 != 0) continue;
        const double x = step * i + rulerLeftInset;
        out.append({Global::formatTime(i * 0.25), QPointF(x - 13, 8)});
    }
    return out;
}

}  // namespace lumvik
