#pragma once
// One frame of CustomCompositor: the instruction's items drawn in order onto the output buffer
// at the request's time. Kept apart from the compositor's queueing so the drawing reads as the
// order of work it is: a layer's state once per frame (with its background records), then each
// item's contents by the layer's kind, then the composite of its render target.
//
// Threads: made and used on the compositor's rendering queue for one frame, under the project's
// lock; it only commits GPU work (the caller finishes the output buffer afterwards).

#include <QHash>
#include <QList>
#include <QRegion>
#include <array>
#include <atomic>
#include <functional>
#include <optional>

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/CustomGpuRenderer.h"
#include "LumvikLib/TextureLoader.h"
#include "lumvik/composition/CustomCompositionInstruction.h"
#include "lumvik/composition/TargetDrawMemo.h"
#include "platform/media/VideoComposition.h"

namespace lumvik {

// Composites laid aside (see CompositorFrame::compositeKept) as pixels as well, by name: one laid
// over a background copied in is laid on the CPU, where it costs a twentieth of a draw on a
// software GL driver. The compositor's, across its frames.
struct KeptPixels {
    QHash<QString, platform::media::PixelBufferPtr> byName;
};

// What a frame draws with besides the instruction: the compositor's own objects.
struct FrameTools {
    CustomGpuRenderer& renderer;
    BasicFilter& normalFilter;       // clears, copies, background compositing
    BasicFilter& redMaskFilter;      // first half of a red-green pair
    TexturePtr globalTexture;        // "TempTarget"; may be null
    TextureLoader& scratch;          // the compositor's store: copies of targets read while drawn
    TargetDrawMemo* memo = nullptr;  // the compositor's, across its frames; null: draw all
    // null: composites laid aside are laid on the GPU, and a background copied in goes to the
    // GPU whole
    KeptPixels* kept = nullptr;
    // Asked between draws (between layers, and between a text's letters, words or lines): false
    // gives the frame up, drawing nothing more. Empty: the frame is drawn whole.
    std::function<bool()> goOn;
};

class CompositorFrame {
  public:
    CompositorFrame(const CustomCompositionInstruction& instruction,
                    const platform::media::AsynchronousVideoCompositionRequest& request,
                    platform::media::PixelBufferPtr output, FrameTools tools);

    // Clears the output to opaque black and draws every item over it; false when it was given
    // up (see FrameTools::goOn), the output then half drawn.
    bool draw();

    // Off: each text segment clears, fills and composites the whole target, as the reference
    // the batched segments are compared with. On by default.
    static void setBatchesTextSegments(bool on) { segmentBatches_ = on; }
    // Off: an opaque background covering the output is drawn over the cleared output like any
    // other layer, as the reference its replacing draw or copy is compared with. On by default.
    // The count says how many were copied.
    static void setStartsWithBackgrounds(bool on) { startsWithBackground_ = on; }
    static uint64_t copiedBackgrounds() { return copiedBackgrounds_; }
    // Off: a layer's target is drawn every frame even when it still holds that very draw (see
    // TargetDrawMemo), as the reference. On by default. The count says how many draws were kept.
    static void setKeepsTargets(bool on) { keepsTargets_ = on; }
    static uint64_t keptTargets() { return keptTargets_; }
    // Off: the first half of a red-green pair draws its red part onto the output at once, and the
    // pair's draw lays the two over it, as the reference. On by default: the pair's draw lays the
    // red part under itself in the same pass (RedGreenMaskFilter::setFirstBelow), one pass fewer
    // over the layer's box. The count says how many pairs were drawn so.
    static void setMergesRedGreenPairs(bool on) { mergesPairs_ = on; }
    static uint64_t mergedPairs() { return mergedPairs_; }
    // Off: a red-green pair is drawn in one pass reading both pictures and the mask at every
    // pixel, as the reference. On by default: where its mask is red or green alone, only the
    // picture shown there is read (see RedGreenParts). The count says how many pairs were split.
    static void setSplitsRedGreenPairs(bool on) { splitsPairs_ = on; }
    static uint64_t splitPairs() { return splitPairs_; }
    // Off: a background copied in goes to the GPU whole, and a composite laid aside is laid over
    // it there, as the reference. On by default: the output holds the background's pixels on the
    // CPU, a composite laid aside is laid over them there (see KeptPixels) where the GPU has not
    // drawn, and the GPU gets and gives back only the parts of the output it draws over (see
    // TextureCache::hold). The count says how many composites were laid on the CPU.
    static void setLaysKeptOnCpu(bool on) { laysKeptOnCpu_ = on; }
    static uint64_t keptLaidOnCpu() { return keptLaidOnCpu_; }
    // Off: a photo background that covers the output but does not land pixel for pixel is drawn
    // every frame, as the reference. On by default: one drawn the same as on the frame before is
    // drawn aside once, its pixels read back, and from then on they are copied in like a movie
    // frame that lands pixel for pixel (see keepBackground). The count says how many were.
    static void setKeepsBackgrounds(bool on) { keepsBackgrounds_ = on; }
    static uint64_t keptBackgrounds() { return keptBackgrounds_; }

  private:
    using Floats16 = std::array<float, 16>;
    using Floats12 = std::array<float, 12>;

    void drawItem(const TrackInfo& item);
    // Whether the frame is given up (asked again each time, until it is).
    bool givenUp();
    // Draws the item over the uncleared output, replacing it (or copies its frame in), when it
    // is an opaque background covering all of it that drawing over the cleared output would
    // leave alone there; false, having drawn nothing, otherwise.
    bool startWithBackground(const TrackInfo& item);
    // Whether a quad drawn through matrix is only scaled and moved, facing the eye.
    static bool onlyScaledAndMoved(const Floats16& matrix);
    // Whether such a quad covers all of [-1, 1] on both axes: the whole target.
    static bool coversOutput(const Floats16& matrix);
    // Whether such a quad puts each pixel of a source of the output's size on the same output
    // pixel.
    bool landsPixelForPixel(const Floats16& matrix) const;
    // The layer's background records over its render target, then the target onto the output.
    void drawBackgrounds(const TrackInfo& item, const QList<FilterInfoPtr>& records);
    void drawStraight(const TrackInfo& item, const ContentInfo& content);
    // The text's segments, each drawn alone into the layer's target and composited, in batches
    // (see TextSegmentPlan).
    void drawTextSegments(const TrackInfo& item, const QList<ContentInfoPtr>& segments);
    // One of a text's composites onto the output: the part of a copy of its target that
    // coordinates name, through the layer's filter.
    struct TextComposite {
        TexturePtr from;
        Floats16 matrix;
        Floats12 coordinates;
    };
    // Lays a text whose composites came out the same as on the frames before on the CPU, as one
    // picture laid aside (as compositeKept does for a layer); false, the composites to be drawn
    // as usual, when they are not kept yet or the output is not held there.
    bool layTextKept(const TrackInfo& item, BasicFilter& layerFilter,
                     const std::vector<TextComposite>& composites);
    // The text laid aside under name, drawn over black and over white, as premultiplied pixels
    // (see KeptPixels), made the first time; false when they cannot be had.
    bool keptTextPixels(const QString& name, const TexturePtr& onBlack, const TexturePtr& onWhite);
    static inline const QString kOnWhite = QStringLiteral(" on white");

    void drawOverlay(const TrackInfo& item, const ContentInfo& content);
    // Draws input through filter replacing target (cleared first when asked), unless the target
    // still holds that same draw from an earlier frame.
    void redrawTarget(const TexturePtr& input, const TexturePtr& target, BasicFilter& filter,
                      std::span<const float> matrix, std::span<const float> textureCoordinates,
                      bool clearFirst);
    // A composite that drew the same on the frame before is drawn aside once, into a picture
    // of the output's size, and from then on that picture is laid over the output: the same
    // pixels, for a plain pass instead of the filter's. False, having drawn nothing, when the
    // composite is to be drawn as usual.
    bool compositeKept(const TrackInfo& item, const TextureList& inputs, BasicFilter& layerFilter,
                       const Floats16& matrix);
    // The target x, holding the item's content, onto the output through the layer's filter.
    void composite(const TrackInfo& item, const TexturePtr& x);
    void compositeOverlay(const TrackInfo& item, BasicFilter& layerFilter, const TexturePtr& target,
                          const Floats16& layerMatrix);
    // The red part of a pair's first half, left for the pair's draw to lay under itself; drawn
    // on its own before anything else is drawn onto the output.
    struct PendingRed {
        const BaseInfo* layer;
        TexturePtr picture;
        platform::media::PixelBufferPtr mask;
        Floats16 matrix;
    };
    void drawPendingRed();
    // Starts the output with a photo background's pixels kept from an earlier frame, or draws it
    // aside to keep it when it drew the same on the frame before; false, having drawn nothing,
    // when it is to be drawn as usual.
    bool keepBackground(const TrackInfo& item, const TexturePtr& picture, BasicFilter& filter,
                        const Floats16& matrix, const Floats12& coordinates);
    // The compositor's picture of the output's size laid aside under name, when it still holds
    // contents; null otherwise. Needs the memo.
    TexturePtr asideHolding(const QString& name, const TargetDrawMemo::Contents& contents) const;
    // The pixels of the picture laid aside under name (see KeptPixels), read back the first time;
    // null when they cannot be had. Needs tools_.kept.
    platform::media::PixelBufferPtr keptPixels(const QString& name, const TexturePtr& picture);
    // Starts the output with the background's pixels, held on the CPU (see setLaysKeptOnCpu).
    void holdOnCpu(const platform::media::PixelBuffer& background);
    // The output, for a draw onto it through matrix: of an output held on the CPU, the GPU is
    // lent the part the quad covers first.
    const platform::media::PixelBufferPtr& outputFor(const Floats16& matrix);
    // The part of an output held on the CPU that a draw through matrix is lent; empty when the
    // quad draws nothing on it.
    QRect lentPart(const Floats16& matrix) const;
    // Lays the composite laid aside under name (its picture, covering those pixels) over the
    // output held on the CPU; false, having done nothing, when the output is not held, the GPU
    // was lent any of those pixels, or the picture's pixels cannot be had.
    bool layOnCpu(const QString& name, const TexturePtr& picture, const QRect& covered);

    // The render target the item's layer is assembled in: the store's, or for a text a smaller
    // one of the compositor's own (see textAssembly), margin times the box's size (see
    // textMargin).
    TexturePtr target(const TrackInfo& item, double margin = 1);
    // Where the item's content is drawn: the layer's target, or for every other content of the
    // layer a second one of the compositor's own (see there).
    TexturePtr contentTarget(const TrackInfo& item);
    TexturePtr textAssembly(const QString& key, const TexturePtr& storeTarget,
                            const BaseInfo& layer, double margin, double rows);
    // How many times its box a text layer's target must be for the letters its animations
    // enlarge; 1 for a text whose letters never grow.
    static double textMargin(const BaseInfo& layer);
    // A render target of texture's size from the compositor's store, to draw a copy from.
    TexturePtr scratchLike(const TexturePtr& texture);
    // A transparent picture of texture's size that nothing draws into, to start draws from.
    TexturePtr transparentLike(const TexturePtr& texture);
    // The compositor's render target of that name, made anew when missing or of another size;
    // null when it cannot be made.
    TexturePtr scratchTarget(const QString& name, QSize size);
    platform::media::PixelBufferPtr sourceFrame(platform::media::TrackID trackID) const;

    static Floats16 layerMatrix(const BaseInfo& layer);
    static Floats16 contentMatrix(const ContentInfo& content);
    // The content's own placement followed by the layer's: a background or sticker recorded
    // rotated shows upright, since the content's transform carries the recorded rotation.
    static Floats16 contentInLayerMatrix(const ContentInfo& content, const BaseInfo& layer);
    static Floats12 contentCoordinates(const ContentInfo& content);

    const CustomCompositionInstruction& instruction_;
    const platform::media::AsynchronousVideoCompositionRequest& request_;
    platform::media::PixelBufferPtr output_;
    FrameTools tools_;
    double time_;
    QHash<const BaseInfo*, QList<ContentInfoPtr>> layerContents_;  // layers asked this frame
    int redGreenFlag_ = 0;
    std::optional<PendingRed> pendingRed_;
    // Whether the output is held on the CPU (see holdOnCpu), and the parts of it lent the GPU.
    bool held_ = false;
    QRegion lent_;
    bool givenUp_ = false;
    static inline std::atomic<bool> segmentBatches_{true};
    static inline std::atomic<bool> startsWithBackground_{true};
    static inline std::atomic<uint64_t> copiedBackgrounds_{0};
    static inline std::atomic<bool> keepsTargets_{true};
    static inline std::atomic<uint64_t> keptTargets_{0};
    static inline std::atomic<bool> mergesPairs_{true};
    static inline std::atomic<uint64_t> mergedPairs_{0};
    static inline std::atomic<bool> splitsPairs_{true};
    static inline std::atomic<uint64_t> splitPairs_{0};
    static inline std::atomic<bool> laysKeptOnCpu_{true};
    static inline std::atomic<uint64_t> keptLaidOnCpu_{0};
    static inline std::atomic<bool> keepsBackgrounds_{true};
    static inline std::atomic<uint64_t> keptBackgrounds_{0};
};

}  // namespace lumvik
