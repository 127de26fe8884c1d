// The base of every window the kit makes: a window of the window system and the object behind
// it, which turns the window's messages into calls of named operations.
//
// Ownership follows the window tree. A window made with makeChild belongs to its parent, which
// deletes it when it goes; a window made any other way belongs to whoever made it, and its
// parent only forgets it. Deleting a window destroys its window and the windows inside it.
// When the window system destroys a window first (the user closed the frame), the objects stay
// until their owners delete them, with handle() 0.
//
// Event operations return non-zero when they have handled the event; 0 lets the default
// processing run too. The default for a size change is to place the children by their layout
// rules; for mouse events and painting it is the window system's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/Layout.h"
#include "kit/MouseEvent.h"
#include "kit/Object.h"
#include "kit/SizeEvent.h"
#include "kit/WindowSurface.h"

namespace kit {

class Window : public Object {
public:
    enum class Cursor { Inherited, Arrow, Wait };

    ~Window() override;

    HWND handle() const { return handle_; }
    Window* parent() const { return parent_; }
    // The children, in creation order (front to back).
    const std::vector<Window*>& children() const { return children_; }

    virtual int paint();
    virtual int size(const SizeEvent& event);
    virtual int mouseMove(const MouseEvent& event);
    virtual int mouseButtonDown(const MouseEvent& event);
    // The mouse has left the window: for another window (one of its children too), or for the
    // desktop. Called once after each stretch of movements over it.
    virtual int mouseLeave();
    // A key pressed while the focus is in this window or a window inside it, before the
    // window with the focus gets it (Application::translateKey); true when the key has done
    // what it does here. A window may be deleted by what a key does.
    virtual bool keyDown(WPARAM key);

    // Makes the window visible and paints it, and whatever in it waits for paint, at once.
    void show();
    void hide();
    // Shown, and every window around it too.
    bool isVisible() const;

    // Sets the rule by which the parent places this window, and has the parent apply it now.
    void setLayout(const Layout& layout);
    const Layout& layout() const { return layout_; }
    // Places every child that has a layout rule (see Layout.h).
    void layoutChildren();
    // Moves the window (in its parent's client coordinates) and repaints what changed.
    void move(int x, int y, int width, int height);
    // In the parent's client coordinates; on the screen for a top-level window.
    RECT windowRect() const;

    void setWindowText(std::string_view text);
    std::string windowText() const;

    // The cursor over this window and, unless they have one of their own, over its children.
    // Arrow and Wait show at once; Inherited leaves the choice to the parent.
    void setCursor(Cursor cursor);
    Cursor cursor() const { return cursor_; }

    WindowSurface& surface() { return surface_; }

    template <typename T, typename... Args>
    T& makeChild(Args&&... args) {
        T* child = new T(*this, std::forward<Args>(args)...);
        child->ownedByParent_ = true;
        return *child;
    }

protected:
    struct Creation {
        const char* className;
        std::string text;
        DWORD style;
        RECT rect;  // in the parent's client coordinates; on the screen for a top-level window
        WORD id = 0;
    };

    // `parent` null: a top-level window. Kit classes have their messages dispatched here;
    // windows of the system's classes (push buttons) keep their own procedure.
    Window(Window* parent, const Creation& creation);

    virtual LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class Application;
    static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static bool isKitClass(const char* className);
    LRESULT dispatchMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void clickChild(HWND control);
    void forgetDestroyedSystemChildren();
    void unlinkFromParent();

    HWND handle_ = 0;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;
    bool kitClass_;
    bool ownedByParent_ = false;
    Layout layout_;
    Cursor cursor_ = Cursor::Inherited;
    bool trackingLeave_ = false;
    WindowSurface surface_;
};

}  // namespace kit
