#pragma once
// The screen that shows a file, by its provider's viewer kind; a provider of the embedding code
// can bring its own screen by deriving from WidgetFileSpecificationProvider. GUI thread.

#include "lumvik/files/FileSpecifications.h"
#include "lumvik/files/Item.h"
#include "lumvik/files/widgets/ViewController.h"

namespace lumvik::files {

class WidgetFileSpecificationProvider : public FileSpecificationProvider {
  public:
    ViewerKind viewerKind() const override { return ViewerKind::custom; }
    virtual ViewController* makeViewController(const QUrl& url,
                                               const FileAttributes& attributes) const = 0;
};

// Images are decoded reduced; movies, sounds and PDFs are opened by their path. An image that
// cannot be decoded gets the unknown-file screen.
ViewController* makeViewController(const FileSpecificationProvider& provider, const QUrl& url,
                                   const FileAttributes& attributes);

}  // namespace lumvik::files
