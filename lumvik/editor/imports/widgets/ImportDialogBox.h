#pragma once
// The document picker and the titled alerts of the imports, as dialogs over the editor: a file
// dialog filtered by the picked document types (both letter cases), opening in the user's music
// or home folder, and a message box. GUI thread.

#include <QPointer>
#include <QWidget>

#include "lumvik/editor/imports/ImportPorts.h"

namespace lumvik {

class ImportDialogBox : public ImportDialogs {
  public:
    explicit ImportDialogBox(QWidget* parent) : parent_(parent) {}

    void pickDocument(const QStringList& documentTypes,
                      std::function<void(const QStringList&)> picked) override;
    void showAlert(const QString& title, const QString& message) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace lumvik
