#include "shell/AboutPane.h"

#include "TerlixResources.h"
#include "kit/Application.h"
#include "shell/Colours.h"

namespace {

kit::Layout placedAt(const RECT& r) {
    return kit::Layout::fixed(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

AboutPane::AboutPane(kit::Window& parent, const RECT& placement)
    : kit::Pane(parent, placedAt(placement)),
      picture_(kit::Application::current().instance(), resources::kAboutPicture),
      okButton_(&makeChild<kit::PushButton>("OK", okId, kit::Layout::fixed(210, 335, 100, 40))) {
    pictureSurface_.select(picture_);
    okButton_->show();
    okButton_->bind(kit::Callback(*this, &AboutPane::onOk));
}

AboutPane::~AboutPane() { pictureSurface_.deselect(); }

int AboutPane::onOk() {
    hide();
    if (parent()) parent()->show();
    return 1;
}

int AboutPane::paint() {
    kit::WindowSurface& s = surface();
    RECT client = s.clientRect();
    int w = client.right;
    int h = client.bottom;

    s.pushPen(kit::Pen(colour::black));
    s.pushBrush(kit::Brush::stock(LTGRAY_BRUSH));
    s.rectangle(client);
    s.popBrush();
    s.popPen();

    s.pushPen(kit::Pen(colour::white));
    for (int i = 1; i <= 2; ++i) s.line(i + 1, i, w - i - 1, i);
    for (int i = 1; i <= 2; ++i) s.line(i, i, i, h - i);
    s.popPen();

    s.pushPen(kit::Pen(colour::grey));
    for (int i = 1; i <= 2; ++i) s.line(i + 1, h - i - 1, w - i - 1, h - i - 1);
    for (int i = 1; i <= 2; ++i) s.line(w - i - 1, i, w - i - 1, h - i);
    s.popPen();

    s.pushPen(kit::Pen(colour::white));
    s.line(0, 0, 4, 4);
    s.popPen();

    s.pushPen(kit::Pen(colour::black));
    s.line(w, h, w - 4, h - 4);
    s.popPen();

    pictureSurface_.copyTo(s, POINT{10, 10}, SIZE{500, 330}, POINT{0, 0});
    return 1;
}
