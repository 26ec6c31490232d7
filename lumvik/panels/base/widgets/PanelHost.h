#pragma once
// Lays the editor's tool panels into its panel area. Panels are registered once by name (the
// names of PanelRequest.h) with an optional seed step that sets the panel's delegate and
// controls from a request; showPanel then runs the hosting steps: the open panel gets
// clearContent and leaves, the inline picker leaves, the new panel is seeded, laid in at the
// area's width and the request's height and gets reloadContent, and the area's height animates
// to the request's height over 0.2 s (0 when closing). The owner of the area may cap that height
// (setHeightLimit) so that what sits above the area keeps its room; a capped panel is laid in at
// the cap and lays its content out to it. The open panel lies in a scroller ("panelScroller") of
// that height: a panel whose controls need more (its minimum height or its layout's minimum) is
// given what they need and scrolls, so nothing is squeezed or cut.
//
// One host per panel area, found or made with PanelHost::in(area), so whichever part of the
// editor comes first makes it:
//
//     auto* host = PanelHost::in(editor.panelPlace());
//     host->addPanel(panels::opacityView, opacityView, [=](const PanelRequest& r) { ... });
//
// GUI thread.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "lumvik/panels/base/PanelRequest.h"
#include "lumvik/panels/base/widgets/BaseToolView.h"

class QScrollArea;
class QVariantAnimation;

namespace lumvik {

class PanelHost : public QObject {
    Q_OBJECT
  public:
    using Seed = std::function<void(const PanelRequest& request)>;

    static constexpr int animationMs = 200;

    // The host of area, made (as a child of area) on first use.
    static PanelHost* in(QWidget* area);

    QWidget* area() const { return area_; }

    // Takes the panel into the area (hidden until shown); a name registered again replaces the
    // old entry.
    void addPanel(const QString& name, BaseToolView* panel, Seed seed = {});
    BaseToolView* panel(const QString& name) const;
    // The panel open now, or null.
    BaseToolView* shownPanel() const { return shown_; }
    QString shownName() const { return shownName_; }

    // The inline media picker while it occupies the area; showPanel removes and deletes it.
    void setPickerView(QWidget* picker);
    QWidget* pickerView() const { return picker_; }

    // The hosting steps. A name that no panel was registered under shows no panel.
    void showPanel(const PanelRequest& request);
    // The height the area animates to, and the height the open panel asked for before the limit.
    double targetHeight() const { return target_; }
    int wantedHeight() const { return wanted_; }
    // The most the area may take; the open panel and the area follow a new limit at once. No
    // limit until one is set.
    void setHeightLimit(int limit);
    int heightLimit() const { return limit_; }
    // A wanted height within the limit, for whatever else is laid into the area.
    int fitHeight(int wanted) const { return qBound(0, wanted, limit_); }
    // Jumps to the end of a running height animation (tests, screenshots).
    void finishAnimation();
    // The scroller the open panel lies in.
    QScrollArea* scroller() const { return scroller_; }
    // The height panel's controls need to be whole.
    static int neededHeight(const QWidget* panel);

  signals:
    void panelShown(const QString& name);
    void heightLimitChanged(int limit);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit PanelHost(QWidget* area);
    void setAreaHeight(int height);
    // Lays the open panel into the scroller at height, taller when its controls need it.
    void layIn(int height);

    struct Entry {
        QPointer<BaseToolView> panel;
        Seed seed;
    };

    QPointer<QWidget> area_;
    QHash<QString, Entry> entries_;
    QPointer<BaseToolView> shown_;
    QString shownName_;
    QPointer<QWidget> picker_;
    QScrollArea* scroller_ = nullptr;
    double target_ = 0;
    int wanted_ = 0;
    int limit_ = QWIDGETSIZE_MAX;
    QVariantAnimation* animation_ = nullptr;
};

}  // namespace lumvik
