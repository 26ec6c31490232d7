/*
 * Feeds hand-made instructions to a compositor and reads the composed frames back as images. The
 * rig owns the canvas size, buffer pool and render context; start() wraps an instruction and its
 * source frames in a request whose completion callback fulfils a promise, and Started waits on
 * that promise before it touches the result. The layer helpers load their pictures into the
 * instruction's texture loader under the same keys their items carry, so a test still has to put
 * those items in trackInfos before composing. The remaining helpers paint source pictures and
 * compare or count composed pixels.
 */
#include "CompositorRig.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "lumvik/store/SharedManager.h"

namespace compositortest {

using namespace lumvik;
using platform::media::InstructionPtr;
using platform::media::PixelBuffer;
using platform::media::PixelBufferPool;
using platform::media::RenderContext;
using platform::media::Time;
using platform::media::TimeRange;
using platform::media::TrackID;

// The checks here are non-fatal, so a frame with see-through pixels is reported and still
// returned. A request that ended without a frame returns before them and adds no failure of its
// own. The shared future lets this and status() be called repeatedly, in either order.
QImage Started::image() const {
    finished.wait();
    const PixelBufferPtr frame = request->composedFrame();
    if (!frame) return QImage();
    // Every frame the compositor hands on is opaque, and says so: its draws that replace
    // rather than blend over it rely on that.
    EXPECT_TRUE(frame->isOpaque());
    const QImage image = frame->toImage();
    int seeThrough = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs toImage() to give 32 bits a pixel.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) seeThrough += qAlpha(row[x]) != 255;
    }
    EXPECT_EQ(seeThrough, 0) << "pixels not opaque in a composed frame";
    return image;
}

AsynchronousVideoCompositionRequest::Status Started::status() const {
    finished.wait();
    return request->status();
}

// The compositor has to exist before resize() runs, because resize() hands it the first render
// context.
CompositorRig::CompositorRig(int w, int h) : compositor(std::make_shared<CustomCompositor>()) {
    resize(w, h);
}

// Pool and context are replaced together, since a pool's buffers have one size. Requests started
// earlier were given the previous context and still come out at the previous size.
void CompositorRig::resize(int w, int h) {
    width = w;
    height = h;
    pool = PixelBufferPool::make(w, h, 4);
    context = std::make_shared<RenderContext>(QSize(w, h), 1.0f, pool);
    compositor->renderContextChanged(context);
}

Started CompositorRig::start(const InstructionPtr& instruction, double seconds, Sources sources) {
    // The promise is shared because std::function needs a callable it can copy and a promise can
    // only be moved. The callback may run once only: a second set_value() would throw.
    auto done = std::make_shared<std::promise<void>>();
    Started started;
    started.finished = done->get_future().share();
    // At 600 units a second, 0.5 s becomes 300 and a thirtieth of a second 20, so the frame times
    // used in tests fall on whole units.
    started.request = std::make_shared<AsynchronousVideoCompositionRequest>(
        context, Time::withSeconds(seconds, 600), instruction, std::move(sources),
        [done](AsynchronousVideoCompositionRequest&) { done->set_value(); });
    compositor->startRequest(started.request);
    return started;
}

QImage CompositorRig::compose(const InstructionPtr& instruction, double seconds, Sources sources) {
    return start(instruction, seconds, std::move(sources)).image();
}

std::shared_ptr<CustomCompositionInstruction> makeInstruction(std::vector<TrackID> trackIDs) {
    auto instruction = std::make_shared<CustomCompositionInstruction>(
        std::move(trackIDs), TimeRange{Time::zero(), Time::make(10, 1)});
    // Helpers use fixed keys such as "1_0" and "text0"; a loader per instruction keeps those of
    // different instructions apart.
    instruction->textureLoader = std::make_shared<TextureLoader>();
    return instruction;
}

MediaInfoPtr mediaLayer(MediaType kind, ContentType contentType, QSizeF mediaSize, int width,
                        int height) {
    MediaInfoPtr layer = MediaInfo::initWithDictionary(
        {{"mediaType", toString(kind)}, {"atTime", "0"}, {"duration", "5"}});
    // The dictionary names no content, so this relies on the new layer already having one. Its
    // media size is set before prepareTransform() lays the layer out on the canvas.
    const ContentInfoPtr content = layer->contents.first();
    content->contentType = contentType;
    content->setMediaAspectSize(mediaSize);
    content->start = 0;
    content->duration = 5;
    layer->prepareTransform(width, height);
    return layer;
}

ContentInfoPtr addContentLike(MediaInfo& layer) {
    const ContentInfoPtr first = layer.contents.first();
    const ContentInfoPtr content = layer.addContent(first->contentType, first->fileName);
    content->setMediaAspectSize(first->mediaAspectSize());
    content->start = first->start;
    content->duration = first->duration;
    // The layer must have been prepared already: the new content missed that step and is fitted
    // here to the box it left.
    const TransInfo& box = *layer.transInfo;
    content->fitTo(box.contentSize.width(), box.contentSize.height());
    return content;
}

TrackInfoPtr item(const BaseInfoPtr& layer, const ContentInfoPtr& content,
                  const QString& targetKey) {
    // The texture key, track and mask are left for the caller to set. Tests pass an empty target
    // key for items drawn straight onto the output, and content may be null, as for a text without
    // segments.
    auto made = std::make_shared<TrackInfo>();
    made->mediaInfo = layer;
    made->contentInfo = content;
    made->targetKey = targetKey;
    return made;
}

RedGreenPair redGreenPair(CustomCompositionInstruction& instruction, const QString& key, int width,
                          int height, QColor first, QColor second, platform::media::TrackID mask) {
    RedGreenPair pair;
    pair.layer =
        mediaLayer(MediaType::overlay, ContentType::photo, QSizeF(100, 100), width, height);
    pair.layer->setFilter(QStringLiteral("RedGreenMaskFilter"));
    const ContentInfoPtr other = addContentLike(*pair.layer);
    // Both items share one target and one mask track and differ in content and texture: key "1"
    // gives target "1" with textures "1_0" and "1_1". The caller chooses which of them to list in
    // trackInfos, and in what order.
    pair.first = item(pair.layer, pair.layer->contents.first(), key);
    pair.second = item(pair.layer, other, key);
    pair.first->textureKey = key + QStringLiteral("_0");
    pair.second->textureKey = key + QStringLiteral("_1");
    pair.first->maskEffectTrackID = pair.second->maskEffectTrackID = mask;
    instruction.textureLoader->loadTexture(*pair.first->textureKey, flat(first));
    instruction.textureLoader->loadTexture(*pair.second->textureKey, flat(second));
    instruction.textureLoader->makeTarget(key, width, height);
    return pair;
}

QImage halves(int width, int height, QColor left, QColor right) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, left);
    // The right half takes the odd column, 16 and 17 for a width of 33, so the two fills leave no
    // uninitialised pixel.
    painter.fillRect(width / 2, 0, width - width / 2, height, right);
    return image;
}

QImage whiteCircle() {
    QImage circle(32, 32, QImage::Format_ARGB32_Premultiplied);
    circle.fill(Qt::transparent);
    // The centre, 15.5, lies between pixels 15 and 16, which keeps the disc symmetric. In row 15,
    // column 2 is inside (182.25 + 0.25 < 196) and column 1 is not (210.25 + 0.25), so columns 2
    // to 29 are white.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) < 14 * 14)
                circle.setPixel(x, y, 0xffffffffu);
    return circle;
}

QImage quadrants(int size, QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const int h = size / 2;
    painter.fillRect(0, 0, h, h, topLeft);
    painter.fillRect(h, 0, size - h, h, topRight);
    painter.fillRect(0, h, h, size - h, bottomLeft);
    painter.fillRect(h, h, size - h, size - h, bottomRight);
    return image;
}

PixelBufferPtr frameOf(const QImage& image) {
    return PixelBuffer::fromImage(image);
}

int forEveryTemplate(
    int longSide, const std::function<std::vector<double>(double length)>& times,
    const std::function<void(const CustomCompositionBuilder& builder, double seconds)>& check) {
    const auto& categories = SharedManager::shared().templates.categories;
    EXPECT_FALSE(categories.isEmpty());
    int checks = 0;
    for (const auto& category : categories) {
        const QList<ProjectPtr> projects = category.makeProjects();
        for (qsizetype index = 0; index < projects.size(); ++index) {
            // Each project gets its own builder, destroyed before the next one, so check must not
            // keep a reference to it.
            CustomCompositionBuilder builder;
            if (!builder.buildComposition(projects[index], true, longSide)) {
                // A project that does not build is recorded as a failure and adds nothing to the
                // returned count; the others still run.
                ADD_FAILURE() << category.category.toStdString() << " #" << index
                              << " does not build";
                continue;
            }
            for (const double seconds : times(builder.composition->duration().seconds())) {
                // The trace lasts until the end of this pass, so failures raised inside check
                // carry the category, index and time. A fatal assertion there leaves only check,
                // and the loop goes on.
                SCOPED_TRACE(QStringLiteral("%1 #%2 at %3 s")
                                 .arg(category.category)
                                 .arg(index)
                                 .arg(seconds)
                                 .toStdString());
                check(builder, seconds);
                ++checks;
            }
        }
    }
    return checks;
}

int largestDifference(const QImage& a, const QImage& b) {
    // Converting both to one unpremultiplied format makes the bytes comparable channel by channel,
    // alpha included. Only the area the two share is compared, and a null image gives 0, so sizes
    // need checking separately.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < std::min(x.height(), y.height()); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int i = 0; i < std::min(x.width(), y.width()) * 4; ++i)
            largest = std::max(largest, std::abs(p[i] - q[i]));
    }
    return largest;
}

// Alpha is ignored and the limit is inclusive: at a tolerance of 12, a channel of 243 matches 255
// and 242 does not.
bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QImage flat(QColor colour, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A background photo filling the canvas, drawn first.
TrackInfoPtr fullBackground(CustomCompositionInstruction& instruction, QColor colour, int width,
                            int height) {
    const auto layer =
        mediaLayer(MediaType::bg, ContentType::photo, QSizeF(width, height), width, height);
    auto made = item(layer, layer->contents.first(), QString());
    // redGreenPair() makes this same key from "1", so a pair in the same instruction needs another
    // key.
    made->textureKey = QStringLiteral("1_0");
    instruction.textureLoader->loadTexture(*made->textureKey, flat(colour));
    return made;
}

void expectPixels(const QImage& image, const std::vector<Expectation>& expectations) {
    // A null image ends only this function; the calling test carries on.
    ASSERT_FALSE(image.isNull());
    for (const Expectation& e : expectations)
        EXPECT_TRUE(near(image.pixelColor(e.x, e.y), e.colour))
            << "pixel (" << e.x << ", " << e.y << ") is "
            << image.pixelColor(e.x, e.y).name().toStdString() << ", expected "
            << e.colour.name().toStdString();
}

// A text layer prepared as a build prepares it, with its item under "text0".
TrackInfoPtr textItem(CustomCompositionInstruction& instruction, const TextInfoPtr& text, int width,
                      int height) {
    // The canvas size and aspect go in before renderTexture(), and the content box and segments
    // are read after it. The cast keeps the aspect fractional: 96 x 64 gives 1.5, where integer
    // division would give 1.
    text->transInfo->destSize = QSizeF(width, height);
    text->transInfo->aspectOut = double(width) / height;
    const std::optional<QImage> raster = text->renderTexture();
    EXPECT_TRUE(raster.has_value());
    // One name serves as both texture and target key, so an instruction can hold one text made
    // this way.
    const QString name = QStringLiteral("text0");
    if (raster) instruction.textureLoader->loadTexture(name, *raster);
    const QSizeF box = text->transInfo->contentSize;
    instruction.textureLoader->makeTarget(name, box.width(), box.height());
    auto made = item(text, text->contents.isEmpty() ? nullptr : text->contents.first(), name);
    made->textureKey = name;
    return made;
}

// Pixels of the frame near colour inside the canvas rectangle the content covers (its quad
// through its own and its layer's transforms, as drawn at the last frame).
int pixelsNear(const QImage& image, const ContentInfo& content, const BaseInfo& layer,
               QColor colour) {
    // These transforms are the ones left by the latest draw, so the frame being measured must be
    // the last one composed with this layer.
    const platform::Transform3D t =
        content.subTransInfo->resultTrans.concat(layer.transInfo->resultTrans);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    const std::initializer_list<std::pair<double, double>> corners = {
        {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (const auto& [qx, qy] : corners) {
        const auto p = t.apply(qx, qy, 0);
        // Maps -1..1 with y upwards to pixels with y downwards: on a 64 x 64 frame, (-0.5, 0.5)
        // lands on (16, 16). For a rotated quad the result is its upright bounding box, which also
        // takes in pixels outside the quad.
        const double x = (p[0] + 1) / 2 * image.width(), y = (1 - p[1]) / 2 * image.height();
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    int count = 0;
    // Clamping keeps a quad that reaches past the canvas within the image. The added 1 includes a
    // partly covered last pixel: a right edge at 24.3 counts column 24.
    for (int y = std::max(0, int(top)); y < std::min(image.height(), int(bottom) + 1); ++y)
        for (int x = std::max(0, int(left)); x < std::min(image.width(), int(right) + 1); ++x)
            if (near(image.pixelColor(x, y), colour, 60)) ++count;
    return count;
}

// The wide tolerance of 60 admits slightly blended edge pixels: for pure green over black, a green
// of 195 counts and 194 does not. A null image gives 0.
int pixelsNear(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), colour, 60)) ++count;
    return count;
}

}  // namespace compositortest
