/*
 * Takes frames and sound from a producer, encodes them on a second thread and puts the file in
 * place once it is complete. create locks a temporary file, opens the muxer on it and starts the
 * thread in run. The append functions hand items to push, and run takes them out in the same order
 * for the muxer. The queue and the state flags are shared under mutex_, with changed_ waking both
 * sides. finish and cancel go through stop, which joins the thread before the muxer is destroyed,
 * and only then touch the file by name.
 */
#include "platform/media/MovieWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/foundation/FileErrors.h"
#include "platform/foundation/ReplaceableFile.h"
#include "platform/media/FrameConverter.h"
#include "platform/media/JobFailure.h"
#include "platform/media/MovieMuxer.h"

namespace platform::media {
namespace {

// Frames waiting for the encoder: enough to absorb uneven compositing, few enough to bound memory.
constexpr int kQueuedFrames = 3;

// What sets a temporary movie's name apart: ".<name>.partial-XXXXXX.<extension>".
const QString kPartialMark = QStringLiteral(".partial-");

// Plain values without a destructor: whoever receives one must close the descriptor and remove or
// rename the file.
struct TemporaryMovie {
    QString path;
    int descriptor;
};

// A new file in folder named prefix, six random letters and suffix, open for writing, made as
// any new file of the user's (read and write for all, less the umask) since a finished movie is
// renamed into place with these permissions. nullopt with errno set when none can be made.
std::optional<TemporaryMovie> makeTemporary(const QDir& folder, const QString& prefix,
                                            const QString& suffix) {
    // 62 characters, the bound given to the random generator below. The pattern in
    // removeStaleTemporaries accepts this same set, so change them together.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
        const QString path = folder.filePath(name + suffix);
        // O_EXCL makes the open fail when the name is taken, so an existing file is never opened
        // here. O_CLOEXEC keeps the descriptor out of programs this process executes, which would
        // otherwise go on holding the lock taken on it.
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return TemporaryMovie{path, fd};
        // Only a taken name is worth another try with new letters. Other errors end the search,
        // with errno left for the caller's message.
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

}  // namespace

std::unique_ptr<MovieWriter> MovieWriter::create(const QString& path,
                                                 const MovieWriterSettings& settings,
                                                 QString* error) {
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty()) {
        *error = QCoreApplication::translate("Media", "Cannot write a movie: no output file given");
        return nullptr;
    }
    QString refused;
    const std::optional<QString> replaced = platform::replaceableFile(path, &refused);
    if (!replaced) {
        *error = QCoreApplication::translate("Media", "Cannot write %1: %2").arg(shown, refused);
        return nullptr;
    }
    // The folder comes from the resolved file, not from path: with a link at path, the temporary
    // file lies beside the link's target, and the final rename stays within one folder.
    const QFileInfo target(*replaced);
    const QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        *error =
            QCoreApplication::translate("Media", "Cannot write %1: the folder %2 does not exist")
                .arg(shown, QDir::toNativeSeparators(folder.path()));
        return nullptr;
    }
    // Hidden, marked as ours, and with the destination's extension, which the muxer checks.
    const std::optional<TemporaryMovie> temporary =
        makeTemporary(folder, QStringLiteral(".%1%2").arg(target.completeBaseName(), kPartialMark),
                      QLatin1Char('.') + target.suffix());
    if (!temporary) {
        const QString reason = platform::fileOpenErrorText(errno);
        *error = QCoreApplication::translate("Media", "Cannot write %1: %2").arg(shown, reason);
        return nullptr;
    }
    const QString temporaryPath = temporary->path;
    // Held while the file is written, so removeStaleTemporaries knows it is in use; the kernel
    // lets go of it when the process ends, however it ends.
    const int lock = temporary->descriptor;
    // LOCK_NB fails at once instead of waiting. A sweep by removeStaleTemporaries may hold the
    // lock just then, and it is about to delete the file.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        QFile::remove(temporaryPath);
        *error = QCoreApplication::translate("Media",
                                             "Cannot write %1: the temporary file cannot be locked")
                     .arg(shown);
        return nullptr;
    }

    QString reason;
    // The muxer opens the file again by name. A flock lock belongs to the descriptor's own open
    // file, so the muxer opening and closing the path does not release it.
    std::unique_ptr<MovieMuxer> muxer = MovieMuxer::open(temporaryPath, settings, &reason);
    if (!muxer) {
        QFile::remove(temporaryPath);
        ::close(lock);
        *error = QCoreApplication::translate("Media", "Cannot write %1: %2").arg(shown, reason);
        return nullptr;
    }
    std::shared_ptr<FrameConverter> converter;
    if (settings.video)
        converter = FrameConverter::make(settings.video->width, settings.video->height);
    return std::unique_ptr<MovieWriter>(new MovieWriter(path, *replaced, temporaryPath, lock,
                                                        std::move(muxer), std::move(converter)));
}

int MovieWriter::removeStaleTemporaries(const QString& folder) {
    return removeStaleTemporaries(folder, QStringLiteral(".*"));
}

int MovieWriter::removeStaleTemporaries(const QString& folder, const QString& movieNames) {
    // Only names as makeTemporary makes them, matched whole and with their case.
    static const QRegularExpression temporaryName(
        QStringLiteral(R"(^\.(.+)%1[A-Za-z0-9]{6}(\.[^.]*)$)")
            .arg(QRegularExpression::escape(kPartialMark)));
    // Anchored so that the expression must match the whole name: one for result.mov does not also
    // take in myresult.mov.
    const QRegularExpression movies(QRegularExpression::anchoredPattern(movieNames));
    int removed = 0;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral(".*") + kPartialMark + QLatin1Char('*')},
                      QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QString& name : names) {
        // The two captures put the movie's name together again: .clip.final.partial-Zz09aB.mov
        // gives clip.final and .mov, so movieNames is matched against clip.final.mov.
        const QRegularExpressionMatch parts = temporaryName.match(name);
        if (!parts.hasMatch() || !movies.match(parts.captured(1) + parts.captured(2)).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A writer that is alive holds the lock: its file is left alone.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && QFile::remove(path)) ++removed;
        ::close(fd);
    }
    return removed;
}

MovieWriter::MovieWriter(QString path, QString target, QString temporaryPath, int lock,
                         std::unique_ptr<MovieMuxer> muxer,
                         std::shared_ptr<FrameConverter> converter)
    : path_(std::move(path)),
      target_(std::move(target)),
      temporaryPath_(std::move(temporaryPath)),
      lock_(lock),
      muxer_(std::move(muxer)),
      converter_(std::move(converter)) {
    // Started in the body, when all members are initialised, because run uses the mutex, the queue
    // and the flags straight away.
    thread_ = std::thread([this] { run(); });
}

MovieWriter::~MovieWriter() {
    // Does nothing after finish. Otherwise it joins the thread, which must happen before thread_
    // is destroyed: destroying a joinable std::thread terminates the process.
    cancel();
    if (lock_ >= 0) ::close(lock_);
}

template <class Source>
bool MovieWriter::appendConverted(const Source* source, Time time, Time duration) {
    if (!source || !converter_) {
        setError(QCoreApplication::translate("Media", "Cannot write %1: %2")
                     .arg(path_,
                          source
                              ? QCoreApplication::translate("Media", "the file has no video track")
                              : QCoreApplication::translate("Media", "a frame is missing")));
        return false;
    }
    {
        // Spares a stopped writer the cost of a conversion. push checks again, since the state can
        // change while the frame is converted without the mutex.
        std::lock_guard lock(mutex_);
        if (failed_ || done_ || closing_) return false;
    }
    QString reason;
    std::shared_ptr<AVFrame> converted = converter_->convert(*source, &reason);
    if (!converted) {
        setError(QCoreApplication::translate("Media", "Cannot write %1: %2").arg(path_, reason));
        return false;
    }
    return push({std::move(converted), time, duration, {}});
}

bool MovieWriter::appendVideoFrame(const PixelBufferPtr& frame, Time time, Time duration) {
    return appendConverted(frame.get(), time, duration);
}

bool MovieWriter::appendVideoPicture(const std::shared_ptr<AVFrame>& picture, Time time,
                                     Time duration) {
    return appendConverted(picture.get(), time, duration);
}

bool MovieWriter::appendAudio(std::vector<float> samples) {
    if (samples.empty()) {
        std::lock_guard lock(mutex_);
        return !failed_ && !done_;
    }
    // The null frame marks the item as sound for push and run. Its times are not read, since
    // samples simply follow the earlier ones.
    return push({nullptr, Time::zero(), Time::zero(), std::move(samples)});
}

bool MovieWriter::push(Item item) {
    std::unique_lock lock(mutex_);
    // Noted before the item is moved into the queue, which leaves item.frame empty.
    const bool isFrame = bool(item.frame);
    // Only frames wait for room. With three queued, a fourth blocks until run takes one out, while
    // sound goes in at once. The flags end the wait too, so a stopping writer does not leave the
    // producer blocked.
    changed_.wait(lock, [&] {
        return failed_ || done_ || closing_ || abandoned_ || !isFrame ||
               queuedFrames_ < kQueuedFrames;
    });
    if (failed_ || done_ || closing_ || abandoned_) return false;
    queue_.push_back(std::move(item));
    if (isFrame) ++queuedFrames_;
    changed_.notify_all();
    return true;
}

void MovieWriter::run() {
    QString reason;
    bool ok = true;
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock,
                          [&] { return cancelled_ || abandoned_ || closing_ || !queue_.empty(); });
            // Checked before the queue, so items still waiting are dropped and no trailer is
            // written. With closing_ alone the loop goes on until the queue is empty.
            if (cancelled_ || abandoned_) return;
            if (queue_.empty()) break;  // closing and drained
            // Moved out under the mutex but encoded without it, so the producer can queue more
            // meanwhile. The frame being encoded no longer counts towards kQueuedFrames.
            item = std::move(queue_.front());
            queue_.pop_front();
            if (item.frame) --queuedFrames_;
            changed_.notify_all();
        }
        // Memory the encoder cannot have fails this movie, not the process.
        try {
            if (item.frame) {
                const int64_t ticks = muxer_->videoTicksPerSecond();
                const int64_t pts = item.time.convertScale(int32_t(ticks)).value;
                // The end is converted as a time of its own, so rounding does not add up and each
                // frame ends where the next begins. At 1000 ticks per second three frames of 1/30
                // s end at tick 100; durations rounded to 33 each would reach only 99.
                const int64_t end = (item.time + item.duration).convertScale(int32_t(ticks)).value;
                ok = muxer_->writeVideo(item.frame.get(), pts, end - pts, &reason);
            } else {
                ok = muxer_->writeAudio(item.samples.data(), item.samples.size(), &reason);
            }
        } catch (const std::exception& error) {
            ok = false;
            reason = jobFailureReason(error);
        }
        if (!ok) break;
    }
    if (ok) {
        try {
            // The mutex is free during this call, so abandon can still arrive. MovieWriter::finish
            // looks at abandoned_ after the join.
            ok = muxer_->finish(&reason);
        } catch (const std::exception& error) {
            ok = false;
            reason = jobFailureReason(error);
        }
    }
    if (!ok)
        setError(QCoreApplication::translate("Media", "Cannot write %1: %2").arg(path_, reason));
}

void MovieWriter::setError(const QString& error) {
    std::lock_guard lock(mutex_);
    // The first error is kept, as later ones may only follow from it. The notification below
    // releases a producer waiting in push.
    if (!failed_) error_ = error;
    failed_ = true;
    changed_.notify_all();
}

void MovieWriter::stop(bool drain) {
    {
        std::lock_guard lock(mutex_);
        if (drain)
            closing_ = true;
        else
            cancelled_ = true;
        changed_.notify_all();
    }
    // Joined with the mutex released: run needs it to see the flag, and holding it here would
    // deadlock. The muxer goes afterwards because run uses it until it returns.
    if (thread_.joinable()) thread_.join();
    muxer_.reset();  // closes the file
}

bool MovieWriter::finish() {
    {
        std::lock_guard lock(mutex_);
        if (done_) return !failed_ && !cancelled_;
    }
    stop(true);
    // Held until the return, so abandon either comes before the check below and the movie is
    // removed, or waits until the move is over.
    std::unique_lock lock(mutex_);
    done_ = true;
    if (abandoned_) {
        QFile::remove(temporaryPath_);
        changed_.notify_all();
        return false;
    }
    // Something may have taken the destination's place while the movie was written.
    QString refused;
    if (!failed_ && !platform::replaceableFile(target_, &refused)) {
        error_ = QCoreApplication::translate("Media", "Cannot write %1: %2")
                     .arg(QDir::toNativeSeparators(path_), refused);
        failed_ = true;
    }
    // A replaced movie's permissions stay as they were.
    struct stat replaced {};
    // Done before the rename, so the movie never stands at the destination with other permissions.
    // If nothing is there, stat fails and the new file keeps those it was created with. The mask
    // leaves out the set-user-ID, set-group-ID and sticky bits.
    if (!failed_ && ::stat(QFile::encodeName(target_).constData(), &replaced) == 0)
        ::fchmod(lock_, replaced.st_mode & 0777);
    // A rename within one folder replaces the destination in a single step: others see the old
    // movie or the complete new one.
    if (!failed_ && std::rename(QFile::encodeName(temporaryPath_).constData(),
                                QFile::encodeName(target_).constData()) != 0) {
        error_ =
            QCoreApplication::translate("Media", "Cannot write %1: %2")
                .arg(QDir::toNativeSeparators(path_), QString::fromLocal8Bit(std::strerror(errno)));
        failed_ = true;
    }
    if (failed_) QFile::remove(temporaryPath_);
    changed_.notify_all();
    return !failed_;
}

void MovieWriter::cancel() {
    {
        std::lock_guard lock(mutex_);
        if (done_) return;
    }
    stop(false);
    std::lock_guard lock(mutex_);
    done_ = true;
    // Safe to remove only after stop: the thread has ended and the muxer is gone, so nothing
    // writes to the file.
    QFile::remove(temporaryPath_);
    changed_.notify_all();
}

// Sets the flag and wakes the waiters, but neither joins nor removes anything. That is left to the
// producer's finish or cancel, or to the destructor.
void MovieWriter::abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    changed_.notify_all();
}

QString MovieWriter::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace platform::media
