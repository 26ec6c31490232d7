#pragma once
// The looping movie player of a preview cell, seen from the cell: a source, play and pause, and
// the frames to draw. Frames arrive on the GUI thread; all calls are made there.

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace lumvik {

class PreviewCellPlayer : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // The movie file to loop; replaces the previous one and stops.
    virtual void setSource(const QString& path) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual bool isPlaying() const = 0;

  signals:
    // The newest frame to show; the movie starts again after its last frame.
    void frameReady(const QImage& frame);
};

using PreviewPlayerFactory = std::function<std::unique_ptr<PreviewCellPlayer>()>;

}  // namespace lumvik
