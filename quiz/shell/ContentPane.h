// Everything above the button bar: a pane that fills what the bar leaves of the main window and
// holds the About pane and the map pane. It draws nothing itself; where no child covers it, its
// background (the system window colour) shows.
#pragma once

#include "kit/Pane.h"

class ContentPane : public kit::Pane {
public:
    explicit ContentPane(kit::Window& parent);

    int paint() override;
};
