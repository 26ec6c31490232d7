/*
 * Checks that the unpooled image functions give Qt's own result without needing Qt's thread pool.
 * Each test runs the function inside finishesWhileQtPoolHeld(), makes the expected image with
 * plain Qt outside that call, and compares the two. Conversion, scaling and drawing must match
 * pixel for pixel; reducing may differ slightly in each channel.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "../support/HeldQtPool.h"
#include "platform/foundation/UnpooledImage.h"

using platform::foundation::convertedUnpooled;
using platform::foundation::drawImageUnpooled;
using platform::foundation::reducedUnpooled;
using platform::foundation::scaledUnpooled;

namespace {

// A picture large enough that Qt would split its conversion, with every alpha and colour apart.
QImage gradient(int width, int height, QImage::Format format) {
    // Built with straight alpha and converted last, so that for a premultiplied format Qt does the
    // multiplying. Alpha is (7x + y) mod 256, so neighbouring pixels differ in opacity as well as
    // in colour.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(x % 256, y % 256, (x + y) % 256, (x * 7 + y) % 256);
    }
    return image.convertToFormat(format);
}

TEST(UnpooledImage, ConvertsAsQtDoesWithoutItsPool) {
    struct Case {
        const char* name;
        QImage source;
        QImage::Format format;
    };
    // The 300000 by 1 picture is large but cannot be divided into bands of lines, and the indexed
    // one keeps its colours in a table, not in its pixels.
    const Case cases[] = {
        {"premultiplied to straight", gradient(1999, 1201, QImage::Format_ARGB32_Premultiplied),
         QImage::Format_ARGB32},
        {"straight to premultiplied bytes", gradient(1500, 900, QImage::Format_ARGB32),
         QImage::Format_RGBA8888_Premultiplied},
        {"straight to opaque", gradient(1024, 1024, QImage::Format_ARGB32), QImage::Format_RGB32},
        {"grey to premultiplied bytes", gradient(700, 700, QImage::Format_Grayscale8),
         QImage::Format_RGBA8888_Premultiplied},
        {"one very wide line", gradient(300000, 1, QImage::Format_ARGB32_Premultiplied),
         QImage::Format_ARGB32},
        {"indexed, converted whole",
         gradient(64, 64, QImage::Format_ARGB32).convertToFormat(QImage::Format_Indexed8),
         QImage::Format_ARGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A source that could not be allocated is null; stopping here keeps that apart from a
        // wrong conversion.
        ASSERT_FALSE(c.source.isNull());
        QImage converted;
        ASSERT_TRUE(lumvik::test::finishesWhileQtPoolHeld(
            [&] { converted = convertedUnpooled(c.source, c.format); }));
        // Qt's own conversion may use its thread pool, so it runs only after the held section has
        // ended.
        const QImage expected = c.source.convertToFormat(c.format);
        EXPECT_EQ(converted.format(), c.format);
        EXPECT_EQ(converted, expected);
    }
}

TEST(UnpooledImage, ScalesSmoothlyWithoutQtsPool) {
    const QImage source = gradient(2400, 1800, QImage::Format_ARGB32_Premultiplied);
    QImage scaled;
    ASSERT_TRUE(lumvik::test::finishesWhileQtPoolHeld(
        [&] { scaled = scaledUnpooled(source, 1601, 1203); }));
    ASSERT_EQ(scaled.size(), QSize(1601, 1203));
    // The same pixels as one smooth draw of the whole picture (made with the pool free).
    QImage expected(1601, 1203, source.format());
    {
        QPainter painter(&expected);
        // The new image's pixels are uninitialised. Source mode replaces them, where the default
        // mode would blend the half-transparent picture over them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, 1601, 1203), source);
    }
    EXPECT_EQ(scaled, expected);
    EXPECT_TRUE(scaledUnpooled(source, 0, 10).isNull());
    EXPECT_TRUE(scaledUnpooled(QImage(), 10, 10).isNull());
}

TEST(UnpooledImage, DrawsAsOneScaledDrawWithoutQtsPool) {
    // Half-transparent, so a line drawn twice by neighbouring bands, or left out, shows.
    const QImage picture = gradient(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    struct Case {
        const char* name;
        qreal ratio;  // the device's pixels per painter unit
        QRectF target, source;
        QRect clip;  // none when empty
    };
    // The first target keeps the picture's shape, 700 * 1080 / 1920 = 393.75, so its top and
    // bottom edges fall between pixels, at 104.6875 and 498.4375.
    const Case cases[] = {
        {"fitted, whole picture", 1, {0, 104.6875, 700, 393.75}, picture.rect(), {}},
        {"fractional edges, part of the picture",
         1,
         {3.3, 2.7, 651.4, 590.9},
         {75, 20.5, 900, 800},
         {}},
        {"within a paint's clip", 1, {0, 0, 700, 600}, picture.rect(), {10, 97, 500, 301}},
        {"two pixels a unit", 2, {0.25, 10.5, 350, 290.25}, picture.rect(), {}},
        {"fractional ratio", 1.25, {1.5, 0.4, 555, 470.3}, picture.rect(), {0, 33, 560, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto canvas = [&] {
            // The canvas is 700 by 600 painter units in every case; at ratio 1.25 that is 875 by
            // 750 pixels. The ratio is set before a painter opens on the image, so that targets
            // and clips are taken in units.
            QImage image(QSize(700, 600) * c.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(QColor(20, 90, 200));
            return image;
        };
        auto paint = [&](QImage& image, bool unpooled) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            if (!c.clip.isEmpty()) painter.setClipRect(c.clip);
            if (unpooled)
                drawImageUnpooled(painter, c.target, picture, c.source);
            else
                painter.drawImage(c.target, picture, c.source);
        };
        QImage drawn = canvas();
        ASSERT_TRUE(lumvik::test::finishesWhileQtPoolHeld([&] { paint(drawn, true); }));
        QImage expected = canvas();
        paint(expected, false);
        EXPECT_EQ(drawn, expected);
    }
}

TEST(UnpooledImage, ReducesAFrameAsQtSmoothsItWithoutItsPool) {
    // A frame of soft shading, as a video's, reduced to tiles and thumbnails.
    QImage frame(1920, 1080, QImage::Format_RGB32);
    // Each channel spans its whole range: the divisors are the largest x, 1919, the largest y,
    // 1079, and their sum, 2998.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, qRgb(x * 255 / 1919, y * 255 / 1079, (x + y) * 255 / 2998));
    // 57 by 100 changes the picture's shape, and 1919 by 1080 takes away a single column.
    for (const QSize size : {QSize(160, 90), QSize(57, 100), QSize(700, 394), QSize(1919, 1080)}) {
        SCOPED_TRACE(size.width());
        QImage reduced;
        ASSERT_TRUE(lumvik::test::finishesWhileQtPoolHeld(
            [&] { reduced = reducedUnpooled(frame, size.width(), size.height()); }));
        ASSERT_EQ(reduced.size(), size);
        const QImage smooth = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The largest difference in red, green or blue over all pixels. Unlike the other tests
        // this one does not ask for equality, but for at most 3 steps out of 255.
        int worst = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = reduced.pixel(x, y), b = smooth.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 3);
    }
    EXPECT_TRUE(reducedUnpooled(frame, 0, 5).isNull());
}

}  // namespace
