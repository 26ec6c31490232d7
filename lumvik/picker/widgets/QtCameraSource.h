#pragma once
// This machine's camera for the picker's camera cell, through Qt Multimedia: "restricted" when
// the machine has no camera; otherwise a capture window with a viewfinder that takes a photo
// (QImageCapture) or records a movie (QMediaRecorder) and hands it back. GUI thread.

#include "lumvik/picker/PickerPorts.h"

namespace lumvik {

class QtCameraSource : public CameraSource {
  public:
    CameraAuthorization authorizationStatus() override;
    void requestAccess(std::function<void(bool)> answer) override;
    void present(const CaptureSettings& settings,
                 std::function<void(const CaptureResult&)> finished) override;
};

}  // namespace lumvik
