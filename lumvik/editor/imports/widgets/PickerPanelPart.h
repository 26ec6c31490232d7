#pragma once
// The embedded photo picker in the editor's panel place, 450 high or the panel area's height
// limit (PanelHost) when that is lower. The picker view itself is made by a PickerViewMaker (the
// picker's own view in the program, a stand-in in tests). Another panel put into the panel place,
// the place closed to 0 high, or the tool bar switched to any kind but the picker's takes the
// picker away, as the editor's panel hosting does. GUI thread.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "lumvik/editor/EditorPorts.h"
#include "lumvik/editor/imports/ImportPorts.h"

class QFrame;

namespace lumvik {

class EditController;

// Makes a picker view with its configuration and delegate and starts its loading; no parent.
using PickerViewMaker = std::function<QWidget*(const VXPhotosPickerConfigure& configure,
                                               VXPhotosPickerViewDelegate* delegate,
                                               std::function<void()> selectionLimit)>;

class PickerPanelPart : public QObject, public EditorParts, public PhotoPickerPanel {
    Q_OBJECT
  public:
    static constexpr int panelHeight = 450;

    PickerPanelPart(EditController& controller, QFrame* panelPlace, PickerViewMaker maker);
    ~PickerPanelPart() override;

    QWidget* pickerView() const { return pickerView_; }

    // PhotoPickerPanel
    bool isShown() const override { return pickerView_ != nullptr; }
    void open(const VXPhotosPickerConfigure& configure, VXPhotosPickerViewDelegate* delegate,
              std::function<void()> selectionLimit) override;
    void close() override;

    // EditorParts
    void showTool(ToolType tool) override;
    void openPhotoPicker(ToolType pickType) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();
    void remove(bool closePlace);

    QPointer<EditController> controller_;
    QPointer<QFrame> panelPlace_;
    PickerViewMaker maker_;
    QPointer<QWidget> pickerView_;
    bool placing_ = false;
};

}  // namespace lumvik
