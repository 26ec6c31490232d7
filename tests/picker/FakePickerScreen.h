/*
 * Stands in for the picker's view, the photo permission and the camera, so that the controller's
 * logic runs without a window, a permission prompt or a device. What the controller asks of the
 * screen is kept as latest values, counters and lists for the tests to read. In the other
 * direction, tests set the visible items, the scroll offset and the permission values that the
 * controller reads back. The access fake answers before its request returns, whereas the camera
 * keeps its completion callback until a test calls it.
 */
#pragma once
// A picker screen that records what the picker's logic asks of it, and fake access and camera.

#include <QCoreApplication>
#include <map>
#include <vector>

#include "lumvik/picker/PickerController.h"

namespace pickerfakes {

struct FakeScreen : lumvik::PickerScreen {
    QString title, hint, accessMessage, notice;
    bool hintVisible = false, spinning = false, emptyVisible = false, popupShown = false;
    // Tests wait for fits to reach 2, because loading sizes the popup once for the camera roll and
    // once for the whole album list.
    int reloads = 0, fits = 0, cameraCellTaps = 0;
    // Stays at -1 until the popup is first sized, since 0 is a real height: that of an empty list.
    double popupHeight = -1;
    // Works both ways: a test writes it to play the user's scrolling, and setContentOffset
    // overwrites it.
    QPointF offset;
    std::vector<QPointF> offsetsSet;
    std::vector<lumvik::IndexPath> visible, reloadedItems, popped;
    struct Batch {
        std::vector<lumvik::IndexPath> deleted, inserted, reloaded;
    };
    std::vector<Batch> batches;
    std::vector<std::pair<bool, double>> popupAnimations;
    std::vector<lumvik::IndexPath> previewsPlayed, previewsStopped;
    std::map<int, QImage> covers;

    void setTitle(const QString& t) override { title = t; }
    void setHint(const QString& h, bool v) override { hint = h, hintVisible = v; }
    void setIndicatorSpinning(bool s) override { spinning = s; }
    void setEmptyState(bool v, const QImage&, const QString&) override { emptyVisible = v; }
    void setAccessMessage(const QString& m) override { accessMessage = m; }
    // Counts the calls as well as keeping the text, so that the same notice given twice can be
    // told from one given once.
    void setNotice(const QString& n) override {
        notice = n;
        ++notices;
    }
    int notices = 0;
    void reloadGrid() override { ++reloads; }
    void batchUpdate(const std::vector<lumvik::IndexPath>& d,
                     const std::vector<lumvik::IndexPath>& i,
                     const std::vector<lumvik::IndexPath>& r) override {
        // The braces fill Batch by position, so the arguments must keep the order deleted,
        // inserted, reloaded; all three have the same type and a swap would still compile.
        batches.push_back({d, i, r});
    }
    void reloadItems(const std::vector<lumvik::IndexPath>& items) override {
        reloadedItems.insert(reloadedItems.end(), items.begin(), items.end());
    }
    QPointF contentOffset() const override { return offset; }
    void setContentOffset(QPointF o) override {
        offset = o;
        offsetsSet.push_back(o);
    }
    std::vector<lumvik::IndexPath> visibleItems() const override { return visible; }
    void popItem(lumvik::IndexPath p) override { popped.push_back(p); }
    void fitAlbumPopup(double h) override {
        popupHeight = h;
        ++fits;
    }
    std::vector<int> albumRowsReloaded;  // -1 for every row
    void reloadAlbumRows(const std::vector<int>& rows) override {
        // An empty list asks for the whole table. It is recorded as -1, which no row can have,
        // because inserting an empty range would leave no trace.
        if (rows.empty()) albumRowsReloaded.push_back(-1);
        albumRowsReloaded.insert(albumRowsReloaded.end(), rows.begin(), rows.end());
    }
    void setAlbumCover(int row, const QImage& cover) override { covers[row] = cover; }
    bool isAlbumPopupShown() const override { return popupShown; }
    void animateAlbumPopup(bool show, double seconds) override {
        // The state changes at once, without waiting for the given seconds, so isAlbumPopupShown
        // already gives the new answer to the next call.
        popupShown = show;
        popupAnimations.push_back({show, seconds});
    }
    void playPreview(lumvik::IndexPath p, platform::media::AssetPtr, bool) override {
        previewsPlayed.push_back(p);
    }
    void stopPreview(lumvik::IndexPath p) override { previewsStopped.push_back(p); }
    void cameraCellSelected() override { ++cameraCellTaps; }
};

// status returns current and request hands out answer. A request does not change current, so a
// test sets the two separately.
struct FakeAccess : lumvik::PhotoAccess {
    platform::photos::AuthorizationStatus current =
        platform::photos::AuthorizationStatus::authorized;
    platform::photos::AuthorizationStatus answer =
        platform::photos::AuthorizationStatus::authorized;
    int requests = 0;
    platform::photos::AuthorizationStatus status() override { return current; }
    void request(std::function<void(platform::photos::AuthorizationStatus)> handler) override {
        ++requests;
        handler(answer);  // as the platform may: at once, on the asking thread
    }
};

struct FakeCamera : lumvik::CameraSource {
    lumvik::CameraAuthorization status = lumvik::CameraAuthorization::authorized;
    bool grant = true;
    int accessRequests = 0;
    std::vector<lumvik::CaptureSettings> presented;
    std::function<void(const lumvik::CaptureResult&)> finished;
    lumvik::CameraAuthorization authorizationStatus() override { return status; }
    void requestAccess(std::function<void(bool)> answer) override {
        ++accessRequests;
        // Answers at once and leaves status as the test set it, whatever was granted.
        answer(grant);
    }
    void present(const lumvik::CaptureSettings& settings,
                 std::function<void(const lumvik::CaptureResult&)> done) override {
        presented.push_back(settings);
        // Kept for the test to call when the capture is meant to end, from whichever thread it
        // likes. A second present replaces it.
        finished = std::move(done);
    }
};

}  // namespace pickerfakes
