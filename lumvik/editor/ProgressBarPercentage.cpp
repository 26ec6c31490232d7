#include "lumvik/editor/ProgressBarPercentage.h"

namespace lumvik {

ProgressBarPercentage& ProgressBarPercentage::center() {
    static ProgressBarPercentage* instance = new ProgressBarPercentage;  // lives with the process
    return *instance;
}

}  // namespace lumvik
