#pragma once
// The saved projects' thumbnail pictures for the grid, decoded at the size a cell shows them
// (the reader scales while it decodes, so a picture of any size costs a row of it, not the whole)
// on worker threads, and kept in a small cache of pictures at that size. Only a regular file is
// opened: a pipe in a thumbnail's place would hold a reader until something writes to it. Asked
// for and answered on the GUI thread, which never touches the files: scrolling asks for pictures
// at every step, and a file's date on a slow disk can take longer than a frame. The workers look
// at the files, and look again at those in the cache when told that they may have changed.

#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

namespace lumvik {

// path decoded to fit size (aspect kept, never enlarged); null when it is not a regular file or
// cannot be decoded. Any thread.
QImage decodeThumbnail(const QString& path, QSize size);

class ProjectThumbnails : public QObject {
    Q_OBJECT
  public:
    explicit ProjectThumbnails(QObject* parent = nullptr);
    ~ProjectThumbnails() override;

    // The picture at path for a cell picture of size (device pixels), when it is decoded already
    // for that size; otherwise a null image, and the picture is decoded (unless it already is
    // being), ready() telling when it is there. A picture kept since recheck() is shown while a
    // worker looks whether its file was written since, and decoded again if it was.
    QImage image(const QString& path, QSize size);
    // The files may have been written since they were decoded (the grid is shown again).
    void recheck();
    // Drops the decodes asked for and not yet begun, except those of the pictures at paths.
    void keepOnly(const QSet<QString>& paths);

    // Pictures kept, and decodes waiting or running; for tests.
    int cachedCount() const { return cache_.count(); }
    int pendingCount() const { return int(waiting_.size()) + running_; }

  signals:
    void ready(const QString& path);

  private:
    struct Request {
        QString path;
        QSize size;
        QDateTime known;  // the date of the picture kept, which needs no decoding again
    };
    void startNext();
    void finished(const Request& request, const QImage& picture, const QDateTime& written);

    struct Entry {
        QImage picture;  // null for a file that is missing or no picture
        QDateTime written;
        bool checked = true;  // looked at since the last recheck()
    };
    QCache<QString, Entry> cache_;  // by path and size; cost in kilobytes
    QList<Request> waiting_;
    QSet<QString> asked_;  // keys waiting or running
    int running_ = 0;
    QThreadPool pool_;
};

}  // namespace lumvik
