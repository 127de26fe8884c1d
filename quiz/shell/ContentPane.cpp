#include "shell/ContentPane.h"

ContentPane::ContentPane(kit::Window& parent) : kit::Pane(parent, kit::Layout::fill()) {}

int ContentPane::paint() { return 1; }
