#pragma once
// What the compositor tests share: a compositor on a tiny canvas fed by hand-made instructions
// and requests, layers made without media files, and pictures of flat colours.

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/composition/CustomCompositionInstruction.h"
#include "lumvik/composition/CustomCompositor.h"
#include "lumvik/model/MediaInfo.h"
#include "lumvik/model/TextInfo.h"
#include "platform/media/VideoComposition.h"

namespace compositortest {

using platform::media::AsynchronousVideoCompositionRequest;
using platform::media::PixelBufferPtr;
using platform::media::RequestPtr;
using Sources = std::vector<AsynchronousVideoCompositionRequest::SourceFrame>;

// A started request and the moment it finishes.
struct Started {
    RequestPtr request;
    std::shared_future<void> finished;
    // Waits for the end; the composed picture, or a null image.
    QImage image() const;
    AsynchronousVideoCompositionRequest::Status status() const;
};

class CompositorRig {
  public:
    CompositorRig(int width, int height);

    Started start(const platform::media::InstructionPtr& instruction, double seconds,
                  Sources sources = {});
    // Starts and waits; the composed picture (a null image when the frame failed).
    QImage compose(const platform::media::InstructionPtr& instruction, double seconds,
                   Sources sources = {});
    // Replaces the render context by one of another size.
    void resize(int width, int height);

    int width, height;
    std::shared_ptr<platform::media::PixelBufferPool> pool;
    platform::media::RenderContextPtr context;
    std::shared_ptr<lumvik::CustomCompositor> compositor;
};

// An instruction over [0, 10 s) with a fresh texture store and no project.
std::shared_ptr<lumvik::CustomCompositionInstruction> makeInstruction(
    std::vector<platform::media::TrackID> trackIDs = {1});

// A media layer of the kind, fitted to a width x height canvas, visible over [0, 5) with one
// content of that type and media size (drawn over the same span).
lumvik::MediaInfoPtr mediaLayer(lumvik::MediaType kind, lumvik::ContentType contentType,
                                QSizeF mediaSize, int width, int height);
// One more content like the first.
lumvik::ContentInfoPtr addContentLike(lumvik::MediaInfo& layer);

lumvik::TrackInfoPtr item(const lumvik::BaseInfoPtr& layer, const lumvik::ContentInfoPtr& content,
                          const QString& targetKey);

// An overlay layer of two photos, flat in these colours, drawn as a red-green pair over the
// mask movie of track mask, in a target named key of the canvas's size.
struct RedGreenPair {
    lumvik::MediaInfoPtr layer;
    lumvik::TrackInfoPtr first, second;
};
RedGreenPair redGreenPair(lumvik::CustomCompositionInstruction& instruction, const QString& key,
                          int width, int height, QColor first, QColor second,
                          platform::media::TrackID mask);

// A picture of flat colours: the left and right halves, or four quadrants.
QImage halves(int width, int height, QColor left, QColor right);
QImage quadrants(int size, QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight);
// A mask of a white disc, 28 across, on a transparent 32 x 32 square.
QImage whiteCircle();
PixelBufferPtr frameOf(const QImage& image);

// A picture of one colour.
QImage flat(QColor colour, int width = 8, int height = 8);

// A background photo filling the canvas, drawn first.
lumvik::TrackInfoPtr fullBackground(lumvik::CustomCompositionInstruction& instruction,
                                    QColor colour, int width, int height);

struct Expectation {
    int x, y;
    QColor colour;
};
void expectPixels(const QImage& image, const std::vector<Expectation>& expectations);

// A text layer prepared as a build prepares it, with its item under "text0".
lumvik::TrackInfoPtr textItem(lumvik::CustomCompositionInstruction& instruction,
                              const lumvik::TextInfoPtr& text, int width, int height);

// Pixels of the frame near colour inside the canvas rectangle the content covers (its quad
// through its own and its layer's transforms, as drawn at the last frame).
int pixelsNear(const QImage& image, const lumvik::ContentInfo& content,
               const lumvik::BaseInfo& layer, QColor colour);
int pixelsNear(const QImage& image, QColor colour);

// Every shipped template built with its long side at longSide, checked at the times asked of
// its length (in seconds), under a trace naming it; the number of checks made.
int forEveryTemplate(int longSide, const std::function<std::vector<double>(double length)>& times,
                     const std::function<void(const lumvik::CustomCompositionBuilder& builder,
                                              double seconds)>& check);

// The largest difference of any channel of any pixel of two pictures of one size.
int largestDifference(const QImage& a, const QImage& b);

// Whether two colours differ by at most tolerance in every channel.
bool near(QColor a, QColor b, int tolerance = 12);

}  // namespace compositortest
