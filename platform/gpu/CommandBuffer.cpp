/*
 * Records work as a list of closures, hands the list over on commit and runs it later with the
 * render context. A buffer's status moves one way, from NotEnqueued through Committed to
 * Completed, under its mutex, and recording is refused once it has left the first. An open
 * CommandBatch on the committing thread diverts the commit: the items move into the batch's own
 * buffer, whose completion then completes each gathered one.
 */
#include "platform/gpu/CommandBuffer.h"

#include <GLES3/gl3.h>

#include <QDebug>
#include <atomic>

#include "platform/gpu/CommandQueue.h"
#include "platform/gpu/RenderThread.h"

namespace platform::gpu {

CommandBuffer::CommandBuffer(std::weak_ptr<RenderThread> thread) : thread_(std::move(thread)) {}

std::unique_ptr<RenderCommandEncoder> CommandBuffer::renderCommandEncoder(
    const RenderPassDescriptor& pass) {
    if (!pass.texture) {
        qWarning() << "GPU: a render pass needs a texture";
        return nullptr;
    }
    if (status() != Status::NotEnqueued) {
        qWarning() << "GPU: a committed command buffer takes no more work";
        return nullptr;
    }
    pass.texture->noteContentWritten();
    return std::unique_ptr<RenderCommandEncoder>(new RenderCommandEncoder(*this, pass));
}

void CommandBuffer::encodeWork(std::function<void()> work) {
    if (!work) return;
    record([work = std::move(work)](RenderContext&) { work(); });
}

void CommandBuffer::record(std::function<void(RenderContext&)> item) {
    std::lock_guard lock(mutex_);
    if (status_ != Status::NotEnqueued) {
        qWarning() << "GPU: a committed command buffer takes no more work";
        return;
    }
    items_.push_back({std::move(item), nullptr});
}

void CommandBuffer::recordPass(PassUse use, std::function<void(RenderContext&)> pass) {
    std::lock_guard lock(mutex_);
    if (status_ != Status::NotEnqueued) {
        qWarning() << "GPU: a committed command buffer takes no more work";
        return;
    }
    items_.push_back({std::move(pass), std::make_shared<const PassUse>(std::move(use))});
}

// A handler runs with the mutex released, because one that asks for status() would otherwise
// deadlock on it.
void CommandBuffer::addCompletedHandler(std::function<void()> handler) {
    if (!handler) return;
    std::unique_lock lock(mutex_);
    if (status_ == Status::Completed) {
        lock.unlock();
        handler();
        return;
    }
    completedHandlers_.push_back(std::move(handler));
}

void CommandBuffer::commit() {
    {
        std::lock_guard lock(mutex_);
        if (status_ != Status::NotEnqueued) return;
        status_ = Status::Committed;
    }
    // The batch's own buffer is let past, since gathering it into itself would leave it waiting
    // for its own completion.
    if (CommandBatch* batch = CommandBatch::current(); batch && batch->buffer_.get() != this) {
        batch->gather(shared_from_this());
        return;
    }
    // With the render thread gone the work is dropped, but the buffer still completes, so handlers
    // run and waiters return.
    if (auto thread = thread_.lock())
        thread->submit(shared_from_this());
    else
        complete();
}

// The items are taken out under the lock and run without it, so work may call back into this
// buffer.
void CommandBuffer::execute(RenderContext& context) {
    std::vector<Item> items;
    {
        std::lock_guard lock(mutex_);
        items.swap(items_);
    }
    // With fewer than three items, or with ordering off, recording order is kept. Otherwise
    // orderPasses gives the indexes to run, seeing a null use for work that is not a pass.
    if (items.size() < 3 || !ordersPasses()) {
        for (auto& item : items) item.run(context);
    } else {
        std::vector<const PassUse*> uses;
        uses.reserve(items.size());
        for (const auto& item : items) uses.push_back(item.use.get());
        for (const size_t index : orderPasses(uses)) items[index].run(context);
    }
    // Passes leave their target bound, so one drawing into the same target as the pass before
    // goes on in the same scene of a tiling rasteriser.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CommandBuffer::complete() {
    // Handlers run before waiters are let go, so a waiter sees what they did.
    std::unique_lock lock(mutex_);
    items_.clear();
    // A handler may add another: the status is not yet Completed, so it joins the list and the
    // next round runs it. The status changes under the same lock that found the list empty, so no
    // handler is lost in between.
    while (!completedHandlers_.empty()) {
        std::vector<std::function<void()>> handlers;
        handlers.swap(completedHandlers_);
        lock.unlock();
        for (auto& handler : handlers) handler();
        lock.lock();
    }
    status_ = Status::Completed;
    lock.unlock();
    completedChanged_.notify_all();
}

void CommandBuffer::waitUntilCompleted() {
    std::unique_lock lock(mutex_);
    if (status_ == Status::NotEnqueued) return;
    if (status_ != Status::Completed) {
        // The render thread is what completes buffers, so waiting here would block the very work
        // waited for.
        if (auto thread = thread_.lock(); thread && thread->isCurrentThread()) {
            qWarning() << "GPU: waitUntilCompleted on the render thread would never return";
            return;
        }
    }
    completedChanged_.wait(lock, [this] { return status_ == Status::Completed; });
}

CommandBuffer::Status CommandBuffer::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::shared_ptr<CommandBuffer> CommandQueue::commandBuffer() {
    return std::shared_ptr<CommandBuffer>(new CommandBuffer(thread_));
}

bool CommandQueue::runSync(const std::function<void()>& work) {
    auto thread = thread_.lock();
    return thread && thread->runSync(work);
}

// Relies on commit order: an empty buffer completes after those ahead of it. Not for use while
// this thread has a batch open, which would gather the empty buffer and keep it from completing.
void CommandQueue::waitUntilIdle() {
    auto buffer = commandBuffer();
    buffer->label = QStringLiteral("wait until idle");
    buffer->commit();
    buffer->waitUntilCompleted();
}

namespace {

// One per thread, so a batch leaves commits made on other threads alone.
thread_local CommandBatch* openBatch = nullptr;
std::atomic<bool> batchesEnabled{true};
std::atomic<bool> passesOrdered{true};

}  // namespace

CommandBatch::CommandBatch(CommandQueue& queue) {
    // A nested or disabled batch keeps a null buffer_ and open_ false, which makes its commit() do
    // nothing; the outer batch goes on gathering.
    if (openBatch || !batchesEnabled.load()) return;
    buffer_ = queue.commandBuffer();
    buffer_->label = QStringLiteral("batch");
    buffer_->fencedAlone_ = true;
    open_ = true;
    openBatch = this;
}

CommandBatch::~CommandBatch() {
    commit();
}

// openBatch is cleared before the buffer is committed, so that commit goes to the render thread. A
// second call, such as the destructor's after an explicit one, returns at once.
void CommandBatch::commit() {
    if (!open_) return;
    open_ = false;
    openBatch = nullptr;
    if (gathered_ > 0) buffer_->commit();
}

void CommandBatch::setEnabled(bool enabled) {
    batchesEnabled = enabled;
}

bool CommandBatch::isEnabled() {
    return batchesEnabled.load();
}

CommandBatch* CommandBatch::current() {
    return openBatch;
}

void CommandBuffer::setOrdersPasses(bool on) {
    passesOrdered = on;
}

bool CommandBuffer::ordersPasses() {
    return passesOrdered.load();
}

// Buffers of 2 and 3 items become one of 5, in commit order, with gathered_ at 2. The two mutexes
// are held one after the other, not together, so no lock order arises between buffers.
void CommandBatch::gather(const std::shared_ptr<CommandBuffer>& buffer) {
    std::vector<CommandBuffer::Item> items;
    {
        std::lock_guard lock(buffer->mutex_);
        items.swap(buffer->items_);
    }
    {
        std::lock_guard lock(buffer_->mutex_);
        for (auto& item : items) buffer_->items_.push_back(std::move(item));
    }
    // The captured pointer keeps the gathered buffer alive until the batch completes, even if its
    // caller has let it go.
    buffer_->addCompletedHandler([buffer] { buffer->complete(); });
    ++gathered_;
}

bool CommandQueue::isRenderThread() const {
    auto thread = thread_.lock();
    return thread && thread->isCurrentThread();
}

}  // namespace platform::gpu
