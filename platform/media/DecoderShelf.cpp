#include "platform/media/DecoderShelf.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace platform::media {
namespace {

// Idle frames a prepared decoder keeps for reuse, as a frame source's own would.
constexpr int kPoolCapacity = 8;

}  // namespace

DecoderShelf& DecoderShelf::shared() {
    // Never destroyed: its threads may outlive the program's static objects.
    static DecoderShelf* const shelf = new DecoderShelf;
    return *shelf;
}

DecoderShelf::~DecoderShelf() {
    std::unique_lock lock(mutex_);
    closing_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return running_ == 0; });
}

void DecoderShelf::prepare(const QString& path, Time assetTime) {
    if (path.isEmpty()) return;
    auto entry = std::make_shared<Entry>();
    entry->path = path;
    {
        std::lock_guard lock(mutex_);
        if (closing_ || std::any_of(entries_.begin(), entries_.end(),
                                    [&](const auto& e) { return e->path == path; }))
            return;
        entries_.push_back(entry);
        ++running_;
    }
    try {
        std::thread([this, entry, assetTime] { open(entry, assetTime); }).detach();
    } catch (const std::system_error&) {
        // No thread: the movie is opened by its frame source when it is read.
        std::lock_guard lock(mutex_);
        entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
        --running_;
        changed_.notify_all();
    }
}

void DecoderShelf::open(const std::shared_ptr<Entry>& entry, Time assetTime) {
    std::unique_ptr<VideoDecoder> decoder;
    // A decoder that fails, for want of memory too, is left off the shelf: the frame source
    // opens its own and says why it fails.
    try {
        decoder = std::make_unique<VideoDecoder>(entry->path, -1, QSize(), kPoolCapacity);
        if (!decoder->open().isEmpty() ||
            !decoder->frameAt(toStreamTimestamp(assetTime, decoder->timeBase(), Rounding::down)))
            decoder.reset();
    } catch (const std::exception&) {
        decoder.reset();
    }

    std::unique_lock lock(mutex_);
    entry->decoder = std::move(decoder);
    entry->ready = true;
    changed_.notify_all();
    changed_.wait_for(lock, keepTime_, [&] { return entry->taken || closing_; });
    entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
    std::unique_ptr<VideoDecoder> unwanted = std::move(entry->decoder);
    lock.unlock();
    unwanted.reset();  // its threads end outside the lock
    lock.lock();
    --running_;
    changed_.notify_all();
}

std::unique_ptr<VideoDecoder> DecoderShelf::take(const QString& path, int streamIndex,
                                                 QSize outputSize) {
    std::unique_lock lock(mutex_);
    // A taken decoder leaves the shelf at once: every one still on it is free.
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const auto& e) { return e->path == path; });
    if (found == entries_.end()) return nullptr;
    const std::shared_ptr<Entry> entry = *found;
    // Another caller may take it while this one waits.
    changed_.wait(lock, [&] { return entry->ready || entry->taken; });
    VideoDecoder* decoder = entry->decoder.get();
    if (entry->taken || !decoder || decoder->streamIndex() != streamIndex ||
        (!outputSize.isEmpty() && outputSize != decoder->outputSize()))
        return nullptr;
    entry->taken = true;
    entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
    changed_.notify_all();
    return std::move(entry->decoder);
}

void DecoderShelf::setKeepTime(std::chrono::milliseconds time) {
    std::lock_guard lock(mutex_);
    keepTime_ = time;
}

int DecoderShelf::count() const {
    std::lock_guard lock(mutex_);
    return int(entries_.size());
}

}  // namespace platform::media
