#pragma once
// The pictures of the timeline's tiles: a content's frames at the tile's size, made from the media
// layer's image generator (videos) or the image file (photos) on worker threads, never on the GUI
// thread, and kept in a cache per file, time and size. The widget asks while it paints, draws what
// is there, then calls flush() to start what was missing; ready() tells it to paint again.
//
// GUI thread; the workers only read files and post their pictures back.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "lumvik/model/ContentInfo.h"

namespace lumvik {

class RZFrameTiles : public QObject {
    Q_OBJECT
  public:
    enum class Fit { fill, fit };

    explicit RZFrameTiles(QObject* parent = nullptr);
    ~RZFrameTiles() override;

    // The frame of content at assetTime seconds, px pixels square (fill: covering the square;
    // fit: inside it). Null until made; asking again later finds it.
    QImage frame(const ContentInfo& content, double assetTime, int px, Fit fit = Fit::fill);
    // Starts making what was asked for and is not there yet.
    void flush();
    // Frames made so far and frames still being made.
    int cached() const { return cache_.count(); }
    int pending() const { return pending_.size(); }
    // Blocks until the workers have nothing left (tests and benchmarks).
    void waitForWorkers();

  signals:
    void ready();

  private:
    struct Request {
        QString key;
        double time = 0;
        int px = 0;
        Fit fit = Fit::fill;
    };
    struct Batch {
        bool photo = false;
        std::vector<Request> requests;
    };
    QString pathOf(const ContentInfo& content);
    void arrived(const QString& key, const QImage& image);

    QCache<QString, QImage> cache_;
    QSet<QString> pending_;
    QHash<QString, QString> paths_;  // kind and file name -> the file to read
    std::map<QString, Batch> gathered_;
    std::shared_ptr<std::atomic<bool>> alive_;
    QThreadPool pool_;
};

}  // namespace lumvik
