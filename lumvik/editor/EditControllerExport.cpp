// Export: the quality sheet, the movie "result.mov" written on a worker, the progress posted to
// the HUD, and the share screen.

#include "lumvik/editor/EditController.h"
#include "lumvik/editor/ProgressBarPercentage.h"
#include "lumvik/global/Global.h"
#include "lumvik/global/InterfaceText.h"

namespace lumvik {

const QString EditController::exportMessage = QStringLiteral(
    QT_TRANSLATE_NOOP("lumvik::EditController", "لا تغلق التطبيق اثناء عملية تصدير الفيديو"));

void EditController::saveAction() {
    if (leaving_ != Leaving::editing || exporting()) return;
    QPointer<EditController> self(this);
    services_.navigator->showQualitySheet([self](double longSide) {
        if (self) self->exportVideo(longSide);
    });
}

void EditController::exportVideo(double longSide) {
    if (leaving_ != Leaving::editing || exporting()) return;
    pauseVideo();
    // The previous movie stays until the new one is complete: a failed or cancelled export
    // leaves it as it was.
    const QString path = Global::documentsPath(QStringLiteral("result.mov"));
    QPointer<EditController> self(this);
    progressTimer_ = services_.scheduler->startRepeating(0.1, [self] {
        if (self) self->postExportProgress();
    });
    exportJob_ = services_.exporter->start({project_, longSide, path, 0},
                                           [self, path](const ExportResult& result) {
                                               if (self) self->exportFinished(result, path);
                                           });
    showProgressHud(tr(exportMessage.toUtf8().constData()));
}

void EditController::postExportProgress() {
    if (!exportJob_) return;
    // The last percent is left to the HUD's dismissal.
    const float progress = exportJob_->progress();
    if (progress < 0.99f)
        ProgressBarPercentage::center().post(
            {{ProgressBarPercentage::progressKey, QVariant::fromValue(progress)}});
}

void EditController::statusUpdate(const QVariantMap& userInfo) {
    const auto it = userInfo.constFind(ProgressBarPercentage::progressKey);
    if (it == userInfo.constEnd() || it->typeId() != QMetaType::Float) return;
    services_.hud->setPercent(int64_t(it->value<float>() * 100));
}

void EditController::exportFinished(const ExportResult& result, const QString& moviePath) {
    if (progressTimer_) services_.scheduler->stopRepeating(progressTimer_);
    progressTimer_ = 0;
    exportJob_.reset();
    services_.hud->dismiss();
    if (exportQuestionOpen_) {
        // The window's close asked whether to wait for this export: there is nothing left to
        // wait for or to cancel, so the question goes and the close goes on.
        exportQuestionOpen_ = false;
        services_.navigator->closeExportQuestion();
        closeAfterExport_ = true;
    }
    if (closeAfterExport_) {
        // The window's close goes on as leaving does; the movie, whole or not, is not shown.
        closeAfterExport_ = false;
        backAction();
        return;
    }
    if (!result.ok) {
        services_.navigator->showAlert(
            tr("The video could not be exported: %1").arg(isolated(result.error)));
        return;
    }
    // Closing the share screen leaves the preview paused: it plays only when Play is pressed.
    services_.navigator->showShare(moviePath, [] {});
}

void EditController::showProgressHud(const QString& message) {
    services_.hud->show(message);
}

}  // namespace lumvik
