#pragma once
// The progress HUD's box holding the spinning activity indicator, centred at its own size.
// GUI thread.

#include "lumvik/overlays/ActivityIndicator.h"
#include "lumvik/overlays/RZProgressBaseView.h"

namespace lumvik {

class RZActivityIndicatorView : public RZProgressBaseView {
    Q_OBJECT
  public:
    explicit RZActivityIndicatorView(const RZConfig& config, QWidget* parent = nullptr);
    ActivityIndicator* activityIndicatorView() const { return m_activityIndicatorView; }

  protected:
    void setup() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ActivityIndicator* m_activityIndicatorView;
};

}  // namespace lumvik
