/*
 * Makes still images of a movie on a pooled worker and hands them to the GUI thread. start()
 * queues one job, which posts each image to the application object and, after the last, a finished
 * notice. The job shares only the cancel flag and a guarded pointer with its maker, so it may
 * outlive it.
 */
#include "lumvik/editor/trim/RangeFrames.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/foundation/PooledJob.h"
#include "platform/media/AssetImageGenerator.h"

namespace lumvik {

RangeFrames::RangeFrames(QObject* parent) : QObject(parent) {}

RangeFrames::~RangeFrames() {
    cancelled_->store(true);
}

void RangeFrames::start(platform::media::AssetPtr asset, std::vector<double> times) {
    QPointer<RangeFrames> self(this);
    // The job holds its own reference to the flag, so the flag outlives the object.
    auto cancelled = cancelled_;
    platform::foundation::startPooled([self, cancelled, asset, times] {
        using platform::media::Time;
        platform::media::AssetImageGenerator generator(asset);
        generator.maximumSize = QSize(50, 50);
        generator.appliesPreferredTrackTransform = true;
        generator.requestedTimeToleranceBefore = Time::zero();
        generator.requestedTimeToleranceAfter = Time::zero();
        for (int i = 0; i < int(times.size()); ++i) {
            if (cancelled->load()) return;
            // A frame that cannot have its memory is left empty, as one that cannot be read.
            QImage image;
            try {
                image = generator.imageAt(Time::withSeconds(times[i], 600));
            } catch (const std::exception&) {
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, i, image] {
                    // Checked on the GUI thread, where the object is also destroyed, so it cannot
                    // vanish between the test and the emit.
                    if (self) emit self->frameReady(i, image);
                },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self] {
                if (self) emit self->finished();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace lumvik
