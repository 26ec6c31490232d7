#pragma once
// Text layers for the rasteriser's tests: a resources folder holding DejaVu Sans (and, when the
// build made them, the shipped Arabic font and Lato Black, Latin letters without emoji), layers
// in DejaVu Sans with one segment record whose start is staggered one second per segment index,
// and helpers to read rasters.

#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QRect>
#include <QVariantMap>
#include <algorithm>

#include "FilterProbe.h"
#include "ModelFixture.h"
#include "lumvik/model/TextInfo.h"
#include "platform/foundation/Bundle.h"

namespace lumvik::testing {

class TextFixture : public ModelFixture {
  public:
    void SetUp() override {
        // Before the resources folder is pointed at the temporary one: the build's own copy.
        const QString built = platform::resourcesDirectory();
        ModelFixture::SetUp();
        const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (!QFileInfo::exists(dejaVu)) GTEST_SKIP() << "fonts-dejavu-core is missing";
        ASSERT_TRUE(QFile::copy(dejaVu, resource("DejaVuSans.ttf")));
        const QString arabic = built + QStringLiteral("/NotoSansArabic-Bold.ttf");
        hasArabicFont = QFile::copy(arabic, resource("NotoSansArabic-Bold.ttf"));
        // Latin letters without emoji of their own.
        hasLatoFont = QFile::copy(built + QStringLiteral("/Lato-Black.ttf"), resource("Lato-Black.ttf"));
    }

    // A layer in DejaVu Sans with one TextSimpleFade record (start 0, offsetTime 1), so a
    // segment content's start is its index; more adds or replaces keys.
    static TextInfoPtr layer(const QString& text, const QVariantMap& more = {}) {
        QVariantMap map{
            {"text", text},
            {"textFont", "DejaVuSans.ttf"},
            {"filterGroup", QVariantList{record("TextSimpleFade", {{"offsetTime", "1.0"}})}}};
        for (auto it = more.begin(); it != more.end(); ++it) map.insert(it.key(), it.value());
        return TextInfo::initWithDictionary(map);
    }

    static QImage render(TextInfo& text) {
        const std::optional<QImage> image = text.renderTexture();
        EXPECT_TRUE(image.has_value());
        return image.value_or(QImage());
    }

    // The segment index of each content, read from its staggered start.
    static QList<int> indexes(const TextInfo& text) {
        QList<int> result;
        for (const ContentInfoPtr& content : text.contents)
            result.append(int(content->filterInfo->start));
        return result;
    }

    // Bounds of the pixels whose alpha reaches minAlpha.
    static QRect opaqueBounds(const QImage& image, int minAlpha = 255) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
        for (int y = 0; y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                if (qAlpha(line[x]) < minAlpha) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

    bool hasArabicFont = false;
    bool hasLatoFont = false;
};

}  // namespace lumvik::testing
