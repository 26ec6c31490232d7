/*
 * Gets its picture in one of two ways: if thumbVideo leads to a resource and there is a player
 * factory, a PreviewCellPlayer sends frames; otherwise a thread composes a single one. Both end in
 * showFrame() on the GUI thread, which stores the image and asks for a repaint. Back and Escape
 * just emit finished(); taking the screen away is left to the listener.
 */
#include "lumvik/shell/EditorPlaceholder.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/global/Global.h"
#include "lumvik/shell/GalleryCells.h"
#include "platform/media/AssetImageGenerator.h"

namespace lumvik {

namespace {

// The composition's first frame at a small size, or a null image.
QImage firstFrame(const std::shared_ptr<Project>& project) {
    CustomCompositionBuilder builder;
    if (!builder.buildComposition(project, true, 720)) return {};
    platform::media::AssetImageGenerator generator(builder.composition, builder.videoComposition);
    // Zero tolerance on both sides asks for the frame at exactly time zero, not a nearby one that
    // may be quicker to reach.
    generator.requestedTimeToleranceBefore = platform::media::Time::zero();
    generator.requestedTimeToleranceAfter = platform::media::Time::zero();
    return generator.imageAt(platform::media::Time::zero());
}

}  // namespace

EditorPlaceholder::EditorPlaceholder(std::shared_ptr<Project> project, bool isTemplate,
                                     PreviewPlayerFactory players, QWidget* parent)
    : QWidget(parent), project_(std::move(project)), isTemplate_(isTemplate) {
    setObjectName(QStringLiteral("EditorPlaceholder"));
    setFocusPolicy(Qt::StrongFocus);
    back_ = new QPushButton(tr("Back"), this);
    connect(back_, &QPushButton::clicked, this, &EditorPlaceholder::finished);
    title_ = new QLabel(project_ ? project_->createTime : QString(), this);
    note_ = new QLabel(tr("The editor is not part of this version yet: this screen only shows "
                          "the project."),
                       this);
    note_->setWordWrap(true);
    setStyleSheet(QStringLiteral("QLabel { color: white; }"));
    auto* header = new QHBoxLayout;
    header->addWidget(back_);
    header->addWidget(title_, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(header);
    column->addStretch(1);
    column->addWidget(note_);

    if (!project_) return;
    const std::optional<QString> preview = Global::resourcePath(project_->thumbVideo);
    if (preview && players) {
        player_ = players();
        connect(player_.get(), &PreviewCellPlayer::frameReady, this, &EditorPlaceholder::showFrame);
        player_->setSource(*preview);
        player_->play();
        return;
    }
    // The thread holds its own reference to the project and leaves frame_ alone; the finished
    // image travels to the GUI thread by a queued call.
    composer_ = std::thread([this, project = project_] {
        const QImage frame = firstFrame(project);
        QMetaObject::invokeMethod(
            this, [this, frame] { showFrame(frame); }, Qt::QueuedConnection);
    });
}

EditorPlaceholder::~EditorPlaceholder() {
    // The thread uses this object as the target of its queued call, so it must end before the
    // object does. Leaving the screen early therefore waits until the frame is composed.
    if (composer_.joinable()) composer_.join();
}

void EditorPlaceholder::showFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void EditorPlaceholder::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit finished();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EditorPlaceholder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(24, 24, 28));
    if (frame_.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The space between the back button and the note, read from their geometry at each paint so
    // that it follows the layout. In an area of 800 × 600, a 1280 × 720 frame is drawn at 800 ×
    // 450; small frames are enlarged.
    const QRect area = rect().adjusted(20, back_->geometry().bottom() + 20, -20,
                                       -(height() - note_->geometry().top()) - 10);
    QSize size = frame_.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
    painter.drawImage(target, frame_);
}

}  // namespace lumvik
