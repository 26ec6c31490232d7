/*
 * Times two ways of painting the same scaled frame into an offscreen image and prints the spread
 * of each. runViewDraw reads the options, fills a synthetic frame, works out once where it lands
 * in the view and then alternates the two draws, collecting milliseconds in two lists that
 * printSpread sorts and reports. No window is opened.
 */
#include "bench/ViewDrawCommand.h"

#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "bench/Command.h"
#include "platform/foundation/UnpooledImage.h"
#include "platform/media/PlayerLayer.h"

namespace lumvik::bench {

namespace {

// Takes exactly two whole numbers around a lower-case "x", each from 1 to 8192: "540x960" passes,
// while "540", "540x" and "0x960" give nullopt.
std::optional<QSize> sizeArgument(const QString& text) {
    const QStringList sides = text.split(QLatin1Char('x'));
    if (sides.size() != 2) return std::nullopt;
    bool wide = false, high = false;
    const QSize size(sides[0].toInt(&wide), sides[1].toInt(&high));
    if (!wide || !high || size.width() < 1 || size.height() < 1 || size.width() > 8192 ||
        size.height() > 8192)
        return std::nullopt;
    return size;
}

// The list is taken by value because it is sorted here. It must not be empty, which the lower
// limit of one draw ensures. For an even count the median is the upper of the two middle values:
// with 60 draws, index 30.
void printSpread(const QString& name, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    printFigure(name + QStringLiteral("-ms-min"), QString::number(ms.front(), 'f', 3));
    printFigure(name + QStringLiteral("-ms-median"), QString::number(ms[ms.size() / 2], 'f', 3));
    printFigure(name + QStringLiteral("-ms-max"), QString::number(ms.back(), 'f', 3));
}

}  // namespace

int runViewDraw(const QStringList& arguments) {
    QSize frameSize(1080, 1920), viewSize(540, 960);
    int draws = 60;
    // Options come in pairs of name and value, so the index moves twice per turn. A repeated
    // option overrides the earlier one.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (i + 1 >= arguments.size()) {
            printError(QStringLiteral("lumvik-bench view-draw: %1 needs a value").arg(option));
            return kExitUsage;
        }
        const QString value = arguments[++i];
        bool ok = true;
        if (option == QLatin1String("--frame")) {
            const auto size = sizeArgument(value);
            ok = bool(size);
            if (size) frameSize = *size;
        } else if (option == QLatin1String("--view")) {
            const auto size = sizeArgument(value);
            ok = bool(size);
            if (size) viewSize = *size;
        } else if (option == QLatin1String("--draws")) {
            draws = value.toInt(&ok);
            ok = ok && draws >= 1 && draws <= 100000;
        } else {
            ok = false;
        }
        // An unknown option and a value out of range both end here, before any image is allocated.
        if (!ok) {
            printError(QStringLiteral("lumvik-bench view-draw: bad option %1 %2").arg(option, value));
            return kExitUsage;
        }
    }
    // A frame with detail everywhere, as the compositor's BGRA output.
    QImage frame(frameSize, QImage::Format_ARGB32_Premultiplied);
    // qRgb keeps the low 8 bits of each channel, so the ramps wrap: x = 60 gives red 300, stored
    // as 44. It also sets alpha to 255, so the pixels are valid in the premultiplied format.
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) line[x] = qRgb(x * 5, y * 3, (x ^ y));
    }
    // Computed once outside the timed part, so both draws get the same rectangles.
    const auto place = platform::media::PlayerLayer::placement(
        QSizeF(viewSize), QSizeF(frameSize), platform::media::VideoGravity::resizeAspect);
    QImage view(viewSize, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> pooled, unpooled;
    for (int i = 0; i < draws; ++i) {
        // Taking turns within a round lets a change in the machine's load fall on both lists
        // alike.
        for (bool banded : {false, true}) {
            // The clearing is done before the timer starts and is not part of the figure.
            view.fill(Qt::black);
            QElapsedTimer timer;
            timer.start();
            {
                // The painter lives in a block of its own so that it has ended before the clock is
                // read.
                QPainter painter(&view);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                if (banded)
                    platform::foundation::drawImageUnpooled(painter, place.target, frame,
                                                            place.source);
                else
                    painter.drawImage(place.target, frame, place.source);
            }
            (banded ? unpooled : pooled).push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    printSpread(QStringLiteral("pooled"), pooled);
    printSpread(QStringLiteral("unpooled"), unpooled);
    return kExitOk;
}

}  // namespace lumvik::bench
