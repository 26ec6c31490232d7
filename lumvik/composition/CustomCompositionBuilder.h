#pragma once
// Turns a project into what plays or exports it: a composition (one video track per video
// content, the mask-effect movies, the blank timing movie, the sounds and music), a video
// composition drawn by CustomCompositor from one CustomCompositionInstruction, and an audio mix.
//
// Threads: a build runs on the caller's thread (never the GUI thread: it takes as long as its
// texts take to draw). The texts whose rasters must be drawn again are drawn first, from copies,
// each on a thread of its own, holding the project's lock only while the copies are made (a text
// edited during its drawing is copied and drawn again); then the build holds the lock while it
// writes into the layers and reads them, drawing no text, so an edit on another thread waits for
// that part alone. The built objects are read afterwards by the player or the
// export session on their own threads; a later build replaces them, never changes them.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "lumvik/composition/CustomCompositionInstruction.h"
#include "lumvik/model/Project.h"
#include "platform/media/AssetExportSession.h"
#include "platform/media/AudioMix.h"
#include "platform/media/MutableComposition.h"
#include "platform/media/VideoComposition.h"

namespace lumvik {

class CustomCompositionBuilder {
  public:
    CustomCompositionBuilder() = default;
    virtual ~CustomCompositionBuilder() = default;

    // Builds project on a canvas whose long side is longSide (points; the other side is not
    // rounded). silent leaves out every sound. On success the three objects below are replaced;
    // on failure they are all null and error() says why.
    [[nodiscard]] virtual bool buildComposition(const ProjectPtr& project, bool silent,
                                                double longSide);
    // An export session (highest quality, QuickTime movie) over the last build, or null when
    // there is none, the last build failed or it found files or layers it could not use (a movie
    // of placeholders is not the project). The caller sets the output path and starts it.
    virtual platform::media::AssetExportSessionPtr makeExportSession() const;
    // On: a build first has the movies its first frame shows opened and positioned on threads of
    // their own (platform::media::DecoderShelf), for an export, which reads them as soon as the
    // build is done. Off by default: a player may start elsewhere, and a preview cell reads its
    // movies at its own size.
    void setOpensFirstMoviesAhead(bool on) { opensFirstMoviesAhead_ = on; }
    // Steps run under the project's lock in the same hold as the build's writes into the layers:
    // before them, and after them whatever the outcome (either may be empty).
    void setLockedSteps(std::function<void()> before, std::function<void()> after) {
        lockedBefore_ = std::move(before);
        lockedAfter_ = std::move(after);
    }

    // The last build's objects; null before one and after a failed one.
    std::shared_ptr<platform::media::MutableComposition> composition;
    std::shared_ptr<platform::media::MutableVideoComposition> videoComposition;
    std::shared_ptr<platform::media::MutableAudioMix> audioMix;
    // Why the last build failed; empty after a success.
    QString error() const { return error_; }
    // The files the last build's layers name but that could not be used, each as its quoted name
    // and the reason ("a.mov" (the file is missing)); their layers show nothing, or the
    // placeholder. A slot with no file chosen yet is not listed. unusableText() says it in one
    // line, empty when nothing is listed.
    const QStringList& unusableFiles() const { return unusableFiles_; }
    // The layers the last build leaves out although they are meant to be seen, each named with
    // the reason ("background 1 (its filter "X" is not in this program)").
    const QStringList& undrawnLayers() const { return undrawnLayers_; }
    // Both lists in one line, empty when both are empty.
    QString unusableText() const;

    // The canvas of a ratio (width / height) at a long side.
    static QSizeF canvasSize(double ratio, double longSide);

  private:
    QString error_;
    QStringList unusableFiles_;
    QStringList undrawnLayers_;
    bool opensFirstMoviesAhead_ = false;
    std::function<void()> lockedBefore_, lockedAfter_;
};

// Builds project at longSide and exports it to outPath (an existing file there is replaced),
// waiting for the end: for tools and tests, not for the GUI thread. progress (optional) is called
// on the calling thread with 0..1 while the export runs. Returns the final status; error, when
// given, receives the reason of a failure.
platform::media::AssetExportSession::Status exportProject(
    const ProjectPtr& project, double longSide, bool silent, const QString& outPath,
    const std::function<void(float)>& progress = {}, QString* error = nullptr);

}  // namespace lumvik
