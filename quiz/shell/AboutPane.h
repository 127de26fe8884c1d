// The raised grey panel that shows the About picture (bitmap 1003, 500 x 330) with an OK button
// under it. It lies at a fixed place in the content pane, in front of the map; OK hides it and
// the main window's About command shows it again.
#pragma once

#include "kit/Bitmap.h"
#include "kit/MemorySurface.h"
#include "kit/Pane.h"
#include "kit/PushButton.h"

class AboutPane : public kit::Pane {
public:
    static constexpr int okId = 777;

    // At `placement` (the parent's client coordinates), which never changes.
    AboutPane(kit::Window& parent, const RECT& placement);
    ~AboutPane() override;

    int paint() override;
    // Hides the pane and brings the content pane's painting up to date at once, so the map
    // under the pane shows again.
    int onOk();

    kit::PushButton& okButton() { return *okButton_; }

private:
    kit::MemorySurface pictureSurface_;
    kit::Bitmap picture_;
    kit::PushButton* okButton_;  // a child of the pane, which deletes it
};
